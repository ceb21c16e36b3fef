/*
 * Turns layer names and numbers from JSON into checked indices, and lists of them into bit masks.
 */
#include "engine/scene/layers.h"

#include "engine/core/json.h"
#include "engine/core/reflection.h"

namespace engine {
namespace {

bool ReadMask(LayerMask& mask, const Json& json) {
    if (json.IsObject()) return false;
    // A number is taken as the bits themselves, while a list starts from 0 and adds one bit for
    // each layer: ["Default", "UI"] gives 1 | 32 = 33.
    mask = {json.IsInteger() ? static_cast<int32_t>(json.AsInteger()) : 0};
    if (json.IsInteger()) return true;
    for (const Json& layer : json.AsArray()) mask = mask | LayerMask::Of(ReadLayer(layer));
    return true;
}

}  // namespace

std::optional<int> FindLayer(std::string_view name) {
    if (name == "Default") return kDefaultLayer;
    if (name == "Ignore Raycast") return kIgnoreRaycastLayer;
    if (name == "UI") return kUiLayer;
    if (name == "Plane") return kPlaneLayer;
    return std::nullopt;
}

int ReadLayer(const Json& json) {
    // An unknown name becomes -1, so that it fails the same range check as a bad number.
    const int64_t layer = json.IsText() ? FindLayer(json.AsText()).value_or(-1) : json.AsInteger();
    if (layer < 0 || layer >= kLayerCount) throw ArgumentError("there is no layer " + json.ToText());
    return static_cast<int>(layer);
}

void LayerMask::Describe(TypeBuilder<LayerMask>& type) {
    type.Field("bits", &LayerMask::bits).Shorthand(ReadMask);
}

}  // namespace engine
