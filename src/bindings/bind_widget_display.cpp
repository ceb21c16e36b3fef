// The widgets that show something.

#include "bindings/areas.h"
#include "bindings/binding_helpers.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "widgets/effects/ry_ring_marker.h"
#include "widgets/effects/ui_currency_collect.h"
#include "widgets/fitting/adjust_size.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/panels/alter.h"
#include "widgets/panels/tabs.h"
#include "widgets/progress/frame_animations.h"
#include "widgets/progress/progress_bars.h"
#include "widgets/progress/ry_image_count_down.h"
#include "widgets/text/ry_text_change.h"
#include "widgets/text/ry_typewriter_effect.h"
#include "widgets/text/text_extention.h"

using namespace engine;

namespace {

void BindProgress(ScriptApi& api) {
    // SetValue is overloaded in C++, so each lambda picks one form by its parameter types. Scripts
    // choose by argument count: one float is a percentage, two integers are a value and its
    // maximum.
    BindComponent<RyProgressBar>(api, "RyProgressBar")
        .Method("SetValue(percent)", [](RyProgressBar& self, float percent) { self.SetValue(percent); })
        .Method("SetValue(value, maxValue)",
                [](RyProgressBar& self, int value, int maxValue) { self.SetValue(value, maxValue); })
        .Method("GetValue", &RyProgressBar::GetValue);
    // The default in the Init signature belongs to the script side, so scripts may leave out
    // initComplete and the C++ function then receives null. The pointer to Init itself carries no
    // default, so the text here is what makes the argument optional.
    BindComponent<RyDynamicNodeProg>(api, "RyDynamicNodeProg")
        .Method("SetValue(prog)", &RyDynamicNodeProg::SetValue)
        .Method("GetValue", &RyDynamicNodeProg::GetValue)
        .Method("Init(nodeValues, immediately, initComplete = null)", &RyDynamicNodeProg::Init)
        .Method("GetNodeOffset(value)", &RyDynamicNodeProg::GetNodeOffset)
        .Method("Runing(duration)", &RyDynamicNodeProg::Runing)
        .Method("Reset", &RyDynamicNodeProg::Reset);
    // The callback comes first and is required, while the seconds may be left out and then arrive
    // as 0.
    BindComponent<RyImageCountDown>(api, "RyImageCountDown")
        .Method("CountDown(completeCb, seconds = 0)", &RyImageCountDown::CountDown)
        .Method("CountDownStop", &RyImageCountDown::CountDownStop);
    // Playback is controlled through four calls without arguments. No property for the state is
    // bound, so a script that needs to know whether the animation runs has to keep track itself.
    BindComponent<RyFrameImg>(api, "RyFrameImg")
        .Method("SetUp", &RyFrameImg::SetUp)
        .Method("Play", &RyFrameImg::Play)
        .Method("Pause", &RyFrameImg::Pause)
        .Method("Stop", &RyFrameImg::Stop);
    // Besides starting and stopping the loop, scripts can pick one object by its index.
    BindComponent<RyObjLoopShow>(api, "RyObjLoopShow")
        .Method("StartPlayImg", &RyObjLoopShow::StartPlayImg)
        .Method("StopPlayImg", &RyObjLoopShow::StopPlayImg)
        .Method("SetObjShow(index)", &RyObjLoopShow::SetObjShow);
}

void BindTextEffects(ScriptApi& api) {
    // The speed and the three effect callbacks are bound as fields, while customEvt is a property
    // without a setter. OnStart, ReloadText and OnFinish are ordinary methods here, so scripts can
    // call them directly.
    BindComponent<RyTypewriterEffect>(api, "RyTypewriterEffect")
        .Field("charsPerSecond", &RyTypewriterEffect::charsPerSecond)
        .Property("customEvt", &RyTypewriterEffect::customEvt)
        .Field("OnEffectStart", &RyTypewriterEffect::OnEffectStart)
        .Field("OnEffectEnd", &RyTypewriterEffect::OnEffectEnd)
        .Field("OnUpDate", &RyTypewriterEffect::OnUpDate)
        .Method("OnStart", &RyTypewriterEffect::OnStart)
        .Method("ReloadText", &RyTypewriterEffect::ReloadText)
        .Method("OnFinish", &RyTypewriterEffect::OnFinish);
    // The end callback may be left out, in which case null is passed on. Speed and time are
    // separate fields on the component and not arguments of the call.
    BindComponent<RyTextChange>(api, "RyTextChange")
        .Field("changeSpeed", &RyTextChange::changeSpeed)
        .Field("changeTime", &RyTextChange::changeTime)
        .Method("UpdateTextValue(minValue, maxValue, closeEvt = null)", &RyTextChange::UpdateTextValue);
    // These functions belong to a namespace, so scripts call them without an instance; Fix
    // receives the text component as an argument.
    api.Namespace("TextExtention")
        .Function("Fix(text, origin)", &TextExtention::Fix)
        .Function("IsColorSymbol(symbol)", &TextExtention::IsColorSymbol)
        .Function("GetColorSymbol(symbol)", &TextExtention::GetColorSymbol);
}

void BindPanels(ScriptApi& api) {
    // The current index has no setter here, so scripts read it through the property and change it
    // through SetCurrentIndex or Init.
    BindComponent<RyTabCRLike>(api, "RyTabCRLike")
        .Property("curSelectIndex", &RyTabCRLike::curSelectIndex)
        .Method("Init(selectIndex)", &RyTabCRLike::Init)
        .Method("SetCurrentIndex(index)", &RyTabCRLike::SetCurrentIndex)
        .Method("SetEffect(effect)", &RyTabCRLike::SetEffect);
    // Init takes no index here, unlike the one on RyTabCRLike, so a script picks the button with
    // SetButtonState.
    BindComponent<RyTabListCtrl>(api, "RyTabListCtrl")
        .Method("Init", &RyTabListCtrl::Init)
        .Method("SetButtonState(index)", &RyTabListCtrl::SetButtonState);
    // A page can be chosen in two ways, by the button itself or by its index, and the separate
    // names keep the two apart without overloading.
    BindComponent<RySwichPage>(api, "RySwichPage")
        .Method("SetPageBtnOrder(button)", &RySwichPage::SetPageBtnOrder)
        .Method("SetPageBtnByIndex(index)", &RySwichPage::SetPageBtnByIndex);
    // The signature of Bind has no defaults, so a script must pass all six arguments, including
    // both callbacks and both button captions.
    BindComponent<Alter>(api, "Alter")
        .Method("Bind(title, ctx, sure, cancel, txtSure, txtCancel)", &Alter::Bind)
        .Method("Close", &Alter::Close);
}

void BindFitting(ScriptApi& api) {
    // UpdateSizeDelta works on a component, whereas GetPreferredSize follows Statics() and takes
    // the content as its argument, so it can be called without an AdjustSize at hand.
    BindComponent<AdjustSize>(api, "AdjustSize")
        .Method("UpdateSizeDelta", &AdjustSize::UpdateSizeDelta)
        .Statics()
        .Function("GetPreferredSize(content)", &AdjustSize::GetPreferredSize);
    // This type and CameraFacing have no members bound. Scripts can name the components but have
    // nothing specific to set or call on them.
    BindComponent<RyUIStrench>(api, "RyUIStrench");
    BindComponent<CameraFacing>(api, "CameraFacing");
    // Both factors are functions without arguments and not stored values, so a script asks again
    // when it needs a current answer.
    api.Namespace("SizeHelper")
        .Function("WidthFac", &SizeHelper::WidthFac)
        .Function("HightFac", &SizeHelper::HightFac);
}

void BindEffects(ScriptApi& api) {
    // A script can check isPlaying but has no setter for it. There are two ways to start:
    // PlayCurrencyFly takes only an optional callback, while Run takes the count and both end
    // points as arguments.
    BindComponent<UICurrencyCollect>(api, "UICurrencyCollect")
        .Field("startTarget", &UICurrencyCollect::startTarget)
        .Field("collectTarget", &UICurrencyCollect::collectTarget)
        .Field("cnt", &UICurrencyCollect::cnt)
        .Field("startPos", &UICurrencyCollect::startPos)
        .Property("isPlaying", &UICurrencyCollect::isPlaying)
        .Method("PlayCurrencyFly(complete = null)", &UICurrencyCollect::PlayCurrencyFly)
        .Method("Run(count, start, end)", &UICurrencyCollect::Run);
    // RandomDegree comes after Statics(), so it needs no marker. StartRun and RandomDegree both
    // take a maxAngle, but one acts on a marker and the other just returns a value.
    BindComponent<RyRingMarker>(api, "RyRingMarker")
        .Field("speed", &RyRingMarker::speed)
        .Method("BindHandle3d(action)", &RyRingMarker::BindHandle3d)
        .Method("Init", &RyRingMarker::Init)
        .Method("StartRun(maxAngle)", &RyRingMarker::StartRun)
        .Statics()
        .Function("RandomDegree(maxAngle)", &RyRingMarker::RandomDegree);
}

}  // namespace

void BindWidgetDisplay(ScriptApi& api) {
    // None of the five groups names a class from another as its base, so their order among
    // themselves is free as far as inheritance goes.
    BindProgress(api);
    BindTextEffects(api);
    BindPanels(api);
    BindFitting(api);
    BindEffects(api);
}
