/*
 * Keeps integers and texts in one ordered map, where setting a key replaces its old value and
 * kind, and reads use find so that asking never adds a key.
 */
#include "engine/store/memory_store.h"

namespace wrapline {

bool MemoryStore::has_key(const std::string& key) const { return values_.contains(key); }

int MemoryStore::get_int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string MemoryStore::get_text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void MemoryStore::set_int(const std::string& key, int value) { values_[key] = value; }

void MemoryStore::set_text(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryStore::set_int_if_absent(const std::string& key, int value) { values_.try_emplace(key, value); }

void MemoryStore::raise_int(const std::string& key, int value) {
    // A text reads as 0 here, so raising it to 5 replaces it with 5, while raising it to -3 leaves
    // it.
    if (has_key(key) && get_int(key) < value) values_[key] = value;
}

// Copied by range because the two map types differ in their comparator.
std::map<std::string, StoreValue> MemoryStore::entries() const { return {values_.begin(), values_.end()}; }

}  // namespace wrapline
