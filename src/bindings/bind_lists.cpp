/*
 * Exposes the recycling list and grid views to scripts. Shared operations sit on RecyclingView,
 * and the two concrete views add an Init that takes an item count and a provider callback, which
 * returns a ListItem.
 */
#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/ui/recycling_view.h"

using namespace engine;

void BindLists(ScriptApi& api) {
    // The two providers have the same shape but receive a different view type, so each view needs
    // its own callback type.
    api.Callback<ListItem*(RecyclingListView&, int)>("ListItemProvider");
    api.Callback<ListItem*(StaggeredGridView&, int)>("GridItemProvider");
    api.Callback<void(RecyclingListView&, ListItem&)>("ListItemAction");

    api.Class<ListItem, UiComponent>("ListItem")
        .Property("index", &ListItem::Index)
        .Field("isSetUp", &ListItem::isSetUp);
    // Registered ahead of the two views below, which name it as their base.
    api.Class<RecyclingView, UiComponent>("RecyclingView")
        .Method("NewItem(templateName)", &RecyclingView::NewItem)
        .Property("itemCount", &RecyclingView::ItemCount)
        .Method("SetItemCount(count, resetPosition = true)", &RecyclingView::SetItemCount)
        .Method("RefreshShownItems", &RecyclingView::RefreshShownItems)
        .Method("ScrollToItem(index)", &RecyclingView::ScrollToItem)
        .Method("ShownItem(index)", &RecyclingView::ShownItem);
    BindComponent<RecyclingListView, RecyclingView>(api, "RecyclingListView")
        .Method("Init(itemCount, provide)", &RecyclingListView::Init)
        .Field("onItemRecycled", &RecyclingListView::onItemRecycled);
    BindComponent<StaggeredGridView, RecyclingView>(api, "StaggeredGridView")
        .Method("Init(itemCount, laneCount, provide)", &StaggeredGridView::Init);
}
