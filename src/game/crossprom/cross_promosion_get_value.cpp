/*
 * Asks the server for the promotion feed when the component wakes and turns the entries of the
 * answer into games in the shared options asset. awake starts the getData coroutine, which repeats
 * a failed request after a wait, parses the text off the main thread and gives the result to
 * hand_over. hand_over stores the count and the entries, then CallDatForCrossPromoson copies them
 * on in feed order. processJsonData joins the same path at the parsing step, for text already at
 * hand.
 */
#include "game/crossprom/cross_promosion_get_value.h"

#include "game/crossprom/cross_prom_controller.h"
#include "engine/core/off_main_thread.h"
#include "engine/singleton_call.h"

namespace wrapline {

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
    // The asset outlives the scene, so without this the games of an earlier load would still be
    // there when the new ones are added.
    if (CrossPromOptions* o = m_option.get()) o->m_PromoGamesList.clear();
    debug_log(jsonURL);
    start_routine(getData());
}

Routine CrossPromosionGetValue::getData() {
    debug_log("CrossPromosionGetValue: requesting the feed");
    HttpResult answer = co_await http_get(jsonURL);
    debug_log(answer.error);
    if (!answer.ok()) {
        // Asked again for as long as it fails, but spaced out: a phone
        // offline for an hour must not send a request every frame.
        debug_log("not Work");
        // retry_ is a member because its state must outlast this routine, which ends after a
        // failed try and leaves the next one to a new routine.
        co_await wait_seconds(retry_.failed(runtime().time().time));
        start_routine(getData());
        co_return;
    }
    retry_.succeeded();
    // A big answer is read on a thread of its own; the frames go on meanwhile.
    debug_log(answer.body);
    // Named, not a temporary of the co_await: the compiler's coroutines
    // destroy such temporaries twice.
    std::function<FeedReading()> read = [text = std::move(answer.body)] {
        // Works only on the text moved into the lambda and touches no member of the component,
        // since it runs on another thread.
        FeedReading r;
        r.feed = read_feed(text, r.why);
        return r;
    };
    ResultWait<FeedReading> reading_wait = off_main_thread<FeedReading>(std::move(read), "promotion feed reading");
    FeedReading reading = co_await reading_wait;
    hand_over(std::move(reading));
}

void CrossPromosionGetValue::processJsonData(const std::string& text) {
    debug_log(text);
    FeedReading reading;
    reading.feed = read_feed(text, reading.why);
    hand_over(std::move(reading));
}

void CrossPromosionGetValue::hand_over(FeedReading reading) {
    // A feed that can't be read returns before anything is stored, so the count and entries of an
    // earlier reading stay as they were.
    if (!reading.feed) {
        runtime().log().warning("CrossPromosionGetValue: nothing handed over: " + reading.why);
        return;
    }
    numOfAdsToShow = reading.feed->count;
    gamesarray = std::move(reading.feed->answer.Apps);
    debug_log("CrossPromosionGetValue: feed read");
    CallDatForCrossPromoson();
}

void CrossPromosionGetValue::CallDatForCrossPromoson() {
    CrossPromOptions* o = m_option.get();
    // The smaller of the two limits wins: a count of 5 with 3 entries hands over 3, a count of 2
    // hands over 2, and a negative count none.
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
        // Put together before the hand-over, because the move below may leave the strings of game
        // empty by the time the record is logged.
        const std::string record = game.m_Name + " " + game.m_PackageID + " " + game.m_ImageUrls;
        if (o)
            o->DeserializeList(std::move(game), true);
        else
            runtime().log().warning("CrossPromosionGetValue: no m_option to hand " + game.m_Name + " to");
        debug_log(record);
        if (CrossPromController* controller = CrossPromController::instance.get()) controller->CheckForUpdates();
    }
}

void CrossPromosionGetValue::Saru() {
    // The class and method are given as text, so a rename of either has to be repeated here by
    // hand.
    call_instance_or_log("CrossPromController", "InvokeNewAd", "CrossPromController is absent: InvokeNewAd skipped");
}

void CrossPromosionGetValue::Bandh() {
    call_instance_or_log("CrossPromController", "OnQuitClick", "CrossPromController is absent: OnQuitClick skipped");
}

}  // namespace wrapline
