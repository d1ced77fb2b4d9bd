#pragma once
// Demo and test aid: fetches an address below the promotion base address and
// writes the answer to the log, so a scenario sees what the HTTP client got:
// "fetched PATH: BODY" or "fetch of PATH failed: ERROR".

#include "engine/runtime.h"

namespace wrapline {

class FetchLogger : public Component {
public:
    static constexpr const char* kTypeName = "FetchLogger";

    static void reflect(TypeBuilder<FetchLogger>& t);
    // `call Fetcher FetchLogger.Fetch "api_cross_promotion.php?package=x"`
    void Fetch(std::string path);

private:
    Routine fetch(std::string path);
};

}  // namespace wrapline
