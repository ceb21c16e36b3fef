#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "widgets/richtext/draw_object.h"
#include "widgets/richtext/render_items.h"

namespace QEL {

/// The render items of one label's layout. They point into its nodes and lines, so release them first.
class RenderCache {
public:
    RenderCache() = default;
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;

    void cacheText(Line* line, TextNode& node, std::string_view text, const engine::Rect& rect);
    /// These two add nothing without a picture.
    void cacheSprite(Line* line, NodeBase& node, const engine::Shared<engine::Sprite>& sprite,
                     const engine::Rect& rect);
    void cacheCartoon(Line* line, NodeBase& node, const engine::Shared<const Cartoon>& cartoon,
                      const engine::Rect& rect);
    void Release();

    bool isEmpty() const { return DataList.empty(); }
    /// In text order.
    std::span<BaseData* const> Items() const { return DataList; }
    bool Uses(const engine::Shared<engine::Texture>& texture) const;
    /// The first item at an answer of `Tools::ScreenPointToWorldPointInRectangle`, or null. An item counts
    /// for the whole height of its line, wherever in it it is aligned.
    const BaseData* Get(const engine::Vec2& point) const;
    /// Appends the items of that node.
    void Get(std::vector<const BaseData*>& items, const NodeBase& node) const;

    /// How far the ink of the first line lies from the top left; nothing if that line holds a picture.
    engine::Vec2 InkInset(float firstLineHeight, const Surface& surface) const;
    /// Fills one of the owner's draw objects for each combination of texture and effect.
    void Render(Owner& owner, const Surface& surface);

private:
    /// Items that can share a mesh.
    struct Group {
        DrawKey key;
        std::vector<const BaseData*>* items;
    };

    template <class T>
    T& Add(Line* line, NodeBase& node, const engine::Rect& rect,
           const engine::Shared<engine::Texture>& texture);
    void GroupItems();
    void RenderGroup(const Group& group, Owner& owner, const Surface& surface) const;

    std::vector<BaseData*> DataList;
    std::vector<engine::Shared<engine::Texture>> materials;
    std::unordered_map<const engine::Texture*, size_t> m_materialIndex;  ///< Into `materials`.
    std::vector<Group> m_groups;
    std::unordered_map<DrawKey, size_t, DrawKeyHash> m_groupIndex;  ///< Into `m_groups`.
    engine::Vec2 DrawOffset;
};

}  // namespace QEL
