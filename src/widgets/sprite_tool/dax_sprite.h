#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// A sprite in the scene that the pointer can move, turn and scale in its plane. Its object has a sprite
/// renderer, a box collider, and the children "Frame", the handles "Change" and "Remove", and "Normal", which
/// lies in front of it.
class DaxSprite final : public engine::Component {
public:
    using Vec3 = engine::Vec3;

    // What a drag does.
    static constexpr int kIdle = 0;
    static constexpr int kMove = 1;
    static constexpr int kTurnAndScale = 2;

    static constexpr std::string_view kChangeHandle = "Change";
    static constexpr std::string_view kRemoveHandle = "Remove";

    /// Not finite for a ray that is parallel to the plane.
    static Vec3 GetRayInPlanePosition(const Vec3& origin, const Vec3& direction, const Vec3& normal,
                                      const Vec3& point);
    /// The turn about the world's forward axis.
    static float GetOffsetAngle(const Vec3& oldVector, const Vec3& newVector);

    /// Shows the sprite, and fits the collider, the frame and the handles to it. None is an error line.
    void SetSprite(const engine::Shared<engine::Sprite>& sprite);

    /// It falls back to idle when the left button is let go.
    int Status() const { return m_status; }
    void SetStatus(int status) { m_status = status; }

private:
    void EveryFrame() override;

    void FollowPointer();
    /// Takes two offsets from the centre.
    void TurnAndScale(const Vec3& from, const Vec3& to);

    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    Vec3 m_normal;
    std::optional<Vec3> m_begin;  ///< Where the pointer was in the plane, at the drag's last step.
    int m_status = kIdle;
};

/// Makes a `DaxSprite` when it starts, and hands each press of the left button to the sprite or handle under
/// the pointer.
class SpriteLogic final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SpriteLogic>& type);

    void CheckdaxSprite() const;

private:
    void WhenStarted() override;
    void EveryFrame() override;

    engine::Shared<engine::Sprite> m_sprite;
    engine::Shared<engine::Template> m_template;
};
