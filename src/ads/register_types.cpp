/*
 * Makes the hub, the analytics and ad components and the placeholder units with their card known
 * to the engine. BaseAnalysis is not among them; its protected constructor allows it only as a
 * base of others.
 */
#include "ads/register_types.h"

#include "ads/ad/ad_back_ends.h"
#include "ads/ad/ad_manager.h"
#include "ads/analytics/analysis_manager.h"
#include "ads/analytics/publisher_analysis.h"
#include "ads/analytics/varnel_analysis.h"
#include "ads/placeholder/placeholder_ads.h"
#include "ads/placeholder/placeholder_card.h"
#include "ads/sdk_center.h"
#include "engine/scene/component_type.h"

void RegisterAdsTypes() {
    engine::RegisterComponents<SdkCenter, AnalysisManager, VarnelAnalysis, PublisherAnalysis>();
    engine::RegisterComponents<AdManager, EmptyAdSdk, KiruneAdSdk>();
    engine::RegisterComponents<PlaceholderCard, PlaceholderInterstitialAd, PlaceholderRewardAd,
                               PlaceholderBannerAd>();
}
