/*
 * Connects lists of buttons to what they select: a sprite and height, a panel, or a place in the
 * drawing order. All three tab bars register through one helper that passes a button's list index
 * to the handler, and the handlers look that index up again, so empty entries are skipped. Two of
 * the bars also remember the previous index, which tells them what to reset when another tab is
 * chosen.
 */
#include "widgets/panels/tabs.h"

#include "engine/core/reflection.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "widgets/common/lists.h"

using namespace engine;

namespace {

/// Has each button call `onClick` with its place in the list.
void ListenToTabs(const std::vector<Ref<Button>>& tabs, const Delegate<void(int)>& onClick) {
    // An empty entry is skipped but still uses up its index, so later tabs keep matching their
    // places in parallel lists such as `selectTabList`.
    for (int i = 0; i < std::ssize(tabs); ++i) {
        if (const Ref<Button> tab = ItemAt(tabs, i)) tab->onClick.AddListener([onClick, i] { onClick(i); });
    }
}

}  // namespace

void RyTabCRLike::Describe(TypeBuilder<RyTabCRLike>& type) {
    type.Base<Component>()
        .Field("normalSprite", &RyTabCRLike::normalSprite)
        .Field("selectSprite", &RyTabCRLike::selectSprite)
        .Field("tweenDuration", &RyTabCRLike::tweenDuration)
        .Field("easeType", &RyTabCRLike::easeType)
        .Field("curSelectIndex", &RyTabCRLike::curSelectIndex)
        .Field("buttons", &RyTabCRLike::buttons)
        .Field("effect", &RyTabCRLike::effect);
}

// Each call adds listeners and removes none, and waking already makes one call. The listeners are
// added even when `selectIndex` names no tab.
void RyTabCRLike::Init(int selectIndex) {
    ListenToTabs(buttons, {this, &RyTabCRLike::OnTabClicked});
    if (!ItemAt(buttons, selectIndex)) return;
    // With the previous index already equal to the new one, `Select` doesn't put `normalSprite` on
    // any tab.
    m_preIndex = selectIndex;
    Select(selectIndex);
}

void RyTabCRLike::SetCurrentIndex(int index) {
    if (ItemAt(buttons, index) && index != curSelectIndex) Select(index);
}

// Clicking the selected tab isn't filtered out as in `SetCurrentIndex`: its sprite and height
// tween are applied again.
void RyTabCRLike::OnTabClicked(int index) {
    const Ref<Button> tab = ItemAt(buttons, index);
    if (!tab) return;
    Select(index);
    if (!effect) return;
    Transform& marker = effect->GetTransform();
    marker.SetParent(&tab->GetTransform(), false);
    marker.SetLocalScale(Vec3(1));
    marker.SetLocalPosition({});
}

// Going from tab 0 to tab 2 gives tab 0 the normal sprite and tab 2 the selected one, then sets
// both indices to 2. The tab to reset comes from `m_preIndex`, because `curSelectIndex` is public
// and may have been changed elsewhere.
void RyTabCRLike::Select(int index) {
    if (index != m_preIndex) ShowTab(m_preIndex, normalSprite);
    ShowTab(index, selectSprite);
    m_preIndex = curSelectIndex = index;
}

// The target height is the sprite's native height. Without a sprite the tab keeps both its look
// and its size.
void RyTabCRLike::ShowTab(int index, const Shared<Sprite>& sprite) {
    const Ref<Button> tab = ItemAt(buttons, index);
    if (tab && sprite) SetButtonState(*tab, Image::NativeSize(*sprite).y, sprite);
}

// The button needs an `Image` as its target graphic and a `RectTransform`, as both are used here
// unchecked.
void RyTabCRLike::SetButtonState(Button& button, float height, const Shared<Sprite>& sprite) {
    button.TargetGraphic().As<Image>()->SetSprite(sprite);
    const Ref<RectTransform> rect = button.GetRectTransform();
    // The tween runs on after this method returns, so each step checks `rect` again. It also
    // rereads the width, so that only the height is animated.
    const auto resize = [rect](float value) {
        if (rect) rect->SetSizeDelta({rect->SizeDelta().x, value});
    };
    Keep(Tweens::Number(rect->SizeDelta().y, height, tweenDuration, resize), Cut::JumpsToEnd)
        .SetEase(easeType);
}

void RyTabListCtrl::Describe(TypeBuilder<RyTabListCtrl>& type) {
    type.Base<Component>()
        .Field("tabBtnList", &RyTabListCtrl::tabBtnList)
        .Field("selectTabList", &RyTabListCtrl::selectTabList)
        .Field("initSelectIndex", &RyTabListCtrl::initSelectIndex);
}

void RyTabListCtrl::Init() {
    ListenToTabs(tabBtnList, {this, &RyTabListCtrl::OnTabClicked});
    // The loop runs over the tabs, so a panel beyond the last tab, or beside an empty entry, keeps
    // its state.
    for (int i = 0; i < std::ssize(tabBtnList); ++i) {
        if (ItemAt(tabBtnList, i)) ShowPanel(i, i == initSelectIndex);
    }
    m_preIndex = initSelectIndex;
}

void RyTabListCtrl::OnTabClicked(int index) {
    if (index != m_preIndex) SetButtonState(index);
}

void RyTabListCtrl::SetButtonState(int index) {
    // A tab without a panel leaves the current panel up.
    if (!ItemAt(selectTabList, index)) return;
    // Hiding comes before showing, so a call with the current index still ends with its panel
    // visible.
    ShowPanel(std::exchange(m_preIndex, index), false);
    ShowPanel(index, true);
}

void RyTabListCtrl::ShowPanel(int index, bool isShown) {
    if (const Ref<SceneObject> panel = ItemAt(selectTabList, index)) panel->SetActive(isShown);
}

void RySwichPage::Describe(TypeBuilder<RySwichPage>& type) {
    type.Base<Component>().Field("PageButtonTab", &RySwichPage::PageButtonTab);
}

void RySwichPage::WhenAwake() {
    ListenToTabs(PageButtonTab, {this, &RySwichPage::SetPageBtnByIndex});
}

// With siblings A, B, C, D listed in that order and B as `current`, the steps give A C D B, then C
// A D B, and finally D C A B.
void RySwichPage::SetPageBtnOrder(const Ref<Button>& current) {
    for (const Ref<Button>& button : PageButtonTab) {
        if (!button) continue;
        if (button == current) {
            button->GetTransform().SetAsLastSibling();
        } else {
            button->GetTransform().SetSiblingIndex(0);
        }
    }
}

void RySwichPage::SetPageBtnByIndex(int index) {
    if (const Ref<Button> button = ItemAt(PageButtonTab, index)) SetPageBtnOrder(button);
}
