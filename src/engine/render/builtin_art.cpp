/*
 * Computes simple meshes, sprites and a material in code and registers them under short names. The
 * flat shapes and the sphere are all bent out of the grid that `AddSheet` lays, each with its own
 * `place` function. Registration hands over a function for each name, not a finished object.
 */
#include "engine/render/builtin_art.h"

#include <glm/common.hpp>

#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// A white disc that is solid out to the share `core` of its radius.
Shared<Sprite> MakeDisc(int side, float core) {
    Bitmap bitmap(side, side);
    const float radius = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The half moves from a pixel's corner to its centre. At the rim `out` is 1 and the
            // alpha 0, and the corners beyond stay clear. A core of 0.96 on 128 pixels leaves a
            // soft edge of about 2.6 pixels.
            const float out = glm::length(Vec2(x, y) + 0.5f - radius) / radius;
            bitmap.At(x, y) = Color32::From(kWhite.WithAlpha(1 - glm::smoothstep(core, 1.f, out)));
        }
    }
    return std::make_shared<Sprite>(std::make_shared<Texture>(bitmap));
}

/// Adds a sheet of quads whose texture coordinates run over 0..1. `place` makes a point of those.
template <class Place>
void AddSheet(MeshData& data, uint32_t columns, uint32_t rows, Place place) {
    for (uint32_t y = 0; y <= rows; ++y) {
        for (uint32_t x = 0; x <= columns; ++x) {
            // Counting from the vertices already there lets several sheets share one mesh. A first
            // sheet of one quad has vertices 0 to 3 and the triangles 0, 2, 3 and 0, 3, 1.
            const auto at = static_cast<uint32_t>(data.vertices.size()), above = at + columns + 1;
            data.uvs.push_back(Vec2(x, y) / Vec2(columns, rows));
            data.vertices.push_back(place(data.uvs.back()));
            if (x < columns && y < rows)
                data.indices.insert(data.indices.end(), {at, above, above + 1, at, above + 1, at + 1});
        }
    }
}

/// Unit squares, each looking along one of `normals` from `distance` before the origin.
Shared<Mesh> MakeSquares(std::initializer_list<Vec3> normals, float distance) {
    MeshData data;
    for (const Vec3& normal : normals) {
        // The up direction must not be parallel to the view direction, so squares that face up or
        // down take another.
        const Quat turn = LookRotation(-normal, normal.y == 0 ? kUp : kForward);
        // Rounding to halves removes the error of the rotation, so that the faces of a cube meet
        // exactly.
        AddSheet(data, 1, 1,
                 [&](const Vec2& uv) { return glm::round(turn * Vec3(uv - 0.5f, -distance) * 2.f) / 2.f; });
        // Only the vertices just added get this normal; earlier ones keep theirs.
        data.normals.resize(data.vertices.size(), normal);
    }
    return std::make_shared<Mesh>(std::move(data));
}

Shared<Mesh> MakeSphere() {
    MeshData data;
    // The first and last columns coincide but differ in their texture coordinate, 0 and 1, so a
    // texture closes around the sphere.
    AddSheet(data, 16, 10, [](const Vec2& uv) {
        return FromEuler({90 - uv.y * 180, -uv.x * 360, 0}) * kForward / 2.f;
    });
    // Vertices lie 0.5 from the centre, so doubling gives unit length.
    for (const Vec3& vertex : data.vertices) data.normals.push_back(vertex * 2.f);
    return std::make_shared<Mesh>(std::move(data));
}

Shared<Material> MakeAdditive() {
    // A new material is made because changing the blend of the default one would affect its other
    // users.
    auto material = std::make_shared<Material>(Material::DefaultUnlit()->shader);
    material->blend = Blend::Additive;
    return material;
}

}  // namespace

const Shared<Sprite>& DotSprite() {
    static const Shared<Sprite> dot = MakeDisc(64, 0.1f);
    return dot;
}

void RegisterBuiltinArt() {
    RegisterBuiltinResource("cube", [] {
        return MakeSquares({kRight, -kRight, kUp, -kUp, kForward, -kForward}, 0.5f);
    });
    RegisterBuiltinResource("quad", [] { return MakeSquares({-kForward}, 0); });
    RegisterBuiltinResource("plane", [] { return MakeSquares({kUp}, 0); });
    RegisterBuiltinResource("sphere", MakeSphere);

    RegisterBuiltinResource("lit", Material::DefaultLit);
    RegisterBuiltinResource("unlit", Material::DefaultUnlit);
    RegisterBuiltinResource("additive", MakeAdditive);

    RegisterBuiltinResource("white", [] { return std::make_shared<Sprite>(Texture::White()); });
    RegisterBuiltinResource("dot", DotSprite);
    RegisterBuiltinResource("circle", [] { return MakeDisc(128, 0.96f); });
}

}  // namespace engine
