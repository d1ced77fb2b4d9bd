#pragma once
// Slow pure work (reading a big answer) done on a thread of its own while the
// frames go on; a routine awaits its result, which reaches the main thread
// through a hand-over ticket, so under the virtual clock it lands in the next
// frame whatever the machine's speed:
//
//   Parsed p = co_await off_main_thread<Parsed>([text] { return parse(text); }, "feed");
//
// The work must touch nothing of the game: it gets copies. A routine that ends
// first drops the result.

#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/result_wait.h"

namespace wrapline {

template <class T>
ResultWait<T> off_main_thread(std::function<T()> work, std::string what) {
    return ResultWait<T>([work = std::move(work), what = std::move(what)](typename ResultWait<T>::Deliver deliver) {
        HandOver ticket = Context::current().main_thread().expect(0, what);
        auto run = [work, ticket, deliver]() mutable {
            T result = work();
            ticket.post([deliver = std::move(deliver), result = std::move(result)]() mutable { deliver(std::move(result)); });
        };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // One thread in the browser: the work runs now, its result still lands next frame.
        run();
#else
        // Detached: it holds only its copies and the ticket, which drops a
        // result posted after the runtime ended.
        std::thread(std::move(run)).detach();
#endif
        return [ticket] { ticket.cancel(); };
    });
}

}  // namespace wrapline
