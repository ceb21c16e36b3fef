/*
 * Plays the part of interstitial, reward and banner ads with a card. An ad that cannot show calls
 * the caller's not-ready action at once; otherwise the card gets a closing callback, which reports
 * the end to the unit's handler and then the outcome to the caller. The start is reported only
 * after the card is up.
 */
#include "ads/placeholder/placeholder_ads.h"

#include "ads/placeholder/placeholder_card.h"
#include "engine/core/reflection.h"

namespace {

// A card that is already showing is refused, because Show would replace the callbacks of whoever
// is waiting for it.
bool CanShow(const AdUnit& unit, const engine::Ref<PlaceholderCard>& card) {
    return unit.toggle && card && !card->IsShowing();
}

}  // namespace

void PlaceholderInterstitialAd::Describe(engine::TypeBuilder<PlaceholderInterstitialAd>& type) {
    type.Base<BaseInterstitialAd>().Field("card", &PlaceholderInterstitialAd::card);
}

void PlaceholderInterstitialAd::ShowAd(AdIdAction closeEvt, AdAction notReadyEvt) {
    if (!CanShow(*this, card)) return notReadyEvt();
    // Handler and id are copied, so closing does not reach back into the unit. The flag is
    // ignored, since an early close counts too.
    const auto closed = [closeEvt, onEnd = endHandler, id = INTERSTITIAL_UNIT_ID](bool) {
        onEnd(id);
        closeEvt(id);
    };
    card->Show(closed, std::bind_front(clickHandler, INTERSTITIAL_UNIT_ID));
    startHandler(INTERSTITIAL_UNIT_ID);
}

bool PlaceholderInterstitialAd::IsLoad(const std::string&) {
    return CanShow(*this, card);
}

void PlaceholderRewardAd::Describe(engine::TypeBuilder<PlaceholderRewardAd>& type) {
    type.Base<BaseRewardAd>().Field("card", &PlaceholderRewardAd::card);
}

void PlaceholderRewardAd::ShowAd(AdIdAction rewardAction, AdAction notReadyAction, AdAction startEvt) {
    if (!CanShow(*this, card)) return notReadyAction();
    // Cleared at each start, so that the result of an earlier ad does not linger.
    isFinish = false;
    const auto closed = [self = engine::Ref(this), rewardAction, notReadyAction, onEnd = endHandler,
                         id = REWARD_UNIT_ID](bool watched) {
        // Set before the end handler runs, which can therefore already read the result. The unit
        // is checked first, as it may be gone by then.
        if (self) self->isFinish = watched;
        onEnd(id);
        // Closing early calls the same action as an ad that was not ready, so the caller gets one
        // of the two.
        watched ? rewardAction(id) : notReadyAction();
    };
    card->Show(closed, std::bind_front(clickHandler, REWARD_UNIT_ID));
    startEvt();
    startHandler(REWARD_UNIT_ID);
}

bool PlaceholderRewardAd::IsLoad(const std::string&, const std::string&) {
    return CanShow(*this, card);
}

void PlaceholderBannerAd::Describe(engine::TypeBuilder<PlaceholderBannerAd>& type) {
    type.Base<BaseBannerAd>().Field("card", &PlaceholderBannerAd::card);
}

void PlaceholderBannerAd::ShowBanner(bool visible) {
    if (!card) return;
    // A banner that is switched off is closed even when asked to show.
    if (!visible || !toggle) return card->Close();
    card->Show();
}
