#include "widgets/sprite_tool/dax_sprite.h"

#include "engine/core/console.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "framework/core/math_utils.h"

using namespace engine;

namespace {

/// As parts of the normal.
constexpr float kColliderDepth = 0.2f;
constexpr float kHandleLift = 0.1f;

Ray PointerRay() {
    return Camera::Main()->ScreenPointToRay(Input::MousePosition());
}

}  // namespace

Vec3 DaxSprite::GetRayInPlanePosition(const Vec3& origin, const Vec3& direction, const Vec3& normal,
                                      const Vec3& point) {
    return MathUtils::RayPlaneIntersect(origin, Normalized(direction), normal, point);
}

float DaxSprite::GetOffsetAngle(const Vec3& oldVector, const Vec3& newVector) {
    return SignedAngle(oldVector, newVector, kForward);
}

void DaxSprite::SetSprite(const Shared<Sprite>& sprite) {
    if (!sprite) return Console::Error("图片未设置");
    const Transform& self = GetTransform();
    m_normal = self.Find("Normal")->Position() - self.Position();
    m_spriteRenderer = GetComponent<SpriteRenderer>();
    m_spriteRenderer->sprite = sprite;

    const Vec2 size = m_spriteRenderer->Size();
    const Vec3 lowerRight(size.x / 2, -size.y / 2, 0);
    GetComponent<BoxCollider>()->SetSize(glm::abs(2.f * lowerRight + kColliderDepth * m_normal));
    self.Find(kChangeHandle)->SetLocalPosition(lowerRight + kHandleLift * m_normal);
    self.Find(kRemoveHandle)->SetLocalPosition(-lowerRight + kHandleLift * m_normal);
    self.Find("Frame")->Owner().GetComponent<SpriteRenderer>()->SetSize(size);
}

void DaxSprite::EveryFrame() {
    if (m_status == kIdle) return;
    if (!m_spriteRenderer || !m_spriteRenderer->sprite || Input::WasMouseReleased(kLeftMouseButton)) {
        m_status = kIdle;
        m_begin.reset();
    } else if (Input::IsMouseHeld(kLeftMouseButton)) {
        FollowPointer();
    }
}

void DaxSprite::FollowPointer() {
    const Ray ray = PointerRay();
    const Vec3 centre = GetTransform().Position();
    const Vec3 ended = GetRayInPlanePosition(ray.origin, ray.direction, m_normal, centre);
    if (!std::isfinite(SqrLength(ended))) return;
    // The very centre has no direction to turn by, and a scale of 0 could never be undone.
    if (m_status == kTurnAndScale && ApproxEqual(ended, centre)) return;

    if (m_begin && !ApproxEqual(*m_begin, ended)) {
        if (m_status == kMove) GetTransform().SetPosition(centre + ended - *m_begin);
        if (m_status == kTurnAndScale) TurnAndScale(*m_begin - centre, ended - centre);
    }
    m_begin = ended;
}

void DaxSprite::TurnAndScale(const Vec3& from, const Vec3& to) {
    if (ApproxEqual(from, Vec3())) return;
    Transform& self = GetTransform();
    self.RotateWorld(AngleAxis(GetOffsetAngle(from, to), kForward));
    self.SetLocalScale(self.LocalScale() * (glm::length(to) / glm::length(from)));
}

void SpriteLogic::Describe(TypeBuilder<SpriteLogic>& type) {
    type.Base<Component>()
        .Field("m_sprite", &SpriteLogic::m_sprite)
        .Field("m_template", &SpriteLogic::m_template);
}

void SpriteLogic::CheckdaxSprite() const {
    const std::optional<RaycastHit> hit = Physics::Raycast(PointerRay());
    if (!hit) return;
    const std::string& name = hit->collider->Owner().Name();
    const bool isHandle = name == DaxSprite::kChangeHandle || name == DaxSprite::kRemoveHandle;
    const Transform* owner =
        isHandle ? hit->collider->GetTransform().Parent() : &hit->collider->GetTransform();
    DaxSprite* sprite = owner ? owner->Owner().FindComponent<DaxSprite>() : nullptr;
    if (!sprite) return;
    if (name == DaxSprite::kRemoveHandle) return Destroy(sprite->Owner());
    sprite->SetStatus(isHandle ? DaxSprite::kTurnAndScale : DaxSprite::kMove);
}

void SpriteLogic::WhenStarted() {
    Instantiate(m_template).GetComponent<DaxSprite>()->SetSprite(m_sprite);
}

void SpriteLogic::EveryFrame() {
    if (Input::WasMousePressed(kLeftMouseButton)) CheckdaxSprite();
}
