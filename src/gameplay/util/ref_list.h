#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

/// Handles in the order they were added.
template <class T>
using RefList = std::vector<engine::Ref<T>>;

template <class T>
bool Contains(const RefList<T>& list, const engine::Ref<T>& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// Appends an item that exists and is not listed yet, and answers whether it did.
template <class T>
bool AddOnce(RefList<T>& list, const engine::Ref<T>& item) {
    if (!item || Contains(list, item)) return false;
    list.push_back(item);
    return true;
}

/// The item with the lowest `rank` among those that exist and are `eligible`; the earliest of equals.
template <class T, class Eligible, class Rank>
engine::Ref<T> FindBest(const RefList<T>& list, Eligible eligible, Rank rank) {
    T* best = nullptr;
    std::invoke_result_t<Rank, const T&> bestRank{};
    for (const engine::Ref<T>& handle : list) {
        T* item = handle.Get();
        if (!item || !eligible(*item)) continue;
        if (const auto itemRank = rank(*item); !best || itemRank < bestRank) {
            best = item;
            bestRank = itemRank;
        }
    }
    return best;
}

/// Replaces the content of `found` by the items that exist and are `eligible`.
template <class T, class Eligible>
void FindAll(const RefList<T>& list, RefList<T>& found, Eligible eligible) {
    found.clear();
    for (const engine::Ref<T>& item : list) {
        if (item && eligible(*item)) found.push_back(item);
    }
}
