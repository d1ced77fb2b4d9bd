#pragma once
// What the Google managers use of the ad hub and of the other ad managers,
// all reached by name through their class-wide singletons: the hub's switches
// (AdsPerameter, PreLoad, PostLoad), its loading overlay, and calls such as
// GoogleAdsManager1.instance.RequestBottomBanner().

#include <initializer_list>
#include <string>

namespace wrapline {

// True when the hub's text field `field` equals one of `values` exactly; a
// null text matches none, and so does a missing hub (with an error line).
bool hub_switch_is(const std::string& field, std::initializer_list<const char*> values);

// Hides the hub's loading overlay (OnLoadeAdsObject).
void hide_loading_overlay();

// Calls `operation` on the manager that `class_name.singleton` holds; with none
// there, writes a debug line saying the call was skipped.
void call_manager(const std::string& class_name, const std::string& singleton, const std::string& operation);

}  // namespace wrapline
