namespace Game {

/// Leads from screen to screen: loading, the menu, a level, its result, the next level.
/// One window is open at a time.
class Flow {
    void Start() {
        // The flow from before a reload is still running, and hears this.
        GameCtxEvtManager::PubEvt(kFlowStarted, null);
        m_listeners.Listen(CrossConst::LEVEL_START, ObjectAction(OnLevelStarted));
        m_listeners.Listen(CrossConst::LEVEL_RESULT, ObjectAction(OnLevelEnded));
        GameCtxEvtManager::AddEvtListener(kFlowStarted, ObjectAction(Stop));

        LoadingWindow loading;
        Show(loading);
        ContentUpdate(loading, Action(Boot)).Start();
    }

    private void Stop(const object&in) {
        GameCtxEvtManager::RemoveEvtListener(kFlowStarted, ObjectAction(Stop));
        m_listeners.Clear();
        m_stopped = true;
        Show(null);
    }

    private void Boot() {
        Sound::Start();
        Reports::GameStarted();
        LoadLevel(Action(ShowMenu));
    }

    private void ShowMenu() { Show(MenuWindow(m_level, Action(Play))); }

    private void Play() { Show(HudWindow(m_level)); }

    /// The waves wait for the player's first drag.
    private void OnLevelStarted(const object&in) {
        Reports::LevelStarted(m_level);
        EnemyTeleporter::Instance.Clear();
        for (uint i = 0; i < m_level.waves.length(); i++) {
            EnemyTeleporter::Instance.AddEnemyBatch(m_level.waves[i].countdown, m_level.waves[i].enemies);
        }
        EnemyTeleporter::Instance.Begin();
    }

    private void OnLevelEnded(const object&in result) {
        const bool won = int(result) == kWon;
        Reports::LevelEnded(m_level, won);
        if (won) Progress::Pass(m_level);
        Show(ResultWindow(m_level, won, Action(LeaveResult)));
    }

    private void LeaveResult() { Reports::ResultLeft(m_level, Action(PlayOn)); }

    private void PlayOn() {
        if (!m_stopped) LoadLevel(Action(Play));
    }

    /// Loads the level that the player has reached, behind the loading screen.
    private void LoadLevel(Action@ then) {
        if (cast<LoadingWindow>(m_window) is null) Show(LoadingWindow());
        @m_level = Progress::CurrentLevel();
        @m_afterLoad = then;
        LoadingManager::Instance.LoadSceneByName("Level", "level", FloatAction(OnLoading), TextAction(OnLoaded), false);
    }

    private void OnLoading(float percent) {
        LoadingWindow@ loading = cast<LoadingWindow>(m_window);
        if (loading !is null) loading.ShowProgress(percent / 100);
    }

    private void OnLoaded(const string&in) {
        if (m_stopped) return;
        Sound::Apply();  // A level switches the effects on as it loads.
        m_afterLoad();
        @m_afterLoad = null;
    }

    private void Show(Window@ window) {
        if (m_window !is null) m_window.Close();
        @m_window = window;
    }

    private Listeners m_listeners;
    private Window@ m_window;
    private Level@ m_level;
    private Action@ m_afterLoad;
    private bool m_stopped = false;
}

const string kFlowStarted = "FlowStarted";
const int kWon = 1;

}
