#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class PackedMesh;

/// One copy of a batch's triangles, as the graphics card takes it.
struct Instance {
    std::array<Vec4, 3> toWorld;  ///< The rows of the matrix.
    Color32 tint;
};

/// One draw call.
struct Batch {
    DrawState state;
    PackedMesh* mesh = nullptr;  ///< Whose vertices it draws; null for those of the batcher's stream.
    bool wholeMesh = false;      ///< Whether the indices too are the mesh's, not the stream's.
    bool mirrored = false;
    size_t firstIndex = 0;
    size_t indexCount = 0;
    size_t firstInstance = 0;
    size_t instanceCount = 1;
};

/// Turns what a list holds into few draw calls. A mesh with many copies is instanced; of a large one only the
/// patches in view are drawn; all else of one state is moved into world space and drawn as one.
class Batcher {
public:
    /// The opaque items in view, then the blended ones.
    void BatchVisible(const DrawList& list);
    /// The items that cast a shadow within the light's volume, all drawn with `material`.
    void BatchCasters(const DrawList& list, const Mat4& worldToLight, const Material& material);

    std::span<const Batch> Batches() const { return m_batches; }
    const Triangles& Stream() const { return m_stream; }
    std::span<const Instance> Instances() const { return m_instances; }

private:
    /// An item that is to be drawn, and how.
    struct Pick {
        const DrawList::Entry* entry = nullptr;
        DrawState state;
        bool mirrored = false;
        size_t group = 0;
    };

    /// Blended items of one state that can be drawn together without changing the picture.
    struct Group {
        DrawState state;
        std::vector<Rect> covered;
    };

    void Clear();
    void AddOpaque(const Mat4& worldToClip);
    void AddOfOneState(std::span<const Pick> picks, const Mat4& worldToClip);
    void AddInstances(std::span<const Pick> picks);
    void AddPatches(const Pick& pick, const Mat4& worldToClip);
    void AddBlended(const DrawList& list);
    size_t JoinGroup(const DrawState& state, const Rect& area);

    Batch NewMeshBatch(std::span<const Pick> picks);
    void Merge(const Pick& pick);
    /// Makes a batch of the stream's indices from `batch.firstIndex` on, if there are any.
    void CloseStreamed(Batch batch);

    std::vector<Pick> m_picks;
    std::vector<const Pick*> m_loose;
    std::vector<Group> m_groups;  ///< Only the first `m_groupCount` are in use; the others keep their memory.
    size_t m_groupCount = 0;

    std::vector<Batch> m_batches;
    Triangles m_stream;
    std::vector<Instance> m_instances;
};

}  // namespace engine
