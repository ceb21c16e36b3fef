/*
 * Plays a burst of currency icons that then fly to a target. A run starts one routine that puts
 * the holder at the starting point and starts a further routine for each icon. That routine
 * spreads its icon out, waits, and hands it to FlySingle, whose animation ends in Arrive.
 * PlayCurrencyFly sets the callback and the count in m_curLeftCnt before the run, and Arrive
 * counts down to the callback.
 */
#include "widgets/effects/ui_currency_collect.h"

#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

constexpr const char* kHolderName = "ParentOfCurrency";
/// An icon that has arrived is destroyed after this many times its flight.
constexpr float kLingerFactor = 10;

}  // namespace

void Describe(EnumBuilder<CurrencyExpType>& type) {
    type.Member("kStep", CurrencyExpType::kStep).Member("kExpo", CurrencyExpType::kExpo);
}

void Describe(EnumBuilder<EnumFlyType>& type) {
    type.Member("kCommon", EnumFlyType::kCommon).Member("kLine", EnumFlyType::kLine);
}

void UICurrencyCollect::Describe(TypeBuilder<UICurrencyCollect>& type) {
    type.Base<Component>()
        .Field("iconTemplate", &UICurrencyCollect::iconTemplate)
        .Field("startTarget", &UICurrencyCollect::startTarget)
        .Field("collectTarget", &UICurrencyCollect::collectTarget)
        .Field("cnt", &UICurrencyCollect::cnt)
        .Field("currencyExpType", &UICurrencyCollect::currencyExpType)
        .Field("range", &UICurrencyCollect::range)
        .Field("expTime", &UICurrencyCollect::expTime)
        .Field("expCurve", &UICurrencyCollect::expCurve)
        .Field("timeToStop", &UICurrencyCollect::timeToStop)
        .Field("flyType", &UICurrencyCollect::flyType)
        .Field("randomBezierFac", &UICurrencyCollect::randomBezierFac)
        .Field("minTimeToCollect", &UICurrencyCollect::minTimeToCollect)
        .Field("maxTimeToCollect", &UICurrencyCollect::maxTimeToCollect)
        .Field("endScale", &UICurrencyCollect::endScale)
        .Field("flyCurve", &UICurrencyCollect::flyCurve)
        .Method("Run", &UICurrencyCollect::RunBetweenTargets);
}

void UICurrencyCollect::WhenStarted() {
    startPos = GetTransform().Position();
    // The template serves as the pattern for the copies, which CreateCurrencyObj switches on again
    // one by one.
    iconTemplate->Owner().SetActive(false);
}

void UICurrencyCollect::WhenDisabled() {
    AnimatedWidget::WhenDisabled();
    m_completeAction = nullptr;
    // At once, or a burst later in this frame would put its icons into a holder that is about to go.
    if (m_holder) DestroyNow(m_holder->Owner());
}

void UICurrencyCollect::EveryFrame() {
    if (Input::WasKeyPressed(Key::R) && startTarget && collectTarget) RunBetweenTargets();
}

void UICurrencyCollect::PlayCurrencyFly(PlainCallback complete) {
    m_completeAction = std::move(complete);
    m_curLeftCnt = cnt;
    RunBetweenTargets();
}

void UICurrencyCollect::Run(int count, const Vec3& start, const Vec3& end) {
    m_burst = StartRoutine(*this, BoombToCollectCurrency(count, start, end));
}

// The points are taken by value because a coroutine keeps its own copy of such parameters, while a
// reference could outlive the temporary that the caller passed.
Routine UICurrencyCollect::BoombToCollectCurrency(int count, Vec3 from, Vec3 /*to*/) {
    CreateParent(from);
    const bool oneByOne = currencyExpType == CurrencyExpType::kStep;
    for (int i = 0; i < count; ++i) {
        // The wait comes before the first icon too, so three icons appear one, two and three
        // frames after the start.
        if (oneByOne) co_await Wait::NextFrame();
        StartRoutine(*this, ExporeOutSingle(i));
    }
    // Icons that burst together are all started without a wait, so this one keeps the routine, and
    // with it isPlaying(), going until the next frame.
    if (!oneByOne) co_await Wait::NextFrame();
}

void UICurrencyCollect::CreateParent(const Vec3& pos) {
    m_holder = GetTransform().Find(kHolderName);
    if (!m_holder) {
        SceneObject& holder = SceneObject::Create(kHolderName, &GetTransform());
        holder.SetLayer(Owner().Layer());
        holder.AddComponent<RectTransform>();
        // Taken after the RectTransform is added, so that the handle refers to the transform the
        // holder ends up with.
        m_holder = holder.GetTransform();
    }
    m_holder->SetPosition(pos);
}

Transform& UICurrencyCollect::CreateCurrencyObj() {
    Transform& icon = Instantiate(iconTemplate->Owner(), &*m_holder).GetTransform();
    icon.Owner().SetActive(true);
    icon.SetLocalScale(Vec3(1));
    // The centre of the holder is the centre of the burst, from which ExporeOutSingle measures the
    // icon's offset.
    icon.SetLocalPosition({});
    return icon;
}

Routine UICurrencyCollect::ExporeOutSingle(int index) {
    const Ref<Transform> icon = CreateCurrencyObj();
    // With a range of 2 the icon ends up to 2 units from the centre, at an unchanged depth.
    const Vec3 burstPoint = icon->Position() + Vec3(m_random.InsideUnitCircle() * range, 0);
    Tween burst;
    if (currencyExpType == CurrencyExpType::kExpo) {
        burst = Keep(Tweens::Move(*icon, burstPoint, expTime)).SetEase(expCurve);
    } else {
        icon->SetPosition(burstPoint);
    }
    co_await Wait::Seconds(timeToStop);
    // A burst that outlasted the flight would pull the icon back out of the counter.
    burst.Kill();
    // The position is read after the burst is stopped, so the flight starts wherever the icon has
    // got to. An expTime of 0.5 and a timeToStop of 0.2 cut the burst off 0.2 s in.
    FlySingle(*icon, index, {icon->Position(), ControlPointFor(*icon), collectTarget->Position()});
}

Vec3 UICurrencyCollect::ControlPointFor(const Transform& icon) {
    if (flyType == EnumFlyType::kLine) return {};
    const float side = m_holder->Position().x > icon.Position().x ? -1.f : 1.f;
    // This is a point in the world, not an offset from the icon. With the holder at x = 3, an icon
    // at x = 2, a factor of 5 and random values of 0.4 and 0.6, it is (-2, 3, 0).
    return Vec3{side * m_random.Unit(), m_random.Unit(), 0} * randomBezierFac;
}

void UICurrencyCollect::FlySingle(Transform& obj, int /*index*/, const QuadraticBezier& bezier) {
    const Ref<Transform> icon = obj;
    const float flightTime = m_random.Range(minTimeToCollect, maxTimeToCollect);
    // The curve is captured by value, as the animation outlives this call. The icon is tested in
    // each step because its holder may be destroyed during the flight.
    const auto move = [icon, bezier](float t) {
        if (icon) icon->SetPosition(bezier.PointAt(t));
    };
    // Scale and position share one flight time, so the icon reaches its final size as it arrives.
    Keep(Tweens::Scale(obj, Vec3(endScale), flightTime)).SetEase(flyCurve);
    Keep(Tweens::Number(0, 1, flightTime, move)).OnComplete([this, icon, flightTime] {
        Arrive(icon, flightTime);
    });
}

void UICurrencyCollect::Arrive(const Ref<Transform>& icon, float flightTime) {
    if (icon) {
        icon->Owner().SetActive(false);
        // The icon is already hidden by now; after a flight of 0.8 s it is destroyed 8 s later.
        Destroy(icon->Owner(), kLingerFactor * flightTime);
    }
    // An icon that has gone missing still counts as arrived. The callback is taken out of the
    // member before it is called, so it may start another PlayCurrencyFly without its new callback
    // being wiped.
    if (--m_curLeftCnt <= 0) std::exchange(m_completeAction, nullptr)();
}
