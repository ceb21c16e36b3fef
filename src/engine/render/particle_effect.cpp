/*
 * Simulates particles on the CPU and submits them as one item of camera-facing quads, or as one
 * item per particle where a mesh is set. After a frame, the particles in flight move and age
 * before the run advances and emits new ones, so a newcomer stays at its starting place until the
 * next frame. Places and velocities are kept in world space or in the object's space, as
 * `worldSpace` says, and are brought to world space for drawing.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/render/builtin_art.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Also bounds m_owed, so that its cast to int in AdvanceRun stays in range.
constexpr int kMostParticles = 10000;
// A run must use up some time: with a length of 0, a looping effect would never get through a
// frame's delta in AdvanceRun.
constexpr float kShortestRun = 0.01f;

/// Gives each effect of a world other random numbers, and the same ones in every run.
struct ParticleSeeds : System {
    Random random;
};

bool ReadSingleNumber(Spread& spread, const Json& json) {
    if (json.IsNumber()) spread.min = spread.max = static_cast<float>(json.AsNumber());
    return json.IsNumber();
}

void CheckLimits(const ParticleEffect& effect) {
    if (effect.duration < kShortestRun) throw ArgumentError("duration must be at least 0.01");
    if (effect.maxParticles < 0 || effect.maxParticles > kMostParticles) {
        throw ArgumentError("maxParticles must lie in 0..10000");
    }
}

Vec3 OnGround(const Vec2& point) {
    return {point.x, 0, point.y};
}

}  // namespace

void Spread::Describe(TypeBuilder<Spread>& type) {
    type.Field("min", &Spread::min).Field("max", &Spread::max).Shorthand(ReadSingleNumber);
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void Describe(EnumBuilder<EmitterShape>& type) {
    type.Member("Sphere", EmitterShape::Sphere)
        .Member("Hemisphere", EmitterShape::Hemisphere)
        .Member("Cone", EmitterShape::Cone)
        .Member("Ring", EmitterShape::Ring)
        .Member("Box", EmitterShape::Box);
}

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type) {
    type.Base<Renderer>()
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("rate", &ParticleEffect::rate)
        .Field("bursts", &ParticleEffect::bursts)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("shape", &ParticleEffect::shape)
        .Field("radius", &ParticleEffect::radius)
        .Field("angle", &ParticleEffect::angle)
        .Field("box", &ParticleEffect::box)
        .Field("worldSpace", &ParticleEffect::worldSpace)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("size", &ParticleEffect::size)
        .Field("rotation", &ParticleEffect::rotation)
        .Field("spin", &ParticleEffect::spin)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("drag", &ParticleEffect::drag)
        .Field("colors", &ParticleEffect::colors)
        .Field("colorOverLife", &ParticleEffect::colorOverLife)
        .Field("sizeOverLife", &ParticleEffect::sizeOverLife)
        .Field("sprite", &ParticleEffect::sprite)
        .Field("mesh", &ParticleEffect::mesh)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop)
        .Check(CheckLimits);
}

void ParticleEffect::Play() {
    m_emitting = true;
    m_runTime = 0;
    m_owed = 0;
}

void ParticleEffect::WhenAwake() {
    m_random.Seed(World::Current().Get<ParticleSeeds>().random.Next());
    m_particles.reserve(std::clamp(maxParticles, 0, kMostParticles));
}

// Nothing is emitted before the frame's end, by when whoever showed the object has also placed it.
void ParticleEffect::WhenEnabled() {
    Renderer::WhenEnabled();
    Clear();
    playOnEnable ? Play() : Stop();
}

void ParticleEffect::AfterFrame() {
    Move(Time::Delta());
    AdvanceRun(Time::Delta());
}

void ParticleEffect::Move(float delta) {
    if (m_particles.empty()) return;
    const Vec3 down = worldSpace ? -kUp : GetTransform().InverseTransformDirection(-kUp);
    // Exponential decay does not depend on the frame rate: two steps of 0.1 s keep as much speed
    // as one of 0.2 s.
    const float kept = std::exp(-drag * delta);
    for (Particle& particle : m_particles) {
        particle.velocity = particle.velocity * kept + down * (gravity * delta);
        particle.position += particle.velocity * delta;
        particle.angle += particle.spin * delta;
        particle.age += delta;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

// Works through the frame's time in slices that stop where a run ends. With a looping run of 1 s
// that stands at 0.9 s, a delta of 0.3 s gives the slices 0.9 to 1 and 0 to 0.2. Without `loop`,
// the time after the end is dropped.
void ParticleEffect::AdvanceRun(float delta) {
    const float length = std::max(duration, kShortestRun);
    while (m_emitting && delta > 0) {
        const bool ends = m_runTime + delta >= length;
        const float until = ends ? length : m_runTime + delta;
        for (const ParticleBurst& burst : bursts) {
            // The slice's start counts and its end does not, so a burst on the border of two
            // frames fires once. A burst at the run's full length or later does not fire.
            if (burst.time >= m_runTime && burst.time < until) Emit(burst.count);
        }
        // At a rate of 25, a slice of 0.05 s adds 1.25: one particle is emitted and 0.25 carried
        // over. Whole particles that Emit has no room for are dropped, not saved up.
        m_owed = std::clamp(m_owed + rate * (until - m_runTime), 0.f, float{kMostParticles});
        Emit(static_cast<int>(m_owed));
        m_owed -= std::floor(m_owed);

        delta = ends ? m_runTime + delta - length : 0;
        m_runTime = ends ? 0 : until;
        m_emitting = loop || !ends;
    }
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) m_particles.push_back(NewParticle());
}

ParticleEffect::Particle ParticleEffect::NewParticle() {
    // Braces evaluate their initialisers in order, so the random numbers are taken in a fixed
    // sequence. Another order would change how an effect looks for the same seed.
    Particle particle{.axis = m_random.OnUnitSphere(),
                      .lifetime = Draw(lifetime),
                      .size = Draw(size),
                      .angle = Draw(rotation),
                      .spin = Draw(spin)};
    if (!colors.empty()) particle.color = colors[m_random.Range(0, static_cast<int>(colors.size()))];
    Launch(particle);
    particle.velocity *= Draw(speed);
    // Fixes place and velocity in the world at birth, so that later moves of the object leave them
    // alone. Without this they stay relative to the object.
    if (worldSpace) {
        particle.position = GetTransform().TransformPoint(particle.position);
        particle.velocity = MultiplyVector(GetTransform().LocalToWorld(), particle.velocity);
    }
    return particle;
}

void ParticleEffect::Launch(Particle& particle) {
    switch (shape) {
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere:
            particle.velocity = m_random.OnUnitSphere();
            if (shape == EmitterShape::Hemisphere) particle.velocity.y = std::abs(particle.velocity.y);
            // The cube root fills the volume evenly: the inner half of the radius holds an eighth
            // of it, and a random number of 1/8 gives 0.5. Even a radius of 0 leaves the
            // directions spread.
            particle.position = particle.velocity * (radius * std::cbrt(m_random.Unit()));
            return;
        case EmitterShape::Cone: {
            const Vec3 aside = OnGround(m_random.InsideUnitCircle());
            // Tilts up towards `aside` in proportion to the distance from the middle: at an angle
            // of 25, a particle halfway out leans 12.5 degrees.
            particle.velocity = AngleAxis(angle * glm::length(aside), glm::cross(kUp, aside)) * kUp;
            particle.position = aside * radius;
            return;
        }
        case EmitterShape::Ring:
            particle.velocity = AngleAxis(m_random.Range(0.f, 360.f), kUp) * kForward;
            particle.position = particle.velocity * radius;
            return;
        case EmitterShape::Box:
            particle.velocity = kUp;
            particle.position = (Vec3{m_random.Unit(), m_random.Unit(), m_random.Unit()} - 0.5f) * box;
            return;
    }
}

Vec3 ParticleEffect::WorldPosition(const Particle& particle) const {
    return worldSpace ? particle.position : GetTransform().TransformPoint(particle.position);
}

// The object's x scale serves for all axes. It is negative on a mirrored object, hence the abs,
// and the curve may dip below 0, hence the floor.
float ParticleEffect::SizeOf(const Particle& particle) const {
    const float growth = sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(particle.Progress());
    return std::max(0.f, particle.size * growth * std::abs(GetTransform().WorldScale().x));
}

Color ParticleEffect::ColorOf(const Particle& particle) const {
    if (colorOverLife.empty()) return particle.color;
    const size_t last = colorOverLife.size() - 1;
    // With three colours and a progress of 0.75, `at` is 1.5, halfway from the second colour to
    // the third. The min below makes the last colour its own neighbour, which also covers a list
    // of one.
    const float at = particle.Progress() * static_cast<float>(last);
    const auto before = static_cast<size_t>(at);
    return particle.color *
           Lerp(colorOverLife[before], colorOverLife[std::min(before + 1, last)], at - std::floor(at));
}

bool ParticleEffect::Submit(const Camera& camera, DrawList& list) {
    if (m_particles.empty()) return false;
    return mesh ? SubmitMeshes(list) : SubmitSprites(camera, list);
}

bool ParticleEffect::SubmitMeshes(DrawList& list) const {
    DrawItem item = NewItem(Material::DefaultLit());
    item.mesh = mesh.get();
    bool seen = false;
    for (const Particle& particle : m_particles) {
        item.toWorld = Compose(WorldPosition(particle), AngleAxis(particle.angle, particle.axis),
                               Vec3(SizeOf(particle)));
        item.tint = tint * ColorOf(particle);
        // An || would stop adding particles once one is seen.
        seen |= list.Add(item);
    }
    return seen;
}

bool ParticleEffect::SubmitSprites(const Camera& camera, DrawList& list) {
    const Sprite& shown = sprite ? *sprite : *DotSprite();
    const Rect uv = shown.OuterUv();
    // The longer side becomes 1: 64 by 32 pixels gives 1 by 0.5. The floor of 1 avoids a division
    // by zero for an empty rect.
    const Vec2 proportions = shown.rect.Size() / std::max({shown.rect.width, shown.rect.height, 1.f});
    const Quat facing = camera.GetTransform().Rotation();

    // The triangles are a member because they must outlast this call: the list is batched after
    // everything has been submitted.
    m_triangles.Clear();
    m_triangles.vertices.reserve(m_particles.capacity() * 4);
    m_triangles.indices.reserve(m_particles.capacity() * 6);
    for (const Particle& particle : m_particles) {
        const Mat4 place = Compose(WorldPosition(particle), facing * AngleAxis(particle.angle, kForward),
                                   Vec3(proportions * SizeOf(particle), 1));
        const Color32 color = Color32::From(ColorOf(particle));
        const auto first = static_cast<uint32_t>(m_triangles.vertices.size());
        for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            // Subtracting the pivot puts that point of the sprite on the particle's position, and
            // makes it the centre of the spin.
            m_triangles.vertices.push_back(
                {MultiplyPoint(place, Vec3(corner - shown.pivot, 0)), uv.Min() + corner * uv.Size(), color});
        }
        m_triangles.AddQuad(first, first + 1, first + 2, first + 3);
    }

    DrawItem item = NewItem(Material::DefaultUnlit());
    item.state.texture = shown.texture.get();
    item.vertices = m_triangles.vertices;
    item.indices = m_triangles.indices;
    return list.Add(item);
}

}  // namespace engine
