#pragma once
// The shared promotion data: the list of promoted games and the video cache
// rules. It is a data asset, one object per name for the whole run, so the
// feed and the controller in different scenes see the same list.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/crossprom/game_ad.h"
#include "engine/core/field_traits.h"

namespace wrapline {

class CrossPromOptions {
public:
    std::vector<GameAd> m_PromoGamesList;
    std::string m_ExportPath;
    bool m_IsDownloading = false;

    // The object a scene names; made empty on first use.
    static CrossPromOptions& named(const std::string& name);
    // Drops every object (a fresh run in tests).
    static void forget_all();

    void FilterInstalledGames();
    void DeserializeList(GameAd game, bool save);
    // The weighted pick may reset negative weights, so it changes the list.
    GameAd& GetRandomAd(bool useWeight);
    // Which games a pick can yield: under the weighted pick those whose range
    // on the total (summed in double) is not empty, and the first game, which
    // comes back when none matches; under the uniform pick every game.
    std::vector<bool> pickable(bool useWeight) const;

    // "CustomAds/NAME/NAME.mp4" in the data folder, its folder made; none for
    // a name that is not one plain path component.
    std::optional<std::string> GetImagePath(const std::string& name);
    std::optional<std::string> GetVideo(const GameAd& game) { return GetImagePath(game.m_Name); }
    bool DoesImageExists(const std::string& name);
    bool SetVideoPath(const std::string& name, const std::string& bytes);
    bool CreateDirectoriesIfNoExist(const std::string& path);

    static bool is_plain_name(const std::string& name);

private:
    GameAd& weighted_pick();
    static std::map<std::string, std::unique_ptr<CrossPromOptions>>& all();
};

// A scene field naming a CrossPromOptions asset; "" is none.
struct CrossPromOptionsRef {
    std::string name;
    CrossPromOptions* get() const { return name.empty() ? nullptr : &CrossPromOptions::named(name); }
    friend bool operator==(const CrossPromOptionsRef&, const CrossPromOptionsRef&) = default;
};

template <>
struct FieldTraits<CrossPromOptionsRef> : NamedAssetTraits<CrossPromOptionsRef, FieldKind::DataAsset> {};

}  // namespace wrapline
