/*
 * Stresses scene objects, tweens and routines with random changes made from inside their own
 * callbacks. A notice checks the flags its component keeps and may then call Strike, whose harm
 * sets off further notices, so calls nest until the shared budget is spent. Victims come from a
 * static list of handles. The test refills the budget before each frame and each scene load, then
 * ends with a quiet unload after which the counts must be back where they began.
 */
#include "engine/core/random.h"
#include "engine/motion/routine.h"
#include "engine/motion/tween.h"
#include "engine/scene/component_type.h"
#include "support/world_test.h"

namespace engine {
namespace {

/// From every notice, tween callback and routine, does something random to a random object, often its own,
/// and checks that its notices still come in a sound order.
class Vandal : public Component {
public:
    static inline std::vector<Ref<Vandal>> s_all;
    static inline int s_budget = 0;
    static inline int s_awake = 0;

    static void Strike(Ref<Vandal> self) {
        // Strikes nest through the notices they cause, so this count is what ends the recursion:
        // at most 60 for each refill.
        if (s_budget <= 0) return;
        --s_budget;
        // Any dereferences what it picks, so handles of destroyed components must go first. Harm
        // then runs with at least ten live entries.
        std::erase_if(s_all, [](const Ref<Vandal>& vandal) { return !vandal; });
        if (s_all.size() < 10) return void(SceneObject::Create("fresh").AddComponent<Vandal>());
        Harm(self && Roll(2) == 0 ? *self : Any());
    }

private:
    static int Roll(size_t count) { return Random::Shared().Range(0, static_cast<int>(count)); }
    static Vandal& Any() { return *s_all[Roll(s_all.size())]; }

    static void Harm(Vandal& victim) {
        SceneObject& object = victim.Owner();
        Transform& transform = victim.GetTransform();
        Transform& other = Any().GetTransform();
        switch (Roll(12)) {
            case 0: return Destroy(object);
            case 1: return DestroyNow(object);
            case 2: return DestroyNow(victim);
            case 3: return object.SetActive(!object.ActiveSelf());
            case 4: return victim.SetEnabled(!victim.Enabled());
            // Hanging an object beneath its own descendant would close a cycle, so in that case it
            // is detached instead.
            case 5: return transform.SetParent(other.IsChildOf(transform) ? nullptr : &other);
            case 6: return void(SceneObject::Create("child", &transform).AddComponent<Vandal>());
            case 7: return void(object.AddComponent<Vandal>());
            case 8: return void(transform.ChildCount() == 0 && Ref(Instantiate(object, &other)));
            case 9: return Tweens::KillAll(transform, true);
            case 10: return void(StartRoutine(victim, StrikeSoon(victim)));
            default:
                // Captures a handle, not a reference, since the victim may be gone when the tween
                // fires; Strike accepts an empty one.
                const auto strike = [self = Ref(victim)] { Strike(self); };
                Tweens::Move(transform, kUp, 0.1f).OnUpdate(strike).OnComplete(strike);
        }
    }

    static Routine StrikeSoon(Ref<Vandal> self) {
        co_await Wait::NextFrame();
        Strike(self);
    }

    void Notice(bool expected) {
        EXPECT_TRUE(expected);
        if (Roll(3) == 0) Strike(this);
    }

    void WhenAwake() override {
        s_all.emplace_back(this);
        ++s_awake;
        Notice(!m_on);
    }
    // The flag changes before Notice runs, because a strike inside it may disable this same
    // component, and WhenDisabled must already find it on.
    void WhenEnabled() override { Notice(!std::exchange(m_on, true)); }
    void WhenStarted() override { Notice(m_on && !std::exchange(m_started, true)); }
    void EveryPhysicsStep() override { Notice(m_on && m_started); }
    void EveryFrame() override { Notice(m_on && m_started && Owner().ActiveInHierarchy()); }
    void WhenParentChanged() override { Notice(!m_gone); }
    void WhenChildrenChanged() override { Notice(!m_gone); }
    void WhenDisabled() override { Notice(std::exchange(m_on, false)); }
    void WhenDestroyed() override {
        --s_awake;
        Notice(!m_on && !std::exchange(m_gone, true));
    }

    bool m_on = false, m_started = false, m_gone = false;
};

using MayhemTest = support::WorldTest;

TEST_F(MayhemTest, AnythingMayHappenInsideAnyNotice) {
    RegisterComponent<Vandal>();
    const size_t before = Object::LiveCount();
    for (int round = 0; round < 100; ++round) {
        for (int frame = 0; frame < 20; ++frame) {
            Vandal::s_budget = 60;
            Vandal::Strike(nullptr);
            Step();
        }
        Vandal::s_budget = 60;
        LoadScene("[]");
    }
    // With no budget left, the notices of this unload can't create new objects.
    Vandal::s_budget = 0;
    LoadScene("[]");
    Step();
    EXPECT_EQ(Vandal::s_awake, 0);
    EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace engine
