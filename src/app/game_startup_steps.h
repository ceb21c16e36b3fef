#pragma once

#include "framework/core/startup_steps.h"

/// Joins the start-up chain to the layers above the framework.
class GameStartupSteps : public StartupSteps {
public:
    /// Without `runScripts` the chain starts every service, and then leaves the scene "init" as it is.
    explicit GameStartupSteps(bool runScripts);
    ~GameStartupSteps() override;

    /// Whether the chain has come as far as the scripts.
    bool HasStarted() const { return m_hasStarted; }
    /// Whether it has had to go on without them.
    bool LacksScripts() const { return m_lacksScripts; }

    std::string SdkLanguage() override;
    void AddAssetManagers(engine::SceneObject& holder) override;
    void InitializeAssets() override;
    void ResetManifestAsset(std::function<void()> finish) override;
    void EnterScripts() override;
    void ReloadScripts() override;
    void ResetSound() override;

private:
    bool m_runScripts;
    bool m_hasStarted = false;
    bool m_lacksScripts = false;
};
