/*
 * Changes one value of a JSON text by working on its parsed tree instead of its bytes. Mutator
 * lists pointers to all values of the document, picks one, chooses a replacement and has the tree
 * copied with that one exchanged. The seed feeds the only source of chance.
 */
#include "fuzz/json_mutator.h"

#include <vector>

#include "engine/core/json.h"
#include "engine/core/random.h"

using engine::Json;

namespace fuzz {
namespace {

constexpr std::string_view kExtremes = R"([0, 1, -1, 2, 3, 255, 65536, 2147483647, -2147483648, 4294967296,
    0.5, -0.5, 1e-7, 1e-44, 1e9, 3e38, -3e38, 1e300, true, false, null, "", "/", "..", "#", [], {}])";

// Lists the value itself before those inside it, so the list is never empty. The pointers lead
// into the document, which must stay alive and unchanged while they are used.
void Collect(const Json& value, std::vector<const Json*>& values) {
    values.push_back(&value);
    if (value.IsArray()) {
        for (const Json& element : value.AsArray()) Collect(element, values);
    } else if (value.IsObject()) {
        for (const Json::Member& member : value.AsObject()) Collect(member.value, values);
    }
}

Json Replaced(const Json& value, const Json& old, const Json& replacement) {
    // Compares addresses, not contents: in [1, 1] only the chosen 1 is replaced.
    if (&value == &old) return replacement;
    if (value.IsArray()) {
        Json::Array elements;
        for (const Json& element : value.AsArray()) elements.push_back(Replaced(element, old, replacement));
        return elements;
    }
    if (!value.IsObject()) return value;
    Json::Members members;
    for (const Json::Member& member : value.AsObject()) {
        members.push_back({member.name, Replaced(member.value, old, replacement)});
    }
    return members;
}

class Mutator {
public:
    Mutator(const Json& document, unsigned seed) : m_document(document), m_random(seed) {
        Collect(document, m_values);
    }

    Json Mutated() {
        const Json& old = *AnyOf(m_values);
        return Replaced(m_document, old, ReplacementFor(old));
    }

private:
    Json ReplacementFor(const Json& old) {
        static const Json extremes = Json::Parse(kExtremes);
        const Json& donor = *AnyOf(m_values);
        if (old.IsArray() && donor.IsArray()) return Crossed(old.AsArray(), donor.AsArray());
        if (old.IsObject() && donor.IsObject()) return Crossed(old.AsObject(), donor.AsObject());
        // Range leaves out its upper end, as AnyIndex relies on. A number is thus replaced by
        // another value of the document once in 8 times and by an extreme otherwise; other values
        // have even chances.
        return m_random.Range(0, old.IsNumber() ? 8 : 2) == 0 ? donor : AnyOf(extremes.AsArray());
    }

    /// With one item of `donor` more, or one of its own fewer.
    template <class Item>
    std::vector<Item> Crossed(std::vector<Item> items, const std::vector<Item>& donor) {
        // An empty donor always leads to a removal, and if there is nothing to remove either, the
        // items stay as they are. An object can gain a second member of the same name this way.
        if (!donor.empty() && m_random.Range(0, 2) == 0) {
            items.push_back(AnyOf(donor));
        } else if (!items.empty()) {
            items.erase(items.begin() + AnyIndex(items));
        }
        return items;
    }

    int AnyIndex(const auto& items) { return m_random.Range(0, static_cast<int>(items.size())); }

    template <class Item>
    const Item& AnyOf(const std::vector<Item>& items) {
        return items[AnyIndex(items)];
    }

    const Json& m_document;
    engine::Random m_random;
    std::vector<const Json*> m_values;
};

}  // namespace

std::optional<std::string> MutateJson(std::string_view text, unsigned seed) {
    try {
        // The parsed document is a temporary that lives until the end of this statement, long
        // enough for the reference and pointers that Mutator keeps.
        return Mutator(Json::Parse(text), seed).Mutated().ToText();
    } catch (const engine::JsonSyntaxError&) {
        return std::nullopt;
    }
}

}  // namespace fuzz
