#pragma once

#include "engine/core/resource.h"

namespace engine::model {

/// Builds the `Mesh` of a ".model.json" file, with its parts.
Shared<Resource> ReadModel(const ResourceSource& source);

}  // namespace engine::model
