#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

class Sprite;
struct ImageShape;

enum class ImageType {
    Simple,
    Sliced,  ///< The sprite's borders keep their size.
    Filled,  ///< Only `fillAmount` of it shows. A straight fill keeps the borders too.
};
enum class FillMethod { Horizontal, Vertical, Radial };
/// Where a fill starts. A straight fill starts at the left or the bottom unless this names the other side.
enum class FillOrigin { Left, Bottom, Right, Top };
void Describe(EnumBuilder<ImageType>& type);
void Describe(EnumBuilder<FillMethod>& type);
void Describe(EnumBuilder<FillOrigin>& type);

/// Shows a sprite, or a plain rectangle without one.
class Image : public Graphic, public LayoutSource {
public:
    static void Describe(TypeBuilder<Image>& type);

    const Shared<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(const Shared<Sprite>& sprite);
    ImageType GetImageType() const { return m_type; }
    void SetImageType(ImageType type);
    void SetFill(FillMethod method, FillOrigin origin, bool clockwise = true);
    float FillAmount() const { return m_fillAmount; }
    /// Limited to 0..1.
    void SetFillAmount(float amount);
    void SetPreserveAspect(bool preserve);

    /// In canvas units, however finely the sprite is drawn.
    static Vec2 NativeSize(const Sprite& sprite);
    /// Gives the rectangle the sprite's size.
    void SetNativeSize();
    LayoutSizes Measure(int axis) override;

protected:
    void PopulateMesh(VertexBuilder& vertices) override;
    Shared<Texture> MainTexture() const override;

private:
    ImageShape Shape() const;
    Rect FilledPart() const;

    Shared<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    float m_borderScale = 1;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
};

/// Shows a texture, such as one that a camera renders into.
class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);

    const Shared<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(const Shared<Texture>& texture);
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv);

protected:
    void PopulateMesh(VertexBuilder& vertices) override;
    Shared<Texture> MainTexture() const override { return m_texture; }

private:
    Shared<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
