/*
 * Copies the listed content files from the package to the data folder at the first scene's start,
 * then activates the object that comes next. The scene clears left-over files, obtains the release
 * from the update centre and starts it; a coroutine sets up the package reader, whose callbacks
 * report progress and the end. The end is announced in one of two ways: by an event when there is
 * nothing to copy, or by the finish delegate after a copy, even a failed one.
 */
#include "assets/update/res_release.h"

#include "assets/update/apk_reader.h"
#include "assets/update/download_manager.h"
#include "assets/update/left_over_files.h"
#include "assets/update/update_center.h"
#include "engine/core/console.h"
#include "engine/core/files.h"
#include "engine/core/reflection.h"
#include "engine/platform/application.h"
#include "framework/core/event_buses.h"
#include "framework/core/log.h"
#include "framework/data/file_helper.h"
#include "framework/data/path_helper.h"

using engine::Application;
using Zol::MainCtxEvtManager;

namespace {

/// Off Android, its presence in the packaged content asks for a release.
constexpr const char* kInitArchive = "Init.zip";

bool PlatformReleases() {
    return Application::CurrentProfile() == engine::Profile::Phone ||
           FileHelper::IsFileExist(PathHelper::AppContentPath() + kInitArchive);
}

}  // namespace

void ResRelease::StartRelease() {
    if (m_releaseDic.begin() == m_releaseDic.end() || !PlatformReleases()) {
        MainCtxEvtManager::PubEvt(CommonConst::FINISH_RELEASE);
    } else if (!std::exchange(m_releasing, true)) {
        engine::StartRoutine(*this, Release());
    }
}

engine::Routine ResRelease::Release() {
    ApkReader& package = ApkReader::Instance();
    // A package that cannot be opened fails the copy too, which reports it.
    engine::Console::Guard("ApkReader", [&] {
        package.Setup(Application::PackagedContentFolder(), Application::PackagePath(),
                      Application::PersistentFolder());
    });
    co_await engine::Wait::EndOfFrame();

    std::vector<std::string> names;
    for (const auto& [name, header] : m_releaseDic) names.push_back(name);
    package.AsynCopyFiles(
        std::move(names), PathHelper::DataPath(),
        engine::Delegate<void(int, int)>(this, &ResRelease::OnCopyProgress),
        engine::Delegate<void(const std::optional<Error>&)>(this, &ResRelease::OnCopyFinish));
}

void ResRelease::OnCopyProgress(int curCount, int totalCount) {
    if (progressDelegate) progressDelegate(curCount, totalCount);
}

void ResRelease::OnCopyFinish(const std::optional<Error>& error) {
    if (error) Log::Error("The content could not be released: " + error->Description);
    // Emptied after a failure too, so another start announces the end at once unless the list has
    // been filled again.
    m_releaseDic = {};
    m_releasing = false;
    if (finishDelegate) finishDelegate();
    // After a failed copy the manifest is not copied, as it would list files that may not be
    // there.
    if (!error) {
        engine::Console::Guard("The released content has no manifest", [] {
            // What the manifest lists is to be on the disk before it.
            engine::SyncChangedFolders();
            ApkReader::Instance().CopyFile(ResManifest::kFileName,
                                           PathHelper::DataPath() + ResManifest::kFileName);
        });
    }
    FileHelper::DelFile(Application::PersistentFolder() + "/" + kInitArchive);
}

void FirstRunRelease::Describe(engine::TypeBuilder<FirstRunRelease>& type) {
    type.Field("next", &FirstRunRelease::next);
}

void FirstRunRelease::WhenStarted() {
    // Before the release, or anything else, writes or downloads a file.
    engine::Console::Guard("The left-over files", RemoveLeftOverFiles);
    // It brings the run loop that outlives this scene.
    DownloadManager::Instance();
    const Zol::EvtCallback goOn(this, &FirstRunRelease::GoOn);
    // Needed only while the release is being started, for the case with nothing to copy. A real
    // copy ends later and reaches `GoOn` through the delegate, so the listener can go right after
    // the start.
    MainCtxEvtManager::AddEvtListener(CommonConst::FINISH_RELEASE, goOn);
    const bool started = engine::Console::Guard("The release of the content", [&] {
        ResRelease& release = UpdateCenter::Instance().InitResManifest(PathHelper::AppContentPath());
        release.finishDelegate = goOn;
        release.StartRelease();
    });
    MainCtxEvtManager::RemoveEvtListener(CommonConst::FINISH_RELEASE, goOn);
    // If starting failed, neither the event nor the delegate can be counted on, and the game would
    // stay in this scene.
    if (!started) GoOn();
}

void FirstRunRelease::GoOn() {
    next->SetActive(true);
}
