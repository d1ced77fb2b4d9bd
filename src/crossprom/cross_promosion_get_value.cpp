/*
 * Fetches the promotion feed and passes its games to the shared options. Waking clears the old
 * list and starts getData, whose answer goes through processJsonData to CallDatForCrossPromoson.
 * That step appends the games one by one and prompts the controller to check its videos after
 * each.
 */
#include "crossprom/cross_promosion_get_value.h"

#include "crossprom/cross_prom_controller.h"
#include "engine/singleton_call.h"

namespace wrapline {

// The fetched gamesarray is not registered, unlike the other data fields.
void CrossPromosionGetValue::reflect(TypeBuilder<CrossPromosionGetValue>& t) {
    t.field("jsonURL", &CrossPromosionGetValue::jsonURL)
        .field("m_option", &CrossPromosionGetValue::m_option)
        .field("numOfAdsToShow", &CrossPromosionGetValue::numOfAdsToShow)
        .field("nowLoad", &CrossPromosionGetValue::nowLoad)
        .field("natives", &CrossPromosionGetValue::natives)
        .field("usedN", &CrossPromosionGetValue::usedN)
        .field("Jsons", &CrossPromosionGetValue::Jsons)
        .op("Saru", &CrossPromosionGetValue::Saru)
        .op("Bandh", &CrossPromosionGetValue::Bandh);
}

void CrossPromosionGetValue::awake() {
    jsonURL = runtime().promo_base_url() + "api_cross_promotion.php?package=" + runtime().package_id();
    // The options outlive the scene, so without this clearing each load would append the same
    // games again.
    if (CrossPromOptions* o = m_option.get()) o->m_PromoGamesList.clear();
    debug_log(jsonURL);
    start_routine(getData());
}

Routine CrossPromosionGetValue::getData() {
    debug_log("CrossPromosionGetValue: requesting the feed");
    HttpResult answer = co_await http_get(jsonURL);
    debug_log(answer.error);
    if (!answer.ok()) {
        // The server is asked again at once, for as long as it fails.
        debug_log("not Work");
        start_routine(getData());
        co_return;
    }
    processJsonData(answer.body);
}

// Text that cannot be read as a feed changes nothing: the earlier count and games stay, and no
// game is handed over.
void CrossPromosionGetValue::processJsonData(const std::string& text) {
    debug_log(text);
    std::string why;
    auto feed = read_feed(text, why);
    if (!feed) {
        runtime().log().warning("CrossPromosionGetValue: nothing handed over: " + why);
        return;
    }
    numOfAdsToShow = feed->count;
    gamesarray = std::move(feed->answer.Apps);
    debug_log("CrossPromosionGetValue: feed read");
    CallDatForCrossPromoson();
}

// Both the feed's count and the number of entries limit the loop: a count of 5 with 3 entries
// hands over 3, and a count of 1 hands over just the first.
void CrossPromosionGetValue::CallDatForCrossPromoson() {
    CrossPromOptions* o = m_option.get();
    for (int i = 0; i < numOfAdsToShow && i < int(gamesarray.size()); ++i) {
        debug_log("CrossPromosionGetValue: entry " + std::to_string(i));
        const ArrayList& entry = gamesarray[size_t(i)];
        GameAd game;
        game.m_Name = entry.m_Name;
        game.m_Color = entry.m_Color;
        game.m_Description = entry.m_Description;
        game.m_AndroidUrl = entry.m_AndroidUrl;
        game.m_PackageID = entry.m_PackageID;
        game.m_ChanceWeight = entry.m_ChanceWeight;
        game.m_ImageUrls = entry.m_ImageUrls;
        debug_log("CrossPromosionGetValue: game " + game.m_Name);
        // Built before the handover, because the move below takes the strings out of the game.
        const std::string record = game.m_Name + " " + game.m_PackageID + " " + game.m_ImageUrls;
        if (o)
            o->DeserializeList(std::move(game), true);
        else
            runtime().log().warning("CrossPromosionGetValue: no m_option to hand " + game.m_Name + " to");
        debug_log(record);
        // Comes after the handover so that a refresh finds this game in the list. One started here
        // may run while later games are still being added, which is why UpdateImagesIE rereads the
        // size.
        if (CrossPromController* controller = CrossPromController::instance.get()) controller->CheckForUpdates();
    }
}

// Reaches the controller by type and method name; when there is none, the message is logged
// instead.
void CrossPromosionGetValue::Saru() {
    call_instance_or_log("CrossPromController", "InvokeNewAd", "CrossPromController is absent: InvokeNewAd skipped");
}

void CrossPromosionGetValue::Bandh() {
    call_instance_or_log("CrossPromController", "OnQuitClick", "CrossPromController is absent: OnQuitClick skipped");
}

}  // namespace wrapline
