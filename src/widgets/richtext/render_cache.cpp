/*
 * Collects what nodes want drawn as pooled items, then builds meshes from them, one draw object
 * for each combination of texture and effects. The cache methods add items in the order of the
 * calls, Render sorts them into groups and fills the owner's draw objects, and the Get methods
 * search the items, for instance for the one under a point. The items stay until Release, so the
 * same layout can be rendered again.
 */
#include "widgets/richtext/render_cache.h"

#include "engine/render/sprite.h"
#include "engine/ui/vertex_builder.h"
#include "widgets/richtext/effect_draws.h"
#include "widgets/richtext/line_flow.h"
#include "widgets/richtext/owner.h"
#include "widgets/richtext/pools.h"
#include "widgets/richtext/text_node.h"
#include "widgets/richtext/tools.h"

namespace QEL {

using engine::Rect;
using engine::Shared;
using engine::Texture;
using engine::Vec2;

namespace {

// The type follows from the key alone, so items in one group always agree on it.
DrawType TypeFor(const DrawKey& key) {
    if (key.jitter) return key.blinks ? DrawType::OffsetAndAlpha : DrawType::Offset;
    return key.blinks ? DrawType::Alpha : DrawType::Default;
}

}  // namespace

template <class T>
T& RenderCache::Add(Line* line, NodeBase& node, const Rect& rect, const Shared<Texture>& texture) {
    T& item = PoolData<T>::Get();
    item.line = line;
    item.node = node;
    item.rect = rect;
    // The index offered is the place the texture will take if it is new: the first gets 0, the
    // second 1, and a repeat of the first gets 0 again.
    const auto [material, isNew] = m_materialIndex.try_emplace(texture.get(), materials.size());
    if (isNew) materials.push_back(texture);
    item.subMaterial = material->second;
    DataList.push_back(&item);
    return item;
}

void RenderCache::cacheText(Line* line, TextNode& node, std::string_view text, const Rect& rect) {
    Add<TextData>(line, node, rect, node.d_font->GetTexture()).text = text;
}

void RenderCache::cacheSprite(Line* line, NodeBase& node, const Shared<engine::Sprite>& sprite,
                              const Rect& rect) {
    if (sprite) Add<SpriteData>(line, node, rect, sprite->texture).sprite = sprite;
}

void RenderCache::cacheCartoon(Line* line, NodeBase& node, const Shared<const Cartoon>& cartoon,
                               const Rect& rect) {
    // Emoji bring no texture here, so all of them share the entry for null.
    if (cartoon) Add<CartoonData>(line, node, rect, nullptr).cartoon = cartoon;
}

void RenderCache::Release() {
    for (BaseData* item : DataList) item->Release();
    DataList.clear();
    materials.clear();
    // The index counts into `materials`, so the two must be emptied together.
    m_materialIndex.clear();
}

bool RenderCache::Uses(const Shared<Texture>& texture) const {
    return m_materialIndex.contains(texture.get());
}

const BaseData* RenderCache::Get(const Vec2& point) const {
    for (const BaseData* item : DataList) {
        Rect area = item->rect;
        // An item answers over its line's height, counted from its own top, so a 12 high word on a
        // 30 high line covers 30. One without a line keeps its own box.
        if (item->line) area.height = item->line->size.y;
        // Items lie in layout space, so the offset of the last Render is taken off the point.
        // Where items overlap, the one cached first wins.
        if (area.Contains(point - DrawOffset)) return item;
    }
    return nullptr;
}

void RenderCache::Get(std::vector<const BaseData*>& items, const NodeBase& node) const {
    std::ranges::copy_if(DataList, std::back_inserter(items),
                         [&](const BaseData* item) { return item->node == &node; });
}

Vec2 RenderCache::InkInset(float firstLineHeight, const Surface& surface) const {
    Vec2 inset;
    for (const BaseData* item : DataList) {
        if (item->rect.y >= firstLineHeight) continue;
        // A single item on the first line that cannot align by its ink cancels the inset for all,
        // including what earlier items added.
        if (!item->isAlignByGeometry()) return {};
        item->OnAlignByGeometry(inset, surface);
    }
    return inset;
}

void RenderCache::Render(Owner& owner, const Surface& surface) {
    DrawOffset = surface.offset;
    GroupItems();
    for (const Group& group : m_groups) {
        RenderGroup(group, owner, surface);
        // The lists were borrowed in GroupItems, and going back empties them for the next build.
        ListPool<const BaseData*>::Release(*group.items);
    }
}

// Groups keep the order in which their keys first appear, which is also the order in which draw
// objects are asked for. Items with keys A, B, A give the group A with the first and third, then B
// with the second.
void RenderCache::GroupItems() {
    m_groups.clear();
    m_groupIndex.clear();
    for (const BaseData* item : DataList) {
        const DrawKey key = item->node->KeyOf(materials[item->subMaterial].get());
        const auto [group, isNew] = m_groupIndex.try_emplace(key, m_groups.size());
        if (isNew) m_groups.push_back({key, &ListPool<const BaseData*>::Get()});
        m_groups[group->second].items->push_back(item);
    }
}

void RenderCache::RenderGroup(const Group& group, Owner& owner, const Surface& surface) const {
    engine::VertexBuilder& vertices = Tools::vertexHelper();
    for (const BaseData* item : *group.items) item->Render(vertices, surface);
    // Leaves before GetDraw, so that a group without vertices takes up no draw object.
    if (vertices.IsEmpty()) return;

    Draw& draw = owner.GetDraw(TypeFor(group.key), group.key);
    // The key contains the texture, so the first item's stands for the whole group.
    draw.texture = materials[group.items->front()->subMaterial];
    // The cast relies on TypeFor, which picks one of the two offset types exactly when the key has
    // a jitter box.
    if (group.key.jitter) static_cast<OffsetDraw&>(draw).Set(*group.key.jitter);
    draw.FillMesh(vertices);
}

}  // namespace QEL
