#pragma once
// The failure codes and messages the simulated ad SDKs report, as the real
// ones do: Google's load and show errors, and the mediation network's codes.

#include "engine/sdk/ad_error.h"
#include "platform/simulated_ads/ad_key.h"

namespace wrapline {

namespace google_code {
inline constexpr int kInternalError = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetworkError = 2;
inline constexpr int kNoFill = 3;
}  // namespace google_code

// Why a Google full-screen ad did not show.
enum class GoogleShowProblem { AlreadyUsed, NotReady, Expired, AnotherOnScreen };

namespace mediation_code {
inline constexpr int kNoAds = 509;
inline constexpr int kLoadFailure = 510;
inline constexpr int kNoInternet = 520;
inline constexpr int kCapped = 524;
inline constexpr int kRewardedOnScreen = 1022;
inline constexpr int kNoRewardedAvailable = 1023;
inline constexpr int kInterstitialOnScreen = 1036;
}  // namespace mediation_code

// A failed load with this code, with the message the SDK gives it.
AdError google_load_error(int code);
AdError google_show_error(GoogleShowProblem problem);
AdError mediation_error(int code);

// What a no-fill and a request without internet report on each network.
int no_fill_code(AdNetwork network);
int network_error_code(AdNetwork network);

}  // namespace wrapline
