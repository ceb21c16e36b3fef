#pragma once

#include <memory>

#include <angelscript.h>

namespace engine::detail {

class Runtime;

/// Script objects and interpreters end on the thread that runs their scripts, whichever thread lets go of
/// them last: an object's destructor is a script, and an interpreter's end runs those of all its objects.
/// What another thread lets go of waits here until the runtime's own thread next runs a script, makes a
/// domain or lets go of something itself. At a normal end of the program (`main` returns, or `exit` is
/// called), what waits for the thread that ends it is carried out too, before the interpreters that statics
/// hold end. Any thread.
class MainThreadReleases {
public:
    /// Releases the object, with the runtime's reference that came with it, on the runtime's thread.
    static void Release(std::shared_ptr<Runtime> runtime, void* object, AngelScript::asITypeInfo* info);
    /// Deletes the runtime on its thread: the deleter of its last reference.
    static void Delete(Runtime* runtime);
    /// Carries out what waits for this thread.
    static void CarryOut();
    /// Has `CarryOut` run at a normal end of the program, on the thread that ends it: each new runtime calls
    /// this, and the first call counts. It runs as an `atexit` handler registered then, before the
    /// destructors of the statics made before that (a holder of a domain among them), and after those of the
    /// statics made since, which a script that ends then must not need.
    static void CarryOutAtExit();
};

}  // namespace engine::detail
