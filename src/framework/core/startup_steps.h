#pragma once

#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

/// The steps of start-up and reload that belong to later layers. `AppIniter` and `UIRoot2d` keep their order;
/// the application carries them out. The one that exists is the current one.
class StartupSteps {
public:
    StartupSteps();
    virtual ~StartupSteps();
    StartupSteps(const StartupSteps&) = delete;
    StartupSteps& operator=(const StartupSteps&) = delete;

    /// Throws `InvalidOperationError` without one.
    static StartupSteps& Current();

    /// The language text of the SDK centre; empty without one.
    virtual std::string SdkLanguage() = 0;
    /// Adds the download manager and then the asset bundle manager.
    virtual void AddAssetManagers(engine::SceneObject& holder) = 0;
    /// Reads the key map and the manifests of the bundles.
    virtual void InitializeAssets() = 0;
    /// Lets go of the loaded content, reads the manifests again and calls `finish`, in a later frame.
    virtual void ResetManifestAsset(std::function<void()> finish) = 0;
    /// Makes a new script host, loads "Hotfix" of "Patch" and runs "Game.GameStart.GameInit".
    virtual void EnterScripts() = 0;
    /// Ends the running scripts, ahead of a new `EnterScripts`.
    virtual void ReloadScripts() = 0;
    virtual void ResetSound() = 0;
};
