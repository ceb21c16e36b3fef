#pragma once

#include <vector>

#include "widgets/common/animated_widget.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

// Tab bars. An index that names no tab changes nothing.

/// A tab bar whose selected tab grows to the height of its own sprite.
class RyTabCRLike final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<RyTabCRLike>& type);

    /// Listens to the tabs and selects one; the others keep their look. It does so by itself when it wakes.
    void Init(int selectIndex);
    /// Unlike a click, this leaves `effect` where it is.
    void SetCurrentIndex(int index);
    void SetButtonState(engine::Button& button, float height, const engine::Shared<engine::Sprite>& sprite);
    void SetEffect(const engine::Ref<engine::SceneObject>& object) { effect = object; }

    engine::Shared<engine::Sprite> normalSprite;
    engine::Shared<engine::Sprite> selectSprite;
    float tweenDuration = 0.2f;
    engine::Ease easeType = engine::Ease::OutElastic;
    int curSelectIndex = 0;
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::SceneObject> effect;  ///< An optional marker, which moves onto the clicked tab.

private:
    void WhenAwake() override { Init(curSelectIndex); }
    void OnTabClicked(int index);
    void Select(int index);
    void ShowTab(int index, const engine::Shared<engine::Sprite>& sprite);

    int m_preIndex = -1;  ///< The tab that is drawn as selected.
};

/// Tabs that each show one panel: the one at the same place in `selectTabList`.
class RyTabListCtrl final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RyTabListCtrl>& type);

    /// Listens to the tabs and shows the first panel alone. It does so by itself when it wakes.
    void Init();
    /// Shows that panel in place of the current one.
    void SetButtonState(int index);

    std::vector<engine::Ref<engine::Button>> tabBtnList;
    std::vector<engine::Ref<engine::SceneObject>> selectTabList;
    int initSelectIndex = 0;

private:
    void WhenAwake() override { Init(); }
    void OnTabClicked(int index);
    void ShowPanel(int index, bool isShown);

    int m_preIndex = 0;  ///< The panel that is shown.
};

/// Overlapping page buttons, of which the clicked one is drawn on top.
class RySwichPage final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RySwichPage>& type);

    /// Makes `current` the last of its siblings, and the others the first, in reverse order.
    void SetPageBtnOrder(const engine::Ref<engine::Button>& current);
    void SetPageBtnByIndex(int index);

    std::vector<engine::Ref<engine::Button>> PageButtonTab;

private:
    void WhenAwake() override;
};
