// The widgets that answer the pointer.

#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "widgets/buttons/button_feedback.h"
#include "widgets/buttons/click_kinds.h"
#include "widgets/buttons/game_controls.h"
#include "widgets/buttons/idle_effects.h"
#include "widgets/buttons/ry_grey.h"
#include "widgets/drag/avatar_render_texture_script.h"
#include "widgets/drag/drag_and_drop.h"
#include "widgets/drag/ry_raw_img_ref_obj.h"
#include "widgets/relays/event_listener.h"

using namespace engine;

namespace {

void BindRelays(ScriptApi& api) {
    // Holds the eight callbacks shared by EventListener and DynamicEventHelper. Both name it as
    // their base, so it is registered ahead of them, and a callback added here reaches both
    // without further lines.
    api.Class<PointerRelay, Component>("PointerRelay")
        .Field("onClick", &PointerRelay::onClick)
        .Field("onDown", &PointerRelay::onDown)
        .Field("onEnter", &PointerRelay::onEnter)
        .Field("onExit", &PointerRelay::onExit)
        .Field("onUp", &PointerRelay::onUp)
        .Field("onDragBegin", &PointerRelay::onDragBegin)
        .Field("onDrag", &PointerRelay::onDrag)
        .Field("onDragEnd", &PointerRelay::onDragEnd);
    // Adds only the static Get, which takes the owner and is called on the type, since a script
    // has no listener yet when it asks for one.
    BindComponent<EventListener, PointerRelay>(api, "EventListener")
        .Statics()
        .Function("Get(owner)", &EventListener::Get);
    // Has a Get of its own because the function is bound for each class separately and not through
    // PointerRelay.
    BindComponent<DynamicEventHelper, PointerRelay>(api, "DynamicEventHelper")
        .Statics()
        .Function("Get(owner)", &DynamicEventHelper::Get);
    // Does not name PointerRelay as its base, so the five click, press and hover callbacks are
    // bound again here. It adds two for selection and has none for dragging, so a script that
    // needs drags has to use one of the relay types.
    BindComponent<EventTriggerListener>(api, "EventTriggerListener")
        .Field("onClick", &EventTriggerListener::onClick)
        .Field("onDown", &EventTriggerListener::onDown)
        .Field("onEnter", &EventTriggerListener::onEnter)
        .Field("onExit", &EventTriggerListener::onExit)
        .Field("onUp", &EventTriggerListener::onUp)
        .Field("onSelect", &EventTriggerListener::onSelect)
        .Field("onUpdateSelect", &EventTriggerListener::onUpdateSelect)
        .Statics()
        .Function("Get(owner)", &EventTriggerListener::Get);
}

void BindButtons(ScriptApi& api) {
    // Button is named as the base, so onClick and interactable come from the registrations in
    // BindUi and are not repeated. GameSlider relies on Slider in the same way, which means the
    // base classes have to be known to the api as well.
    BindComponent<GameButton, Button>(api, "GameButton");
    BindComponent<GameSlider, Slider>(api, "GameSlider");
    // This and the next three components are registered by name only, with no fields or methods
    // for scripts to use.
    BindComponent<RyAudio>(api, "RyAudio");
    BindComponent<RyBgImgButton>(api, "RyBgImgButton");
    BindComponent<RyColorButton>(api, "RyColorButton");
    BindComponent<RyScaleButton>(api, "RyScaleButton");
    // The effect's two states are bound as methods, so a script can play them itself without a
    // pointer event.
    BindComponent<RyButtonScaleEffect>(api, "RyButtonScaleEffect")
        .Method("ToBig", &RyButtonScaleEffect::ToBig)
        .Method("ToCommon", &RyButtonScaleEffect::ToCommon);
    BindComponent<RyButtonMoveEffect>(api, "RyButtonMoveEffect")
        .Method("ToMove", &RyButtonMoveEffect::ToMove);
    // Offers three targets where the scale effect has two: one turn each way and the way back,
    // each as a call without arguments.
    BindComponent<RyButtonRotateEffect>(api, "RyButtonRotateEffect")
        .Method("ToJust", &RyButtonRotateEffect::ToJust)
        .Method("ToCommon", &RyButtonRotateEffect::ToCommon)
        .Method("ToMinus", &RyButtonRotateEffect::ToMinus);
    // Single and double clicks have separate callbacks, so a script can handle either one without
    // telling them apart itself.
    BindComponent<RyDoubleClick>(api, "RyDoubleClick")
        .Field("onClick", &RyDoubleClick::onClick)
        .Field("onDoubleClick", &RyDoubleClick::onDoubleClick);
    // The four stages of a long press are separate fields, and a script assigns just the ones it
    // needs.
    BindComponent<RyLongTouchButton>(api, "RyLongTouchButton")
        .Field("onLongClickEnterHandler", &RyLongTouchButton::onLongClickEnterHandler)
        .Field("onLongClickExectuteHandler", &RyLongTouchButton::onLongClickExectuteHandler)
        .Field("onLongClickUpHandler", &RyLongTouchButton::onLongClickUpHandler)
        .Field("onLongClickExitHandler", &RyLongTouchButton::onLongClickExitHandler);
    // Bound as a pair of methods and not as a property, so scripts write SetGrey(true) and
    // GetIsGrey() instead of an assignment.
    BindComponent<RyGrey>(api, "RyGrey")
        .Method("SetGrey(value)", &RyGrey::SetGrey)
        .Method("GetIsGrey", &RyGrey::GetIsGrey);
}

void BindDragging(ScriptApi& api) {
    // What a drag needs, the template, the container and the camera, is bound as fields next to
    // the three callbacks for its beginning, movement and end.
    BindComponent<RyDragable>(api, "RyDragable")
        .Field("copyTemplate", &RyDragable::copyTemplate)
        .Field("container", &RyDragable::container)
        .Field("renderCam", &RyDragable::renderCam)
        .Field("beginHandler", &RyDragable::beginHandler)
        .Field("dragingHandler", &RyDragable::dragingHandler)
        .Field("endHandler", &RyDragable::endHandler);
    // The receiving side of a drag is a separate component with its own callbacks, so reactions to
    // entering, leaving and dropping are set on the target and not on the dragged object.
    BindComponent<RyDropable>(api, "RyDropable")
        .Field("enterHandler", &RyDropable::enterHandler)
        .Field("exitHandler", &RyDropable::exitHandler)
        .Field("dropHandler", &RyDropable::dropHandler);
    // Comes before RyDragable3d, whose lockAxis field uses this enum. The names are taken from
    // reflection, so they follow the C++ enum without a list here.
    api.Enum<EAxis>("EAxis", TypeOf<EAxis>());
    // Not registered under RyDragable, and its callbacks have other names: beginDragAction here,
    // beginHandler there. A script written for one cannot be used on the other unchanged.
    BindComponent<RyDragable3d>(api, "RyDragable3d")
        .Field("renderCam", &RyDragable3d::renderCam)
        .Field("lockAxis", &RyDragable3d::lockAxis)
        .Field("beginDragAction", &RyDragable3d::beginDragAction)
        .Field("draggingAction", &RyDragable3d::draggingAction)
        .Field("endDragAction", &RyDragable3d::endDragAction);
}

void BindPreviews(ScriptApi& api) {
    // The object behind the image is set through bindObj, and the click and drag callbacks are
    // fields on the image component, so scripts assign them here and not on the bound object.
    BindComponent<RyRawImgRefObj>(api, "RyRawImgRefObj")
        .Field("bindObj", &RyRawImgRefObj::bindObj)
        .Field("clickCallback", &RyRawImgRefObj::clickCallback)
        .Field("dragBeginCallback", &RyRawImgRefObj::dragBeginCallback)
        .Field("dragCallback", &RyRawImgRefObj::dragCallback)
        .Field("dragEndCallback", &RyRawImgRefObj::dragEndCallback);
    // The model can be reached in two ways: as the field ModelGO, and through ResetModle, which
    // takes the model as an argument. Dispose is an explicit call for scripts.
    BindComponent<AvatarRenderTextureScript>(api, "AvatarRenderTextureScript")
        .Field("AvatarRenderGO", &AvatarRenderTextureScript::AvatarRenderGO)
        .Field("ModelGO", &AvatarRenderTextureScript::ModelGO)
        .Field("ClickCallBack", &AvatarRenderTextureScript::ClickCallBack)
        .Field("CanRotModel", &AvatarRenderTextureScript::CanRotModel)
        .Method("ResetModle(model)", &AvatarRenderTextureScript::ResetModle)
        .Method("Dispose", &AvatarRenderTextureScript::Dispose);
}

}  // namespace

void BindWidgetInput(ScriptApi& api) {
    // The relay classes depend on nothing in the other three groups. BindButtons is the one step
    // that builds on UI controls, Button and Slider, registered elsewhere.
    BindRelays(api);
    BindButtons(api);
    BindDragging(api);
    BindPreviews(api);
}
