#pragma once
// The key-value store of integers and texts the game keeps its progress in.

#include <map>
#include <string>
#include <variant>

namespace wrapline {

// A stored value: an integer or a text.
using StoreValue = std::variant<int, std::string>;

class Store {
public:
    virtual ~Store() = default;
    virtual bool has_key(const std::string& key) const = 0;
    virtual int get_int(const std::string& key, int fallback = 0) const = 0;
    virtual std::string get_text(const std::string& key, const std::string& fallback = "") const = 0;
    // Each set is durable once it returns.
    virtual void set_int(const std::string& key, int value) = 0;
    virtual void set_text(const std::string& key, const std::string& value) = 0;
    // One step each, so another copy of the game writing the same key in
    // between cannot be undone by a check made before its write:
    // stores `value` when the key is absent (a present key keeps its value);
    virtual void set_int_if_absent(const std::string& key, int value) = 0;
    // stores `value` when the key is present and holds less (a value that is
    // no integer counts as 0, as get_int reads it); an absent key stays absent.
    virtual void raise_int(const std::string& key, int value) = 0;
    // Every key with its value, in key order (a recording starts from them).
    virtual std::map<std::string, StoreValue> entries() const = 0;
};

}  // namespace wrapline
