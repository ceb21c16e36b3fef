#pragma once

#include <memory_resource>
#include <unordered_map>

#include "engine/script/bound_types.h"

namespace engine::detail {

class HostBoxes;

/// What a script's handle to a host object points to.
struct HostBox {
    HostBoxes* home;
    void* address;
    const BoundType* type;
    Tenure tenure;
    int references = 0;
};

/// The boxes of one domain. An object has one box for each type that it is seen as, so that handles compare
/// as they should. Their memory is used again: passing an object to a script allocates nothing once warm.
class HostBoxes {
public:
    explicit HostBoxes(std::pmr::memory_resource& memory) : m_boxes(&memory) {}

    /// The caller owns one reference.
    HostBox* Acquire(void* address, const BoundType& type, Tenure tenure);

    static void AddReference(HostBox* box) { ++box->references; }
    static void Release(HostBox* box);

private:
    struct Key {
        bool operator==(const Key&) const = default;

        const void* address;
        const BoundType* type;
        AnyRef guard;
    };

    struct Hash {
        size_t operator()(const Key& key) const { return std::hash<const void*>()(key.address); }
    };

    std::pmr::unordered_map<Key, HostBox, Hash> m_boxes;
};

}  // namespace engine::detail
