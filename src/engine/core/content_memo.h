#pragma once
// What was read from content files and made whole once (a parsed scene, the
// build list, an animator controller), kept for fresh runtimes on one thread
// that would read the same files again: the solver's candidate moves. Kept
// things are immutable; a kept failure is a failure again. It belongs to one
// thread and trusts content/ not to change while it lives.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace wrapline {

class ContentMemo {
public:
    // What `make()` returns for `key`, made on the first call only.
    template <class T, class Make>
    std::shared_ptr<const T> get(const std::string& key, Make&& make) {
        auto& slot = items_[{std::type_index(typeid(T)), key}];
        if (!slot) slot = std::make_shared<const T>(std::forward<Make>(make)());
        return std::static_pointer_cast<const T>(slot);
    }
    size_t size() const { return items_.size(); }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> items_;
};

// Without a memo, made every time; with one, once.
template <class T, class Make>
std::shared_ptr<const T> remembered(ContentMemo* memo, const std::string& key, Make&& make) {
    if (!memo) return std::make_shared<const T>(std::forward<Make>(make)());
    return memo->get<T>(key, std::forward<Make>(make));
}

}  // namespace wrapline
