#pragma once

// One function for each file of bindings. `BindGame` calls them all; their order does not matter.

#include "engine/script/script_api.h"

void BindCallbacks(engine::ScriptApi& api);

void BindMath(engine::ScriptApi& api);
void BindText(engine::ScriptApi& api);
void BindScene(engine::ScriptApi& api);
void BindTweens(engine::ScriptApi& api);
void BindPlatform(engine::ScriptApi& api);
void BindRender(engine::ScriptApi& api);
void BindUi(engine::ScriptApi& api);
void BindLists(engine::ScriptApi& api);

void BindLog(engine::ScriptApi& api);
void BindEvents(engine::ScriptApi& api);
void BindServices(engine::ScriptApi& api);
void BindFiles(engine::ScriptApi& api);
void BindJson(engine::ScriptApi& api);
void BindTables(engine::ScriptApi& api);
void BindDatabase(engine::ScriptApi& api);
void BindHttp(engine::ScriptApi& api);

void BindAssets(engine::ScriptApi& api);
void BindUpdate(engine::ScriptApi& api);

void BindGameplay(engine::ScriptApi& api);
void BindSkills(engine::ScriptApi& api);
void BindGameUtil(engine::ScriptApi& api);

void BindTouch(engine::ScriptApi& api);
void BindWidgetInput(engine::ScriptApi& api);
void BindWidgetDisplay(engine::ScriptApi& api);
void BindRichText(engine::ScriptApi& api);

void BindBinders(engine::ScriptApi& api);
void BindMessages(engine::ScriptApi& api);

void BindAds(engine::ScriptApi& api);
void BindAnalytics(engine::ScriptApi& api);

void BindNetwork(engine::ScriptApi& api);
void BindSproto(engine::ScriptApi& api);
