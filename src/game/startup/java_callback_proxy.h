#pragma once
// What both callback proxies do with an answer from Java: on the Java thread
// that calls, write ">>>> callback success >> " or ">>>> callback failure >> "
// and the argument's text form; then hand the answer (on a failure, the empty
// answer: false, or an empty list) to the main thread, where `successAction`
// runs. A proxy serves one answer.

#include <functional>

#include "engine/core/log.h"
#include "engine/java/java_host.h"
#include "game/startup/answer_hand_over.h"
#include "game/startup/java_text_form.h"

namespace wrapline {

template <class Answer>
class JavaCallbackProxy {
public:
    static constexpr const char* kInterface = "unified.vpn.sdk.Callback";
    using Action = std::function<void(Answer)>;

    JavaCallbackProxy(Action successAction, AnswerHandOver hand_over, Log& log)
        : successAction(std::move(successAction)), hand_over_(std::move(hand_over)), log_(&log) {}

    // A call from Java, on its thread.
    void on_call(const JavaProxyCall& call) const {
        const JavaValue none;
        const JavaValue& arg = call.args.empty() ? none : call.args.front();
        Answer answer{};
        if (call.method == "success") {
            log_->debug(">>>> callback success >> " + java_text_form(arg));
            answer = read_answer(arg);
        } else if (call.method == "failure") {
            log_->debug(">>>> callback failure >> " + java_text_form(arg));
        } else {
            return;
        }
        hand_over_.post([action = successAction, answer = std::move(answer)]() mutable {
            if (action) action(std::move(answer));
        });
    }

    // A Java object implementing the interface that answers through this proxy.
    JavaHandle implement(JavaHost& java) const {
        return java.implement(kInterface, [proxy = *this](const JavaProxyCall& call) { proxy.on_call(call); });
    }

    Action successAction;

private:
    // A success's argument as the answer; anything else than the expected
    // kind (null included) reads as the empty answer.
    static Answer read_answer(const JavaValue& arg);

    AnswerHandOver hand_over_;
    Log* log_;  // the runtime's: its host, and so this proxy, ends first
};

template <>
inline bool JavaCallbackProxy<bool>::read_answer(const JavaValue& arg) {
    const bool* flag = std::get_if<bool>(&arg);
    return flag && *flag;
}

template <>
inline std::vector<std::string> JavaCallbackProxy<std::vector<std::string>>::read_answer(const JavaValue& arg) {
    const JavaTextList* list = std::get_if<JavaTextList>(&arg);
    return list ? list->items : std::vector<std::string>{};
}

}  // namespace wrapline
