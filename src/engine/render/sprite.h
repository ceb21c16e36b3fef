#pragma once

#include "engine/core/geometry.h"
#include "engine/core/resource.h"
#include "engine/core/type_builder.h"

namespace engine {

class Texture;

/// A rectangle of a texture, with what it takes to place and stretch it.
class Sprite : public Resource {
public:
    static void Describe(TypeBuilder<Sprite>& type);

    Sprite() = default;
    /// The whole of the texture.
    explicit Sprite(Shared<Texture> whole);

    /// Reads an ".svg", a ".png" or a ".sprite.json" file.
    static Shared<Resource> Read(const ResourceSource& source);
    /// Draws an ".svg" file ahead of time.
    static Bytes BakeSvg(const ResourceSource& source);

    /// The part "texture".
    Shared<Resource> FindPart(std::string_view name) const override;

    /// In world units.
    Vec2 Size() const { return rect.Size() / pixelsPerUnit; }
    /// The texture coordinates of the rectangle.
    Rect OuterUv() const;
    /// The same without its border.
    Rect InnerUv() const;

    Shared<Texture> texture;
    Rect rect;         ///< In pixels of the texture.
    Vec2 pivot{0.5f};  ///< As a fraction of the rectangle.
    Vec4 border;       ///< The pixels at the left, bottom, right and top that slicing does not stretch.
    float pixelsPerUnit = 100;
};

}  // namespace engine
