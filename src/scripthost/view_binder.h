#pragma once

#include <string>

#include "scripthost/behaviour_binder.h"

class GameView;

namespace Zol {
enum class UILayer;
}

/// The binder on the root of a window. It adds the open animation, the window's callbacks and its views, and
/// gives the window's sorting orders back when it is destroyed.
class ViewBinder : public BehaviourBinder {
public:
    using View = std::shared_ptr<GameView>;

    /// Makes a window from the template of that resource key, which stays loaded while the window exists.
    /// Throws `ArgumentError`, naming the key, when there is no such template.
    static ViewBinder& Create(const std::string& bundleName, const std::string& assetName);
    /// The object's binder, added when missing, and enabled.
    static ViewBinder& Create(engine::SceneObject& object);

    /// Notes the order that the window holds in its layer; the one below it is that of its mask.
    void SetSortingArg(Zol::UILayer layer, bool hasSortingOrder, int sortingOrder);

    void OnWinClose() { onWinCloseCallback(); }
    void OnWinFocus() { onWinFocusCallback(); }
    void OnWinPrewarm() { onPrewarmCallback(); }
    /// Pops the window up from nothing in 0.4 s, then calls `openAniEndCallback`. It just ends with the
    /// window.
    void RunDefaultAni();

    View AddHotFixViewComponent(View view);
    void RemoveHotFixViewComponent(const View& view);
    /// The first view whose text form ends in the type's name.
    View GetHotFixViewComponent(const engine::TypeInfo& type) const;

    void OnRemoved() override;

    Callback openAniEndCallback;
    Callback onWinCloseCallback;
    Callback onWinFocusCallback;
    Callback onPrewarmCallback;

private:
    void GiveBackSortingOrders() const;

    bool m_hasSortingOrder = false;
    int m_sortingOrder = 0;
    Zol::UILayer m_layer{};
    std::vector<View> m_hotfixViewComps;
};
