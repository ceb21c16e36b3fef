/*
 * Keeps the idle items of each kind and hands them out again instead of instantiating new ones.
 * `SetUp` must come first, as it fills the list of kinds that the other methods look into. An item
 * carries the number of its kind from `Make` onwards, which is how `GiveBack` finds the right idle
 * list.
 */
#include "engine/ui/item_pool.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/core/reflection.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

// Shared by all pools, so it has to be set before a `SetUp` whose entries lack a template.
ItemPool::Loader s_loader;

void Load(ItemTemplate& entry) {
    constexpr std::string_view kVariant = "!default";
    std::string bundle = entry.bundleName;
    // Removes every occurrence, so "ui/list!default" is loaded as "ui/list". The entry keeps its
    // name as written.
    for (size_t at = 0; (at = bundle.find(kVariant, at)) != std::string::npos;)
        bundle.erase(at, kVariant.size());
    if (s_loader) s_loader(bundle, entry.assetName, entry);
    if (!entry.itemTemplate)
        throw InvalidOperationError(
            fmt::format("There is no item template \"{}\" in \"{}\"", entry.assetName, bundle));
}

}  // namespace

void ItemTemplate::Describe(TypeBuilder<ItemTemplate>& type) {
    type.Field("bundleName", &ItemTemplate::bundleName)
        .Field("assetName", &ItemTemplate::assetName)
        .Field("itemTemplate", &ItemTemplate::itemTemplate)
        .Field("padding", &ItemTemplate::padding)
        .Field("initCreateCount", &ItemTemplate::initCreateCount);
}

void ItemPool::SetLoader(Loader loader) {
    s_loader = std::move(loader);
}

void ItemPool::SetUp(std::vector<ItemTemplate>& kinds, Transform& parent) {
    // All templates are loaded before the pool changes, so a failed load leaves it without new
    // kinds or items.
    for (ItemTemplate& entry : kinds) {
        if (!entry.itemTemplate) Load(entry);
    }
    m_parent = parent;
    for (const ItemTemplate& entry : kinds) {
        m_kinds.push_back({entry});
        for (int i = 0; i < entry.initCreateCount; ++i) GiveBack(Make(m_kinds.size() - 1));
    }
}

ListItem& ItemPool::Take(std::string_view name) {
    const auto kind = std::ranges::find_if(m_kinds, [&](const Kind& one) {
        return one.entry.assetName == name || one.entry.itemTemplate->Name() == name;
    });
    if (kind == m_kinds.end()) throw ArgumentError(fmt::format("The list has no item template \"{}\"", name));

    Ref<ListItem> item;
    // The step expression also runs after a usable item is found, which takes that item off the
    // idle list. Empty references are dropped on the way.
    for (; !item && !kind->idle.empty(); kind->idle.pop_back()) item = kind->idle.back();
    if (!item) item = Make(static_cast<size_t>(kind - m_kinds.begin()));
    item->Owner().SetActive(true);
    return *item;
}

// Call it once for each `Take`, or the idle list would hold the item twice and hand it to two
// users. `isSetUp` is left alone, so listeners are not added again on reuse.
void ItemPool::GiveBack(ListItem& item) {
    item.m_index = -1;
    item.Owner().SetActive(false);
    m_kinds.at(item.m_kind).idle.emplace_back(item);
}

ListItem& ItemPool::Make(size_t kind) {
    ListItem& item = Instantiate(m_kinds[kind].entry.itemTemplate, &*m_parent).GetOrAddComponent<ListItem>();
    item.m_kind = kind;
    return item;
}

}  // namespace engine
