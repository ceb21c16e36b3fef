#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex.h"

namespace engine {

class Mesh;
class Sprite;

/// A number that is drawn anew for each particle. Files give one number, or the lowest and the highest.
struct Spread {
    static void Describe(TypeBuilder<Spread>& type);

    float min = 0;
    float max = 0;
};

struct ParticleBurst {
    static void Describe(TypeBuilder<ParticleBurst>& type);

    float time = 0;  ///< Seconds into each run.
    int count = 0;
};

/// Where particles start and which way they leave, in the space of the effect's object.
enum class EmitterShape {
    Sphere,      ///< Within `radius`, outwards.
    Hemisphere,  ///< The upper half of that.
    Cone,        ///< Within a level disc of `radius`, upwards and up to `angle` aside.
    Ring,        ///< On a level circle of `radius`, outwards.
    Box,         ///< Within `box`, upwards.
};
void Describe(EnumBuilder<EmitterShape>& type);

/// Many short-lived sprites that face the camera, or small lit meshes. It runs in game time, starts afresh
/// whenever its object is shown, and never draws on the random numbers of the game's rules.
class ParticleEffect : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleEffect>& type);

    /// Starts a run from its beginning; particles in flight stay.
    void Play();
    /// Ends the emission; particles in flight stay.
    void Stop() { m_emitting = false; }
    void Clear() { m_particles.clear(); }
    /// Emitting, or with particles left.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }

    bool playOnEnable = true;
    float duration = 1;
    bool loop = false;
    float rate = 0;  ///< Particles a second.
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;

    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0;
    float angle = 25;
    Vec3 box{1};
    bool worldSpace = true;  ///< False carries the particles along with the object.

    Spread lifetime{1, 1};
    Spread speed{1, 1};
    Spread size{0.2f, 0.2f};
    Spread rotation;
    Spread spin;        ///< Degrees a second.
    float gravity = 0;  ///< Downward acceleration; below 0 they rise.
    float drag = 0;     ///< Their speed falls to about a third in 1 / `drag` seconds.

    std::vector<Color> colors;         ///< Each particle takes one.
    std::vector<Color> colorOverLife;  ///< Evenly spaced from birth to death; multiplies the colour.
    Curve sizeOverLife;                ///< Over 0..1; multiplies the size.

    Shared<Sprite> sprite;  ///< None is a soft dot.
    Shared<Mesh> mesh;      ///< In place of a sprite.

private:
    struct Particle {
        float Progress() const { return InverseLerp(0, lifetime, age); }

        Vec3 position, velocity, axis;
        Color color;
        float age = 0, lifetime = 0, size = 0, angle = 0, spin = 0;
    };

    void WhenAwake() override;
    void WhenEnabled() override;
    void AfterFrame() override;
    bool Submit(const Camera& camera, DrawList& list) override;

    void Move(float delta);
    void AdvanceRun(float delta);
    void Emit(int count);
    Particle NewParticle();
    /// Sets its place and the direction of its velocity, in the object's space.
    void Launch(Particle& particle);
    float Draw(const Spread& spread) { return m_random.Range(spread.min, spread.max); }

    Vec3 WorldPosition(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    bool SubmitMeshes(DrawList& list) const;
    bool SubmitSprites(const Camera& camera, DrawList& list);

    std::vector<Particle> m_particles;
    Triangles m_triangles;
    Random m_random;
    float m_runTime = 0;
    float m_owed = 0;  ///< The fraction of a particle that `rate` has not emitted yet.
    bool m_emitting = false;
};

}  // namespace engine
