#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

/// A vertex as the graphics card takes it. What is unlit needs only the first three members.
struct Vertex {
    /// Takes a unit vector.
    void SetNormal(const Vec3& unit) { normal = {Pack(unit.x), Pack(unit.y), Pack(unit.z)}; }
    Vec3 Normal() const { return Vec3(normal[0], normal[1], normal[2]) / 127.f; }
    static int8_t Pack(float value) {
        return static_cast<int8_t>(std::min(1.f, std::max(-1.f, value)) * 127);
    }

    Vec3 position;
    Vec2 uv;
    Color32 color;
    std::array<int8_t, 3> normal{0, 127, 0};
    int8_t glow = 0;  ///< 127 shows the colour as it is, whatever the light.
};

/// Triangles that are made anew when they change.
struct Triangles {
    void Clear() {
        vertices.clear();
        indices.clear();
    }

    /// Joins four vertices, given clockwise.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace engine
