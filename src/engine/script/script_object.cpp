/*
 * Holds a counted reference to a script object in a shared pointer, whose deleter carries the
 * runtime along and leaves the release to MainThreadReleases.
 */
#include "engine/script/script_object.h"

#include "engine/script/interpreter/main_thread_releases.h"
#include "engine/script/interpreter/runtime.h"

namespace engine {

ScriptObject::ScriptObject(const detail::Shape& shape, void* target) {
    if (!target) return;
    std::shared_ptr<detail::Runtime> runtime = shape.runtime->shared_from_this();
    m_shape = &runtime->ShapeOfObject(shape, target);
    // The reference is taken before the shared pointer is made, since that runs the deleter even
    // if its own allocation fails.
    runtime->Engine().AddRefScriptObject(target, m_shape->info);
    // The runtime goes with the release, so that this copy cannot be the last one, on whatever thread.
    m_target = {target, [runtime = std::move(runtime), info = m_shape->info](void* held) mutable {
                    detail::MainThreadReleases::Release(std::move(runtime), held, info);
                }};
}

const detail::Shape& ScriptObject::GetShape() const {
    // TypeName, ToString and HostSide all come through here, so this one check covers them when
    // empty.
    if (!m_target) detail::ThrowNullReference(false);
    return *m_shape;
}

const std::string& ScriptObject::TypeName() const {
    return GetShape().name;
}

std::string ScriptObject::ToString() const {
    const detail::Shape& shape = GetShape();
    auto* method = shape.runtime->FindMethod(*shape.info, "ToString", 0);
    if (!method) return shape.name;
    return ScriptCall(shape.runtime->SignatureOf(*method), Address()).Run({}).As<std::string>();
}

std::shared_ptr<void> ScriptObject::HostSide(const std::type_info& type) const {
    return ScriptSlot(GetShape(), Address()).ReadSharedHost(type);
}

}  // namespace engine
