#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/object_pool.h"
#include "framework/core/singleton.h"

namespace Zol {

/// Keeps a pool of instances for each template. An instance and all below it get the notice "OnSpawned" when
/// it is handed out and "OnDespawned" when it comes back. One that is destroyed instead is replaced.
class PoolManager : public SingletonComponentAutoCreateNoDestroy<PoolManager> {
public:
    using TemplatePtr = engine::Shared<engine::Template>;
    using Clone = engine::Ref<engine::SceneObject>;

    static void Describe(engine::TypeBuilder<PoolManager>& type);

    void Init() override { root = GetTransform(); }

    /// Does nothing for a template that has a pool. A null template throws `ArgumentError`, here and below.
    void WarmPool(const TemplatePtr& original, int size);
    /// An active instance, which hangs below `root` until the caller moves it.
    Clone SpawnObject(const TemplatePtr& original, const engine::Vec3& position = {},
                      const engine::Quat& rotation = {});
    /// Takes the instance back, now or after `delay` seconds of the timer. False for one that is not out.
    bool ReleaseObject(const Clone& clone, float delay = 0);
    /// Destroys every instance, those that are out too.
    void ClearPool();

    engine::Ref<engine::Transform> root;
    bool logStatus = false;  ///< Scenes may set it; nothing follows from it.

private:
    using Pool = ObjectPool<Clone>;

    /// One stay of an instance outside its pool. The number keeps a delayed return from ending a later stay.
    struct Loan {
        std::shared_ptr<Pool> pool;
        uint64_t number = 0;  ///< 0 while the instance is in its pool.
    };

    std::shared_ptr<Pool> PoolOf(const TemplatePtr& original, int size);
    void DropAbandonedPools();
    Clone MakeInstance(const TemplatePtr& original);
    void Return(const Clone& clone, uint64_t loanNumber);

    std::vector<std::pair<TemplatePtr, std::shared_ptr<Pool>>> m_templateLookup;
    /// Entries stay between loans, so that handing out again allocates nothing.
    std::unordered_map<Clone, Loan> m_instanceLookup;
    static inline uint64_t s_lastLoanNumber = 0;
};

}  // namespace Zol
