/*
 * Wraps a main-thread hand-over ticket as an HttpAnswer and passes a client's questions on to the
 * Context: online state, clock and wait limit are read afresh at each call.
 */
#include "platform/modules/runtime_http_host.h"

#include "engine/core/hand_over.h"

namespace wrapline {

namespace {

class HandOverAnswer : public HttpAnswer {
public:
    explicit HandOverAnswer(HandOver ticket) : ticket_(std::move(ticket)) {}
    void post(std::function<void()> work) override { ticket_.post(std::move(work)); }
    void cancel() override { ticket_.cancel(); }

private:
    const HandOver ticket_;
};

}  // namespace

// The context and files are kept as references and must outlive this host; the content folder and
// settings are its own copies.
RuntimeHttpHost::RuntimeHttpHost(const HttpClientContext& host)
    : context_(host.context), files_(host.files), content_dir_(host.content_dir), settings_(host.settings) {}

bool RuntimeHttpHost::online() const { return context_.online(); }

bool RuntimeHttpHost::virtual_clock() const { return context_.clock().is_virtual(); }

double RuntimeHttpHost::answer_wait_limit() const { return context_.main_thread().answer_wait_limit(); }

std::shared_ptr<HttpAnswer> RuntimeHttpHost::expect(const std::string& what) {
    return std::make_shared<HandOverAnswer>(context_.main_thread().expect(0, what));
}

}  // namespace wrapline
