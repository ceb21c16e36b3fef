#pragma once

#include <memory>
#include <vector>

namespace engine {

class Lifecycle;

/// The points of a frame at which systems work, in order.
enum class Phase {
    Input,
    PointerEvents,
    SceneLoads,
    // Components start. Then, for each physics step that is due: `EveryPhysicsStep`, and these two.
    Simulation,
    FixedTweens,
    // `EveryFrame`.
    Routines,
    Tweens,
    Navigation,
    Animation,
    // `AfterFrame`.
    UiRebuild,
    Drawing,
    // `AfterRendering`.
    EndOfFrame,
    // Destruction.
};

/// A service that lives as long as its world and takes part in its frames: the physics, the tweens, the
/// drawing.
class System {
public:
    System() = default;
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// Called for every phase. A failure is logged and the frame goes on.
    virtual void Run(Phase /*phase*/) {}
};

/// The running game: its scenes, its systems and the frame loop. There is one at a time, on the main thread.
/// It starts with the clocks at zero and one empty scene, and destroys every object before any system.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static bool Exists() { return s_current != nullptr; }
    /// Throws `InvalidOperationError` without one.
    static World& Current() { return s_current ? *s_current : ThrowMissing(); }

    /// Runs one frame that covers `realDelta` seconds.
    void Step(float realDelta);
    /// Carries out pending destruction, as the end of each frame does. Not for notices to call.
    void FinishDestruction();

    /// The system, which is made on first use.
    template <class T>
    T& Get() {
        if (T* system = Find<T>()) return *system;
        return Add<T>();
    }

    /// Makes a system that needs arguments. Throws `InvalidOperationError` if there is one already.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Install(SlotOf<T>(), std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The system, or null while nothing has made it.
    template <class T>
    T* Find() const {
        const size_t slot = SlotOf<T>();
        return slot < m_slots.size() ? static_cast<T*>(m_slots[slot]) : nullptr;
    }

private:
    friend class Lifecycle;

    template <class T>
    static size_t SlotOf() {
        static const size_t slot = s_slotCount++;
        return slot;
    }

    [[noreturn]] static World& ThrowMissing();
    System& Install(size_t slot, std::unique_ptr<System> system);
    void Run(Phase phase);
    void RunPhysicsSteps();

    static inline World* s_current = nullptr;
    static inline size_t s_slotCount = 0;

    std::unique_ptr<Lifecycle> m_lifecycle;
    std::vector<std::unique_ptr<System>> m_systems;  ///< In the order they were made.
    std::vector<System*> m_slots;
    bool m_inFrame = false;
};

}  // namespace engine
