#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierNetwork, ViaLocalNetwork };

/// The member's name.
std::string_view NameOf(NetworkReachability reachability);

/// Facts about the machine. Main thread only.
class Device {
public:
    /// 32 hexadecimal digits, drawn on first use and kept in the persistent folder. It tells installations
    /// apart without giving away anything about the machine.
    static const std::string& UniqueId();
    static std::string Model();
    static std::string OperatingSystem();

    /// Judged by which network interfaces are up; nothing is sent.
    static NetworkReachability Reachability();
    /// Makes `Reachability` answer this instead. Passing none ends the pretence.
    static void SimulateReachability(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
