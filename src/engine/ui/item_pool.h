#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_component.h"

namespace engine {

/// The root of one of a recycling view's items. It stands for one index after another.
class ListItem final : public UiComponent {
public:
    /// -1 while it waits for use.
    int Index() const { return m_index; }

    /// For whoever fills the item, to remember that its listeners have been added.
    bool isSetUp = false;

private:
    friend class ItemPool;
    friend class RecyclingView;

    int m_index = -1;
    size_t m_kind = 0;
};

/// One kind of item that a recycling view can show.
struct ItemTemplate {
    static void Describe(TypeBuilder<ItemTemplate>& type);

    std::string bundleName;
    std::string assetName;
    /// Loaded by the two names, unless it is given.
    Shared<Template> itemTemplate;
    float padding = 0;  ///< The gap after each such item.
    int initCreateCount = 0;
    /// Keeps the loaded template's bundle in use.
    std::shared_ptr<void> asset;
};

/// The items of a recycling view that are not in use, by kind.
class ItemPool {
public:
    /// Sets the entry's `itemTemplate` and `asset` from a bundle's and an asset's name.
    using Loader =
        std::function<void(std::string_view bundleName, std::string_view assetName, ItemTemplate& entry)>;
    static void SetLoader(Loader loader);

    /// Loads the templates, and makes the first items below `parent`. Throws `InvalidOperationError` for a
    /// template that cannot be had.
    void SetUp(std::vector<ItemTemplate>& kinds, Transform& parent);
    /// An active item of the kind with that asset name or template name. Throws `ArgumentError` without one.
    ListItem& Take(std::string_view name);
    void GiveBack(ListItem& item);
    float PaddingAfter(const ListItem& item) const { return m_kinds.at(item.m_kind).entry.padding; }

private:
    struct Kind {
        ItemTemplate entry;
        std::vector<Ref<ListItem>> idle;
    };

    ListItem& Make(size_t kind);

    std::vector<Kind> m_kinds;
    Ref<Transform> m_parent;
};

}  // namespace engine
