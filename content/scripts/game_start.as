namespace Game {
namespace GameStart {

Flow@ flow;

/// The host calls this at start-up, and again after each reload.
void GameInit() {
    UIRoot2d::Instance.GenSortingOrderList();
    Texts::Load();
    @flow = Flow();
    flow.Start();
}

}
}
