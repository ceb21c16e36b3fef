namespace Game {

/// It lies in the bundle of the scripts, which needs no other, so it also shows on a half-installed update.
class LoadingWindow : Window {
    LoadingWindow() {
        super("loading", UILayer::HighLayer, "Patch");
        ShowStatus(Texts::Get("loading"));
    }

    void ShowStatus(const string&in text) { SetText("Status", text); }

    void ShowProgress(float fraction) { RyProgressBar::Of(Part("Progress")).SetValue(fraction); }
}

}
