#pragma once
// A store that lives only as long as the process: unit tests use it, and the
// game falls back to it when the prefs file cannot be used.

#include <map>
#include <string>
#include <variant>

#include "engine/store/store.h"

namespace wrapline {

class MemoryStore : public Store {
public:
    bool has_key(const std::string& key) const override;
    int get_int(const std::string& key, int fallback = 0) const override;
    std::string get_text(const std::string& key, const std::string& fallback = "") const override;
    void set_int(const std::string& key, int value) override;
    void set_text(const std::string& key, const std::string& value) override;
    void set_int_if_absent(const std::string& key, int value) override;
    void raise_int(const std::string& key, int value) override;
    std::map<std::string, StoreValue> entries() const override;

private:
    // A key holds either kind; asking for the other kind gives the fallback.
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace wrapline
