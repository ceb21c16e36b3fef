/*
 * Checks scrolling by finger and the views that show long lists with a few reused items.
 * ListTest::Load hands out one row template through the ItemPool loader and builds a 400 pixel
 * view around it. Each test then calls Init with an item count and a callback, which takes rows
 * from the view with NewItem and may resize them. The expected rectangles follow from summing the
 * row lengths from the edge where the arrangement starts.
 */
#include "engine/core/errors.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_view.h"
#include "engine/ui/scroll_rect.h"
#include "support/allocation_count.h"
#include "ui_test.h"

namespace engine {
namespace {

using ScrollTest = UiTest;

// The content is 1000 tall in a view of 400 and hangs from the top, so its anchored y runs from 0
// at the top to 600 at the bottom.
TEST_F(ScrollTest, ADragTakesThePressFromAButtonThenFlingsAndSpringsBack) {
    LoadCanvas(R"({"name": "View", "components": {"RectTransform": {"sizeDelta": 400},
        "ScrollRect": {"content": "Content", "horizontal": false}}, "children": [
        {"name": "Content", "components": {"Image": {}, "Button": {},
         "RectTransform": {"anchorMin": [0, 1], "anchorMax": 1, "pivot": 1, "sizeDelta": [0, 1000]}}}]})");
    // The press lands on this button, so a click would mean that the scroll view had not taken the
    // press over.
    Get<Button>("Content").onClick.AddListener([] { ADD_FAILURE() << "clicked"; });
    const RectTransform& content = Get<RectTransform>("Content");

    Press({200, 100});
    // The finger travels 120 but the content only 100, because the first move of 20 just starts
    // the drag. The sideways part is ignored, as horizontal scrolling is off.
    for (const float y : {120, 170, 220}) Move({y, y});
    EXPECT_EQ(content.AnchoredPosition(), Vec2(0, 100));
    Release({220, 220});
    Step(3);
    EXPECT_GT(content.AnchoredPosition().y, 130);

    // Normalized 0 is the bottom, where y is 600. Dragging on by 200 would give 800, but past the
    // end the content lags behind the finger.
    Get<ScrollRect>("View").SetNormalizedPosition({0, 0});
    Press({200, 100});
    for (const float y : {120, 320}) Move({200, y});
    EXPECT_THAT(content.AnchoredPosition().y, testing::AllOf(testing::Gt(650), testing::Lt(750)));
    const float stretched = content.AnchoredPosition().y;
    Press({100, 100}, 1);
    Move({100, 120}, 1);
    EXPECT_NEAR(content.AnchoredPosition().y, stretched, 0.01f)
        << "a second finger takes over without a jump";
    Release({100, 120}, 1);
    Release({200, 320});
    // With both fingers up, the overstretched content returns to its limit of 600.
    StepSeconds(2);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 0.01f);
}

class ListTest : public UiTest {
protected:
    template <class View>
    View& Load(const std::string& type, const std::string& arrangement = "TopToBottom") {
        // Set before the canvas is loaded, so that the view can find its row. The template's
        // bundle name is "ui/rows!default", while the loader matches on the part before the
        // exclamation mark. Other names leave the entry untouched.
        ItemPool::SetLoader([this](std::string_view bundle, std::string_view asset, ItemTemplate& entry) {
            if (bundle == "ui/rows" && asset == "Row") entry.itemTemplate = row;
        });
        LoadCanvas(R"({"name": "View", "components": {"RectTransform": {"sizeDelta": 400}, "Image": {},
            "ScrollRect": {"content": "Content"}, ")" +
                   type + R"(": {"arrangement": ")" + arrangement + R"(",
            "itemTemplates": [{"bundleName": "ui/rows!default", "assetName": "Row"}]}},
            "children": [{"name": "Content", "components": {"RectTransform": {}}}]})");
        return Get<View>("View");
    }

    // Row lengths repeat as 40, 70, 100: index 5 gives 5 % 3 = 2, so 40 + 60 = 100. Three
    // neighbours always add up to 210, which the scrolling distances below rely on. Taking the
    // base class lets lists and grids share it.
    static Ref<ListItem> UnevenRow(RecyclingView& view, int index) {
        ListItem& item = view.NewItem("Row");
        item.GetRectTransform().SetSizeAlong(1, static_cast<float>(40 + index % 3 * 30));
        return item;
    }

    static Rect RectOf(const RecyclingView& view, int index) {
        return ScreenRect(view.ShownItem(index)->Owner());
    }

    // The row stretches over the width of its parent and is 50 tall unless a callback changes
    // that.
    Shared<Template> row = ReadTemplate(R"({"name": "Row", "components": {"Image": {},
        "RectTransform": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 50]}}})");
};

TEST_F(ListTest, AFewItemsServeALongListWithoutJumpsOrAllocations) {
    auto& list = Load<RecyclingListView>("RecyclingListView");
    list.Init(100000, [](RecyclingListView& view, int index) { return UnevenRow(view, index); });
    // Item 0 takes the top 40 pixels, from 360 to 400, so item 1 with its 70 starts at 290.
    EXPECT_THAT(RectOf(list, 1), IsRect(0, 290, 400, 70));

    list.ScrollToItem(5000);
    EXPECT_THAT(RectOf(list, 5000), IsRect(0, 300, 400, 100));
    // Upward, into items whose lengths were only guessed.
    ScrollRect& scroll = Get<ScrollRect>("View");
    const auto scrollUp = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            scroll.ShiftContent({0, -21});
            Step();
        }
    };
    // The first 100 frames let the pools and buffers fill up. Only the second 100 are held to no
    // allocations.
    scrollUp(100);
    const auto before = support::AllocationCount();
    scrollUp(100);
    EXPECT_EQ(support::AllocationCount(), before);
    // 200 frames of 21 pixels make 4200, or 20 groups of 210, which is 60 items. Item 4940
    // therefore has to stand exactly where item 5000 stood, with the same length of 100. A wrong
    // correction of a guessed length would show up here as a shift.
    EXPECT_THAT(RectOf(list, 5000 - 60), IsRect(0, 300, 400, 100));

    list.ScrollToItem(99999);
    // The last item cannot be brought to the top, since nothing follows it, so it rests on the
    // lower edge.
    EXPECT_THAT(RectOf(list, 99999), IsRect(0, 0, 400, 40));
    EXPECT_LT(scroll.content->GetTransform().ChildCount(), 16);

    list.SetItemCount(2, false);
    EXPECT_THAT(RectOf(list, 0), IsRect(0, 360, 400, 40));
    EXPECT_EQ(scroll.content->Owner().GetComponentsInChildren<ListItem>().size(), 2u);
}

TEST_F(ListTest, AGridPutsEachItemIntoTheShortestLane) {
    auto& grid = Load<StaggeredGridView>("StaggeredGridView", "BottomToTop");
    grid.Init(300, 2, [](StaggeredGridView& view, int index) { return UnevenRow(view, index); });
    // Items 0 and 1 fill the two lanes to 40 and 70. Item 2 goes on the lower one and raises it to
    // 140. Items 3 and 4 then both go to the second lane, at 70 and 110.
    EXPECT_THAT(RectOf(grid, 2), IsRect(0, 40, 200, 100));
    EXPECT_THAT(RectOf(grid, 3), IsRect(200, 70, 200, 40));
    EXPECT_THAT(RectOf(grid, 4), IsRect(200, 110, 200, 70));

    grid.ScrollToItem(200);
    EXPECT_EQ(RectOf(grid, 200).y, 0);
    EXPECT_FALSE(grid.ShownItem(2));
    grid.ScrollToItem(0);
    // After the long way there and back, item 4 must be given the same lane and place again.
    EXPECT_THAT(RectOf(grid, 4), IsRect(200, 110, 200, 70));
    EXPECT_LT(Get<RectTransform>("Content").GetTransform().ChildCount(), 26);
}

TEST_F(ListTest, ARefusedSecondInitKeepsTheFirstCallback) {
    auto& list = Load<RecyclingListView>("RecyclingListView");
    list.Init(3, UnevenRow);
    const auto nothing = [](RecyclingListView&, int) { return Ref<ListItem>(); };
    EXPECT_THROW(list.Init(3, nothing), InvalidOperationError);
    // The refresh asks the callback for the items again. Had the refused one been kept, it would
    // return null and item 0 would be gone.
    list.RefreshShownItems();
    EXPECT_TRUE(list.ShownItem(0));
}

TEST_F(ListTest, AFailingCallbackCostsOneErrorAndOneGap) {
    auto& list = Load<RecyclingListView>("RecyclingListView");
    // The count cannot be set before Init has supplied a callback.
    EXPECT_THROW(list.SetItemCount(1), InvalidOperationError);
    list.Init(3, [](RecyclingListView& view, int index) -> Ref<ListItem> {
        ListItem& item = view.NewItem("Row");
        // Changing the count from inside the callback is refused, so item 1 fails after its row
        // was already taken from the pool.
        if (index == 1) view.SetItemCount(0);
        return item;
    });
    // Several frames run to show that the failure is not reported anew in each of them.
    Step(3);
    EXPECT_EQ(console.TakeErrors().size(), 1u);
    // The gap keeps the template's length of 50: item 0 ends at 350, the gap at 300, and item 2 at
    // 250. The row taken for item 1 must not stay among the content's items.
    EXPECT_THAT(RectOf(list, 2), IsRect(0, 250, 400, 50));
    EXPECT_EQ(Get<RectTransform>("Content").Owner().GetComponentsInChildren<ListItem>().size(), 2u);
}

}  // namespace
}  // namespace engine
