/*
 * Forwards to the inbox only while it exists; the locked pointer keeps it alive meanwhile.
 */
#include "engine/core/hand_over.h"

namespace wrapline {

void HandOver::post(std::function<void()> work) const {
    if (auto inbox = inbox_.lock()) inbox->answer(id_, std::move(work));
}

void HandOver::cancel() const {
    if (auto inbox = inbox_.lock()) inbox->cancel(id_);
}

}  // namespace wrapline
