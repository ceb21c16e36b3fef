#pragma once

#include <map>
#include <string>

#include "engine/core/color.h"
#include "engine/core/resource.h"
#include "engine/core/type_builder.h"

namespace engine::model {

/// Colours by name.
class Palette : public Resource {
public:
    static void Describe(TypeBuilder<Palette>& type);

    /// Reads a ".palette.json" file.
    static Shared<Resource> Read(const ResourceSource& source);

    /// Takes a name or "#rrggbb", optionally followed by "*" and a brightness. Throws `ArgumentError`.
    Color Resolve(std::string_view text) const;

    std::map<std::string, Color> colors;
};

/// Leaves the alpha alone.
inline Color Brightened(const Color& color, float factor) {
    return (color * factor).WithAlpha(color.a);
}

}  // namespace engine::model
