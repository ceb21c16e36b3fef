/*
 * Gathers helpers for colours, number lists, polygons, screen points, random draws and reports.
 * Text becomes numbers through `ParseNumber`, which throws when something other than the number
 * and its surrounding space is left. The polygon tests and the projections to a height are thin
 * wrappers that choose the axis or the screen point for one shared routine.
 */
#include "gameplay/util/game_util.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/motion/animation_set.h"
#include "engine/motion/animator.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/core/app_initer.h"
#include "framework/core/device_info.h"
#include "framework/core/game_input_manager.h"
#include "framework/http/http_default_request.h"

using namespace engine;

namespace {

/// White space around the number is allowed.
template <class Number>
Number ParseNumber(std::string_view text, int base) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    // For blank text the search gives `npos`, and adding 1 wraps it to 0, which leaves an empty
    // view that fails to parse below.
    std::string_view digits = text.substr(0, text.find_last_not_of(kSpace) + 1);
    digits.remove_prefix(std::min(digits.find_first_not_of(kSpace), digits.size()));
    // `from_chars` does not accept a leading plus, so it is removed. "+-5" keeps its plus and is
    // refused; without that check it would pass as -5.
    if (base == 10 && digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);

    Number number{};
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, number, base);
    // Stopping before the end is an error as well, so "12a" is refused rather than read as 12.
    if (result.ec != std::errc() || result.ptr != end)
        throw ArgumentError(fmt::format("\"{}\" is no number", text));
    return number;
}

float HexChannel(std::string_view hex, size_t channel) {
    // Channel 3 needs eight digits, so a six-digit colour has no alpha to read. In "FF8000"
    // channel 1 is "80", which gives 128 / 255, about 0.5.
    if (hex.size() < channel * 2 + 2)
        throw ArgumentError(fmt::format("\"{}\" is too short for a colour", hex));
    return static_cast<float>(ParseNumber<uint8_t>(hex.substr(channel * 2, 2), 16)) / 255;
}

/// The even-odd rule, in the plane of X and one other axis.
bool IsInPolygon(const Vec3& check, std::span<const Vec3> polygon, int axis) {
    const Vec2 point(check.x, check[axis]);
    bool inside = false;
    // `j` trails `i` by one corner and starts at the last, which closes the outline. For an empty
    // polygon it wraps around, but the loop is never entered.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vec2 low(polygon[i].x, polygon[i][axis]);
        Vec2 high(polygon[j].x, polygon[j][axis]);
        if (low.y > high.y) std::swap(low, high);
        // The upper end is left out, so a corner shared by two edges is not counted twice; level
        // edges never count.
        const bool spans = low.y <= point.y && point.y < high.y;
        // Tests without a division whether the edge crosses the point's height at a larger X. For
        // the edge (0, 0) to (4, 4) and the point (1, 2), 8 > 4 holds: the edge is met at X = 2.
        if (spans && (point.y - low.y) * (high.x - low.x) > (point.x - low.x) * (high.y - low.y))
            inside = !inside;
    }
    return inside;
}

Vec3 PointAtHeight(const Vec2& screenPoint, float height) {
    const Ray ray = Camera::Main()->ScreenPointToRay(screenPoint);
    // From an origin at height 10 with a direction of -0.5 in Y, height 0 is reached at 20 along
    // the ray.
    return ray.PointAt((height - ray.origin.y) / ray.direction.y);
}

}  // namespace

std::string GameUtil::ColorToHex(const Color& color) {
    // Clamping keeps each channel to two digits: 1.5 becomes FF, and 0.5 becomes 80.
    const auto byte = [](float channel) { return std::lrint(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b),
                       byte(color.a));
}

Color GameUtil::HexRGBAToColor(std::string_view hex) {
    return HexRGBToColor(hex).WithAlpha(HexChannel(hex, 3));
}

Color GameUtil::HexRGBToColor(std::string_view hex) {
    return {HexChannel(hex, 0), HexChannel(hex, 1), HexChannel(hex, 2), 1};
}

std::vector<int> GameUtil::SplitToIntArray(std::string_view str) {
    std::vector<int> numbers;
    // The bound includes the end of the text, so the piece after the last separator is parsed too.
    // Empty text or a trailing separator therefore yields an empty piece, which throws.
    for (size_t start = 0; start <= str.size();) {
        const size_t end = std::min(str.find(splitChar, start), str.size());
        numbers.push_back(ParseNumber<int>(str.substr(start, end - start), 10));
        start = end + 1;
    }
    return numbers;
}

void GameUtil::LogObject(const Json& value, std::string_view tag) {
    Console::Info(fmt::format("{}->{}", tag, value.ToText()));
}

bool GameUtil::IsInPolygonXY(const Vec3& check, std::span<const Vec3> polygon) {
    return IsInPolygon(check, polygon, 1);
}

bool GameUtil::IsInPolygonXZ(const Vec3& check, std::span<const Vec3> polygon) {
    return IsInPolygon(check, polygon, 2);
}

Vec3 GameUtil::GetWorldPositionByHeight(float height) {
    return PointAtHeight(Input::MousePosition(), height);
}

Vec3 GameUtil::GetWorldPositionByHeightCenter(float height) {
    return PointAtHeight({Screen::Width() / 2, Screen::Height() / 2}, height);
}

Vec3 GameUtil::GetCurMousePos(const Transform& tran) {
    const Camera& camera = *Camera::Main();
    // The object's depth is reused, so the result lies as far in front of the camera as the object
    // does.
    const float depth = camera.WorldToScreenPoint(tran.Position()).z;
    return camera.ScreenToWorldPoint({Zol::GameInputManager::TouchPostion(), depth});
}

float GameUtil::StandardRot(float value) {
    // Brings angles of 0 to 360 into -180 to 180 and rounds to two decimals: 350 becomes -10, 180
    // stays, and 270.126 becomes -89.87.
    return std::nearbyint((value > 180 ? value - 360 : value) * 100) / 100;
}

bool GameUtil::ImpactSceneObject(const SceneObject& object1, const SceneObject& object2) {
    const Ref<Collider> first = object1.GetComponent<Collider>();
    const Ref<Collider> second = object2.GetComponent<Collider>();
    // Bounds are compared, not shapes, so objects can count as touching across a gap. Without a
    // collider on both the answer is false.
    return first && second && first->WorldBounds().Overlaps(second->WorldBounds());
}

int GameUtil::GetLineCount(int dataCount, int constraintCount) {
    if (constraintCount == 0) return dataCount == 0 ? 0 : 1;
    const int64_t count = dataCount;
    // A remainder needs one more line: 7 items in rows of 3 give 2 + 1 = 3. The wider type keeps
    // the division from overflowing.
    return static_cast<int>(count / constraintCount + (count % constraintCount == 0 ? 0 : 1));
}

double GameUtil::GetRandomNumber(double minimum, double maximum) {
    // Seeded once, at the first call, and kept for later ones.
    static Random random(static_cast<uint64_t>(WallClock::Now().time_since_epoch().count()));
    // A draw of 2^31 scales to 0.5, which between 10 and 20 gives 15.
    return minimum + (maximum - minimum) * std::ldexp(random.Next(), -32);
}

int GameUtil::RandomLevelNum(int lastRangeNum, int maxNum) {
    // Below 2 the answer is 1 even if that was also the last number; a loop with nothing else to
    // draw would never end.
    if (maxNum < 2) return 1;
    while (true) {
        const int drawn = 1 + Random::Shared().Range(0, maxNum);
        if (drawn != lastRangeNum) return drawn;
    }
}

float GameUtil::GetAnimationLength(const Animator& animator, std::string_view name) {
    // An animator without animations and an unknown name both give a length of 0.
    const AnimationClip* clip = animator.Animations() ? animator.Animations()->FindClip(name) : nullptr;
    return clip ? clip->length : 0;
}

bool GameUtil::IsMobile() {
    return Application::IsMobile();
}

void GameUtil::ApplicationQuit() {
    Application::Quit();
}

void GameUtil::SendDataToServer(const std::string& url, TextMap& paramDic) {
    // The fields go into the caller's own map, which is therefore changed after the call.
    paramDic.Add("platform", DeviceInfo::DeviceType());
    paramDic.Add("device_model", DeviceInfo::DeviceModel());
    paramDic.Add("system_version", DeviceInfo::SystemVersion());
    paramDic.Add("gamekey", AppIniter::GAMEKEY);
    const auto report = [](const std::optional<std::string>& data, const std::optional<Error>& error) {
        if (!error) Console::Warning("Post==>>>" + data.value_or(""));
    };
    HttpDefaultRequest().StartPost(url, paramDic, report);
}
