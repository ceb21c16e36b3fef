namespace Game {

/// A template of content/windows/ that fills one layer of the UI root. It fades out when it closes.
abstract class Window : GameView {
    Window(const string&in name, UILayer layer, const string&in bundle = "windows") {
        super(ViewBinder::Create(bundle, name).sceneObject);
        @sceneObject = vb.sceneObject;
        vb.AddHotFixViewComponent(this);

        sceneObject.transform.SetParent(UIRoot2d::Instance.GetLayerByIndex(layer), false);
        RectTransform::Of(sceneObject).Stretch();
        vb.SetSortingArg(layer, true, UIRoot2d::Instance.SetOrder(layer, sceneObject));
    }

    void Close() {
        m_listeners.Clear();
        CanvasGroup@ group = CanvasGroup::Of(sceneObject);
        group.blocksRaycasts = false;
        Tweens::Fade(group, 0, kFadeSeconds);
        Destroy(sceneObject, kFadeSeconds);
    }

    protected SceneObject@ Part(const string&in path) { return sceneObject.transform.Find(path).sceneObject; }

    protected void SetText(const string&in path, const string&in text) { Text::Of(Part(path)).text = text; }

    protected void OnClick(const string&in path, Action@ action) { Button::Of(Part(path)).onClick.AddListener(action); }

    protected Listeners m_listeners;
}

const float kFadeSeconds = 0.25;

}
