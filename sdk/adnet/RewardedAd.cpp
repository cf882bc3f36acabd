/*
 * Takes a rewarded ad from load to payout. Show stores the reward handler, OnOpened starts a timer
 * of the ad's length, and the timer calls EarnReward, which pays at most once. CloseAfterSeconds
 * follows the same reward setting, so that the closing time agrees with whether a payout is due.
 */
#include "sdk/adnet/RewardedAd.h"

#include "engine/core/Time.h"
#include "sdk/adnet/AdNetwork.h"
#include "sdk/adnet/AdsSettings.h"

#include <algorithm>

namespace {
const Reward kReward{"coins", 10};
} // namespace

RewardedAd::RewardedAd(std::string adUnitId, ResponseInfo responseInfo, Reward reward, double lengthSeconds)
    : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId), std::move(responseInfo)),
      reward_(std::move(reward)), length_(lengthSeconds) {}

void RewardedAd::Load(std::string adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    LoadAs<RewardedAd>(AdFormat::Rewarded, std::move(adUnitId), std::move(onLoaded),
                       [](std::string id, ResponseInfo response) {
                           // Read once as the ad is built, so the countdown, the timer and the
                           // closing time share one length.
                           const double length = AdsSettings::Seconds("ads", "rewardedLength");
                           return std::shared_ptr<RewardedAd>(
                               new RewardedAd(std::move(id), std::move(response), kReward, length));
                       });
}

void RewardedAd::Show(RewardCallback onUserEarnedReward) {
    // A call that cannot show leaves the stored handler alone. Storing comes before BeginShow so
    // the handler is in place when the ad opens.
    if (CanShowAd()) {
        onReward_ = std::move(onUserEarnedReward);
    }
    BeginShow();
}

double RewardedAd::SecondsUntilReward() const {
    if (!IsShowing() || earned_) {
        return 0.0;
    }
    // With a length of 5 and 2 seconds shown this gives 3; past the end it stays at 0.
    return std::max(0.0, length_ - SecondsShown());
}

void RewardedAd::OnOpened() {
    if (AdsSettings::Choice("ads", "reward") != "yes") {
        return; // the scripted player closes it early
    }
    // The weak pointer lets the ad be destroyed while the timer waits; the timer then does
    // nothing.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    AdNetwork::Get().After(length_, [self] {
        if (auto ad = self.lock()) {
            static_cast<RewardedAd&>(*ad).EarnReward();
        }
    });
}

double RewardedAd::CloseAfterSeconds() const {
    const double close = FullScreenAd::CloseAfterSeconds();
    // reward=yes watches to the end at least; reward=no leaves by half-time at the latest.
    if (AdsSettings::Choice("ads", "reward") == "yes") {
        // For a length of 5, a close time of 3 becomes 5 and one of 8 stays 8.
        return std::max(close, length_);
    }
    // For a length of 5, a close time of 3 becomes 2.5 and one of 1 stays 1.
    return std::min(close, length_ / 2);
}

void RewardedAd::EarnReward() {
    // The timer is not cancelled on closing, so it can fire for an ad that has left the screen;
    // that pays nothing.
    if (!IsShowing() || earned_) {
        return;
    }
    // Set before the handler runs, so RewardEarned is already true inside it.
    earned_ = true;
    if (onReward_) {
        onReward_(reward_);
    }
}
