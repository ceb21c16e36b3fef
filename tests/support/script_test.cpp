/*
 * Runs test scripts through the process-wide HotfixManager, against an API built anew for each
 * fixture: the constructor binds the game and the two test functions before it hands the API over.
 * `g_notes` is shared by the whole process too, so the destructor clears it.
 */
#include "support/script_test.h"

#include "bindings/game_api.h"
#include "engine/script/script_compiler.h"
#include "scripthost/hotfix_manager.h"

namespace support {
namespace {

std::string g_notes;

void Check(bool holds) {
    if (!holds) throw engine::Exception("The check failed");
}

void Note(const engine::Value& value) {
    g_notes += (g_notes.empty() ? "" : " ") + value.ToString();
}

}  // namespace

ScriptTest::ScriptTest() {
    BindGame(*api);
    api->Namespace("").Function("Check", &Check).Function("Note", &Note);
    HotfixManager::Instance().SetApi(api);
}

ScriptTest::~ScriptTest() {
    HotfixManager::Instance().Reload();
    g_notes.clear();
}

engine::Bytes ScriptTest::Compile(const std::string& source) const {
    return engine::CompileScripts(api, {{"test.as", source}});
}

void ScriptTest::Load(const std::string& source) const {
    // Initialize has to come before InitApp, which takes the compiled image.
    HotfixManager::Instance().Initialize();
    HotfixManager::Instance().InitApp(Compile(source));
}

engine::Value ScriptTest::Call(std::string_view function, const std::vector<engine::Value>& arguments) const {
    return HotfixManager::Instance().InvokeStatic("", function, arguments);
}

void ScriptTest::RunMain(const std::string& source) const {
    Load(source);
    Call("Main");
}

std::string ScriptTest::TakeNotes() {
    // Leaves an empty string behind, so the next note starts without a space.
    return std::exchange(g_notes, {});
}

}  // namespace support
