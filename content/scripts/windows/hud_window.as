namespace Game {

/// Coins, the waves and their countdown, and until the first drag a hint.
class HudWindow : Window {
    HudWindow(const Level@ level) {
        super("hud", UILayer::LowLayer);
        @m_level = level;
        @m_countdown = Part("Safe/Countdown");
        @m_seconds = Text::Of(Part("Safe/Countdown/Seconds"));
        @m_ring = Image::Of(Part("Safe/Countdown/Dial/Ring"));
        SetText("Safe/Waves/Label", Format(Texts::Get("level"), level.id));
        ShowHint();

        m_listeners.Listen(CrossConst::LEVEL_START, ObjectAction(OnLevelStarted));
        m_listeners.Listen(CrossConst::REFRESH_COIN, ObjectAction(OnCoins));
        m_listeners.Listen(CrossConst::REFRESH_WAVE_CD, ObjectAction(OnCountdown));
        m_listeners.Listen(CrossConst::REFRESH_WAVE_PROGRESS, ObjectAction(OnProgress));
    }

    private void ShowHint() {
        SetText("Safe/Hint/Card/Label", Texts::Get("hint_move"));
        SetText("Safe/Hint/Card/Goal", Texts::Get("hint_goal"));
        RectTransform@ hand = RectTransform::Of(Part("Safe/Hint/Hand"));
        Tweens::AnchoredMove(hand, hand.anchoredPosition + Vec2(300, 0), 0.9)
            .SetEase(Ease::InOutSine)
            .SetLoops(Tween::kEndless, LoopType::Yoyo);
    }

    private void OnLevelStarted(const object&in) { Destroy(Part("Safe/Hint")); }

    private void OnCoins(const object&in coins) { SetText("Safe/Coins/Count", string(coins)); }

    /// What is left of the countdown comes every frame; a negative value says that the wave is here.
    private void OnCountdown(const object&in value) {
        const float left = float(value);
        m_countdown.SetActive(left >= 0);
        if (left < 0) {
            AnnounceWave();
            return;
        }
        m_ring.fillAmount = left;
        const int seconds = int(ceil(left * m_level.waves[m_wavesBegun].countdown));
        if (seconds != m_shownSeconds) m_seconds.text = "" + seconds;
        m_shownSeconds = seconds;
    }

    private void AnnounceWave() {
        m_wavesBegun++;
        const uint waves = m_level.waves.length();
        SetText("Safe/Waves/Label", Format(Texts::Get("wave_of"), m_wavesBegun, waves));
        SetText("Safe/Banner", Format(Texts::Get(m_wavesBegun == waves ? "last_wave" : "wave"), m_wavesBegun));
        SoundMgr::Instance.PlayAudio("wave");

        Transform@ banner = Part("Safe/Banner").transform;
        Tweens::NewSequence()
            .Append(Tweens::Scale(banner, Vec3(1, 1, 1), 0.35).SetEase(Ease::OutBack))
            .AppendInterval(1.3)
            .Append(Tweens::Scale(banner, Vec3(), 0.25).SetEase(Ease::InBack));
    }

    /// The value dips while enemies of an earlier wave live; the bar never goes back.
    private void OnProgress(const object&in value) {
        const float progress = float(value) / m_level.waves.length();
        RyProgressBar@ bar = RyProgressBar::Of(Part("Safe/Waves/Progress"));
        if (progress > bar.GetValue()) bar.SetValue(progress);
    }

    private const Level@ m_level;
    private SceneObject@ m_countdown;
    private Text@ m_seconds;
    private Image@ m_ring;
    private uint m_wavesBegun = 0;
    private int m_shownSeconds = -1;
}

}
