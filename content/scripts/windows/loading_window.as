namespace Game {

class LoadingWindow : Window {
    LoadingWindow() {
        super("loading", UILayer::HighLayer);
        ShowStatus(Texts::Get("loading"));
    }

    void ShowStatus(const string&in text) { SetText("Status", text); }

    void ShowProgress(float fraction) { Image::Of(Part("Progress/Fill")).fillAmount = fraction; }
}

}
