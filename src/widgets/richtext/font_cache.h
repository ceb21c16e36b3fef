#pragma once

#include <array>
#include <unordered_map>

#include "engine/render/font.h"

namespace QEL {

/// The measures of one font at one size and style, in whole pixels. They and the font are kept for the whole
/// run. Main thread only.
class FontCache {
public:
    /// The size in pixels at which text is measured, limited to what fonts offer.
    static int PixelSize(int fontSize, float pixelsPerUnit);
    static FontCache& Of(const engine::Shared<engine::Font>& font, int pixelSize, engine::FontStyle style);

    FontCache(engine::Shared<engine::Font> font, int pixelSize, engine::FontStyle style);

    int GetLineHeight() const { return m_lineHeight; }
    /// 0 for a character that no font has.
    int GetAdvance(char32_t character);

private:
    int Measure(char32_t character) const;

    engine::Shared<engine::Font> m_font;
    int m_size;
    engine::FontStyle m_style;
    int m_lineHeight;
    /// Negative until measured.
    std::array<int, 128> m_asciiAdvances;
    std::unordered_map<char32_t, int> m_advances;
};

}  // namespace QEL
