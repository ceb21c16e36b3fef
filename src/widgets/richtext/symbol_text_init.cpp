/*
 * Keeps one registry of fonts, sprites and cartoons for the whole program and looks them up by
 * name. The getters go through Filled, which runs Init as long as the registry is unfilled. Init
 * loads the template, finds the component in it and calls Begin, which replaces the registry with
 * that component's lists. A load that fails leaves the registry as it was, so the getters then
 * answer from empty catalogs.
 */
#include "widgets/richtext/symbol_text_init.h"

#include <unordered_map>

#include "assets/loading/asset_bundle_manager.h"
#include "engine/core/reflection.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"

namespace QEL {

using namespace engine;

namespace {

template <class T>
class Catalog {
public:
    void Add(const std::string& name, const Shared<T>& entry) {
        // The vector takes only what the map accepted, so both hold the same entries; it is there
        // because the map has no order of its own.
        if (m_byName.emplace(name, entry).second) m_entries.push_back(entry);
    }

    Shared<T> Find(std::string_view name) const {
        // The map is keyed by std::string and has no transparent hash, so the view has to be
        // copied for the search.
        const auto found = m_byName.find(std::string(name));
        return found == m_byName.end() ? nullptr : found->second;
    }

    const std::vector<Shared<T>>& Entries() const { return m_entries; }

private:
    std::unordered_map<std::string, Shared<T>> m_byName;
    std::vector<Shared<T>> m_entries;
};

struct Registry {
    bool isFilled = false;
    Catalog<Font> fonts;
    Catalog<Sprite> sprites;
    Catalog<const Cartoon> cartoons;
};

Registry s_registry;

const Registry& Filled() {
    if (!s_registry.isFilled) SymbolTextInit::Init();
    return s_registry;
}

template <class T>
void AddByName(Catalog<T>& catalog, const std::vector<Shared<T>>& resources) {
    for (const Shared<T>& resource : resources) {
        // A list may hold empty slots, and asking one for its name would dereference null.
        if (resource) catalog.Add(resource->Name(), resource);
    }
}

}  // namespace

void Cartoon::Describe(TypeBuilder<Cartoon>& type) {
    type.Field("name", &Cartoon::name)
        .Field("fps", &Cartoon::fps)
        .Field("sprites", &Cartoon::sprites)
        .Field("space", &Cartoon::space)
        .Field("width", &Cartoon::width)
        .Field("height", &Cartoon::height);
}

void SymbolTextInit::Describe(TypeBuilder<SymbolTextInit>& type) {
    type.Field("fonts", &SymbolTextInit::fonts)
        .Field("sprites", &SymbolTextInit::sprites)
        .Field("cartoons", &SymbolTextInit::cartoons);
}

void SymbolTextInit::Init() {
    constexpr const char *kBundle = "Emoji", *kName = "SymbolTextInit";
    // Asking for an unknown key is an error, and before start-up every key is unknown.
    if (AssetBundleManager::GetResPath(kBundle, kName).empty()) return;
    // The reference is never given back: labels show these resources for the whole run.
    const AssetHandle handle = AssetBundleManager::LoadResource<Template>(kBundle, kName);
    const Shared<Template> loaded = handle ? handle->As<Template>() : nullptr;
    // A failed load and a template without the component both end here with null, and isFilled
    // stays false.
    if (const auto* registry = loaded ? loaded->Root().FindComponent<SymbolTextInit>() : nullptr)
        registry->Begin();
}

void SymbolTextInit::Begin() const {
    // Starting from an empty registry makes a second call replace the entries instead of mixing
    // two lists. Resources handed out earlier live on through their shared pointers. The flag is
    // set even if the lists are empty, so an empty component is not loaded again.
    s_registry = {};
    s_registry.isFilled = true;
    AddByName(s_registry.fonts, fonts);
    AddByName(s_registry.sprites, sprites);
    // Each cartoon is copied, so the registry does not depend on how long the component lives.
    for (const Cartoon& cartoon : cartoons)
        s_registry.cartoons.Add(cartoon.name, std::make_shared<Cartoon>(cartoon));
}

Shared<Font> SymbolTextInit::GetFont(std::string_view name) {
    return Filled().fonts.Find(name);
}

Shared<Sprite> SymbolTextInit::GetSprite(std::string_view name) {
    return Filled().sprites.Find(name);
}

Shared<const Cartoon> SymbolTextInit::GetCartoon(std::string_view name) {
    return Filled().cartoons.Find(name);
}

void SymbolTextInit::GetCartoons(std::vector<Shared<const Cartoon>>& found) {
    const std::vector<Shared<const Cartoon>>& all = Filled().cartoons.Entries();
    found.insert(found.end(), all.begin(), all.end());
}

}  // namespace QEL
