/*
 * Wraps another store and passes calls through: reads and entries() go straight to the inner
 * store, while each of the four setters calls the inner store first and the callback after it, so
 * the callback finds the new value already in place.
 */
#pragma once
// A store that says when it was written: the page copies its data folder to
// IndexedDB after every write, so a closed tab keeps the progress.

#include <functional>
#include <memory>

#include "engine/store/store.h"

namespace wrapline {

class SyncedStore : public Store {
public:
    SyncedStore(std::unique_ptr<Store> inner, std::function<void()> after_write)
        : inner_(std::move(inner)), after_write_(std::move(after_write)) {}

    bool has_key(const std::string& key) const override { return inner_->has_key(key); }
    int get_int(const std::string& key, int fallback) const override { return inner_->get_int(key, fallback); }
    std::string get_text(const std::string& key, const std::string& fallback) const override {
        return inner_->get_text(key, fallback);
    }
    void set_int(const std::string& key, int value) override { written(&Store::set_int, key, value); }
    void set_text(const std::string& key, const std::string& value) override {
        inner_->set_text(key, value);
        after_write_();
    }
    void set_int_if_absent(const std::string& key, int value) override {
        written(&Store::set_int_if_absent, key, value);
    }
    void raise_int(const std::string& key, int value) override { written(&Store::raise_int, key, value); }
    std::map<std::string, StoreValue> entries() const override { return inner_->entries(); }

private:
    // The member pointer still dispatches virtually, so the inner store's own override runs. The
    // callback follows even when set_int_if_absent or raise_int left the value as it was.
    void written(void (Store::*set)(const std::string&, int), const std::string& key, int value) {
        (inner_.get()->*set)(key, value);
        after_write_();
    }

    std::unique_ptr<Store> inner_;
    // Must hold a callable: an empty one throws at the first write, after the value has been
    // stored.
    std::function<void()> after_write_;
};

}  // namespace wrapline
