/*
 * Plain records whose defaults hold wherever a model file leaves a field out. A `Shape` carries
 * the fields of all kinds side by side, and `kind` decides which of them `MakeSurface` reads. The
 * fields from `scale` to `scatter` serve `PlaceCopies` instead and apply to the finished form.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/json.h"
#include "engine/core/type_builder.h"

// The records of a model file. docs/formats/rendering.md says what each field means.
namespace engine::model {

enum class ShapeKind {
    Group,
    Box,
    Wedge,
    Cylinder,
    Cone,
    Sphere,
    Capsule,
    Torus,
    Lathe,
    Extrude,
    Disc,
    Ribbon,
    Grid,
    Model
};
void Describe(EnumBuilder<ShapeKind>& type);

struct Repeat {
    static void Describe(TypeBuilder<Repeat>& type);

    int count = 1;
    // Offset and rotation lead from one copy to the next, not from the first to the last.
    Vec3 offset;
    Quat rotation;
};

/// Ground that a scatter leaves free.
struct Clearing {
    static void Describe(TypeBuilder<Clearing>& type);

    std::vector<Vec2> points;
    // Distance kept from the path; a filled clearing also covers what the path encloses.
    float radius = 0;
    bool filled = false;
    Rect area;
};

struct Scatter {
    static void Describe(TypeBuilder<Scatter>& type);

    int count = 0;
    Rect area;
    float spacing = 0;
    // The lowest and the highest scale, between which each copy draws its own.
    Vec2 scale{1};
    // The full span of headings, half of it to either side.
    float turn = 360;
    float tilt = 0;
    float variation = 0;
    int seed = 0;
    std::vector<Clearing> avoid;
};

/// Blots of another colour on a grid.
struct Patch {
    static void Describe(TypeBuilder<Patch>& type);

    std::string color;
    float size = 6;
    float cover = 0.3f;
    float soft = 0;
    std::optional<Vec2> at;
};

struct Shape {
    static void Describe(TypeBuilder<Shape>& type);

    ShapeKind kind = ShapeKind::Group;
    Vec3 size{1};
    float bevel = 0;
    Vec2 taper{1};
    float ridge = 0;
    float radius = 0.5f;
    // Unset means the same as `radius` on a cylinder and 0, a tip, on a cone.
    std::optional<float> topRadius;
    float innerRadius = 0;
    float height = 1;
    float thickness = 0.2f;
    float width = 1;
    float cell = 1;
    int sides = 8;
    // Unset means 2 on a capsule and 6 on a torus.
    std::optional<int> rings;
    int detail = 1;
    int smooth = 0;
    std::vector<Vec2> points;
    bool upright = false;
    bool centered = false;
    std::vector<Patch> patches;
    std::string model;
    /// Read one by one as they are built, so that a failure names its place.
    std::vector<Json> shapes;

    float jitter = 0;
    int seed = 0;
    std::optional<std::string> color;
    std::optional<std::string> topColor;
    std::optional<float> variation;
    std::optional<float> glow;
    bool smoothShading = false;

    Vec3 scale{1};
    Quat rotation;
    Vec3 position;
    Repeat repeat;
    std::string mirror;
    std::optional<Scatter> scatter;
};

}  // namespace engine::model
