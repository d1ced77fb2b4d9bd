#pragma once
// The promotion feed: asks the promotion server which games to advertise,
// hands each one over to the shared promotion data and asks the controller
// whether its cached videos want a refresh. Runs each time its scene loads.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/crossprom/cross_prom_options.h"
#include "game/crossprom/feed_records.h"
#include "engine/core/retry_spacing.h"
#include "engine/runtime.h"

namespace wrapline {

class CrossPromosionGetValue : public Component {
public:
    static constexpr const char* kTypeName = "CrossPromosionGetValue";

    std::string jsonURL;
    CrossPromOptionsRef m_option;
    int numOfAdsToShow = 0;
    bool nowLoad = false;
    int natives = 0;
    std::vector<ArrayList> gamesarray;
    std::vector<int> usedN;
    std::vector<std::string> Jsons;

    static void reflect(TypeBuilder<CrossPromosionGetValue>& t);

    void awake() override;
    Routine getData();
    void processJsonData(const std::string& text);
    void CallDatForCrossPromoson();
    void Saru();
    void Bandh();

private:
    struct FeedReading {
        std::optional<ReadFeed> feed;
        std::string why;
    };
    void hand_over(FeedReading reading);
    RetrySpacing retry_;
};

}  // namespace wrapline
