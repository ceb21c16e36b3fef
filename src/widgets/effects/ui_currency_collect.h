#pragma once

#include "engine/core/random.h"
#include "engine/motion/routine.h"
#include "widgets/common/animated_widget.h"
#include "widgets/common/callbacks.h"

/// How the icons burst out.
enum class CurrencyExpType {
    kStep,  ///< One a frame, each appearing in its place.
    kExpo,  ///< All at once, moving out from the middle.
};
/// Where the control point of an icon's path lies.
enum class EnumFlyType {
    kCommon = 1,  ///< Anywhere near the world's origin, on the side to which the icon has burst.
    kLine = 2,    ///< At the world's origin.
};
void Describe(engine::EnumBuilder<CurrencyExpType>& type);
void Describe(engine::EnumBuilder<EnumFlyType>& type);

/// A curve from `start` to `end` that leans towards `control`.
struct QuadraticBezier {
    engine::Vec3 PointAt(float t) const {
        return start + 2 * t * (control - start) + t * t * (start - 2.f * control + end);
    }

    engine::Vec3 start;
    engine::Vec3 control;
    engine::Vec3 end;
};

/// Icons of a currency burst out around one point, and then fly into its counter. Lengths are world units.
/// Switching it off removes the icons without calling back. The key R plays it, for tuning.
class UICurrencyCollect final : public AnimatedWidget {
public:
    static void Describe(engine::TypeBuilder<UICurrencyCollect>& type);

    /// Sends `cnt` icons from `startTarget`, and calls `complete` once, when the last has arrived.
    void PlayCurrencyFly(PlainCallback complete);
    /// Sends icons without a callback of their own. They too fly to `collectTarget`, whatever `end` is.
    void Run(int count, const engine::Vec3& start, const engine::Vec3& end);
    /// True during the burst only.
    bool isPlaying() const { return static_cast<bool>(m_burst); }

    // The steps of the effect.
    engine::Routine BoombToCollectCurrency(int count, engine::Vec3 from, engine::Vec3 to);
    /// Puts the child that holds the icons at `pos`, making it if need be.
    void CreateParent(const engine::Vec3& pos);
    engine::Transform& CreateCurrencyObj();
    engine::Routine ExporeOutSingle(int index);
    void FlySingle(engine::Transform& obj, int index, const QuadraticBezier& bezier);

    engine::Ref<engine::Transform> iconTemplate;  ///< Hidden when the component starts.
    engine::Ref<engine::Transform> startTarget;
    engine::Ref<engine::Transform> collectTarget;
    int cnt = 0;
    engine::Vec3 startPos;  ///< Where the component was when it started.

    CurrencyExpType currencyExpType = CurrencyExpType::kStep;
    float range = 0;  ///< The burst's radius.
    float expTime = 0.5f;
    engine::Curve expCurve{{{0, 0}, {1, 1}}};
    float timeToStop = 0;  ///< Seconds from an icon's appearance to its flight.

    EnumFlyType flyType = EnumFlyType::kCommon;
    float randomBezierFac = 5;  ///< How far from the origin a control point may lie.
    float minTimeToCollect = 0;
    float maxTimeToCollect = 0;
    float endScale = 0;
    engine::Curve flyCurve{{{0, 0}, {1, 1}}};  ///< The ease of the change of scale.

private:
    void WhenStarted() override;
    void WhenDisabled() override;
    void EveryFrame() override;

    void RunBetweenTargets() { Run(cnt, startTarget->Position(), collectTarget->Position()); }
    engine::Vec3 ControlPointFor(const engine::Transform& icon);
    void Arrive(const engine::Ref<engine::Transform>& icon, float flightTime);

    engine::Ref<engine::Transform> m_holder;
    engine::RoutineHandle m_burst;
    PlainCallback m_completeAction;
    int m_curLeftCnt = 0;
    engine::Random m_random;
};
