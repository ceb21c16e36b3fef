#pragma once

#include <vector>

#include "engine/core/delegate.h"
#include "engine/ui/item_pool.h"
#include "engine/ui/lane_layout.h"

namespace engine {

class ScrollRect;

enum class ListArrangement { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
void Describe(EnumBuilder<ListArrangement>& type);

/// Fills the content of the `ScrollRect` on its object with any number of items, of which only those near the
/// viewport exist. Items may differ in length and change it; one that stretches across is fitted to its lane.
///
/// An item callback takes an item from `NewItem`, fills it and answers it; it must not call the operations
/// that change the list. Those throw `InvalidOperationError` then, and before `Init`.
class RecyclingView : public UiComponent {
public:
    static void Describe(TypeBuilder<RecyclingView>& type);

    /// An item of the template of that name, new or used before.
    ListItem& NewItem(std::string_view templateName);

    int ItemCount() const { return m_layout.Count(); }
    /// Asks for the shown items again. Throws `ArgumentError` for a negative count.
    void SetItemCount(int count, bool resetPosition = true);
    void RefreshShownItems() { SetItemCount(ItemCount(), false); }
    /// Brings the item to the start of the viewport, or as near as the list's end allows.
    void ScrollToItem(int index);
    /// Empty unless the item is near the viewport.
    Ref<ListItem> ShownItem(int index) const;

    std::vector<ItemTemplate> itemTemplates;
    ListArrangement arrangement = ListArrangement::TopToBottom;
    float margin = 100;  ///< How far beyond the viewport items are kept.

protected:
    /// Throws `InvalidOperationError` once the list has been set up.
    void RequireNew() const;
    /// Throws `InvalidOperationError` without a scroll rectangle that has content.
    void SetUp(int count, int lanes);
    virtual Ref<ListItem> Provide(int index) = 0;
    virtual void WhenRecycled(ListItem& /*item*/) {}

private:
    struct Shown {
        int index = 0;
        /// Empty when the callback gave none.
        Ref<ListItem> item;
    };

    void AfterFrame() override;
    void Rebuild(RebuildPass /*pass*/) override { Update(); }

    int Axis() const { return arrangement < ListArrangement::LeftToRight ? 1 : 0; }
    /// 1 when later items lie further along the axis, else -1.
    float Direction() const;
    /// The anchor, on the axis, of the edge where the list starts.
    float StartEdge() const { return Direction() > 0 ? 0 : 1; }
    /// The viewport's distance from the start of the list.
    float Scrolled() const;
    void ScrollBy(float distance);
    void KeepInRange();
    void RequireReady() const;

    void Update();
    /// Shows what has come near the viewport, and answers how far that has moved the items shown before.
    float Fill();
    void Show(int index);
    void Measure(const Shown& shown);
    void Place(const Shown& shown);
    void RecycleOutside(float from, float to);
    void RecycleAll();
    /// Takes a position in `m_shown`.
    void Recycle(size_t position);
    template <class Callback>
    void RunCallback(const Callback& callback);

    Ref<ScrollRect> m_scroll;
    ItemPool m_pool;
    LaneLayout m_layout;
    std::vector<Shown> m_shown;
    /// What `NewItem` has handed to the running callback.
    std::vector<Ref<ListItem>> m_handedOut;
    bool m_inCallback = false;
};

/// A recycling view of one lane.
class RecyclingListView final : public RecyclingView {
public:
    using ItemCallback = Delegate<Ref<ListItem>(RecyclingListView&, int)>;

    void Init(int itemCount, ItemCallback onGetItem);

    /// Called as an item leaves the surroundings of the viewport.
    Delegate<void(RecyclingListView&, ListItem&)> onItemRecycled;

private:
    Ref<ListItem> Provide(int index) override { return m_onGetItem(*this, index); }
    void WhenRecycled(ListItem& item) override { onItemRecycled(*this, item); }

    ItemCallback m_onGetItem;
};

/// A recycling view of several lanes, each item going to the shortest. Jumping ahead asks for every item on
/// the way.
class StaggeredGridView final : public RecyclingView {
public:
    using ItemCallback = Delegate<Ref<ListItem>(StaggeredGridView&, int)>;

    void Init(int itemCount, int laneCount, ItemCallback onGetItem);

private:
    Ref<ListItem> Provide(int index) override { return m_onGetItem(*this, index); }

    ItemCallback m_onGetItem;
};

}  // namespace engine
