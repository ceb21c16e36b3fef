#pragma once

#include <memory>

#include <angelscript.h>

namespace engine::detail {

class Runtime;

/// Script objects and interpreters end on the thread that runs their scripts, whichever thread lets go of
/// them last: an object's destructor is a script, and an interpreter's end runs those of all its objects.
/// What another thread lets go of waits here until the runtime's own thread next runs a script, makes a
/// domain or lets go of something itself. Any thread.
class MainThreadReleases {
public:
    /// Releases the object, with the runtime's reference that came with it, on the runtime's thread.
    static void Release(std::shared_ptr<Runtime> runtime, void* object, AngelScript::asITypeInfo* info);
    /// Deletes the runtime on its thread: the deleter of its last reference.
    static void Delete(Runtime* runtime);
    /// Carries out what waits for this thread.
    static void CarryOut();
};

}  // namespace engine::detail
