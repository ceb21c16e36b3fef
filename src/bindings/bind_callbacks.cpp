// The delegate shapes. A host callback of any other shape cannot be given a script function.

#include "bindings/areas.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/pointer_event.h"
#include "framework/core/error.h"
#include "scripthost/coded_streams.h"

using namespace engine;

void BindCallbacks(ScriptApi& api) {
    api.Callback<void()>("Action");
    api.Callback<void(bool)>("BoolAction");
    api.Callback<void(int)>("IntAction");
    api.Callback<void(float)>("FloatAction");
    api.Callback<void(std::string)>("TextAction");
    api.Callback<void(Value)>("ObjectAction");
    api.Callback<void(int, std::string)>("IntTextAction");
    api.Callback<void(std::string, Error*)>("ResponseAction");
    api.Callback<void(Vec3)>("PointAction");
    api.Callback<void(SceneObject*)>("SceneObjectAction");
    api.Callback<void(SceneObject*, int)>("SceneObjectIntAction");
    api.Callback<void(SceneObject*, PointerEvent)>("PointerAction");
    api.Callback<void(Scene*, LoadMode)>("SceneAction");

    api.Callback<int(int)>("IntFunction");
    api.Callback<float()>("FloatFunction");
    api.Callback<int(Value, Value)>("ObjectComparison");
    api.Callback<int(IMessage*, IMessage*)>("MessageComparison");
    api.Callback<std::shared_ptr<IMessage>()>("MessageFactory");
}
