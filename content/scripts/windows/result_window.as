namespace Game {

class ResultWindow : Window {
    ResultWindow(const Level@ level, bool won, Action@ leave) {
        super("result", UILayer::MidLayer);
        Part("Rays").SetActive(won);
        Part("Card/Won").SetActive(won);
        Part("Card/Lost").SetActive(!won);
        Part("Card/NextButtonSpot").SetActive(won);
        Part("Card/RetryButtonSpot").SetActive(!won);
        if (won) ShowVictory(level, leave);
        else ShowDefeat(leave);

        BindSwitches(Part("Safe/Switches"));
        SoundMgr::Instance.PlayAudio(won ? "win" : "lose");
        vb.RunDefaultAni();
    }

    private void ShowVictory(const Level@ level, Action@ leave) {
        const bool last = Progress::IsLast(level);
        SetText("Card/Title", Texts::Get("won"));
        SetText("Card/Note", Format(Texts::Get(last ? "won_all_note" : "won_note"), level.id));
        SetText("Card/NextButtonSpot/NextButton/Label", Texts::Get(last ? "again" : "next"));
        OnClick("Card/NextButtonSpot/NextButton", leave);
        Tweens::LocalRotate(Part("Rays").transform, Vec3(0, 0, -360), 24, RotateMode::Beyond360)
            .SetEase(Ease::Linear)
            .SetLoops(Tween::kEndless);
    }

    private void ShowDefeat(Action@ leave) {
        SetText("Card/Title", Texts::Get("lost"));
        SetText("Card/Note", Texts::Get("lost_note"));
        SetText("Card/RetryButtonSpot/RetryButton/Label", Texts::Get("retry"));
        OnClick("Card/RetryButtonSpot/RetryButton", leave);
    }
}

}
