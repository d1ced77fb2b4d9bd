#pragma once
// Shows one promoted game at a time in the promotion panel: picks it (never
// the app itself, not the game just shown), plays its cached video, and opens
// its store address or closes on the player's choice. Keeps the cached videos
// fresh every few days. One for the whole run, carried by the loading scene.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "game/crossprom/cross_prom_options.h"
#include "game/crossprom/game_ad.h"
#include "engine/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/video_player.h"

namespace wrapline {

class CrossPromController : public Component {
public:
    static constexpr const char* kTypeName = "CrossPromController";

    static thread_local Ref<CrossPromController> instance;
    bool m_Disabled = false;
    bool m_DisableAutoAdShow = false;
    bool m_OfflineMode = false;
    bool m_WeightedRandom = true;
    bool m_FilterInstalledGames = true;
    CrossPromOptionsRef m_OptionsAsset;
    std::vector<float> m_TimerDurationRange{180, 300};
    int m_UpdateFrequency = 3;
    ObjectRef m_AdGameObject;
    Ref<Text> m_Title;
    Ref<Text> m_Description;
    Ref<Graphic> m_BgForColor;
    Ref<VideoPlayer> m_video;
    std::optional<GameAd> m_ChosenAd;
    bool m_IsDownloading = false;
    bool IsAdDownloed = false;
    std::function<void(const GameAd&)> Event_OnAdShow, Event_OnAdDownload, Event_OnAdQuit;
    int _DownloadSuccess = 0;
    Rect adPosition;

    static void reflect(TypeBuilder<CrossPromController>& t);

    void awake() override;
    void start() override;

    void InvokeNewAd();
    void InvokeNewAd(bool _SkipTimer);
    void ShowAd();
    void OnQuitClick();
    void OnDownloadClick();
    void DisableCrossProm();
    void PlayAgin() {}
    void CheckForUpdates();
    bool IsUpdateTime() const;
    // Asks the Java side whether the game's package is installed: the host
    // activity's package manager gives a launch intent or null. `answer` runs
    // on the main thread, with false when the test failed ("Exception ..."),
    // and not at all once the controller is gone.
    void IsThisGameInstalled(const GameAd& game, std::function<void(bool installed)> answer);

    // The panel is on screen.
    bool panel_showing() const;
    // The back button: closes the panel for good (no next game follows).
    void CloseByBack();

    // A pick that keeps yielding games that cannot be shown gives up after
    // this many tries rather than hold the frame.
    static constexpr int kMostPicks = 100;

private:
    CrossPromOptions* options() const { return m_OptionsAsset.get(); }
    bool promotion_on() const;
    // Whether a pick the list can yield would get past the own-app and
    // just-shown tests; without one the pick loop would never end.
    bool some_pick_can_pass(const CrossPromOptions& options) const;
    bool passes(const GameAd& game, size_t count) const;
    // The game shown is one a pick can still yield.
    bool could_pick_shown(const CrossPromOptions& options) const;
    // Every game the panel could show has been shown since it opened.
    bool every_game_shown();
    void hide_panel();
    void adopt_panel(const CrossPromController& copy);
    Routine GetDataIE();
    Routine UpdateImagesIE();

    // A refresh from its start to the end of its download pass; a refresh
    // asked meanwhile is folded into it (the pass reads the list as it grows).
    bool refreshing_ = false;
    // The packages shown since the panel opened.
    std::set<std::string> shown_since_open_;
};

}  // namespace wrapline
