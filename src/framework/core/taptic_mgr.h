#pragma once

namespace Zol {

enum class NotificationFeedback { Success, Warning, Error };
enum class ImpactFeedback { Light, Medium, Heavy };

/// The entry points of fine haptic feedback, which this platform does not have.
class TapticMgr {
public:
    static void Notification(NotificationFeedback /*feedback*/) {}
    static void Impact(ImpactFeedback /*feedback*/) {}
    static void Selection() {}
    static bool IsSupport() { return false; }
};

}  // namespace Zol
