/*
 * Measures characters in whole pixels and remembers the results for each font, size and style.
 */
#include "widgets/richtext/font_cache.h"

#include <cmath>
#include <map>
#include <tuple>

namespace QEL {

using namespace engine;

int FontCache::PixelSize(int fontSize, float pixelsPerUnit) {
    const float size = static_cast<float>(fontSize) * pixelsPerUnit;
    // Limited while still a float, as casting one too large for an int is undefined. The fraction
    // is cut: 15 at 1.5 gives 22.
    return size >= 1 ? static_cast<int>(std::min(size, static_cast<float>(Font::kMaxSize))) : 1;
}

FontCache& FontCache::Of(const Shared<Font>& font, int pixelSize, FontStyle style) {
    static std::map<std::tuple<const Font*, int, FontStyle>, FontCache> caches;
    // The key is a bare address, which stays unique because the cache made with it holds the font.
    // Later insertions do not move a map's entries, so the reference stays good.
    return caches.try_emplace({font.get(), pixelSize, style}, font, pixelSize, style).first->second;
}

FontCache::FontCache(Shared<Font> font, int pixelSize, FontStyle style)
    : m_font(std::move(font)),
      m_size(pixelSize),
      m_style(style),
      m_lineHeight(m_font->Metrics(m_size).height) {
    m_asciiAdvances.fill(-1);
}

int FontCache::GetAdvance(char32_t character) {
    int& advance = character < m_asciiAdvances.size() ? m_asciiAdvances[character]
                                                      : m_advances.try_emplace(character, -1).first->second;
    // Writes through the reference, into the array or the map alike.
    if (advance < 0) advance = Measure(character);
    return advance;
}

int FontCache::Measure(char32_t character) const {
    return static_cast<int>(std::lround(m_font->Advance(character, m_size, m_style)));
}

}  // namespace QEL
