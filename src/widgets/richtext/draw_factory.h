#pragma once

#include "widgets/richtext/draw_object.h"

namespace QEL {

/// Lends out the draw objects of one type.
class IFactory {
public:
    virtual ~IFactory() = default;

    virtual Draw& Create(engine::SceneObject& parent) = 0;
    virtual void Free(Draw& draw) = 0;
};

/// Lends draw objects to all labels. One that is given back stays where it is, empty, until it is needed
/// again or is destroyed with its parent. Main thread only.
class DrawFactory {
public:
    /// How many of a type wait to be used again; any more are destroyed.
    static constexpr size_t kMaxParked = 11;

    /// These two log an unknown type and answer none.
    static IFactory* Get(DrawType type);
    static engine::Ref<Draw> Create(engine::SceneObject& parent, DrawType type);
    static void Free(const engine::Ref<Draw>& draw);
    /// Does to a draw object that is lent out what giving it back and lending it out again to `parent` would.
    static void Renew(engine::SceneObject& parent, Draw& draw);
};

}  // namespace QEL
