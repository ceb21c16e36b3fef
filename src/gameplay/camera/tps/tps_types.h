#pragma once

#include "engine/physics/physics.h"

/// A third-person camera rig for mouse, keyboard and pad. Its components sit on the camera's object.
namespace Tps {

class Targetable;

struct RayCastWithMags {
    engine::RaycastHit hit;
    float distanceFromCamera = 0;
    float distanceFromTarget = 0;
};

struct TargetableWithDistance {
    engine::Ref<Targetable> target;
    float distance = 0;
};

struct TransformWithTime {
    engine::Vec3 pos;
    engine::Quat rot;
    engine::Vec3 scale;
    float time = 0;
};

/// Orders records by one of their distances, nearest first.
template <class Record, float Record::*distance>
struct NearestFirst {
    /// -1, 0 or 1.
    static int Compare(const Record& a, const Record& b) {
        return (a.*distance > b.*distance) - (a.*distance < b.*distance);
    }
    bool operator()(const Record& a, const Record& b) const { return Compare(a, b) < 0; }
};

using SortRayCastsCamera = NearestFirst<RayCastWithMags, &RayCastWithMags::distanceFromCamera>;
using SortRayCastsTarget = NearestFirst<RayCastWithMags, &RayCastWithMags::distanceFromTarget>;
using SortTargetables = NearestFirst<TargetableWithDistance, &TargetableWithDistance::distance>;

struct LayerMaskHelper {
    static bool IsInLayerMask(engine::LayerMask mask, int layer) { return mask.Contains(layer); }
    static bool IsInLayerMask(engine::LayerMask mask, const engine::SceneObject& object) {
        return mask.Contains(object.Layer());
    }
};

}  // namespace Tps
