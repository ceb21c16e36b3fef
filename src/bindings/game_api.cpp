/*
 * Fills one script API area by area and shares the finished instance with its callers. GameApi
 * passes a fresh ScriptApi through BindGame on the first call, and later calls return the same
 * object as const.
 */
#include "bindings/game_api.h"

#include "bindings/adaptors/script_runtime_helper.h"
#include "bindings/areas.h"

void BindGame(engine::ScriptApi& api) {
    ScriptRuntimeHelper::Init(api);
    BindCallbacks(api);

    BindMath(api);
    BindText(api);
    BindScene(api);
    BindTweens(api);
    BindPlatform(api);
    BindRender(api);
    BindUi(api);
    BindLists(api);

    BindLog(api);
    BindEvents(api);
    BindServices(api);
    BindFiles(api);
    BindJson(api);
    BindTables(api);
    BindDatabase(api);
    BindHttp(api);

    BindAssets(api);
    BindUpdate(api);

    BindGameplay(api);
    BindSkills(api);
    BindGameUtil(api);

    BindTouch(api);
    BindWidgetInput(api);
    BindWidgetDisplay(api);
    BindRichText(api);

    BindBinders(api);
    BindMessages(api);

    BindAds(api);
    BindAnalytics(api);

    BindNetwork(api);
    BindSproto(api);
}

std::shared_ptr<const engine::ScriptApi> GameApi() {
    // The static's initialiser runs once even if several threads arrive together, so none sees a
    // half-filled list.
    static const auto api = [] {
        auto made = std::make_shared<engine::ScriptApi>();
        BindGame(*made);
        return made;
    }();
    return api;
}
