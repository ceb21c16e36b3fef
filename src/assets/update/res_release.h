#pragma once

#include <functional>
#include <optional>
#include <string>

#include "assets/update/res_manifest.h"
#include "engine/motion/routine.h"
#include "engine/scene/component.h"
#include "framework/core/error.h"

/// Copies the packaged content into the data folder, where updates can replace it, and the packaged
/// "meta.json" last. `UpdateCenter::InitResManifest` prepares it. After a failure, which is logged, the
/// manifest is left out, so that the next start tries again.
class ResRelease : public engine::Component {
public:
    using ProgressDelegate = std::function<void(int cur, int max)>;
    using FinishDelegate = std::function<void()>;

    void AddReleaseDic(MetaInfo::Files files) { m_releaseDic = std::move(files); }
    /// The packaged content's folder, which the release itself does not read.
    void InitFileReleasePath(std::string path) { m_fileReleasePath = std::move(path); }
    const std::string& FileReleasePath() const { return m_fileReleasePath; }
    /// The packaged "meta.json".
    void InitFileMD5(std::string path) { m_md5Path = std::move(path); }
    const std::string& Md5Path() const { return m_md5Path; }

    /// With nothing to release it publishes "finishRelease" on `MainCtxEvtManager`, and calls no delegate.
    void StartRelease();

    ProgressDelegate progressDelegate;
    /// Also called after a failure.
    FinishDelegate finishDelegate;

private:
    engine::Routine Release();
    void OnCopyProgress(int curCount, int totalCount);
    void OnCopyFinish(const std::optional<Error>& error);

    MetaInfo::Files m_releaseDic;
    std::string m_md5Path;
    std::string m_fileReleasePath;
    bool m_releasing = false;
};

/// Stands in the first scene and runs the release before anything is loaded from the data folder, which may
/// hold an older build's content; ahead of that it removes the files left over there. Then it switches on the
/// object that goes on with the start.
class FirstRunRelease : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FirstRunRelease>& type);

    engine::Ref<engine::SceneObject> next;

private:
    void WhenStarted() override;
    void GoOn();
};
