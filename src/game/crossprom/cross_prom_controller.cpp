/*
 * Picks a promoted game, fills the panel with it and brings up another after the player closes it
 * or follows its link, while two routines refresh the cached videos. InvokeNewAd only schedules
 * ShowAd by name; ShowAd stores its pick in m_ChosenAd and its package in shown_since_open_, which
 * lets OnQuitClick tell when the rotation is over. ShowAd does nothing while m_IsDownloading is
 * set. The list, the weights and the cache paths come from the options asset, and nearly every
 * step has to cope with that asset or the panel being null.
 */
#include "game/crossprom/cross_prom_controller.h"

#include "game/crossprom/cross_prom_static_data.h"
#include "engine/core/field_access.h"
#include "engine/core/utc_time.h"
#include "engine/java/java_player.h"

namespace wrapline {

thread_local Ref<CrossPromController> CrossPromController::instance;

void CrossPromController::reflect(TypeBuilder<CrossPromController>& t) {
    t.static_field("instance", &instance)
        .field("m_Disabled", &CrossPromController::m_Disabled)
        .field("m_DisableAutoAdShow", &CrossPromController::m_DisableAutoAdShow)
        .field("m_OfflineMode", &CrossPromController::m_OfflineMode)
        .field("m_WeightedRandom", &CrossPromController::m_WeightedRandom)
        .field("m_FilterInstalledGames", &CrossPromController::m_FilterInstalledGames)
        .field("m_OptionsAsset", &CrossPromController::m_OptionsAsset)
        .field("m_TimerDurationRange", &CrossPromController::m_TimerDurationRange)
        .field("m_UpdateFrequency", &CrossPromController::m_UpdateFrequency)
        .field("m_AdGameObject", &CrossPromController::m_AdGameObject)
        .field("m_Title", &CrossPromController::m_Title)
        .field("m_Description", &CrossPromController::m_Description)
        .field("m_BgForColor", &CrossPromController::m_BgForColor)
        .field("m_video", &CrossPromController::m_video)
        .field("m_IsDownloading", &CrossPromController::m_IsDownloading, Access::Private)
        .field("IsAdDownloed", &CrossPromController::IsAdDownloed)
        .field("_DownloadSuccess", &CrossPromController::_DownloadSuccess, Access::Private)
        .field("adPosition", &CrossPromController::adPosition, Access::Private)
        .op("InvokeNewAd", static_cast<void (CrossPromController::*)()>(&CrossPromController::InvokeNewAd))
        .op("InvokeNewAd", static_cast<void (CrossPromController::*)(bool)>(&CrossPromController::InvokeNewAd))
        .op("ShowAd", &CrossPromController::ShowAd)
        .op("OnQuitClick", &CrossPromController::OnQuitClick)
        .op("OnDownloadClick", &CrossPromController::OnDownloadClick)
        .op("DisableCrossProm", &CrossPromController::DisableCrossProm)
        .op("PlayAgin", &CrossPromController::PlayAgin)
        .op("CheckForUpdates", &CrossPromController::CheckForUpdates)
        .op("CloseByBack", &CrossPromController::CloseByBack)
        .property<bool>(
            "panelShowing", [](const CrossPromController& c) { return c.panel_showing(); },
            [](CrossPromController&, bool) {}, Access::Private);
}

void CrossPromController::awake() {
    if (CrossPromController* kept = instance.get()) {
        // The panel lives in the menu while the controller lives on from the
        // loading scene: a later copy hands its scene's panel over, then goes.
        if (m_AdGameObject) kept->adopt_panel(*this);
        // The hand-over above comes first, while this copy still holds its scene's references.
        runtime().world().destroy(object());
        return;
    }
    // Reached only when no controller is registered yet, so the first one to wake keeps the role
    // across scene changes.
    instance = Ref<CrossPromController>(this);
    runtime().world().keep_alive(object());
}

void CrossPromController::start() {
    // Records the panel's rectangle as it is at start; without a panel or a UiElement on it,
    // adPosition keeps its default.
    if (GameObject* panel = m_AdGameObject.get())
        if (auto* element = panel->get_component<UiElement>()) adPosition = element->rect();
    if (!m_FilterInstalledGames) return;
    if (CrossPromOptions* o = options()) o->FilterInstalledGames();
}

// All five references are replaced together, null ones included, so parts of an old panel never
// mix with the new one. The chosen game and the set of shown packages stay, which lets the
// rotation carry on in the new panel.
void CrossPromController::adopt_panel(const CrossPromController& copy) {
    m_AdGameObject = copy.m_AdGameObject;
    m_Title = copy.m_Title;
    m_Description = copy.m_Description;
    m_BgForColor = copy.m_BgForColor;
    m_video = copy.m_video;
    debug_log("CrossPromController: panel taken from " + copy.object().name());
}

void CrossPromController::IsThisGameInstalled(const GameAd& game, std::function<void(bool installed)> answer) {
    if (!m_FilterInstalledGames) {
        // With filtering off the answer comes inside this call, before it returns, so a caller
        // must be ready for both an immediate and a late answer.
        answer(false);
        return;
    }
    JavaHost& java = runtime().java();
    // The callback may run after this controller is destroyed. The Ref then yields null, where a
    // captured this would dangle.
    const Ref<CrossPromController> self(this);
    // Queued at once, performed in order: a failed step fails the ones after
    // it, so one answer tells them all.
    const JavaHandle activity = java.static_field(kJavaPlayerClass, kJavaActivityField);
    const JavaHandle manager = java.call_object(activity, "getPackageManager", {});
    const JavaHandle intent = java.call_object(
        manager, "getLaunchIntentForPackage", {game.m_PackageID},
        [self, answer = std::move(answer)](JavaError error, JavaHandle result) {
            CrossPromController* controller = self.get();
            if (!controller) return;
            if (error) controller->debug_log("Exception " + *error);
            // Android gives a null intent for a package that is not installed, and also for one
            // with nothing to launch, so both count as not installed.
            answer(!error && !result.is_null());
        });
    for (JavaHandle handle : {activity, manager, intent}) java.release(handle);
}

bool CrossPromController::promotion_on() const {
    // This is a text comparison: only the exact word "true" turns promotion on. "True", "1" or no
    // text at all leave it off.
    return get_singleton_text("AdManager", "BigNAtive").value_or("") == "true";
}

void CrossPromController::InvokeNewAd() {
    if (!promotion_on()) return;
    debug_log("Invoking new ad");
    // A ShowAd already waiting is left alone, so several calls within the 0.1 second delay bring
    // up one game, not several in a row.
    if (!is_invoking("ShowAd")) invoke("ShowAd", 0.1);
}

void CrossPromController::InvokeNewAd(bool _SkipTimer) {
    if (!_SkipTimer) {
        InvokeNewAd();
        return;
    }
    // Drops a waiting ShowAd first; otherwise it would fire shortly after this one and replace the
    // game just put up.
    cancel_invoke("ShowAd");
    ShowAd();
}

// The app's own package never passes. The game shown last is turned away only when the list has at
// least two entries: with count 1 it may be shown again, with count 2 it may not.
bool CrossPromController::passes(const GameAd& game, size_t count) const {
    if (game.m_PackageID == runtime().package_id()) return false;
    return !(m_ChosenAd && m_ChosenAd->m_PackageID == game.m_PackageID && count >= 2);
}

// The count handed to passes is the whole list, including games that cannot be picked. With
// weights 5 and 0 and the first game on show, the second is not pickable and the first is turned
// away because the count is 2, so the result is false.
bool CrossPromController::some_pick_can_pass(const CrossPromOptions& o) const {
    const auto& list = o.m_PromoGamesList;
    const std::vector<bool> can = o.pickable(m_WeightedRandom);
    for (size_t i = 0; i < list.size(); ++i)
        if (can[i] && passes(list[i], list.size())) return true;
    return false;
}

// Serves only to choose the log line in ShowAd. The app's own package is ruled out first, as it is
// turned away for a different reason than being on show.
bool CrossPromController::could_pick_shown(const CrossPromOptions& o) const {
    if (!m_ChosenAd || m_ChosenAd->m_PackageID == runtime().package_id()) return false;
    const std::vector<bool> can = o.pickable(m_WeightedRandom);
    for (size_t i = 0; i < o.m_PromoGamesList.size(); ++i)
        if (can[i] && o.m_PromoGamesList[i].m_PackageID == m_ChosenAd->m_PackageID) return true;
    return false;
}

void CrossPromController::ShowAd() {
    CrossPromOptions* o = options();
    // The empty test must stay ahead of GetRandomAd, which takes an element from the list without
    // checking that there is one.
    if (m_Disabled || !o || o->m_PromoGamesList.empty() || m_IsDownloading) {
        debug_log("ShowAd: nothing to show now");
        return;
    }
    if (!some_pick_can_pass(*o)) {
        // Picking again could only yield what the tests turn away.
        if (could_pick_shown(*o))
            debug_log("ShowAd: no game but the one shown can be picked: nothing new to show");
        else
            debug_log("ShowAd: no listed game can be shown");
        return;
    }
    const size_t count = o->m_PromoGamesList.size();
    // A suitable game is known to exist here, but a small weight can make it rare, so the loop
    // still needs its limit. Picks 1 to 100 are tried; the 101st turn gives up and leaves the
    // panel as it was.
    for (int picks = 1;; ++picks) {
        if (picks > kMostPicks) {
            debug_log("ShowAd: no game but the one shown came up in " + std::to_string(kMostPicks) +
                      " picks: nothing new to show");
            return;
        }
        const GameAd& pick = o->GetRandomAd(m_WeightedRandom);
        if (pick.m_PackageID == runtime().package_id()) {
            debug_log("ShowAd: picked this app, picking again");
            continue;
        }
        auto path = o->GetImagePath(pick.m_Name);
        // A pick without a cached file ends the attempt, whereas the app's own package and the
        // game just shown lead to another pick. Nothing on the panel has been touched yet at this
        // point.
        if (!path || !runtime().files().file_exists(*path)) {
            debug_log("False");
            debug_log("ShowAd: no cached video for " + pick.m_Name);
            return;
        }
        if (!passes(pick, count)) {
            debug_log("ShowAd: picked the game already shown, picking again");
            continue;
        }
        // Stored as a copy, because the list may grow later and move its elements, which would
        // leave a reference into it dangling.
        m_ChosenAd = pick;
        shown_since_open_.insert(pick.m_PackageID);
        const GameAd& game = *m_ChosenAd;
        if (GameObject* panel = m_AdGameObject.get()) {
            debug_log("ShowAd: showing the panel");
            panel->set_active(true);
        }
        if (Text* title = m_Title.get()) {
            debug_log("ShowAd: title");
            title->text = game.m_Name;
        }
        if (Text* description = m_Description.get()) {
            debug_log("ShowAd: description");
            description->text = game.m_Description;
        }
        if (VideoPlayer* video = m_video.get()) {
            debug_log("ShowAd: video");
            video->url = *path;
            video->stop();
            video->play();
        }
        // A colour that does not parse leaves the panel white.
        Color colour;
        parse_color(game.m_Color, colour);
        if (Graphic* bg = m_BgForColor.get()) {
            debug_log("ShowAd: colour");
            bg->color = colour;
        }
        if (Event_OnAdShow) {
            debug_log("ShowAd: show event");
            Event_OnAdShow(game);
        }
        return;
    }
}

void CrossPromController::hide_panel() {
    if (GameObject* panel = m_AdGameObject.get()) panel->set_active(false);
}

bool CrossPromController::panel_showing() const {
    const GameObject* panel = m_AdGameObject.get();
    return panel && panel->active_in_hierarchy();
}

// Without options, or when no listed game can be shown, the answer is true, so Close then really
// closes. The plain-name test comes before DoesImageExists because that call logs a warning for a
// name it cannot turn into a path. With A, B and C cached and A and B shown, the answer is false
// until C has been up too.
bool CrossPromController::every_game_shown() {
    CrossPromOptions* o = options();
    if (!o) return true;
    const std::vector<bool> can = o->pickable(m_WeightedRandom);
    for (size_t i = 0; i < o->m_PromoGamesList.size(); ++i) {
        const GameAd& game = o->m_PromoGamesList[i];
        // Only what a pick could show counts: this app and uncached games never show.
        if (!can[i] || game.m_PackageID == runtime().package_id() || !CrossPromOptions::is_plain_name(game.m_Name) ||
            !o->DoesImageExists(game.m_Name))
            continue;
        if (!shown_since_open_.count(game.m_PackageID)) return false;
    }
    return true;
}

void CrossPromController::OnQuitClick() {
    if (!promotion_on()) return;
    debug_log("On Quit Click");
    // The listener is told before anything else happens, while m_ChosenAd is still the game being
    // closed.
    if (Event_OnAdQuit && m_ChosenAd) Event_OnAdQuit(*m_ChosenAd);
    hide_panel();
    if (m_DisableAutoAdShow) return;
    // The rotation goes on until the player has seen every game; then Close
    // closes, rather than trap the player over the menu.
    if (every_game_shown()) {
        debug_log("On Quit Click: every game has been shown: the panel stays closed");
        // A ShowAd still waiting would open the panel again. Clearing the set makes the next
        // opening start a full rotation of its own.
        cancel_invoke("ShowAd");
        shown_since_open_.clear();
        return;
    }
    InvokeNewAd();
}

// Unlike OnQuitClick, this neither asks whether promotion is on nor waits for the rotation to
// finish. m_ChosenAd is kept, so in a list of two or more games the next opening still avoids the
// one just closed.
void CrossPromController::CloseByBack() {
    debug_log("CrossPromController: back closes the panel");
    if (Event_OnAdQuit && m_ChosenAd) Event_OnAdQuit(*m_ChosenAd);
    hide_panel();
    cancel_invoke("ShowAd");
    shown_since_open_.clear();
}

void CrossPromController::OnDownloadClick() {
    if (Event_OnAdDownload && m_ChosenAd) Event_OnAdDownload(*m_ChosenAd);
    hide_panel();
    // This only schedules the next pick, so m_ChosenAd is still the clicked game when its address
    // is opened below. Showing the next game directly here would open the wrong address.
    if (!m_DisableAutoAdShow) InvokeNewAd();
    if (m_ChosenAd) runtime().open_address(m_ChosenAd->m_AndroidUrl);
}

void CrossPromController::DisableCrossProm() {
    // The flag stops later ShowAd calls and the cancel drops the one waiting. A panel already open
    // stays open.
    m_Disabled = true;
    cancel_invoke("ShowAd");
}

void CrossPromController::CheckForUpdates() {
    if (m_OfflineMode || !options() || !IsUpdateTime() || !runtime().online()) return;
    if (refreshing_) {
        debug_log("CrossPromController: a refresh is running: this one is folded into it");
        return;
    }
    // Set before the routine starts, so a second request in the same frame is folded too. It is
    // cleared at the end of UpdateImagesIE, not when GetDataIE finishes.
    refreshing_ = true;
    start_routine(GetDataIE());
}

// A missing date, an unreadable date or a stored status other than 1 makes an update due at once.
// Otherwise the age decides: with m_UpdateFrequency at 3, two whole days give false and three give
// true.
bool CrossPromController::IsUpdateTime() const {
    Store& store = runtime().store();
    if (!store.has_key(CrossPromStaticData::PLAYER_RREFS_UPDATE_VALUE)) return true;
    auto last = parse_utc_text(store.get_text(CrossPromStaticData::PLAYER_RREFS_UPDATE_VALUE));
    if (!last) return true;
    if (store.get_int(CrossPromStaticData::PLAYER_PREFS_UPDATE_STATUS_VALUE, 0) != 1) return true;
    return whole_days_between(*last, runtime().utc_now()) >= m_UpdateFrequency;
}

Routine CrossPromController::GetDataIE() {
    _DownloadSuccess = 0;
    m_IsDownloading = true;
    co_await next_frame();
    start_routine(UpdateImagesIE());
    Store& store = runtime().store();
    store.set_text(CrossPromStaticData::PLAYER_RREFS_UPDATE_VALUE, utc_text(runtime().utc_now()));
    store.set_int(CrossPromStaticData::PLAYER_PREFS_UPDATE_STATUS_VALUE, _DownloadSuccess);
    m_IsDownloading = false;
}

Routine CrossPromController::UpdateImagesIE() {
    _DownloadSuccess = 0;
    m_IsDownloading = true;
    // The cache is measured once a pass, then kept up by each file's size.
    std::uint64_t cache_bytes = runtime().files().bytes_of("CustomAds").value_or(0);
    // The list may grow while a download is awaited: read its count each time.
    for (size_t i = 0;; ++i) {
        // Fetched anew each turn, since the asset may have gone during the last download.
        CrossPromOptions* o = options();
        if (!o || i >= o->m_PromoGamesList.size()) break;
        // A copy, as the list may grow during the await below and move its elements.
        const GameAd game = o->m_PromoGamesList[i];
        auto path = o->GetImagePath(game.m_Name);
        HttpResult answer = HttpResult::failed("no cache path for " + quoted_for_log(game.m_Name));
        const NetworkSettings& caps = runtime().options().network;
        if (path) {
            // The video may take what the cache has left, up to the video cap.
            const std::uint64_t old_bytes = runtime().files().bytes_of(*path).value_or(0);
            // The old file's size is taken off because the new video replaces it. With 900 bytes
            // cached, 100 of them the old file, used is 800; a cache cap of 1000 leaves room for
            // 200, and a video cap of 150 makes the limit 150. The comparisons guard the unsigned
            // subtractions, which would otherwise wrap round to huge values.
            const std::uint64_t used = cache_bytes > old_bytes ? cache_bytes - old_bytes : 0;
            const std::uint64_t room = used < caps.max_cache_bytes ? caps.max_cache_bytes - used : 0;
            const std::uint64_t limit = std::min<std::uint64_t>(room, caps.max_video_bytes);
            if (limit == 0)
                answer = HttpResult::failed("the video cache is full (" + std::to_string(used) + " of " +
                                            std::to_string(caps.max_cache_bytes) + " bytes)");
            else
                answer = co_await http_download(game.m_ImageUrls, *path, limit);
            // Adds the size actually on disk: in the example above, a new file of 120 bytes makes
            // the total 920 for the next game.
            if (answer.ok()) cache_bytes = used + runtime().files().bytes_of(*path).value_or(0);
            if (is_body_too_large(answer))
                runtime().log().warning("CrossPromController: the video of " + game.m_Name +
                                        " is too big for the cache: dropped (" + answer.error + ")");
        }
        if (!answer.ok()) debug_log("CrossPromController: video of " + game.m_Name + " not fetched: " + answer.error);
        _DownloadSuccess = answer.ok() ? 1 : 0;
        runtime().store().set_int(CrossPromStaticData::PLAYER_PREFS_UPDATE_STATUS_VALUE, _DownloadSuccess);
    }
    m_IsDownloading = false;
    IsAdDownloed = true;
    // From here on CheckForUpdates may start another refresh.
    refreshing_ = false;
}


}  // namespace wrapline
