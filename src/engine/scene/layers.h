#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/type_builder.h"

namespace engine {

class Json;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUiLayer = 5;
inline constexpr int kPlaneLayer = 6;

/// The layer called "Default", "Ignore Raycast", "UI" or "Plane". The others have numbers only.
std::optional<int> FindLayer(std::string_view name);
/// Reads a layer's name or number; throws `ArgumentError` for an unknown one.
int ReadLayer(const Json& json);

/// A set of layers. Files give it as a list of layers, or as its bits.
struct LayerMask {
    static void Describe(TypeBuilder<LayerMask>& type);

    static constexpr LayerMask All() { return {-1}; }
    static constexpr LayerMask Of(int layer) { return {static_cast<int32_t>(1u << layer)}; }

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;

    int32_t bits = 0;
};

}  // namespace engine
