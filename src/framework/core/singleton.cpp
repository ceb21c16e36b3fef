#include "framework/core/singleton.h"

#include <utility>

namespace Zol {
namespace {

engine::Ref<engine::SceneObject> s_holder;

}  // namespace

engine::SceneObject& SingletonHolderObject::GetObject() {
    if (!s_holder) s_holder = engine::SceneObject::Find(s_objName);
    if (!s_holder) s_holder = engine::SceneObject::Create(s_objName);
    return *s_holder;
}

void SingletonHolderObject::DestroyObject() {
    if (s_holder) engine::DestroyNow(std::exchange(s_holder, nullptr));
}

}  // namespace Zol
