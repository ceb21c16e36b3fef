#include "widgets/richtext/tools.h"

#include "engine/ui/vertex_builder.h"
#include "widgets/richtext/symbol_text_init.h"

namespace QEL::Tools {

using namespace engine;

Shared<Font> GetFont(std::string_view name) {
    if (s_get_font) return s_get_font(name);
    const Shared<Font> font = SymbolTextInit::GetFont(name);
    return font ? font : DefaultFont;
}

Shared<Sprite> GetSprite(std::string_view name) {
    return s_get_sprite ? s_get_sprite(name) : SymbolTextInit::GetSprite(name);
}

Shared<const Cartoon> GetCartoon(std::string_view name) {
    return s_get_cartoon ? s_get_cartoon(name) : SymbolTextInit::GetCartoon(name);
}

void GetAllCartoons(std::vector<Shared<const Cartoon>>& cartoons) {
    s_get_cartoons ? s_get_cartoons(cartoons) : SymbolTextInit::GetCartoons(cartoons);
}

const Shared<Font>& GetDefaultFont() {
    if (!DefaultFont) DefaultFont = Font::Default();
    return DefaultFont;
}

VertexBuilder& vertexHelper() {
    static VertexBuilder vertices;
    vertices.Clear();
    return vertices;
}

void AddLine(VertexBuilder& vertices, const Vec2& leftPos, const Vec2& uv, float width, float height,
             const Color& color) {
    vertices.AddQuad({leftPos.x, leftPos.y - height, width, height}, {uv.x, uv.y, 0, 0},
                     Color32::From(color));
}

void AddChild(SceneObject& parent, SceneObject& child) {
    Transform& transform = child.GetTransform();
    if (transform.Parent() != &parent.GetTransform()) transform.SetParent(&parent.GetTransform(), false);
    transform.SetLocalScale(Vec3(1));
    transform.SetLocalPosition({});
    transform.SetLocalRotation({});
    child.SetLayer(parent.Layer());
}

void Destroy(const Ref<Component>& component) {
    if (component) engine::Destroy(Ref(component->Owner()));
}

void UpdateRect(RectTransform& child, const Vec2& offset) {
    const RectTransform* parent = child.Parent();
    if (!parent) return;
    child.SetPivot(parent->Pivot());
    child.Stretch();
    child.SetAnchoredPosition(offset);
    child.GetTransform().SetLocalScale(Vec3(1));
}

std::optional<Vec2> ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vec2& screenPoint,
                                                       const Ref<Camera>& camera) {
    const std::optional<Vec2> local = rect.ScreenToLocalPoint(screenPoint, camera);
    return local ? std::optional(LB2LT(*local, rect.Size().y)) : std::nullopt;
}

}  // namespace QEL::Tools
