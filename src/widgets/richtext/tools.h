#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Sprite;
class VertexBuilder;
}  // namespace engine

namespace QEL {
struct Cartoon;
}

/// What the parts of the rich text share. Main thread only.
namespace QEL::Tools {

inline constexpr int s_dyn_default_speed = 320;

// A provider that the application sets answers in place of `SymbolTextInit`.
inline std::function<engine::Shared<engine::Font>(std::string_view)> s_get_font;
inline std::function<engine::Shared<engine::Sprite>(std::string_view)> s_get_sprite;
inline std::function<engine::Shared<const Cartoon>(std::string_view)> s_get_cartoon;
inline std::function<void(std::vector<engine::Shared<const Cartoon>>&)> s_get_cartoons;
/// Once set, it stands in for every font that the registry lacks.
inline engine::Shared<engine::Font> DefaultFont;

engine::Shared<engine::Font> GetFont(std::string_view name);
engine::Shared<engine::Sprite> GetSprite(std::string_view name);
engine::Shared<const Cartoon> GetCartoon(std::string_view name);
void GetAllCartoons(std::vector<engine::Shared<const Cartoon>>& cartoons);
/// Sets `DefaultFont` to the engine's default font if it is not set.
const engine::Shared<engine::Font>& GetDefaultFont();

/// The shared vertex builder, emptied. Fill it and hand it over within one call.
engine::VertexBuilder& vertexHelper();
/// A band of one texel's colour that hangs down from `leftPos`.
void AddLine(engine::VertexBuilder& vertices, const engine::Vec2& leftPos, const engine::Vec2& uv,
             float width, float height, const engine::Color& color);

/// Turns a point of a y-down space into one of the y-up space of that height, and back.
inline engine::Vec2 LB2LT(const engine::Vec2& position, float height) {
    return {position.x, height - position.y};
}

/// From the top left corner of something that high to its bottom left one, in a y-down space.
inline engine::Vec2 LT2LB(const engine::Vec2& position, float height) {
    return {position.x, position.y + height};
}

/// Puts `child` at the origin of `parent`, and on its layer.
void AddChild(engine::SceneObject& parent, engine::SceneObject& child);

template <class T>
T& AddChild(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& child = engine::SceneObject::Create(std::move(name), &parent.GetTransform());
    AddChild(parent, child);
    return child.AddComponent<T>();
}

/// Destroys the component's object at the end of the frame.
void Destroy(const engine::Ref<engine::Component>& component);

/// Lays `child` exactly over its parent's rectangle, shifted by `offset`.
void UpdateRect(engine::RectTransform& child, const engine::Vec2& offset);

/// Where a point of the screen lies in the rectangle's space, turned over by `LB2LT`.
std::optional<engine::Vec2> ScreenPointToWorldPointInRectangle(const engine::RectTransform& rect,
                                                               const engine::Vec2& screenPoint,
                                                               const engine::Ref<engine::Camera>& camera);

}  // namespace QEL::Tools
