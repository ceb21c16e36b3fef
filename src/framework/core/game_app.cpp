#include "framework/core/game_app.h"

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "framework/core/app_initer.h"

void InitLoader::WhenStarted() {
    engine::SceneManager::Current().LoadAsync("init");
}

void DefineMng::Describe(engine::TypeBuilder<DefineMng>& type) {
    type.Base<Component>()
        .Method("EnableAnalyzeMgrDefine", &DefineMng::EnableAnalyzeMgrDefine)
        .Method("DisableAnalyzeMgrDefine", &DefineMng::DisableAnalyzeMgrDefine);
}

void Zol::GameApp::Describe(engine::TypeBuilder<GameApp>& type) {
    type.Base<Component>()
        .Field("SCREEN_WIDTH", &GameApp::SCREEN_WIDTH)
        .Field("SCREEN_HEIGHT", &GameApp::SCREEN_HEIGHT);
}

engine::Vec2 Zol::GameApp::DesignSize() {
    const engine::Ref<GameApp> app = Instance();
    return app ? engine::Vec2(app->SCREEN_WIDTH, app->SCREEN_HEIGHT) : kDefaultSize;
}

void Zol::GameApp::WhenStarted() {
    AppIniter::Instance()->StartGame();
}

void Game::GameStart::Init() {
    engine::Console::SetEnabled(true);
    AppIniter::Instance()->StartGame();
}

void Game::GameStart::WhenStarted() {
    Init();
    Owner().KeepAcrossScenes();
}
