/*
 * Gives scripts the tween handles and the functions that start tweens. BindHandles registers the
 * enums, Tween and Sequence, and BindStarters then fills the Tweens namespace, whose signatures
 * use those types and default values. Starters either point at an engine function or come from
 * TweenProperty and FadeGraphic, which wrap a component's getter and setter in lambdas and hand
 * them to Tweens::To. Those lambdas hold a reference to the component, so the tween is also tied
 * to it through SetTarget.
 */
#include "bindings/areas.h"
#include "engine/core/reflection.h"
#include "engine/motion/tween.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

/// Tweens a property of a component, and ends with the component.
template <auto Get, auto Set, class C, class T>
Tween TweenProperty(C& target, const T& to, float duration) {
    // The accessors are template arguments, so each property gets a plain function whose address
    // can be registered. The start value is not a parameter: it has to come through the getter.
    // Both lambdas refer to the component without owning it, so SetTarget must stay on the chain;
    // without it nothing here would link the tween's life to the component's.
    return Tweens::To<T>([&target] { return (target.*Get)(); }, [&target](T value) { (target.*Set)(value); },
                         to, duration)
        .SetTarget(target);
}

Tween FadeGraphic(Graphic& graphic, float alpha, float duration) {
    // Reads the current colour at each step and replaces only its alpha, so red, green and blue
    // set by other code during the fade are kept. A red graphic halfway from alpha 1 to 0 under a
    // linear ease is written as red with alpha 0.5.
    const auto set = [&graphic](float value) { graphic.SetColor(graphic.GetColor().WithAlpha(value)); };
    return Tweens::To<float>([&graphic] { return graphic.GetColor().a; }, set, alpha, duration)
        .SetTarget(graphic);
}

template <class T>
ClassBinder<T> BindHandle(ScriptApi& api, const char* name) {
    // Tween and Sequence share this one list, so a method added here appears on both. Most entries
    // are Tween's own members even when the bound type is Sequence. The property isActive reports
    // the handle's conversion to bool.
    return api.ValueClass<T>(name)
        .Property("isActive", [](const T& tween) { return static_cast<bool>(tween); })
        .Method("SetEase(ease)", [](const T& tween, Ease ease) { return tween.SetEase(ease); })
        .Method("SetDelay(seconds)", &Tween::SetDelay)
        .Method("SetLoops(count, type = LoopType::Restart)", &Tween::SetLoops)
        .Method("SetClock(clock)", &Tween::SetClock)
        .Method("SetTarget(target)", &Tween::SetTarget)
        .Method("OnStart(callback)", &Tween::OnStart)
        .Method("OnUpdate(callback)", &Tween::OnUpdate)
        .Method("OnLoop(callback)", &Tween::OnLoop)
        .Method("OnComplete(callback)", &Tween::OnComplete)
        .Method("SetPaused(paused)", &Tween::SetPaused)
        .Method("Kill(complete = false)", &Tween::Kill);
}

void BindHandles(ScriptApi& api) {
    // Enums come before the handles because SetLoops spells its default value, LoopType::Restart,
    // as script text.
    api.Enum<Ease>("Ease", TypeOf<Ease>());
    api.Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    api.Enum<RotateMode>("RotateMode",
                         {{"Shortest", RotateMode::Shortest}, {"Beyond360", RotateMode::Beyond360}});
    api.Enum<TweenClock>("TweenClock", {{"Frame", TweenClock::Frame},
                                        {"FixedStep", TweenClock::FixedStep},
                                        {"RealTime", TweenClock::RealTime}});
    BindHandle<Tween>(api, "Tween").Statics().Variable("kEndless", &Tween::kEndless);
    // The method opImplConv is the script language's implicit conversion, so a sequence can be
    // passed where a tween is expected, for example to Append on another sequence.
    BindHandle<Sequence>(api, "Sequence")
        .Method("opImplConv", [](const Sequence& sequence) -> Tween { return sequence; })
        .Method("Append(tween)", &Sequence::Append)
        .Method("Join(tween)", &Sequence::Join)
        .Method("Insert(time, tween)", &Sequence::Insert)
        .Method("AppendInterval(seconds)", &Sequence::AppendInterval)
        .Method("AppendCallback(callback)", &Sequence::AppendCallback);
}

void BindStarters(ScriptApi& api) {
    // The two Fade entries differ in their target: for a CanvasGroup the group's alpha changes,
    // for a Graphic the alpha of its colour. The generic To is bound for float alone, so scripts
    // tween vectors and colours through the named functions.
    api.Namespace("Tweens")
        .Function("Number(start, end, duration, set)", &Tweens::Number)
        .Function("To(get, set, end, duration)", &Tweens::To<float>)
        .Function("Move(target, position, duration)", &Tweens::Move)
        .Function("LocalMove(target, position, duration)", &Tweens::LocalMove)
        .Function("LocalMoveBy(target, offset, duration)", &Tweens::LocalMoveBy)
        .Function("Scale(target, scale, duration)", &Tweens::Scale)
        .Function("Rotate(target, degrees, duration, mode = RotateMode::Shortest)", &Tweens::Rotate)
        .Function("LocalRotate(target, degrees, duration, mode = RotateMode::Shortest)", &Tweens::LocalRotate)
        .Function("AnchoredMove(target, position, duration)",
                  &TweenProperty<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                                 RectTransform, Vec2>)
        .Function(
            "Size(target, sizeDelta, duration)",
            &TweenProperty<&RectTransform::SizeDelta, &RectTransform::SetSizeDelta, RectTransform, Vec2>)
        .Function("Tint(target, color, duration)",
                  &TweenProperty<&Graphic::GetColor, &Graphic::SetColor, Graphic, Color>)
        .Function("Fill(target, amount, duration)",
                  &TweenProperty<&Image::FillAmount, &Image::SetFillAmount, Image, float>)
        .Function("Fade(target, alpha, duration)",
                  &TweenProperty<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha, CanvasGroup, float>)
        .Function("Fade(target, alpha, duration)", &FadeGraphic)
        .Function("DelayedCall(delay, callback)", &Tweens::DelayedCall)
        .Function("NewSequence", &Tweens::NewSequence)
        .Function("KillAll(target, complete = false)", &Tweens::KillAll);
}

}  // namespace

void BindTweens(ScriptApi& api) {
    // Has to run first, because the rotation starters name RotateMode::Shortest as a default and
    // the starters return the handle types.
    BindHandles(api);
    BindStarters(api);
}
