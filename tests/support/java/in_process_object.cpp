#include "support/java/in_process_object.h"

#include <cstdio>
#include <exception>

namespace wrapline {

namespace {

// The case numbers follow the order of alternatives in `InProcessArg`; reordering that variant
// means changing them here.
const char* kind_name(const InProcessArg& arg) {
    switch (arg.index()) {
        case 0: return std::get<InProcessRef>(arg) ? "object" : "null";
        case 1: return "text";
        case 2: return "flag";
        case 3: return "integer";
        default: return "list";
    }
}

bool fits(InProcessKind param, const InProcessArg& arg) {
    switch (param) {
        // A null reference fits here but not Text or TextList, as nothing is converted between
        // kinds.
        case InProcessKind::Object: return std::holds_alternative<InProcessRef>(arg);
        case InProcessKind::Text: return std::holds_alternative<std::string>(arg);
        case InProcessKind::Flag: return std::holds_alternative<bool>(arg);
        case InProcessKind::Integer: return std::holds_alternative<int64_t>(arg);
        case InProcessKind::TextList: return std::holds_alternative<std::vector<std::string>>(arg);
        case InProcessKind::Any: return true;
    }
    return false;
}

}  // namespace

std::string in_process_kinds_text(const InProcessArgs& args) {
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += kind_name(args[i]);
    }
    return out + ")";
}

JavaError run_body(const std::string& what, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        return what + " threw " + e.what();
    }
    return std::nullopt;
}

template <class Body>
std::variant<const InProcessOverload<Body>*, std::string> find_overload(
    const std::vector<InProcessOverload<Body>>& overloads, const std::string& name, const InProcessArgs& args,
    const std::string& class_name) {
    const std::string what = name.empty() ? "constructor" : "method " + name;
    bool named = false, counted = false;
    // The first fit in definition order wins, not the closest: an Any overload defined before a
    // Text one takes texts too.
    for (const auto& o : overloads) {
        if (o.name != name) continue;
        named = true;
        if (o.params.size() != args.size()) continue;
        counted = true;
        bool all = true;
        for (size_t i = 0; i < args.size() && all; ++i) all = fits(o.params[i], args[i]);
        if (all) return &o;
    }
    // With `load` defined for one text only, two arguments end at the count message, and one
    // integer gives "no method load taking (integer)".
    if (!named) return "no " + what + " in " + class_name;
    if (!counted) return "no " + what + " with " + std::to_string(args.size()) + " arguments in " + class_name;
    return "no " + what + " taking " + in_process_kinds_text(args) + " in " + class_name;
}

// The template's body is visible only here, so other sources can link to just these two;
// constructors use the second, their body type being `InProcessFunction`.
template std::variant<const InProcessOverload<InProcessMethod>*, std::string> find_overload(
    const std::vector<InProcessOverload<InProcessMethod>>&, const std::string&, const InProcessArgs&,
    const std::string&);
template std::variant<const InProcessOverload<InProcessFunction>*, std::string> find_overload(
    const std::vector<InProcessOverload<InProcessFunction>>&, const std::string&, const InProcessArgs&,
    const std::string&);

std::string InProcessObject::text() const {
    char hash[24];
    std::snprintf(hash, sizeof hash, "@%zx", std::hash<const void*>()(this) & 0xffffff);
    return class_name_ + hash;
}

JavaError InProcessObject::call_returning(const std::string& method, const InProcessArgs& args, InProcessRef& result) {
    auto found = find_overload(methods_, method, args, class_name_);
    if (auto* why = std::get_if<std::string>(&found)) return *why;
    // `result` is assigned only when the body returns; after a throw it keeps its old value.
    return run_body(method, [&] { result = std::get<0>(found)->body(args); });
}

void InProcessObject::define_method(std::string name, std::vector<InProcessKind> params, InProcessMethod body) {
    // The wrapper returns null for a void body, so one list and one call path serve both sorts.
    define_function(std::move(name), std::move(params), [body = std::move(body)](const InProcessArgs& args) {
        body(args);
        return InProcessRef();
    });
}

void InProcessObject::define_function(std::string name, std::vector<InProcessKind> params, InProcessFunction body) {
    methods_.push_back({std::move(name), std::move(params), std::move(body)});
}

}  // namespace wrapline
