#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/delegate.h"
#include "engine/core/json_mapper.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "framework/data/ordered_map.h"

namespace engine {
class Animator;
class RectTransform;
struct PointerEvent;
}  // namespace engine

namespace Zol {
enum class UILayer;
}

/// Small operations that the game, the widgets and the scripts share. Main thread only.
class GameUtil {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    enum class RedDotPos { TopRight, TopLeft, BottomRight, BottomLeft, Center };

    static constexpr char splitChar = '|';
    /// The names of the badges' objects, by `RedDotPos`.
    static constexpr std::array<std::string_view, 5> RedDotNames{"TopRight", "TopLeft", "BottomRight",
                                                                 "BottomLeft", "Center"};

    // Texts. Those that read one throw `ArgumentError` when it is malformed or too short.
    /// "RRGGBBAA".
    static std::string ColorToHex(const engine::Color& color);
    static engine::Color HexRGBAToColor(std::string_view hex);
    static engine::Color HexRGBToColor(std::string_view hex);
    /// Reads "1|2|3".
    static std::vector<int> SplitToIntArray(std::string_view str);
    /// Writes "tag->" and the value's JSON to the console.
    static void LogObject(const engine::Json& value, std::string_view tag);
    template <class T>
    static void LogObject(const T& value, std::string_view tag) {
        LogObject(engine::ToJson(value), tag);
    }

    // Badges. A `parentPoint` text names a scene object; one that is not found is logged.
    /// Puts a copy of the template into a corner of the target, unless one is there. False without either.
    static bool AddRedDot(const engine::Shared<engine::Template>& badge, const ObjectRef& target,
                          RedDotPos type, const engine::Vec3& offset = {});
    static bool RemoveRedDot(const ObjectRef& target, RedDotPos type);
    static bool CheckCanAddRedDot(std::string_view parentPoint);
    /// Also false when it has a child of that name.
    static bool CheckCanAddRedDot(std::string_view parentPoint, std::string_view name);
    static void Add3dUiRedDot(const std::string& source, std::string_view parentPoint,
                              const std::string& name);
    static void Add2dUiRedDot(const std::string& source, const ObjectRef& parentPoint,
                              const std::string& name, bool flag);
    /// Destroys every child, whatever its name.
    static void RemoveRedDot(std::string_view parentPoint, std::string_view name);

    // Geometry. A polygon's lower and left edges belong to it.
    static bool IsInPolygonXY(const engine::Vec3& check, std::span<const engine::Vec3> polygon);
    static bool IsInPolygonXZ(const engine::Vec3& check, std::span<const engine::Vec3> polygon);
    /// Where the main camera's ray through the mouse meets the plane of that height.
    static engine::Vec3 GetWorldPositionByHeight(float height);
    /// The same for the middle of the screen.
    static engine::Vec3 GetWorldPositionByHeightCenter(float height);
    /// The point under the finger that is as far ahead of the main camera as `tran`.
    static engine::Vec3 GetCurMousePos(const engine::Transform& tran);
    /// Turns an angle above 180 back by 360, and rounds it to hundredths.
    static float StandardRot(float value);
    /// Whether both have a collider, and the boxes around those meet.
    static bool ImpactSceneObject(const engine::SceneObject& object1, const engine::SceneObject& object2);

    // The UI.
    static bool IsPointerOverUIObject();
    /// Resizes about the pivot.
    static void SetRectTransformSize(engine::RectTransform& trans, const engine::Vec2& newSize);
    /// An instance in that layer of the UI root, or none. `assetName` is the raw path, `bundleName` the name.
    static ObjectRef ShowInUIRoot(const std::string& assetName, const std::string& bundleName,
                                  Zol::UILayer layer);
    /// Calls back for each click on the object.
    static void AddEventTrigger(engine::SceneObject& obj,
                                engine::Delegate<void(engine::PointerEvent&)> callback);

    // Numbers and lists.
    /// The rows of a grid with that many columns.
    static int GetLineCount(int dataCount, int constraintCount);
    template <class List>
    static void Shuffle(List& list) {
        for (int k = static_cast<int>(list.size()); k >= 1; --k) {
            std::iter_swap(list.begin() + engine::Random::Shared().Range(0, k), list.begin() + (k - 1));
        }
    }
    /// From a generator of its own, seeded from the clock. `maximum` is excluded.
    static double GetRandomNumber(double minimum, double maximum);
    /// One of 1..`maxNum` other than the last; 1 when there is no choice.
    static int RandomLevelNum(int lastRangeNum, int maxNum);
    /// In seconds; 0 for a clip that the animator lacks.
    static float GetAnimationLength(const engine::Animator& animator, std::string_view name);

    // The platform.
    static bool IsMobile();
    static void ApplicationQuit();
    /// Adds the device's fields to the map and posts it. Throws `ArgumentError`, and sends nothing, if the
    /// map has one of them already.
    static void SendDataToServer(const std::string& url, TextMap& paramDic);
};
