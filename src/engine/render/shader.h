#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/resource.h"
#include "engine/render/gl_object.h"

namespace engine {

/// Both stages of a GLSL ES 3.00 program in one text, as docs/formats/rendering.md describes. It is compiled
/// when first drawn with, once for each set of the features that it names.
class Shader : public Resource {
public:
    /// What a draw needs of a shader; each is a macro in its text.
    enum Feature : unsigned { kTextured = 1, kShadowed = 2, kSoftShadows = 4, kFogged = 8, kMasking = 16 };

    /// Where the program finds the uniform blocks and the textures of the prelude.
    enum Block : unsigned { kViewBlock, kSurfaceBlock };
    enum Unit : int { kTextureUnit, kShadowMapUnit };

    /// The name comes from the text's first line, "// shader: Name"; without that it throws `ArgumentError`.
    explicit Shader(std::string source);

    /// The same shader under another name. The two share their compiled programs.
    Shared<Shader> Alias(std::string name) const;

    /// Reads a ".glsl" file, and lets `Find` see it while it is in use.
    static Shared<Resource> Read(const ResourceSource& source);
    /// The newest loaded shader of that name, else the engine's own, else null.
    static Shared<Shader> Find(std::string_view name);

    /// Makes the program current. Answers false, having logged why once, if it does not compile. Needs a
    /// window.
    bool Use(unsigned features) const;

private:
    struct Variant {
        GlObject program{GlObject::Kind::Program};
        bool linked = false;
    };
    using Variants = std::array<Variant, kMasking * 2>;

    std::string m_source;
    unsigned m_knownFeatures = 0;
    std::shared_ptr<Variants> m_variants = std::make_shared<Variants>();
};

}  // namespace engine
