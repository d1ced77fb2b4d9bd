/*
 * Holds the promoted games and tells the controller which one a random pick yields, which ones a
 * pick could yield at all, and where each video is cached. GetRandomAd and pickable must follow
 * the same rules, because the controller relies on pickable to know whether picking again can
 * help. Weights are read afresh at each pick, so a weight that FilterInstalledGames sets to 0
 * counts from the next one.
 */
#include "game/crossprom/cross_prom_options.h"

#include "game/crossprom/cross_prom_controller.h"
#include "game/crossprom/cross_prom_static_data.h"
#include "engine/runtime.h"

namespace wrapline {

std::map<std::string, std::unique_ptr<CrossPromOptions>>& CrossPromOptions::all() {
    static std::map<std::string, std::unique_ptr<CrossPromOptions>> options;
    return options;
}

CrossPromOptions& CrossPromOptions::named(const std::string& name) {
    // Indexing creates an empty slot for an unknown name, which is then filled, so asking for a
    // name never fails.
    auto& slot = all()[name];
    if (!slot) slot = std::make_unique<CrossPromOptions>();
    return *slot;
}

void CrossPromOptions::forget_all() { all().clear(); }

void CrossPromOptions::FilterInstalledGames() {
    CrossPromController* controller = CrossPromController::instance.get();
    if (!controller) return;
    // The answers come frames later; a game is found again by its place and
    // package, as the feed only ever adds to the list.
    for (size_t i = 0; i < m_PromoGamesList.size(); ++i) {
        controller->IsThisGameInstalled(m_PromoGamesList[i], [this, i, package = m_PromoGamesList[i].m_PackageID](bool installed) {
            if (!installed || i >= m_PromoGamesList.size() || m_PromoGamesList[i].m_PackageID != package) return;
            // The entry stays in the list, which keeps the places held by other pending answers
            // valid.
            m_PromoGamesList[i].m_ChanceWeight = 0;
            runtime().log().debug("CrossPromOptions: " + package + " is installed: weight 0");
        });
    }
}

void CrossPromOptions::DeserializeList(GameAd game, bool save) {
    // Copied before the move below, which may leave the game's own name empty.
    const std::string name = game.m_Name;
    m_PromoGamesList.push_back(std::move(game));
    if (save) runtime().store().set_text(CrossPromStaticData::PLAYER_PREFS_VALUE(), name);
}

GameAd& CrossPromOptions::GetRandomAd(bool useWeight) {
    // Needs a list that is not empty, as does weighted_pick.
    if (!useWeight) return m_PromoGamesList[size_t(runtime().random().range(int(m_PromoGamesList.size())))];
    return weighted_pick();
}

std::vector<bool> CrossPromOptions::pickable(bool useWeight) const {
    std::vector<bool> can(m_PromoGamesList.size(), !useWeight);
    if (!useWeight || can.empty()) return can;
    double total = 0;
    for (size_t i = 0; i < m_PromoGamesList.size(); ++i) {
        const double weight = m_PromoGamesList[i].m_ChanceWeight;
        if (!(weight > 0)) continue;
        // A weight too small to change the sum gives an empty range in weighted_pick. Once total
        // is 9007199254740992, for example, adding 1 leaves a double unchanged, so that game
        // cannot come up.
        can[i] = total + weight > total;
        total += weight;
    }
    // The first game is what weighted_pick returns when no range holds the number, so it can come
    // up even with weight 0.
    can.front() = true;
    return can;
}

GameAd& CrossPromOptions::weighted_pick() {
    // Summed in double: in float a weight of 1 beside 16777216 adds nothing,
    // and its game could never come up.
    struct Range {
        double from = 0, to = 0;
    };
    std::vector<Range> ranges(m_PromoGamesList.size());
    double total = 0;
    for (size_t i = 0; i < m_PromoGamesList.size(); ++i) {
        GameAd& game = m_PromoGamesList[i];
        if (game.m_ChanceWeight < 0) {
            runtime().log().debug("You can't have negative weight on an item. Reseting item's weight to 0.");
            game.m_ChanceWeight = 0;
            // The range stays 0 to 0, which no number can fall inside.
            continue;
        }
        ranges[i].from = total;
        total += game.m_ChanceWeight;
        ranges[i].to = total;
        game.m_Probability.m_ChanceRangeFrom = float(ranges[i].from);
        game.m_Probability.m_ChanceRangeTo = float(ranges[i].to);
    }
    for (GameAd& game : m_PromoGamesList) game.m_Probability.m_ChancePercent = float(game.m_ChanceWeight / total * 100);
    // Weights 2, 0 and 3 give the ranges 0 to 2, 2 to 2 and 2 to 5. A fraction of 0.5 makes r 2.5,
    // which picks the third game. Both bounds are exclusive, so a number exactly on an edge goes
    // to the first game below.
    const double r = total * runtime().random().closed_fraction();
    for (size_t i = 0; i < m_PromoGamesList.size(); ++i)
        if (ranges[i].from < r && r < ranges[i].to) return m_PromoGamesList[i];
    runtime().log().error("Item couldn't be picked... Be sure that you have at least one Promo Game");
    return m_PromoGamesList.front();
}

// The name becomes both a folder and a file name, so one with a separator, or one that means the
// current or parent folder, would point outside its own place under CustomAds.
bool CrossPromOptions::is_plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::optional<std::string> CrossPromOptions::GetImagePath(const std::string& name) {
    if (!is_plain_name(name)) {
        runtime().log().warning("CrossPromOptions: no cache path for the game name " + quoted_for_log(name));
        return std::nullopt;
    }
    // A game named Puzzle gets CustomAds/Puzzle/Puzzle.mp4. Asking for the path also makes the
    // folder, so even DoesImageExists can leave an empty one behind.
    const std::string folder = "CustomAds/" + name;
    CreateDirectoriesIfNoExist(folder);
    return folder + "/" + name + ".mp4";
}

bool CrossPromOptions::DoesImageExists(const std::string& name) {
    auto path = GetImagePath(name);
    return path && runtime().files().file_exists(*path);
}

bool CrossPromOptions::SetVideoPath(const std::string& name, const std::string& bytes) {
    auto path = GetImagePath(name);
    return path && runtime().files().write(*path, bytes);
}

bool CrossPromOptions::CreateDirectoriesIfNoExist(const std::string& path) {
    Files& files = runtime().files();
    return files.folder_exists(path) || files.make_folders(path);
}

}  // namespace wrapline
