#pragma once
// A list of no-argument callbacks a component offers for others to fire (the
// hub's start action). Each entry carries a name, so reflection can show what
// the list holds; the callables themselves never leave the component.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_traits.h"

namespace wrapline {

class CallbackList {
public:
    void add(std::string name, std::function<void()> callback) {
        entries_.push_back({std::move(name), std::move(callback)});
    }
    // Calls every entry in the order added; an entry added meanwhile waits for the next fire.
    void invoke() const {
        const std::vector<Entry> now = entries_;
        for (const Entry& e : now) e.callback();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries_) out.push_back(e.name);
        return out;
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;
};

// Reads as the names it holds; nothing can be written into it by name.
template <>
struct FieldTraits<CallbackList> {
    static constexpr FieldKind kind = FieldKind::TextList;
    static std::string ref_type() { return {}; }
    static FieldValue to_value(const CallbackList& v) { return v.names(); }
    static void from_value(const FieldValue&, CallbackList&) {}
};

}  // namespace wrapline
