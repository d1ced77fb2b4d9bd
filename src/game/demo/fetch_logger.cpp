/*
 * Fetches a path below the promotion address in a routine and logs the outcome.
 */
#include "game/demo/fetch_logger.h"

namespace wrapline {

void FetchLogger::reflect(TypeBuilder<FetchLogger>& t) { t.op("Fetch", &FetchLogger::Fetch); }

void FetchLogger::Fetch(std::string path) { start_routine(fetch(std::move(path))); }

// Takes the path by value: the coroutine still needs it after Fetch has returned.
Routine FetchLogger::fetch(std::string path) {
    HttpResult answer = co_await http_get(runtime().promo_base_url() + path);
    if (answer.ok())
        debug_log("fetched " + path + ": " + answer.body);
    else
        debug_log("fetch of " + path + " failed: " + answer.error);
}

}  // namespace wrapline
