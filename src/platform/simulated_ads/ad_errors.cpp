/*
 * Builds the code and message pairs for failed ad loads and shows. Google loads, Google shows and
 * the mediation network each have their own table, so a number means something only together with
 * its table: 3 is no fill for a Google load but another ad on screen for a show. The two functions
 * at the end choose the code by network, ready for that network's load table.
 */
#include "platform/simulated_ads/ad_errors.h"

namespace wrapline {

AdError google_load_error(int code) {
    switch (code) {
        case google_code::kInternalError: return {code, "Internal error."};
        case google_code::kInvalidRequest: return {code, "Invalid request."};
        case google_code::kNetworkError: return {code, "Network error."};
        case google_code::kNoFill: return {code, "No fill."};
        default: return {code, "Request failed."};
    }
}

AdError google_show_error(GoogleShowProblem problem) {
    switch (problem) {
        case GoogleShowProblem::AlreadyUsed: return {1, "The ad has already been used."};
        // This and the expired case share code 2, so only the message tells them apart.
        case GoogleShowProblem::NotReady: return {2, "The ad is not ready."};
        case GoogleShowProblem::Expired: return {2, "The ad has expired."};
        case GoogleShowProblem::AnotherOnScreen: return {3, "Another full-screen ad is on screen."};
    }
    // Reached only by a value that is none of the enumerators.
    return {0, "Internal error."};
}

AdError mediation_error(int code) {
    switch (code) {
        case mediation_code::kNoAds: return {code, "No ads to show"};
        case mediation_code::kLoadFailure: return {code, "Load failure"};
        case mediation_code::kNoInternet: return {code, "No internet connection"};
        case mediation_code::kCapped: return {code, "Placement is capped"};
        case mediation_code::kRewardedOnScreen: return {code, "Show called while a rewarded video is on screen"};
        case mediation_code::kNoRewardedAvailable: return {code, "No rewarded video available"};
        case mediation_code::kInterstitialOnScreen: return {code, "Show called while an interstitial is on screen"};
        // An unknown code keeps its number and borrows the general text: 600 gives 600 with "Load
        // failure".
        default: return {code, "Load failure"};
    }
}

int no_fill_code(AdNetwork network) {
    // Both Google unit sets share a code: they give 3, mediation 509.
    return network == AdNetwork::Mediation ? mediation_code::kNoAds : google_code::kNoFill;
}

int network_error_code(AdNetwork network) {
    return network == AdNetwork::Mediation ? mediation_code::kNoInternet : google_code::kNetworkError;
}

}  // namespace wrapline
