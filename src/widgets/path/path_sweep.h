#pragma once

#include <array>
#include <span>
#include <vector>

#include "widgets/path/ry_path_magic.h"

/// How a mesh is laid along a path.
struct PathMeshStyle {
    static constexpr int kUvByIndex = 0;
    static constexpr int kUvByLength = 1;
    /// Starts afresh in each segment, and runs on across the edges between the sides.
    static constexpr int kUvBySegment = 2;

    bool operator==(const PathMeshStyle&) const = default;

    /// `sides`, as far as the section allows.
    int SideCount() const { return isRectangle ? 4 : std::max(sides, 3); }

    bool isRectangle = true;  ///< A box instead of a tube.
    bool cap = true;
    bool flip = false;  ///< Turns the sides, but not the caps, inside out.
    int sides = 4;
    engine::Vec2 rectSize{1, 2};  ///< Half the width and half the height.
    float tubeRadius = 1;
    bool centerPivot = true;  ///< Else the path runs along the mesh's bottom.
    bool smooth = false;
    bool cornerCorrection = false;  ///< Limits the mitre at sharp corners.
    float rotate = 0;               ///< Degrees about the path.
    float twist = 0;                ///< Further degrees by the path's end.
    float curveMultiply = 1;        ///< Scales the profile.
    bool onlyDisplaceTopVertex = false;
    int UVmethod = kUvByLength;
    engine::Vec2 UVTile{1, 1};
    engine::Vec2 UVOffset;
    engine::Vec2 CapUVTile{0, 1};  ///< A rotation in degrees, and a scale.
};

/// All that a path's mesh depends on.
struct PathMeshRecipe {
    bool operator==(const PathMeshRecipe&) const = default;

    PathMeshStyle style;
    RyPathMagic::Samples samples;
    std::array<float, RyPathMagic::kSampleCount> profile{};  ///< How far the ring at each sample bulges.
};

/// Sweeps a section through the samples of a path, with mitred joints. Each corner of the section leaves a
/// strip of vertices in which the inner ones are doubled, and each side has two strips of its own, so that no
/// two faces share a vertex. The end cap's vertices follow, then the start cap's. Each `Calc` replaces the
/// content of its first list; `vertices` are those of `CalcVertex`.
class PathSweep {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;

    static constexpr size_t kRings = RyPathMagic::kSampleCount;
    static constexpr size_t kStripLength = 2 * kRings - 2;

    /// How far along the path a ring counts as, for the profile and the twist.
    static float RingParameter(size_t ring) { return static_cast<float>(std::max<size_t>(ring, 1)) / kRings; }

    explicit PathSweep(const PathMeshRecipe& recipe);

    void CalcVertex(std::vector<Vec3>& vertices) const;
    void CalcTriangle(std::vector<uint32_t>& indices) const;
    /// These two throw `ArgumentError` for another number of vertices.
    void CalcUV(std::vector<Vec2>& uvs, std::span<const Vec3> vertices) const;
    /// The smooth normals, which point away from the path.
    void CalcNormal(std::vector<Vec3>& normals, std::span<const Vec3> vertices) const;
    void PivotAdjust(std::span<Vec3> vertices) const;

private:
    using Edge = std::array<Vec3, kRings>;
    using Strip = std::span<const Vec3>;

    size_t StripCount() const { return 2 * m_sides; }
    void CheckCount(std::span<const Vec3> vertices) const;

    Vec3 FirstPoint(size_t corner) const;
    Edge SweepCorner(size_t corner) const;
    /// Carries a point from the plane of the sample before `ring` into that of its own.
    Vec3 Mitre(const Vec3& point, size_t ring) const;
    Vec3 CorrectCorner(const Vec3& point, size_t ring) const;
    Vec3 Displace(const Vec3& point, size_t ring) const;
    Vec3 Twist(const Vec3& point, size_t ring) const;

    void AppendRunningUvs(std::vector<Vec2>& uvs, Strip strip, float across) const;
    void AppendSegmentUvs(std::vector<Vec2>& uvs, std::span<const Vec3> vertices, size_t strip,
                          float across) const;
    void AppendCapUvs(std::vector<Vec2>& uvs) const;

    PathMeshStyle m_style;
    RyPathMagic::Samples m_path;
    std::array<float, kRings> m_profile;
    size_t m_sides;
    std::vector<Vec3> m_normals;
    std::vector<Vec3> m_tangents;
    std::vector<Vec3> m_bitangents;
};
