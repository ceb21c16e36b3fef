#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/update/res_release.h"
#include "assets/update/update_content.h"

enum class EnumUpdateStep { kCheckStep, kDownloadMeta, kGetDiff, kDownloadStep, kUnzipStep };

/// Brings the data folder up to the remote content. Its caller runs `InitUpdateCheckData`,
/// `StartCheckUpdate`, `DownloadMeta` and the first `StartNextDownload`, each on the event that ends the step
/// before; the centre then downloads every file, installs them, and the manifest last. The events go to
/// `CrossCtxEvtManager`.
///
/// A file that fails is tried again without end: at once, and from its third failure on after a second.
/// One instance serves one update. Main thread only.
class UpdateCenter : public engine::Object {
public:
    static UpdateCenter& Instance();
    /// Also ends its update: no further file is begun, and none reported.
    static void DestroyInstance();
    /// Destroys the release component.
    void Destroy();

    /// Prepares the release of the content packaged in the folder `oriPath`, unless the installed manifest is
    /// of the same version or the package has none.
    ResRelease& InitResManifest(const std::string& oriPath);

    /// Takes the URL of the remote "meta.json".
    void InitUpdateCheckData(std::string url);
    /// Ends in "checkUpdateFinish", with empty text when the server answers.
    void StartCheckUpdate();
    /// Ends in "metaDownloadFinish", with an `UpdateDataEntity`.
    void DownloadMeta();
    /// How the manifest at `path` differs from the installed one, or else from the packaged one. Throws
    /// `ContentError` for a malformed one, and `FileNotFoundError` for one that is missing.
    std::vector<MetaInfo::MetaDiff> GetDiffList(const std::string& path);
    void Add2UpdateList(UpdateContent uc) { m_ucd.GetUpdateContentList().push_back(std::move(uc)); }

    // These two do nothing while a file is under way.
    void StartNextDownload();
    void StartNextUnzip();
    void DownloadFinish(const std::optional<Error>& error);
    void UnzipFinish(const std::optional<Error>& error);
    /// After the last file it puts the manifest in place; a failure of that fails the file.
    void FileCoperFinish(const std::optional<Error>& error);
    /// False, with the failure logged, leaves the installed manifest as it was.
    bool MoveMeta();

    /// Runs the current step again.
    void Retry();
    /// Why a request of the update was not sent, or a redirect of it not followed, for where it would go: the
    /// last such reason, or empty text.
    const std::string& Refusal() const { return m_refusal; }
    void SetState(EnumUpdateStep step) { m_curStep = step; }
    std::string GetBaseMetaPath() const { return m_ucd.GetMetaBasePath(); }

private:
    using Step = void (UpdateCenter::*)();

    UpdateCenter();

    ResRelease& Release();
    void DownloadMetaFinish(std::optional<Error> error);
    int64_t ListDifferences();
    void Download(const UpdateContent& content);
    /// Answers whether there is more to download; after the last file it starts the installation.
    bool CountDownload(bool succeeded);
    void Install(const UpdateContent& content);
    std::optional<Error> InstallManifest();
    /// Answers whether the error is such a refusal, and keeps its reason.
    bool NoteRefusal(const std::optional<Error>& error);
    void Continue(Step step, const std::optional<Error>& error);
    static engine::Routine ContinueLater(engine::Ref<UpdateCenter> centre, Step step);
    void Publish(const char* event, const engine::Value& payload) const;
    void PublishCount(const char* event, int done) const;
    /// False once `DestroyInstance` has let go of it, which any listener may do.
    bool IsCurrent() const { return this == s_instance.get(); }

    static inline std::unique_ptr<UpdateCenter> s_instance;

    engine::Ref<ResRelease> m_resRelease;
    UpdateCheckData m_ucd;
    EnumUpdateStep m_curStep = EnumUpdateStep::kCheckStep;
    int m_nextDownloadIndex = -1;
    int m_nextUnzipIndex = 0;
    int m_downloadFinishCnt = 0;
    int m_failuresInARow = 0;
    bool m_fileUnderWay = false;
    std::string m_metaDownloadPath;
    std::string m_refusal;
};

/// Marks the object of a scene that belongs to the update. It does nothing.
class UpdateInfo : public engine::Component {};
