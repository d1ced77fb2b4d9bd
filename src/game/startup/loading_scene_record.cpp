// The remote configuration record: read into the loading screen, then
// copied into the ad managers.
#include "engine/core/field_access.h"
#include "game/startup/loading_scene.h"
#include "game/startup/remote_ad_config.h"

namespace wrapline {

// The order is the contract: entry n receives text n of the plugin's list and must match
// kRemoteConfigSlotNames. InterTimer, for example, is slot 20. A new field needs its place here,
// in the names and in the slot count. The pointers lead into this screen and are valid only while
// it lives.
std::vector<std::string*> LoadingScene::config_fields() {
    return {&IronAds,       &ZovilId,         &ZovilBannerId,  &PreLoad,        &PostLoad,
            &GoogleBanner1, &GoogleInter1,    &GoogleRewad1,   &GoogleAppOpen,  &GoogleRecatengle,
            &GoogleBanner2, &GoogleInter2,    &GoogleRewad2,   &GoogleAppOpen2, &GoogleRecatengle2,
            &OnVpn,         &ServerCallFalse, &ServerCallTrue, &AppOpenStetush, &AdsPerameter,
            &InterTimer,    &PrivacyPolicy,   &RewardsPanel,   &SkinPanel,      &SpinAndWin,
            &UltimateOffer};
}

void LoadingScene::OnConfigReceived(std::vector<std::string> list) {
    // By now the hub may already be set to "off"; reading the list would overwrite that and could
    // open the gate during the hand-over.
    if (without_ads_) {
        debug_log("LoadingScene: the remote configuration came after the start without ads: not read");
        return;
    }
    if (answered_) {
        debug_log("LoadingScene: a second remote configuration: not read");
        return;
    }
    // The loops below index the list without further checks, so 25 texts are refused as a whole. A
    // longer list is accepted and its extra texts are ignored.
    if (list.size() < kRemoteConfigSlots) {
        runtime().log().warning("LoadingScene: the remote configuration has " + std::to_string(list.size()) +
                                " of 26 texts: not read");
        start_without_ads("no usable remote configuration");
        return;
    }
    // Logged before the next loop, which moves the texts out of the list.
    for (size_t slot = 0; slot < kLoggedSlots; ++slot) debug_log(remote_config_log_prefix(slot) + list[slot]);
    std::vector<std::string*> fields = config_fields();
    for (size_t slot = 0; slot < kRemoteConfigSlots; ++slot) *fields[slot] = std::move(list[slot]);
    // Set even if Setid then stops at a bad timer: the gate depends on the screen's own fields,
    // which are complete at this point.
    answered_ = true;
    Setid();
}

void LoadingScene::Setid() {
    const SingletonName hub("AdManager"), google1("GoogleAdsManager"), google2("GoogleAdsManager1");
    auto copy = [](const SingletonName& to, const char* field, const std::string& text) {
        set_singleton_field(to, field, text);
    };
    copy(hub, "appKey", IronAds);
    copy(hub, "ZovilId", ZovilId);

    copy(google1, "BannerId1", GoogleBanner1);
    copy(google1, "InterId1", GoogleInter1);
    copy(google1, "RewardId1", GoogleRewad1);
    copy(google1, "AD_UNIT_ID", GoogleAppOpen);
    copy(google1, "CenretBannerId", GoogleRecatengle);

    copy(google2, "BannerId2", GoogleBanner2);
    copy(google2, "InterId2", GoogleInter2);
    copy(google2, "RewardId2", GoogleRewad2);
    copy(google2, "AD_UNIT_ID2", GoogleAppOpen2);
    copy(google2, "CenretBannerId2", GoogleRecatengle2);

    copy(google1, "Check", AppOpenStetush);
    // Copied ahead of the timer check, so the choice of network reaches the hub even when the
    // timer text is unusable.
    copy(hub, "AdsPerameter", AdsPerameter);

    // The copies above stand whatever the result; those below happen only with a valid number. "
    // 30 " puts 30 into both timer fields, while "30.5" leaves them and everything after them
    // unchanged.
    const std::optional<int> seconds = parse_inter_timer(InterTimer);
    if (!seconds) {
        runtime().log().error("Setid: InterTimer \"" + InterTimer +
                              "\" is not a whole number of seconds; AdManager.timer and the fields after it keep "
                              "their values");
        return;
    }
    set_singleton_field(hub, "timer", float(*seconds));
    set_singleton_field(hub, "intervalTime", float(*seconds));

    copy(hub, "PrivacyPolicy", PrivacyPolicy);
    copy(hub, "BigNAtive", ServerCallFalse);
    copy(hub, "BgBignative", ZovilId);
    copy(hub, "Pagenumber", ZovilBannerId);
    copy(hub, "Pagenumber2", ZovilBannerId);

    copy(hub, "PreLoad", PreLoad);
    copy(hub, "PostLoad", PostLoad);

    copy(hub, "RewardsPanel", RewardsPanel);
    copy(hub, "SkinPanel", SkinPanel);
    copy(hub, "SpinAndWin", SpinAndWin);
    copy(hub, "UltimateOffer", UltimateOffer);
    debug_log("Setid: the ad managers have the remote configuration");
}

}  // namespace wrapline
