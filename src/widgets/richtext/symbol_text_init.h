#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Font;
class Sprite;
}  // namespace engine

namespace QEL {

/// An animated emoji.
struct Cartoon {
    static void Describe(engine::TypeBuilder<Cartoon>& type);

    std::string name;  ///< A decimal number if "#12" is to find it.
    float fps = 0;
    std::vector<engine::Shared<engine::Sprite>> sprites;
    float space = 2;  ///< The room left and right of it, together.
    int width = 0;
    int height = 0;
};

/// The fonts, sprites and emoji that markup can name. The first lookup reads them from this component of the
/// template "SymbolTextInit" in the bundle "Emoji"; while that cannot be loaded, every lookup tries again.
class SymbolTextInit : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SymbolTextInit>& type);

    static void Init();
    /// Makes this component's lists the registry. Of entries with one name the first counts.
    void Begin() const;

    // Null for an unknown name.
    static engine::Shared<engine::Font> GetFont(std::string_view name);
    static engine::Shared<engine::Sprite> GetSprite(std::string_view name);
    static engine::Shared<const Cartoon> GetCartoon(std::string_view name);
    /// Appends them all, in the order they were listed.
    static void GetCartoons(std::vector<engine::Shared<const Cartoon>>& found);

    std::vector<engine::Shared<engine::Font>> fonts;
    std::vector<engine::Shared<engine::Sprite>> sprites;
    std::vector<Cartoon> cartoons;
};

}  // namespace QEL
