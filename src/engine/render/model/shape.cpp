/*
 * Ties the members of the model records to their field names and registers the checks on their
 * values. `Require` is the shared range test, and `CheckShape` holds the rules that span several
 * fields. The geometry and placing code relies on these limits for its indexing, its divisions and
 * the amount it builds, so loosening one means looking at the code that uses the field.
 */
#include "engine/render/model/shape.h"

#include <fmt/format.h>

#include "engine/core/reflection.h"

namespace engine::model {
namespace {

constexpr size_t kMostPoints = 256;

// Both ends are allowed. The values go through double, so that counts and lengths share one test.
void Require(std::string_view field, double value, double lowest, double highest) {
    if (value < lowest || value > highest)
        throw ArgumentError(fmt::format("{} must lie in {}..{}", field, lowest, highest));
}

// A lathe reads its first and last point and a ribbon needs a stretch between two, while an
// outline needs three to have an area. For the other kinds points are optional, but once given
// they must form an outline: a disc with none is round, and one with two is refused.
size_t FewestPoints(const Shape& shape) {
    if (shape.kind == ShapeKind::Lathe || shape.kind == ShapeKind::Ribbon) return 2;
    return shape.kind == ShapeKind::Extrude || !shape.points.empty() ? 3 : 0;
}

void CheckShape(const Shape& shape) {
    Require("sides", shape.sides, 3, 128);
    // An unset value stands in as 3, which passes for every kind. A torus needs three because its
    // rings are the corners of the tube's cross-section.
    Require("rings", shape.rings.value_or(3), shape.kind == ShapeKind::Torus ? 3 : 1, 32);
    // Every level splits a triangle of the sphere into four, so 3 already means 20 * 64 = 1280
    // triangles.
    Require("detail", shape.detail, 0, 3);
    Require("smooth", shape.smooth, 0, 32);
    Require("repeat.count", shape.repeat.count, 1, 1000);
    Require("the number of points", static_cast<double>(shape.points.size()),
            static_cast<double>(FewestPoints(shape)), kMostPoints);
    // Zero passes; faces that shrink to nothing are dropped when the surface is stitched.
    if (std::min({shape.size.x, shape.size.y, shape.size.z, shape.radius, shape.height, shape.bevel}) < 0) {
        throw ArgumentError("a length must not be below 0");
    }
    if (shape.kind == ShapeKind::Grid) {
        // Must come before the division below. A grid 100 long with cells of 0.25 just reaches the
        // limit of 400 across, and a square one then has 320000 triangles.
        if (shape.cell <= 0) throw ArgumentError("cell must be above 0");
        Require("the number of cells across", std::max(shape.size.x, shape.size.z) / shape.cell, 0, 400);
    }
    // Each letter doubles the copies, so three give eight. `Mirrored` computes a matrix column
    // from the letter, which is why others must not get through.
    if (shape.mirror.size() > 3 || shape.mirror.find_first_not_of("xyz") != std::string::npos) {
        throw ArgumentError("mirror takes the letters x, y and z");
    }
    if (shape.kind != ShapeKind::Group && !shape.shapes.empty())
        throw ArgumentError("only a group has shapes");
    // Group is the default kind, so a record that names no shape at all ends up here as well.
    if (shape.kind == ShapeKind::Group && shape.shapes.empty())
        throw ArgumentError("expected a shape, or a group's shapes");
}

}  // namespace

void Describe(EnumBuilder<ShapeKind>& type) {
    type.Member("group", ShapeKind::Group)
        .Member("box", ShapeKind::Box)
        .Member("wedge", ShapeKind::Wedge)
        .Member("cylinder", ShapeKind::Cylinder)
        .Member("cone", ShapeKind::Cone)
        .Member("sphere", ShapeKind::Sphere)
        .Member("capsule", ShapeKind::Capsule)
        .Member("torus", ShapeKind::Torus)
        .Member("lathe", ShapeKind::Lathe)
        .Member("extrude", ShapeKind::Extrude)
        .Member("disc", ShapeKind::Disc)
        .Member("ribbon", ShapeKind::Ribbon)
        .Member("grid", ShapeKind::Grid)
        .Member("model", ShapeKind::Model);
}

void Repeat::Describe(TypeBuilder<Repeat>& type) {
    type.Field("count", &Repeat::count).Field("offset", &Repeat::offset).Field("rotation", &Repeat::rotation);
}

void Clearing::Describe(TypeBuilder<Clearing>& type) {
    type.Field("points", &Clearing::points)
        .Field("radius", &Clearing::radius)
        .Field("filled", &Clearing::filled)
        .Field("area", &Clearing::area);
}

// A count of 0 is valid and leaves the shape without copies. The upper limit bounds the search for
// spots, which compares a candidate with the spots found so far and may try 5000 * 30 = 150000
// times.
void Scatter::Describe(TypeBuilder<Scatter>& type) {
    type.Field("count", &Scatter::count)
        .Field("area", &Scatter::area)
        .Field("spacing", &Scatter::spacing)
        .Field("scale", &Scatter::scale)
        .Field("turn", &Scatter::turn)
        .Field("tilt", &Scatter::tilt)
        .Field("variation", &Scatter::variation)
        .Field("seed", &Scatter::seed)
        .Field("avoid", &Scatter::avoid)
        .Check([](const Scatter& scatter) { Require("count", scatter.count, 0, 5000); });
}

// The lower limit keeps the size above zero.
void Patch::Describe(TypeBuilder<Patch>& type) {
    type.Field("color", &Patch::color)
        .Field("size", &Patch::size)
        .Field("cover", &Patch::cover)
        .Field("soft", &Patch::soft)
        .Field("at", &Patch::at)
        .Check([](const Patch& patch) { Require("size", patch.size, 0.01, 10000); });
}

// The field "shape" fills `kind`; the others share their member's name. The check takes the whole
// record because the limits on rings and points depend on the kind.
void Shape::Describe(TypeBuilder<Shape>& type) {
    type.Field("shape", &Shape::kind)
        .Field("size", &Shape::size)
        .Field("bevel", &Shape::bevel)
        .Field("taper", &Shape::taper)
        .Field("ridge", &Shape::ridge)
        .Field("radius", &Shape::radius)
        .Field("topRadius", &Shape::topRadius)
        .Field("innerRadius", &Shape::innerRadius)
        .Field("height", &Shape::height)
        .Field("thickness", &Shape::thickness)
        .Field("width", &Shape::width)
        .Field("cell", &Shape::cell)
        .Field("sides", &Shape::sides)
        .Field("rings", &Shape::rings)
        .Field("detail", &Shape::detail)
        .Field("smooth", &Shape::smooth)
        .Field("points", &Shape::points)
        .Field("upright", &Shape::upright)
        .Field("centered", &Shape::centered)
        .Field("patches", &Shape::patches)
        .Field("model", &Shape::model)
        .Field("shapes", &Shape::shapes)
        .Field("jitter", &Shape::jitter)
        .Field("seed", &Shape::seed)
        .Field("color", &Shape::color)
        .Field("topColor", &Shape::topColor)
        .Field("variation", &Shape::variation)
        .Field("glow", &Shape::glow)
        .Field("smoothShading", &Shape::smoothShading)
        .Field("scale", &Shape::scale)
        .Field("rotation", &Shape::rotation)
        .Field("position", &Shape::position)
        .Field("repeat", &Shape::repeat)
        .Field("mirror", &Shape::mirror)
        .Field("scatter", &Shape::scatter)
        .Check(CheckShape);
}

}  // namespace engine::model
