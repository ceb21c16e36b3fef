/*
 * Breaks the meshes of an object into fragments and gives each one a random throw as a piece of a
 * new `Debris` object. `Burst` gathers the meshes, divides the wanted number of fragments among
 * them and takes the fragments from a cache, which cuts a mesh only when that mesh, revision and
 * count are not yet known. The cache holds its meshes weakly, and the end of each frame drops the
 * cuts whose mesh is gone or has changed.
 */
#include "engine/render/fracture.h"

#include <algorithm>

#include "engine/render/debris.h"
#include "engine/render/mesh_cutter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

constexpr int kMostFragments = 200;

Debris::Piece Throw(const Fragment& fragment, const Mat4& toWorld, const Vec3& origin, float ground,
                    Random& random) {
    Debris::Piece piece{fragment.mesh, toWorld, MultiplyPoint(toWorld, fragment.center)};
    // The translation is removed, leaving rotation and scale, because `position` already carries
    // the place.
    piece.shape[3] = {0, 0, 0, 1};
    const Vec3 size = fragment.mesh->GetBounds().Transformed(piece.shape).Size();
    // The rest height is a third of the thinnest side: a piece of 0.3 by 0.6 by 0.9 rests 0.1
    // above the ground.
    piece.restHeight = ground + std::min({size.x, size.y, size.z}) / 3;

    // Points away from the middle of the mesh, flattened to the horizontal. The random offset
    // varies the direction, and gives one even to a fragment right at the middle.
    const Vec3 outward =
        Normalized((piece.position - origin + random.InsideUnitSphere() * 0.3f) * Vec3(1, 0, 1));
    piece.velocity = outward * random.Range(1.5f, 3.5f);
    // The outward direction has no height, so the upward speed is drawn separately, after the line
    // that sets the whole vector.
    piece.velocity.y = random.Range(2.5f, 6.f);
    piece.spin = random.InsideUnitSphere() * 500.f;
    piece.timeLeft = random.Range(1.1f, 1.7f);
    return piece;
}

}  // namespace

Ref<SceneObject> Fracture::Burst(const SceneObject& object) {
    std::vector<Ref<MeshFilter>> filters = object.GetComponentsInChildren<MeshFilter>();
    // Meshes without triangles go before the count is divided, so they take no share of it.
    std::erase_if(filters, [](const Ref<MeshFilter>& filter) {
        return !filter->mesh || filter->mesh->Indices().empty();
    });
    if (filters.empty()) return nullptr;

    auto& debris = SceneObject::Create(object.Name() + " fragments").AddComponent<Debris>();
    debris.Owner().SetLayer(object.Layer());
    // All pieces share one material and tint, found from the first mesh even where the others
    // differ.
    if (const Ref<Renderer> source = filters[0]->Owner().GetComponentInParent<Renderer>()) {
        debris.material = source->material;
        debris.tint = source->tint;
    }
    if (fragmentMaterial) debris.material = fragmentMaterial;

    // With 20 wanted, 3 meshes get 6 each, and 30 meshes get 1 each instead of 0. The upper limit
    // holds for each mesh, not for the whole burst. The early return above keeps the divisor from
    // being 0.
    const int countEach =
        std::clamp(targetFragmentCount / static_cast<int>(filters.size()), 1, kMostFragments);
    for (const Ref<MeshFilter>& filter : filters) {
        const Mat4& toWorld = filter->GetTransform().LocalToWorld();
        const Vec3 origin = MultiplyPoint(toWorld, filter->mesh->GetBounds().Center());
        for (const Fragment& fragment : FragmentsOf(filter->mesh, countEach)) {
            debris.pieces.push_back(Throw(fragment, toWorld, origin, groundHeight, m_random));
        }
    }
    return debris.Owner();
}

// The fragments sit behind a shared pointer, so the returned reference survives growth of
// `m_cuts`. It ends when `Run` drops the entry. Different counts of one mesh are kept side by
// side.
const std::vector<Fragment>& Fracture::FragmentsOf(const Shared<Mesh>& mesh, int count) {
    const auto known = std::ranges::find_if(m_cuts, [&](const Cut& cut) {
        return cut.mesh.lock() == mesh && cut.revision == mesh->Revision() && cut.count == count;
    });
    if (known != m_cuts.end()) return *known->fragments;
    m_cuts.push_back({mesh, mesh->Revision(), count,
                      std::make_shared<std::vector<Fragment>>(CutIntoFragments(mesh->Data(), count))});
    return *m_cuts.back().fragments;
}

void Fracture::Run(Phase phase) {
    if (phase != Phase::EndOfFrame) return;
    std::erase_if(m_cuts, [](const Cut& cut) {
        const Shared<Mesh> mesh = cut.mesh.lock();
        return !mesh || mesh->Revision() != cut.revision;
    });
}

}  // namespace engine
