#pragma once
// How a proxy's answer, made on a Java thread, reaches the main thread: a
// ticket when the answer is awaited at a fixed time (the remote
// configuration), a poster when it may come whenever it comes.

#include <functional>
#include <variant>

#include "engine/core/hand_over.h"
#include "engine/core/main_thread_poster.h"

namespace wrapline {

class AnswerHandOver {
public:
    explicit AnswerHandOver(HandOver ticket) : way_(std::move(ticket)) {}
    explicit AnswerHandOver(MainThreadPoster poster) : way_(std::move(poster)) {}

    // Any thread. Dropped once the runtime has ended (or the ticket is gone).
    void post(std::function<void()> work) const {
        std::visit([&](const auto& way) { way.post(std::move(work)); }, way_);
    }

private:
    std::variant<HandOver, MainThreadPoster> way_;
};

}  // namespace wrapline
