/*
 * Moves the pieces each frame, removes those whose time is up and destroys the object once none
 * remain. The pieces must therefore be filled in before the first frame. They collide with nothing
 * but the height each one carries.
 */
#include "engine/render/debris.h"

#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {
namespace {

/// Stronger than the earth's, which at the scale of toys would look like slow motion.
constexpr float kGravity = 20;
constexpr float kBounciness = 0.35f;
constexpr float kGroundFriction = 14;
constexpr float kShrinkTime = 0.45f;

void Fly(Debris::Piece& piece, float delta) {
    piece.velocity.y -= kGravity * delta;
    piece.position += piece.velocity * delta;
    piece.rotation = glm::normalize(AngleAxis(glm::length(piece.spin) * delta, piece.spin) * piece.rotation);
    piece.timeLeft -= delta;
    // A piece that is rising is left alone even below its rest height, or it would bounce again at
    // once.
    if (piece.position.y > piece.restHeight || piece.velocity.y > 0) return;

    // An exponential makes the slowing independent of the frame rate: two half steps keep as much
    // as a whole one.
    const float kept = std::exp(-kGroundFriction * delta);
    piece.position.y = piece.restHeight;
    piece.velocity *= Vec3(kept, -kBounciness, kept);
    piece.spin *= kept;
}

}  // namespace

void Debris::EveryFrame() {
    for (Piece& piece : pieces) Fly(piece, Time::Delta());
    std::erase_if(pieces, [](const Piece& piece) { return piece.timeLeft <= 0; });
    if (pieces.empty()) Destroy(Ref(Owner()));
}

bool Debris::Submit(const Camera& /*camera*/, DrawList& list) {
    DrawItem item = NewItem(Material::DefaultLit());
    bool seen = false;
    for (const Piece& piece : pieces) {
        item.mesh = piece.mesh.get();
        item.toWorld = Compose(piece.position, piece.rotation, Vec3(Clamp01(piece.timeLeft / kShrinkTime))) *
                       piece.shape;
        // `|=` still adds the remaining pieces after one was seen; `||` would skip them.
        seen |= list.Add(item);
    }
    return seen;
}

}  // namespace engine
