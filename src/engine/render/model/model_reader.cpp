/*
 * Builds one mesh from a JSON description by painting each shape and appending its placed copies.
 * `Read` gathers the colours, then builds the named parts, then the main shapes, and each step
 * relies on those before it. `Build`, `AddCopies` and `BuildOne` call each other to descend into
 * groups, whose result is placed like that of a single shape. The `Place` objects follow the
 * position in the file along the way.
 */
#include "engine/render/model/model_reader.h"

#include <fmt/format.h>

#include "engine/core/json_mapper.h"
#include "engine/render/model/painting.h"
#include "engine/render/model/palette.h"
#include "engine/render/model/placing.h"
#include "engine/render/model/shape.h"

namespace engine::model {
namespace {

constexpr int kVersion = 1;
constexpr size_t kMostVertices = 2'000'000;

struct ModelFile {
    static void Describe(TypeBuilder<ModelFile>& type) {
        type.Field("palette", &ModelFile::palette)
            .Field("colors", &ModelFile::colors)
            .Field("shapes", &ModelFile::shapes)
            .Field("parts", &ModelFile::parts);
    }

    Shared<Palette> palette;
    std::map<std::string, Color> colors;
    std::vector<Json> shapes;
    Json parts = Json::Members();  ///< In file order, since one may use those before it.
};

/// Adds a copy of `piece`, which may lack any list but its vertices and indices.
void Append(MeshData& whole, const MeshData& piece, const Mat4& matrix, const Color& tint) {
    // Tested before anything is added and again for each copy, so that repeated placements cannot
    // grow the lists past the limit.
    if (whole.vertices.size() + piece.vertices.size() > kMostVertices)
        throw ArgumentError("the model is too large");
    const auto base = static_cast<uint32_t>(whole.vertices.size());
    const Mat4 normalMatrix = NormalMatrix(matrix);
    for (size_t i = 0; i < piece.vertices.size(); ++i) {
        whole.vertices.push_back(MultiplyPoint(matrix, piece.vertices[i]));
        // The matrix may change a normal's length, hence `UnitNormal`. A missing normal becomes up
        // in the whole, whatever way the piece is turned.
        whole.normals.push_back(
            piece.normals.empty() ? kUp : UnitNormal(MultiplyVector(normalMatrix, piece.normals[i])));
        whole.colors.push_back(Color32::From(piece.colors.empty() ? tint : piece.colors[i].ToColor() * tint));
        whole.glows.push_back(piece.glows.empty() ? 0 : piece.glows[i]);
    }
    // A mirroring matrix, such as a scale of -1 along x alone, would turn the triangles inside
    // out, so their order is reversed to match.
    AppendTriangles(whole.indices, piece.indices, base, Mirrors(matrix));
}

/// Lists that grew by doubling waste up to half their room, which for a landscape is megabytes.
MeshData Trimmed(MeshData data) {
    const auto trim = [](auto&... list) { (list.shrink_to_fit(), ...); };
    trim(data.vertices, data.indices, data.normals, data.colors, data.glows);
    return data;
}

/// What a group hands down to those of its shapes that do not say otherwise.
void Inherit(Shape& shape, const Shape& group) {
    // The colour of a model is a tint over its finished mesh, so one taken from the group would
    // dye a model that already has its colours.
    if (shape.kind == ShapeKind::Model) return;
    if (!shape.color) shape.color = group.color;
    if (!shape.variation) shape.variation = group.variation;
    if (!shape.glow) shape.glow = group.glow;
}

class ModelReader {
public:
    explicit ModelReader(const ResourceSource& source) : m_source(source), m_reader(source) {}

    Shared<Mesh> Read() {
        const auto file = m_reader.Read<ModelFile>(m_reader.ParseVersioned(m_source.bytes, kVersion));
        m_palette.colors = file.colors;
        // `insert` keeps the keys that are there, so a colour of the file itself wins over one of
        // the same name in the palette.
        if (file.palette) m_palette.colors.insert(file.palette->colors.begin(), file.palette->colors.end());
        ReadParts(file.parts);
        const JsonReader::Place place(m_reader, "shapes");
        m_mesh->SetData(Trimmed(Build(file.shapes, {})));
        return m_mesh;
    }

private:
    void ReadParts(const Json& parts) {
        const JsonReader::Place place(m_reader, "parts");
        if (!parts.IsObject()) m_reader.Fail("expected lists of shapes by name");
        for (const Json::Member& part : parts.AsObject()) {
            const JsonReader::Place partPlace(m_reader, part.name);
            if (!part.value.IsArray()) m_reader.Fail("expected a list of shapes");
            // Added as soon as it is built, so that the parts after it, and later the main shapes,
            // can find it by "#" and its name.
            m_mesh->AddPart(part.name, std::make_shared<Mesh>(Build(part.value.AsArray(), {})));
        }
    }

    // Each level collects its shapes in a space of its own, and the level above then places the
    // result. `Inherit` comes before the building, so that a nested group first takes what it
    // lacks and then hands it further down.
    MeshData Build(const std::vector<Json>& shapes, const Shape& group) {
        MeshData whole;
        for (size_t i = 0; i < shapes.size(); ++i) {
            const JsonReader::Place place(m_reader, i);
            auto shape = m_reader.Read<Shape>(shapes[i]);
            Inherit(shape, group);
            m_reader.Placing([&] { AddCopies(whole, shape); });
        }
        return whole;
    }

    void AddCopies(MeshData& whole, const Shape& shape) {
        // Built once for all placements, so the copies share their jitter and face colours and
        // differ only by matrix and brightness.
        const MeshData piece = BuildOne(shape);
        // Stands on the right of the product below and so acts first: a piece from 2 to 6 along x
        // is moved by -4 to lie at -2..2, and the placement then turns and scales it about its
        // middle.
        const Mat4 centring =
            Compose(shape.centered ? -BoundsOf(piece.vertices).Center() : Vec3(), {}, Vec3(1));
        // The colour of any other shape is already in the piece, or was handed down in the group,
        // and would count twice as a tint.
        const Color tint =
            shape.kind == ShapeKind::Model && shape.color ? m_palette.Resolve(*shape.color) : kWhite;
        for (const Placement& place : PlaceCopies(shape)) {
            Append(whole, piece, place.matrix * centring, Brightened(tint, place.brightness));
        }
    }

    MeshData BuildOne(const Shape& shape) {
        if (shape.kind == ShapeKind::Model) return FindModel(shape.model)->Data();
        if (shape.kind != ShapeKind::Group) return PaintShape(shape, m_palette);
        const JsonReader::Place place(m_reader, "shapes");
        return Build(shape.shapes, shape);
    }

    Shared<Mesh> FindModel(std::string_view path) const {
        const Shared<Resource> found =
            path.starts_with('#') ? m_mesh->FindPart(path.substr(1)) : m_source.resolver.Find(path);
        // The cast also gives null for a resource of another kind, which therefore fails just like
        // a missing one.
        if (Shared<Mesh> mesh = std::dynamic_pointer_cast<Mesh>(found)) return mesh;
        throw ArgumentError(fmt::format("there is no model \"{}\"", path));
    }

    const ResourceSource& m_source;
    JsonReader m_reader;
    Palette m_palette;
    Shared<Mesh> m_mesh = std::make_shared<Mesh>();
};

}  // namespace

Shared<Resource> ReadModel(const ResourceSource& source) {
    return ModelReader(source).Read();
}

}  // namespace engine::model
