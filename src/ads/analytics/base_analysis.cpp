/*
 * Describes `toggle` once, for the back-ends that build on this class.
 */
#include "ads/analytics/base_analysis.h"

#include "engine/core/reflection.h"

void BaseAnalysis::Describe(engine::TypeBuilder<BaseAnalysis>& type) {
    type.Base<Component>().Field("toggle", &BaseAnalysis::toggle);
}
