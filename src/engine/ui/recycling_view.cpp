#include "engine/ui/recycling_view.h"

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

void Describe(EnumBuilder<ListArrangement>& type) {
    type.Member("TopToBottom", ListArrangement::TopToBottom)
        .Member("BottomToTop", ListArrangement::BottomToTop)
        .Member("LeftToRight", ListArrangement::LeftToRight)
        .Member("RightToLeft", ListArrangement::RightToLeft);
}

void RecyclingView::Describe(TypeBuilder<RecyclingView>& type) {
    type.Base<Component>()
        .Field("itemTemplates", &RecyclingView::itemTemplates)
        .Field("arrangement", &RecyclingView::arrangement)
        .Field("margin", &RecyclingView::margin);
}

ListItem& RecyclingView::NewItem(std::string_view templateName) {
    return *m_handedOut.emplace_back(m_pool.Take(templateName));
}

void RecyclingView::SetItemCount(int count, bool resetPosition) {
    RequireReady();
    if (count < 0) throw ArgumentError("A list cannot have fewer than 0 items");
    RecycleAll();
    if (resetPosition) {
        m_layout.Reset(count, m_layout.Lanes());
        m_scroll->StopMovement();
        ScrollBy(-Scrolled());
    } else if (count != ItemCount()) {
        m_layout.SetCount(count);
        KeepInRange();
    }
    Update();
}

void RecyclingView::ScrollToItem(int index) {
    RequireReady();
    if (ItemCount() == 0) return;
    index = std::clamp(index, 0, ItemCount() - 1);
    m_scroll->StopMovement();
    // Where the item lies is a guess until the items around it have been measured, so each try comes closer.
    constexpr int kMaxTries = 16;
    for (int tries = 0; tries < kMaxTries && Scrolled() != m_layout.At(index).start; ++tries) {
        ScrollBy(m_layout.At(index).start - Scrolled());
        Update();
    }
    KeepInRange();
    Update();
}

Ref<ListItem> RecyclingView::ShownItem(int index) const {
    const auto shown = std::ranges::find(m_shown, index, &Shown::index);
    return shown == m_shown.end() ? nullptr : shown->item;
}

void RecyclingView::RequireNew() const {
    if (m_scroll) throw InvalidOperationError("The list has been set up already");
}

void RecyclingView::SetUp(int count, int lanes) {
    if (lanes < 1) throw ArgumentError("A list needs a lane");
    const Ref<ScrollRect> scroll = GetComponent<ScrollRect>();
    if (!scroll || !scroll->content) throw InvalidOperationError("A list needs a ScrollRect with content");

    RectTransform& content = *scroll->content;
    m_pool.SetUp(itemTemplates, content.GetTransform());
    m_layout.Reset(0, lanes);
    m_scroll = scroll;
    scroll->horizontal = Axis() == 0;
    scroll->vertical = Axis() == 1;

    Vec2 min(0), max(1), pivot(0.5f);
    min[Axis()] = max[Axis()] = pivot[Axis()] = StartEdge();
    content.SetAnchors(min, max);
    content.SetPivot(pivot);
    content.SetOffsets({}, {});
    SetItemCount(count);
}

void RecyclingView::AfterFrame() {
    // In the layout pass, when the scroll rectangle has made its move of this frame.
    if (m_scroll) RequestRebuild(RebuildPass::Layout);
}

float RecyclingView::Direction() const {
    return arrangement == ListArrangement::BottomToTop || arrangement == ListArrangement::LeftToRight ? 1
                                                                                                      : -1;
}

float RecyclingView::Scrolled() const {
    return -Direction() * m_scroll->content->AnchoredPosition()[Axis()];
}

void RecyclingView::ScrollBy(float distance) {
    Vec2 shift;
    shift[Axis()] = -Direction() * distance;
    m_scroll->ShiftContent(shift);
}

void RecyclingView::KeepInRange() {
    const float furthest = std::max(0.f, m_layout.Extent() - m_scroll->View().Size()[Axis()]);
    if (Scrolled() > furthest) ScrollBy(furthest - Scrolled());
}

void RecyclingView::RequireReady() const {
    if (!m_scroll) throw InvalidOperationError("The list has not been set up");
    if (m_inCallback) throw InvalidOperationError("A list cannot be changed from its own item callback");
}

void RecyclingView::Update() {
    // Making up for a move may bring further items into view.
    constexpr int kMaxRounds = 4;
    for (int round = 0; round < kMaxRounds; ++round) {
        const float moved = Fill();
        if (moved == 0) break;
        ScrollBy(moved);
    }
    for (const Shown& shown : m_shown) Place(shown);
    m_scroll->content->SetSizeAlong(Axis(), m_layout.Extent());
}

float RecyclingView::Fill() {
    const float from = Scrolled() - std::max(margin, 0.f);
    const float to = Scrolled() + m_scroll->View().Size()[Axis()] + std::max(margin, 0.f);
    RecycleOutside(from, to);
    const int kept = m_shown.empty() ? -1 : std::ranges::min(m_shown, {}, &Shown::index).index;
    const float keptStart = kept < 0 ? 0 : m_layout.At(kept).start;

    for (const Shown& shown : m_shown) Measure(shown);
    for (int index = m_layout.FirstCandidate(from); index < ItemCount() && m_layout.At(index).start <= to;
         ++index) {
        const LaneLayout::Slot& slot = m_layout.At(index);
        const bool isNeeded = slot.End() >= from || (!slot.isMeasured && m_layout.Lanes() > 1);
        if (!isNeeded || std::ranges::find(m_shown, index, &Shown::index) != m_shown.end()) continue;
        Show(index);
        if (m_layout.At(index).End() < from) RecycleOutside(from, to);
    }
    return kept < 0 ? 0 : m_layout.At(kept).start - keptStart;
}

template <class Callback>
void RecyclingView::RunCallback(const Callback& callback) {
    m_inCallback = true;
    Console::Guard("list item", callback);
    m_inCallback = false;
}

void RecyclingView::Show(int index) {
    Shown& shown = m_shown.emplace_back(Shown{index});
    RunCallback([&] {
        const Ref<ListItem> item = Provide(index);
        if (item && std::erase(m_handedOut, item) == 0)
            throw InvalidOperationError("The callback must answer an item of NewItem");
        shown.item = item;
    });
    for (const Ref<ListItem>& unused : m_handedOut) {
        if (unused) m_pool.GiveBack(*unused);
    }
    m_handedOut.clear();

    if (shown.item) {
        shown.item->m_index = index;
        Place(shown);
        RebuildLayoutNow(shown.item->GetRectTransform());
    }
    Measure(shown);
}

void RecyclingView::Measure(const Shown& shown) {
    const ListItem* item = shown.item.Get();
    const float length = item ? item->GetRectTransform().SizeDelta()[Axis()] + m_pool.PaddingAfter(*item)
                              : m_layout.At(shown.index).length;
    m_layout.SetLength(shown.index, std::max(length, 0.f));
}

void RecyclingView::Place(const Shown& shown) {
    if (!shown.item) return;
    RectTransform& rect = shown.item->GetRectTransform();
    const LaneLayout::Slot& slot = m_layout.At(shown.index);
    const int along = Axis(), across = 1 - along;
    const float laneWidth = 1.f / static_cast<float>(m_layout.Lanes());
    const float laneMiddle = (static_cast<float>(slot.lane) + 0.5f) * laneWidth;
    const float middle = across == 0 ? laneMiddle : 1 - laneMiddle;
    const float reach = rect.AnchorMin()[across] == rect.AnchorMax()[across] ? 0 : laneWidth / 2;

    Vec2 min(StartEdge()), max(StartEdge());
    min[across] = middle - reach;
    max[across] = middle + reach;
    Vec2 position = (rect.Pivot() - 0.5f) * rect.SizeDelta();
    position[along] += Direction() * (slot.start + rect.SizeDelta()[along] / 2);
    if (min != rect.AnchorMin() || max != rect.AnchorMax()) rect.SetAnchors(min, max);
    if (position != rect.AnchoredPosition()) rect.SetAnchoredPosition(position);
}

void RecyclingView::RecycleOutside(float from, float to) {
    for (size_t i = m_shown.size(); i-- > 0;) {
        const LaneLayout::Slot& slot = m_layout.At(m_shown[i].index);
        if (slot.End() < from || slot.start > to) Recycle(i);
    }
}

void RecyclingView::RecycleAll() {
    while (!m_shown.empty()) Recycle(m_shown.size() - 1);
}

void RecyclingView::Recycle(size_t position) {
    const Ref<ListItem> item = m_shown[position].item;
    m_shown.erase(m_shown.begin() + static_cast<ptrdiff_t>(position));
    if (item) RunCallback([&] { WhenRecycled(*item); });
    if (item) m_pool.GiveBack(*item);
}

void RecyclingListView::Init(int itemCount, ItemCallback onGetItem) {
    RequireNew();
    m_onGetItem = std::move(onGetItem);
    SetUp(itemCount, 1);
}

void StaggeredGridView::Init(int itemCount, int laneCount, ItemCallback onGetItem) {
    RequireNew();
    m_onGetItem = std::move(onGetItem);
    SetUp(itemCount, laneCount);
}

}  // namespace engine
