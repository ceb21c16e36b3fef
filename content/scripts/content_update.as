namespace Game {

/// Brings the content up to date behind the loading screen. An update ends in a reload, which starts the
/// scripts anew. Without one, or when the server is of no use, the game goes on with the content it has.
class ContentUpdate {
    ContentUpdate(LoadingWindow@ window, Action@ goOn) {
        @m_window = window;
        @m_goOn = goOn;
    }

    void Start() {
        const string url = Settings::Get("update_url");
        if (url == "") {
            m_goOn();
            return;
        }
        m_listeners.Listen(CommonConst::CHECK_UPDATE_FINISH, ObjectAction(OnChecked));
        m_listeners.Listen(CommonConst::META_DOWNLOAD_FINISH, ObjectAction(OnCompared));
        m_listeners.Listen(CommonConst::DOWNLOAD_SINGLE_PROGRESS, ObjectAction(OnDownloadStep));
        m_listeners.Listen(CommonConst::KEEP_DOWNLOAD, ObjectAction(OnFileProgress));
        m_listeners.Listen(CommonConst::UNZIP_SINGLE_PROGRESS, ObjectAction(OnInstallStep));
        CrossCtxEvtManager::AddNoArgEvtListener(CommonConst::UNZIP_FINISH, Action(OnInstalled));

        m_window.ShowStatus(Texts::Get("update_check"));
        UpdateCenter::Instance.InitUpdateCheckData(url);
        UpdateCenter::Instance.StartCheckUpdate();
    }

    private void OnChecked(const object&in failure) {
        if (string(failure) == "") UpdateCenter::Instance.DownloadMeta();
        else GiveUp("the server does not answer");
    }

    private void OnCompared(const object&in argument) {
        const UpdateDataEntity update = UpdateDataEntity::Of(argument);
        if (update.error !is null) {
            GiveUp(update.error.Description);
            return;
        }
        m_size = update.data;
        UpdateCenter::Instance.StartNextDownload();
    }

    /// Comes with "done/total" before and after each try of a file.
    private void OnDownloadStep(const object&in count) {
        m_downloaded = parseInt(StringHelper::GetFirstStr(string(count), "/"));
        m_total = parseInt(StringHelper::GetLastStr(string(count), "/"));
        if (m_total == 0) {
            GoOn();
            return;
        }
        m_window.ShowStatus(Format(Texts::Get("update_download"), m_size));
        Reach(kDownloadShare * m_downloaded / m_total);
        CountTry(0.5);
    }

    private void OnFileProgress(const object&in fraction) {
        if (UpdateCenter::IsFraction(fraction)) Reach(kDownloadShare * (m_downloaded + float(fraction)) / m_total);
    }

    private void OnInstallStep(const object&in fraction) {
        m_window.ShowStatus(Texts::Get("update_install"));
        Reach(kDownloadShare + (1 - kDownloadShare) * float(fraction));
        CountTry(1);
    }

    private void OnInstalled() {
        End();
        // With the old manifest still in place, the new scripts would find the same update again, for ever.
        if (FileHelper::IsFileExist(PathHelper::DownloadPath + "meta.json")) GiveUp("its manifest cannot be installed");
        else UIRoot2d::Instance.Reload();
    }

    private void Reach(float progress) {
        if (progress <= m_progress) return;
        m_progress = progress;
        m_vainTries = 0;
        m_window.ShowProgress(progress);
    }

    /// The centre would try a file for ever. What it has fetched is kept for the next start.
    private void CountTry(float share) {
        m_vainTries += share;
        if (m_vainTries > kMaxVainTries) GiveUp("a file keeps failing");
    }

    /// A request that was refused for where it would go tells more than what failed after it.
    private void GiveUp(const string&in reason) {
        const string refusal = UpdateCenter::Instance.Refusal;
        Log::Warn("The content is not updated: " + (refusal != "" ? refusal : reason));
        GoOn();
    }

    private void GoOn() {
        End();
        m_window.ShowStatus(Texts::Get("loading"));
        m_goOn();
    }

    private void End() {
        m_listeners.Clear();
        CrossCtxEvtManager::RemoveNoArgEvtListener(CommonConst::UNZIP_FINISH, Action(OnInstalled));
        UpdateCenter::DestroyInstance();
    }

    private LoadingWindow@ m_window;
    private Action@ m_goOn;
    private Listeners m_listeners;
    private string m_size;
    private int m_downloaded = 0;
    private int m_total = 0;
    private float m_progress = 0;
    private float m_vainTries = 0;
}

/// The part of the progress bar that the downloads fill.
const float kDownloadShare = 0.85;
const int kMaxVainTries = 10;

}
