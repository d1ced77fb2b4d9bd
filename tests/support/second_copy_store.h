#pragma once
// Two copies of the game on one prefs file, interleaved the worst way: the
// store the code under test uses is a connection to the file, and just
// before each of its writes reaches the file, a second connection (the other
// copy) writes what `other_copy` says. Code that checks a value and then
// writes on what it saw undoes the other copy's write; a write made in one
// step does not.
//
//     testing::TempDataFolder data;
//     rt.set_store(std::make_unique<SecondCopyStore>(data.path(), [](Store& other) {
//         other.set_int("CurrentLevelNo", 9);
//     }));

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"

namespace wrapline::testing {

class SecondCopyStore : public Store {
public:
    SecondCopyStore(const std::string& data_dir, std::function<void(Store& other)> other_copy)
        : mine_(open(data_dir + "/prefs.sqlite")), other_(open(data_dir + "/prefs.sqlite")),
          other_copy_(std::move(other_copy)) {}

    bool has_key(const std::string& key) const override { return mine_->has_key(key); }
    int get_int(const std::string& key, int fallback) const override { return mine_->get_int(key, fallback); }
    std::string get_text(const std::string& key, const std::string& fallback) const override {
        return mine_->get_text(key, fallback);
    }
    void set_int(const std::string& key, int value) override {
        other_writes();
        mine_->set_int(key, value);
    }
    void set_text(const std::string& key, const std::string& value) override {
        other_writes();
        mine_->set_text(key, value);
    }
    void set_int_if_absent(const std::string& key, int value) override {
        other_writes();
        mine_->set_int_if_absent(key, value);
    }
    void raise_int(const std::string& key, int value) override {
        other_writes();
        mine_->raise_int(key, value);
    }
    std::map<std::string, StoreValue> entries() const override { return mine_->entries(); }

    // What the other copy reads from the file.
    Store& other() { return *other_; }

private:
    std::unique_ptr<SqliteStore> open(const std::string& path) {
        SqliteOpenResult opened = SqliteStore::open(path, log_);
        if (!opened.store) throw std::runtime_error("cannot open " + path + ": " + opened.error);
        return std::move(opened.store);
    }
    void other_writes() {
        if (other_copy_) std::exchange(other_copy_, nullptr)(*other_);
    }

    Log log_;
    std::unique_ptr<SqliteStore> mine_, other_;
    std::function<void(Store&)> other_copy_;  // once
};

}  // namespace wrapline::testing
