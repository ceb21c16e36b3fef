namespace Game {
namespace GameStart {

/// The host calls this at start-up, and again after each reload.
void GameInit() {
    UIRoot2d::Instance.GenSortingOrderList();
    LoadingManager::Instance.LoadSceneByName("Level", "level", null, BeginWaves, false);
}

void BeginWaves(const string&in scene) {
    EnemyTeleporter::Instance.Begin();
}

}
}
