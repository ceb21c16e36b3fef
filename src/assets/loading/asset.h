#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/resource.h"

/// The kind of resource that a load asks for.
class AssetType {
public:
    template <class T>
    static AssetType Of() {
        return AssetType([](const engine::Resource* resource) { return !!dynamic_cast<const T*>(resource); });
    }

    /// False for none.
    bool Accepts(const engine::Shared<engine::Resource>& resource) const { return m_accepts(resource.get()); }

private:
    explicit AssetType(bool (*accepts)(const engine::Resource*)) : m_accepts(accepts) {}

    bool (*m_accepts)(const engine::Resource*);
};

/// The handle of one asset path. Whoever loads it gives the reference back with `Release`, and the registry
/// unloads it in the frame after the last one. It can still be read and released after that. Main thread
/// only.
class Asset {
public:
    using Listener = engine::Delegate<void(Asset&)>;

    Asset(std::string path, AssetType type) : assetPath(std::move(path)), assetType(type) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    /// The loaded resource if it is a `T`.
    template <class T>
    engine::Shared<T> As() const {
        return std::dynamic_pointer_cast<T>(asset);
    }

    /// Asking moves an asynchronous load on. A routine waits with `Wait::Until`.
    virtual bool isDone() { return true; }
    /// True when a content reload has taken the bundle from under the handle.
    virtual bool IsStale() const { return false; }
    /// Loads a stale handle from the new content, at once.
    virtual void Refresh() {}

    void Load() { OnLoad(); }
    void LoadAll() { OnLoadAll(); }
    void Unload();
    /// True while it is loading. Once it is done, this calls the listeners and forgets them.
    bool Update();

    void Retain();
    void Release() { references = std::max(0, references - 1); }
    void ForceRelease() { references = 0; }

    void AddCompletedLisenter(Listener listener) { m_completed.Add(std::move(listener)); }
    void RemoveCompletedLisenter(const Listener& listener) { m_completed.Remove(listener); }

    int references = 0;
    /// Empty once it is unloaded.
    std::string assetPath;
    AssetType assetType;
    std::function<void()> unloadCallback;
    engine::Shared<engine::Resource> asset;
    /// Filled only in the handle of a whole bundle.
    std::vector<engine::Shared<engine::Resource>> assetsArray;

protected:
    virtual void OnLoad() {}
    virtual void OnLoadAll() {}
    virtual void OnUnload() {}

    /// Makes `loaded` the `asset`, unless it is of another type than was asked for.
    void Keep(engine::Shared<engine::Resource> loaded);

private:
    engine::Multicast<Asset&> m_completed;
};

using AssetHandle = std::shared_ptr<Asset>;
