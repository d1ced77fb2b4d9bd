/*
 * Passes work on while the inbox lives, otherwise drops it.
 */
#include "engine/core/main_thread_poster.h"

namespace wrapline {

void MainThreadPoster::post(std::function<void()> work) const {
    if (auto inbox = inbox_.lock()) inbox->post(std::move(work));
}

}  // namespace wrapline
