#pragma once

#include <memory>
#include <utility>

#include "engine/scene/scene_manager.h"

// Bases that give a class `T` a static `Instance()`, and call its `Init` once, when an instance registers.
// All are for the main thread. A component that overrides `WhenAwake` calls its base's first.

namespace Zol {

/// The shared object that carries the singletons which are made on demand.
class SingletonHolderObject {
public:
    static constexpr const char* s_objName = "SingletonObject";

    /// Found by its name, or else made.
    static engine::SceneObject& GetObject();
    static void DestroyObject();
};

/// A plain object that is made on first use and never released. A `T` with a private constructor befriends
/// this.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        if (!s_instance) {
            std::unique_ptr<T> made(new T());
            static_cast<Singleton&>(*made).Init();
            s_instance = made.release();
        }
        return *s_instance;
    }

    virtual void Init() {}

protected:
    Singleton() = default;

private:
    /// Left alone at exit, when what its destructor needs may be gone.
    static inline T* s_instance = nullptr;
};

/// A component that a scene places, and that lives as long as that scene. The first to wake registers; any
/// other destroys itself, but not its object.
template <class T>
class SingletonComponent : public engine::Component {
public:
    /// Empty while none is registered.
    static engine::Ref<T> Instance() { return s_instance; }

    /// Destroys the registered component, and lets another register at once.
    static void ReleaseInstance() {
        if (s_instance) engine::Destroy(std::exchange(s_instance, nullptr));
    }

    virtual void Init() {}

protected:
    void WhenAwake() override {
        if (s_instance) {
            // It has had no `Init`, so it must not run for the rest of the frame either.
            SetEnabled(false);
            return engine::Destroy(engine::Ref<Component>(this));
        }
        s_instance = static_cast<T*>(this);
        Init();
    }

private:
    static inline engine::Ref<T> s_instance;
};

/// The same, but the registered one's object outlives scene loads.
template <class T>
class SingletonComponentNoDestroy : public SingletonComponent<T> {
protected:
    void WhenAwake() override {
        if (!SingletonComponent<T>::Instance()) this->Owner().KeepAcrossScenes();
        SingletonComponent<T>::WhenAwake();
    }
};

/// A component that is added to the holder object when it is first asked for.
template <class T>
class SingletonComponentAutoCreate : public SingletonComponent<T> {
public:
    /// Empty only while a scene's own `T` has yet to wake; several of those are destroyed.
    static engine::Ref<T> Instance() {
        if (!Registered()) Create();
        return Registered();
    }

    /// The instance if there is one. It makes none, so it is safe while a world ends.
    static engine::Ref<T> Registered() { return SingletonComponent<T>::Instance(); }

private:
    static void Create() {
        engine::SceneObject& holder = SingletonHolderObject::GetObject();
        const auto placed = engine::SceneManager::Current().FindComponents<T>();
        if (placed.empty()) holder.AddComponent<T>();
        if (placed.size() < 2) return;
        for (const engine::Ref<T>& component : placed) engine::Destroy(component);
    }
};

/// The same, and its object outlives scene loads.
template <class T>
class SingletonComponentAutoCreateNoDestroy : public SingletonComponentAutoCreate<T> {
public:
    static engine::Ref<T> Instance() {
        if (!SingletonComponentAutoCreate<T>::Registered()) {
            SingletonHolderObject::GetObject().KeepAcrossScenes();
        }
        return SingletonComponentAutoCreate<T>::Instance();
    }

protected:
    void WhenAwake() override {
        this->Owner().KeepAcrossScenes();
        SingletonComponent<T>::WhenAwake();
    }
};

}  // namespace Zol
