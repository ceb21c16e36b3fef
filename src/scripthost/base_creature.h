#pragma once

#include <string>

#include "scripthost/component_like_entity.h"

namespace engine {
class SceneObject;
}

enum class EnumDamageType { KNormal };

/// Something that stands in the scene.
class ICreature {
public:
    virtual ~ICreature() = default;

    virtual engine::Ref<engine::SceneObject> SelfGo() const = 0;
    virtual engine::Ref<engine::Transform> SelfTrans() const = 0;
    virtual void RemoveSelf() = 0;
};

/// Something that attacks. Its targets are fields of the script class.
class IAttackable {
public:
    virtual ~IAttackable() = default;

    virtual void KillSelf() = 0;

    float AtkCdTime = 0;
};

/// Something that can be hit.
class IHitable {
public:
    virtual ~IHitable() = default;

    virtual void HandleDamage(double damage, const std::string& desc, IAttackable* attack,
                              EnumDamageType damageType, int skillType) = 0;
    virtual void Death() = 0;

    bool IsAlive = true;
    bool IsLaydown = false;
    bool IsInvincible = false;
    bool IsInAir = false;
    float CurFloatTime = 0;
};

/// Something that recovers.
class IRecable {
public:
    virtual ~IRecable() = default;

    virtual void Rec() = 0;

    float RecCDTime = 0;
};

/// A base for the scripts' creatures. It only holds their state; the host gives it no scene object.
class BaseCreature : public ComponentLikeEntity,
                     public ICreature,
                     public IAttackable,
                     public IHitable,
                     public IRecable {
public:
    void OnBegin() override {}
    void OnRemoved() override {}

    engine::Ref<engine::SceneObject> SelfGo() const override { return {}; }
    engine::Ref<engine::Transform> SelfTrans() const override { return {}; }
};
