/*
 * Turns a draw list into batches, spending as few draw calls as the order of drawing allows. Each
 * entry becomes a pick; opaque picks are sorted by state and then drawn as instances of their
 * mesh, as the patches in view, or merged into one stream in world space. Blended picks depend on
 * their order, so they are merged in groups that JoinGroup finds without changing what covers
 * what. Batches keep pointers to meshes and materials, which have to live until the batches are
 * drawn.
 */
#include "engine/render/batcher.h"

#include <algorithm>
#include <tuple>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/render/mesh.h"
#include "engine/render/packed_mesh.h"

namespace engine {
namespace {

/// From this many vertices in all its copies on, a mesh is worth a draw call of its own.
constexpr size_t kVerticesWorthACall = 2500;
/// How many groups a blended item may move ahead of, which bounds the work of finding its place.
constexpr size_t kGroupsSearched = 24;

/// Calls `take` with each longest stretch of items that are `alike` its first.
template <class T, class Alike, class Take>
void ForEachRun(std::span<const T> items, Alike alike, Take take) {
    // Only neighbours are compared, so the items have to be sorted with like ones together: a, a,
    // b, b, b gives runs of 2 and 3.
    while (!items.empty()) {
        size_t length = 1;
        while (length < items.size() && alike(items[0], items[length])) ++length;
        take(items.first(length));
        items = items.subspan(length);
    }
}

Instance ToInstance(const Mat4& toWorld, const Color& tint) {
    // glm stores columns, so the transpose yields the rows. The fourth is 0, 0, 0, 1 for any
    // placement in the world, and is left out.
    const Mat4 rows = glm::transpose(toWorld);
    return {{rows[0], rows[1], rows[2]}, Color32::From(tint)};
}

Color32 Multiply(Color32 a, Color32 b) {
    // Adding 127 rounds to the nearest value, and 255 leaves the other factor as it is: 255 * 200
    // gives 51127 / 255, which is 200.
    const auto channel = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

/// The part of the view that a box covers, which spans -1..1; all of it for a box that reaches behind the
/// eye.
Rect CoveredArea(const Bounds& box, const Mat4& worldToClip) {
    Vec2 low(1), high(-1);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose between the low and the high side of each axis: 5 is
        // 101 in binary, so x and z are high and y is low.
        const Vec3 point = box.min + box.Size() * Vec3(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vec4 clip = worldToClip * Vec4(point, 1);
        // Dividing by such a w would throw the point to the wrong side of the view.
        if (clip.w <= 0) return {-1, -1, 2, 2};
        low = glm::min(low, Vec2(clip) / clip.w);
        high = glm::max(high, Vec2(clip) / clip.w);
    }
    return Rect::FromMinMax(low, high);
}

}  // namespace

void Batcher::Clear() {
    m_picks.clear();
    m_batches.clear();
    m_stream.Clear();
    m_instances.assign(1, ToInstance(Mat4(), kWhite));  // What is in world space already is drawn with this.
}

void Batcher::BatchVisible(const DrawList& list) {
    Clear();
    for (const DrawList::Entry& entry : list.Opaque()) {
        if (entry.visible) m_picks.push_back({&entry, entry.item.state, Mirrors(entry.item.toWorld)});
    }
    AddOpaque(list.WorldToClip());
    AddBlended(list);
}

// Tests against the light's volume and not `visible`, as something out of view can still cast its
// shadow into it. All picks share a state that holds only `material`, so different items can be
// merged.
void Batcher::BatchCasters(const DrawList& list, const Mat4& worldToLight, const Material& material) {
    Clear();
    const Frustum volume(worldToLight);
    for (const DrawList::Entry& entry : list.Opaque()) {
        if (!entry.item.castShadows || !volume.Touches(entry.bounds)) continue;
        m_picks.push_back({&entry, {&material}, Mirrors(entry.item.toWorld)});
    }
    AddOpaque(worldToLight);
}

void Batcher::AddOpaque(const Mat4& worldToClip) {
    // Sorting by state first and then by mesh puts together what the nested runs look for. The
    // entry comes last, which keeps copies of one mesh in the order of the list.
    std::ranges::sort(m_picks, {}, [](const Pick& pick) {
        const DrawState& state = pick.state;
        return std::tuple(state.material, state.texture, state.receiveShadows, pick.entry->item.mesh,
                          pick.mirrored, pick.entry);
    });
    ForEachRun<Pick>(
        m_picks, [](const Pick& a, const Pick& b) { return a.state == b.state; },
        [&](std::span<const Pick> run) { AddOfOneState(run, worldToClip); });

    // Landscapes come last, so that their pixels are not shaded only to be covered.
    std::partition(m_batches.begin(), m_batches.end(),
                   [](const Batch& batch) { return !batch.mesh || batch.wholeMesh; });
}

void Batcher::AddOfOneState(std::span<const Pick> picks, const Mat4& worldToClip) {
    const auto sameMesh = [](const Pick& a, const Pick& b) {
        return a.entry->item.mesh == b.entry->item.mesh && a.mirrored == b.mirrored;
    };
    m_loose.clear();
    ForEachRun(picks, sameMesh, [&](std::span<const Pick> copies) {
        const Mesh* mesh = copies[0].entry->item.mesh;
        // A mesh of 24 vertices is merged up to 104 copies, which make 2496, and drawn as
        // instances from 105 on, which make 2520. Items without a mesh are always merged.
        if (!mesh || mesh->Vertices().size() * copies.size() < kVerticesWorthACall) {
            for (const Pick& copy : copies) m_loose.push_back(&copy);
        } else if (copies.size() == 1 && !mesh->Packed().Patches().empty()) {
            // Which patches are in view depends on where a copy stands, so this serves a single
            // copy; several are drawn whole.
            AddPatches(copies[0], worldToClip);
        } else {
            AddInstances(copies);
        }
    });

    // In the order they were added, so that where two coincide the same one shows in every run.
    std::ranges::sort(m_loose, {}, &Pick::entry);
    // Read only now, because AddPatches may have added indices to the stream in the loop above.
    const size_t firstIndex = m_stream.indices.size();
    for (const Pick* pick : m_loose) Merge(*pick);
    CloseStreamed({.state = picks[0].state, .firstIndex = firstIndex});
}

Batch Batcher::NewMeshBatch(std::span<const Pick> picks) {
    // `firstInstance` is read before the instances are added below. It is at least 1, since Clear
    // puts the one for world space at 0.
    const Batch batch{.state = picks[0].state,
                      .mesh = &picks[0].entry->item.mesh->Packed(),
                      .mirrored = picks[0].mirrored,
                      .firstInstance = m_instances.size(),
                      .instanceCount = picks.size()};
    for (const Pick& pick : picks)
        m_instances.push_back(ToInstance(pick.entry->item.toWorld, pick.entry->item.tint));
    return batch;
}

void Batcher::AddInstances(std::span<const Pick> picks) {
    Batch& batch = m_batches.emplace_back(NewMeshBatch(picks));
    batch.wholeMesh = true;
    batch.indexCount = batch.mesh->Indices().size();
}

void Batcher::AddPatches(const Pick& pick, const Mat4& worldToClip) {
    Batch batch = NewMeshBatch({&pick, 1});
    batch.firstIndex = m_stream.indices.size();
    // This frustum lies in the mesh's own space, so the patches' bounds can be tested as they are.
    const Frustum view(worldToClip * pick.entry->item.toWorld);
    for (const PackedMesh::Patch& patch : batch.mesh->Patches()) {
        if (!view.Touches(patch.bounds)) continue;
        const auto first = batch.mesh->Indices().begin() + patch.firstIndex;
        m_stream.indices.insert(m_stream.indices.end(), first, first + patch.indexCount);
    }
    CloseStreamed(batch);
}

void Batcher::AddBlended(const DrawList& list) {
    // The opaque picks are still in here.
    m_picks.clear();
    for (const DrawList::Entry& entry : list.Blended()) {
        m_picks.push_back({&entry, entry.item.state, Mirrors(entry.item.toWorld)});
    }
    // Farther items come first within one sorting order, hence the minus. In the first sort all
    // groups are still equal, so the order is purely that of painting; the second gathers each
    // group and keeps that order inside it.
    const auto paintingOrder = [](const Pick& pick) {
        return std::tuple(pick.group, pick.entry->item.sortingOrder, -pick.entry->item.distance.value_or(0),
                          pick.entry);
    };
    std::ranges::sort(m_picks, {}, paintingOrder);
    m_groupCount = 0;
    // JoinGroup has to see the picks in painting order, as it takes everything in the groups so
    // far to lie beneath the new one.
    for (Pick& pick : m_picks)
        pick.group = JoinGroup(pick.state, CoveredArea(pick.entry->bounds, list.WorldToClip()));
    std::ranges::sort(m_picks, {}, paintingOrder);

    const auto sameGroup = [](const Pick& a, const Pick& b) { return a.group == b.group; };
    ForEachRun<Pick>(m_picks, sameGroup, [this](std::span<const Pick> group) {
        const size_t firstIndex = m_stream.indices.size();
        for (const Pick& pick : group) Merge(pick);
        CloseStreamed({.state = group[0].state, .firstIndex = firstIndex});
    });
}

// An item may be drawn ahead of its turn as long as it passes nothing that it overlaps.
size_t Batcher::JoinGroup(const DrawState& state, const Rect& area) {
    size_t joined = m_groupCount;
    // Walks back from the newest group. With groups A and B, a further item of state A joins the
    // first if it overlaps nothing in B, and otherwise opens a third. The state is compared before
    // the overlap, because an item may join a group it overlaps: inside a group the order is kept.
    // The earliest group that fits wins.
    for (size_t i = m_groupCount; i-- > 0 && m_groupCount - i <= kGroupsSearched;) {
        if (m_groups[i].state == state) joined = i;
        if (std::ranges::any_of(m_groups[i].covered, [&](const Rect& other) { return other.Overlaps(area); }))
            break;
    }
    if (joined == m_groupCount) {
        // The vector never shrinks, so that groups keep their memory for later lists; m_groupCount
        // tells how many are in use, and a reused one has to lose its old areas.
        m_groups.resize(std::max(m_groups.size(), ++m_groupCount));
        m_groups[joined].state = state;
        m_groups[joined].covered.clear();
    }
    m_groups[joined].covered.push_back(area);
    return joined;
}

void Batcher::Merge(const Pick& pick) {
    const DrawItem& item = pick.entry->item;
    PackedMesh* packed = item.mesh ? &item.mesh->Packed() : nullptr;
    const std::span<const Vertex> vertices = packed ? packed->Vertices() : item.vertices;
    const std::span<const uint32_t> indices = packed ? packed->Indices() : item.indices;

    // The item's indices count from its own first vertex and have to be shifted by what the stream
    // holds already.
    const auto base = static_cast<uint32_t>(m_stream.vertices.size());
    // Normals need a matrix of their own, as under uneven scaling `toWorld` would tilt them off
    // the surface.
    const Mat4 normalToWorld = NormalMatrix(item.toWorld);
    const Color32 tint = Color32::From(item.tint);
    for (Vertex vertex : vertices) {
        vertex.position = MultiplyPoint(item.toWorld, vertex.position);
        vertex.SetNormal(UnitNormal(MultiplyVector(normalToWorld, vertex.Normal())));
        if (tint != Color32()) vertex.color = Multiply(vertex.color, tint);
        m_stream.vertices.push_back(vertex);
    }
    // A streamed batch may mix mirrored and plain items, so mirroring is dealt with for each item
    // here and not marked on the batch.
    AppendTriangles(m_stream.indices, indices, base, pick.mirrored);
}

// Counts all indices added since `firstIndex`, so nothing else may be streamed in between. When
// nothing was added, as for a landscape wholly out of view, no batch arises.
void Batcher::CloseStreamed(Batch batch) {
    batch.indexCount = m_stream.indices.size() - batch.firstIndex;
    if (batch.indexCount > 0) m_batches.push_back(batch);
}

}  // namespace engine
