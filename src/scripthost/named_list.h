#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The first item whose text form, without its namespaces, is `typeName`; null without one.
template <class T>
std::shared_ptr<T> FindByTypeName(const std::vector<std::shared_ptr<T>>& items, std::string_view typeName) {
    // A script's `ToString` may change the list.
    for (size_t i = 0; i < items.size(); ++i) {
        std::shared_ptr<T> item = items[i];
        if (!item) continue;
        const std::string text = item->ToString();
        const size_t dot = text.rfind('.');
        if (text.substr(dot == std::string::npos || dot == 0 ? 0 : dot + 1) == typeName) return item;
    }
    return nullptr;
}
