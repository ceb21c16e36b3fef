#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/script/script_api.h"
#include "engine/script/script_error.h"
#include "support/world_test.h"

namespace support {

/// Compiles a script against the game's bindings, and runs it in a world through the script host. Beside the
/// game's own, the script has `Check(condition)`, which fails with the script's line, and `Note(value)`.
/// Link `test_script`.
class ScriptTest : public WorldTest {
protected:
    ScriptTest();
    ~ScriptTest() override;

    /// The plain image of `source`, which messages call "test.as".
    engine::Bytes Compile(const std::string& source) const;
    /// Makes `source` the current assembly.
    void Load(const std::string& source) const;
    /// Calls a global function of that assembly.
    engine::Value Call(std::string_view function, const std::vector<engine::Value>& arguments = {}) const;
    /// Loads `source` and calls its `Main`.
    void RunMain(const std::string& source) const;
    /// The same for the statements of a `Main`.
    void RunStatements(const std::string& statements) const { RunMain("void Main() {" + statements + "}"); }

    /// The text forms of what the script has noted since the last call, joined by spaces.
    static std::string TakeNotes();

    /// A test may add bindings of its own before it compiles.
    const std::shared_ptr<engine::ScriptApi> api = std::make_shared<engine::ScriptApi>();
};

}  // namespace support
