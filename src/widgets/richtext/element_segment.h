#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QEL {

/// Characters that stay on one line, unless they are wider than a whole line.
struct Element {
    std::string_view text;
    float totalWidth = 0;
};

using FontWidth = std::function<float(char32_t)>;

/// Decides where lines may break.
class ElementSegment {
public:
    virtual ~ElementSegment() = default;

    /// Appends elements that point into `text` and cover it in order.
    virtual void Segment(std::string_view text, std::vector<Element>& widths,
                         const FontWidth& fontwidth) const = 0;
};

/// Breaks after spaces and punctuation, and after every Chinese character that no punctuation follows.
class DefaultES : public ElementSegment {
public:
    void Segment(std::string_view text, std::vector<Element>& widths,
                 const FontWidth& fontwidth) const override;
};

/// Appends one element for each character.
void SegmentCharacters(std::string_view text, std::vector<Element>& widths, const FontWidth& fontwidth);

/// The segmenters that a label can name. "Default" is there from the start.
class ESFactory {
public:
    static void Add(std::string name, std::unique_ptr<ElementSegment> segment);
    static void Remove(const std::string& name) { Segments().erase(name); }
    /// Null for an unknown name.
    static const ElementSegment* Get(const std::string& name);
    static std::vector<std::string> GetAllName();

private:
    static std::map<std::string, std::shared_ptr<ElementSegment>>& Segments();
};

}  // namespace QEL
