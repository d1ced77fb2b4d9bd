/*
 * Pairs each event of the two ad SDKs with its enumerator's spelling, in constant tables that code
 * can walk to print an event or find one by name. Beside them, one is_failure overload per SDK
 * picks out the events that report an error. Tables and overloads do not consult each other, so a
 * new event needs an entry in its table and, when it carries an error, a place in its overload as
 * well.
 */
#pragma once
// The ad SDKs' events by name ("EarnedReward"), for log lines and tests.

#include <array>
#include <utility>

#include "engine/sdk/google_ad_sdk.h"
#include "engine/sdk/mediation_sdk.h"

namespace wrapline {

// The size is written by hand and must follow the enum. An entry too many does not compile, but
// one too few does: with 10 entries the last pair would be filled in as Loaded with a null name.
inline constexpr std::array<std::pair<GoogleAdEvent, const char*>, 11> google_ad_events = {{
    {GoogleAdEvent::Loaded, "Loaded"},
    {GoogleAdEvent::FailedToLoad, "FailedToLoad"},
    {GoogleAdEvent::Opening, "Opening"},
    {GoogleAdEvent::Closed, "Closed"},
    {GoogleAdEvent::ImpressionRecorded, "ImpressionRecorded"},
    {GoogleAdEvent::FailedToShow, "FailedToShow"},
    {GoogleAdEvent::EarnedReward, "EarnedReward"},
    {GoogleAdEvent::Presented, "Presented"},
    {GoogleAdEvent::Dismissed, "Dismissed"},
    {GoogleAdEvent::FailedToPresent, "FailedToPresent"},
    {GoogleAdEvent::Paid, "Paid"},
}};

// In the enum's order, like the table above. A missing entry here would become a second
// InitializationCompleted, the enumerator with value 0, with a null name.
inline constexpr std::array<std::pair<MediationEvent, const char*>, 24> mediation_events = {{
    {MediationEvent::InitializationCompleted, "InitializationCompleted"},
    {MediationEvent::InterstitialReady, "InterstitialReady"},
    {MediationEvent::InterstitialLoadFailed, "InterstitialLoadFailed"},
    {MediationEvent::InterstitialShowSucceeded, "InterstitialShowSucceeded"},
    {MediationEvent::InterstitialShowFailed, "InterstitialShowFailed"},
    {MediationEvent::InterstitialClicked, "InterstitialClicked"},
    {MediationEvent::InterstitialOpened, "InterstitialOpened"},
    {MediationEvent::InterstitialClosed, "InterstitialClosed"},
    {MediationEvent::RewardedVideoOpened, "RewardedVideoOpened"},
    {MediationEvent::RewardedVideoReady, "RewardedVideoReady"},
    {MediationEvent::RewardedVideoClicked, "RewardedVideoClicked"},
    {MediationEvent::RewardedVideoClosed, "RewardedVideoClosed"},
    {MediationEvent::RewardedVideoAvailabilityChanged, "RewardedVideoAvailabilityChanged"},
    {MediationEvent::RewardedVideoStarted, "RewardedVideoStarted"},
    {MediationEvent::RewardedVideoEnded, "RewardedVideoEnded"},
    {MediationEvent::RewardedVideoRewarded, "RewardedVideoRewarded"},
    {MediationEvent::RewardedVideoShowFailed, "RewardedVideoShowFailed"},
    {MediationEvent::RewardedVideoLoadFailed, "RewardedVideoLoadFailed"},
    {MediationEvent::BannerLoaded, "BannerLoaded"},
    {MediationEvent::BannerLoadFailed, "BannerLoadFailed"},
    {MediationEvent::BannerClicked, "BannerClicked"},
    {MediationEvent::BannerScreenPresented, "BannerScreenPresented"},
    {MediationEvent::BannerScreenDismissed, "BannerScreenDismissed"},
    {MediationEvent::BannerLeftApplication, "BannerLeftApplication"},
}};

// Whether the event carries an error.
inline bool is_failure(GoogleAdEvent e) {
    return e == GoogleAdEvent::FailedToLoad || e == GoogleAdEvent::FailedToShow || e == GoogleAdEvent::FailedToPresent;
}
inline bool is_failure(MediationEvent e) {
    // RewardedVideoAvailabilityChanged is not listed even though it can report that no video is
    // available: it tells that through its flag, not through an error.
    return e == MediationEvent::InterstitialLoadFailed || e == MediationEvent::InterstitialShowFailed ||
           e == MediationEvent::RewardedVideoShowFailed || e == MediationEvent::RewardedVideoLoadFailed ||
           e == MediationEvent::BannerLoadFailed;
}

}  // namespace wrapline
