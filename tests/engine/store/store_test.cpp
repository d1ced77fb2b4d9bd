/*
 * Checks a key-value store from three sides: how both back ends answer the same calls, what the
 * SQLite file still holds after a reopen or a SIGKILL, and what open_store does when the folder or
 * file cannot be used. The contract tests take a Backend whose factory builds the store in a fresh
 * folder. Several opening tests share one path: put something bad in place, open and expect memory
 * with one error line, look for the old bytes under a .bad-N name, then open again and expect
 * SQLite. Work that has to die or run out of room happens in a child process, so the test process
 * lives on to inspect the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_opener.h"
#include "support/no_room_child.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;

// A fresh folder under /tmp, removed with everything in it.
class TempDir {
public:
    // mkdtemp fills in the X characters in place, so the pattern has to be a writable array, and
    // the result points into it, which is why it is copied into path_. On failure path_ stays
    // empty and the destructor removes nothing.
    TempDir() {
        char pattern[] = "/tmp/wrapline-store-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) ADD_FAILURE() << "mkdtemp failed";
        path_ = made ? made : "";
    }
    ~TempDir() {
        // The error_code overload reports a failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // One object owns one folder: with a copy, the first of the two destroyed would delete the
    // folder under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Only joins the names and creates nothing, so a name with a slash such as "nested/data" works
    // too.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that cannot be opened reads as an empty string, so tests that depend on a file having
// content assert that the result is not empty.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating means a shorter text leaves no tail of the old one. The stream closes on return, so
// the bytes are in the file before a caller opens the store on it.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares without printing kilobytes of binary on a mismatch.
::testing::AssertionResult holds_bytes(const std::string& path, const std::string& expected) {
    std::string actual = read_bytes(path);
    if (actual == expected) return ::testing::AssertionSuccess();
    // Stops at the first differing byte or at the end of the shorter string: "abc" against "abcd"
    // reports 3.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << path << " holds " << actual.size() << " bytes, expected "
                                         << expected.size() << ", first difference at " << at;
}

// Keeps the log's order and drops the other levels, so tests can count errors whatever else was
// logged.
std::vector<std::string> error_lines(const Log& log) {
    std::vector<std::string> errors;
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

// These two tell which back end open_store settled on. A null store gives false from both, so
// asserting either one also rules out null.
bool is_memory(const Store* store) { return dynamic_cast<const MemoryStore*>(store) != nullptr; }
bool is_sqlite(const Store* store) { return dynamic_cast<const SqliteStore*>(store) != nullptr; }

// ---- The Store contract, run against both back ends.

struct Backend {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Gets a folder for back ends that need a file and a log for them to report to; the caller
    // owns the store that comes back.
    std::function<std::unique_ptr<Store>(const TempDir&, Log&)> make;
};

// GoogleTest builds a new fixture for each test and back end, so no key written by one test is
// seen by the next.
class StoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store_ = GetParam().make(dir_, log_);
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use store_
        // without a null check.
        ASSERT_NE(store_, nullptr);
    }
    void TearDown() override {
        // The store goes before the log is looked at, so errors reported while it closes count as
        // well.
        store_.reset();
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(error_lines(log_).empty()) << error_lines(log_).front();
    }

    // Members are destroyed in reverse order, so a store still open goes before the log it was
    // made with and before its folder is removed.
    TempDir dir_;
    Log log_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreContract, AbsentKeyGivesTheFallback) {
    EXPECT_FALSE(store_->has_key("coins"));
    // With no fallback given, an absent key reads as 0 or as an empty text, which is why has_key
    // is needed to tell it from a stored one.
    EXPECT_EQ(store_->get_int("coins"), 0);
    EXPECT_EQ(store_->get_int("coins", 7), 7);
    EXPECT_EQ(store_->get_text("coins"), "");
    EXPECT_EQ(store_->get_text("coins", "none"), "none");
    // Reading must not create the key.
    EXPECT_FALSE(store_->has_key("coins"));
}

TEST_P(StoreContract, IntsComeBackExactly) {
    // Both ends of the int range are here, along with zero and both signs. The fallback 99 used
    // below is not in the list, so a lost value cannot pass for one that came back.
    const int values[] = {0, 1, -1, 42, -123456789, 1000000007, INT_MAX, INT_MIN};
    for (int value : values) {
        std::string key = "int." + std::to_string(value);
        store_->set_int(key, value);
        EXPECT_TRUE(store_->has_key(key));
        EXPECT_EQ(store_->get_int(key, 99), value) << key;
    }
}

TEST_P(StoreContract, TextsComeBackExactly) {
    // The text with a zero byte gives its length, 4 + 1 + 6 = 11, because a plain literal would
    // end at the zero. The quote would break a statement pasted together from strings. The
    // accented literal is split because a hex escape swallows following hex digits, here the "c"
    // and the "d".
    const std::string values[] = {
        "",
        "level_003",
        "\xc3\xbc" "n" "\xc3\xaf" "c" "\xc3\xb8" "de \xe2\x9c\x93",
        std::string("zero\0inside", 11),
        "'; DROP TABLE prefs; --",
        std::string(100000, 'x'),
    };
    // Keys are numbered by position, text.0 to text.5, rather than made from values that may be
    // empty, huge or hold a zero byte.
    int index = 0;
    for (const std::string& value : values) {
        std::string key = "text." + std::to_string(index++);
        store_->set_text(key, value);
        // An empty text is a value, not an absent key.
        EXPECT_TRUE(store_->has_key(key));
        EXPECT_EQ(store_->get_text(key, "fallback"), value) << key;
    }
}

// The second value differs from the first for both kinds, so a store that kept the old value would
// fail.
TEST_P(StoreContract, SetOverwrites) {
    store_->set_int("coins", 5);
    store_->set_int("coins", 9);
    store_->set_text("name", "first");
    store_->set_text("name", "second");
    EXPECT_EQ(store_->get_int("coins"), 9);
    EXPECT_EQ(store_->get_text("name"), "second");
}

// Writing one kind replaces the other, and reading the wrong kind gives the fallback without any
// conversion.
TEST_P(StoreContract, AKeyHoldsOneKindAtATime) {
    struct Case {
        const char* name;
        std::function<void(Store&)> write;
        int expected_int;  // -7 is the fallback asked for
        std::string expected_text;  // "fb" is the fallback asked for
    };
    // The fallbacks -7 and "fb" are written by no case, so seeing one proves the key has no value
    // of that kind. For "numeric text stays text", get_int gives -7 although the text reads "42".
    // Zero and the empty text show that such values still count as present.
    const Case cases[] = {
        {"int then text", [](Store& s) { s.set_int("k", 42); s.set_text("k", "hello"); }, -7, "hello"},
        {"text then int", [](Store& s) { s.set_text("k", "hello"); s.set_int("k", 42); }, 42, "fb"},
        {"numeric text stays text", [](Store& s) { s.set_text("k", "42"); }, -7, "42"},
        {"zero stays int", [](Store& s) { s.set_int("k", 0); }, 0, "fb"},
        {"empty text stays text", [](Store& s) { s.set_text("k", ""); }, -7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and store, since all of them use the key "k"; the
        // fixture's store_ is left unused here.
        TempDir dir;
        Log log;
        std::unique_ptr<Store> store = GetParam().make(dir, log);
        c.write(*store);
        EXPECT_TRUE(store->has_key("k"));
        EXPECT_EQ(store->get_int("k", -7), c.expected_int);
        EXPECT_EQ(store->get_text("k", "fb"), c.expected_text);
    }
}

TEST_P(StoreContract, KeysAreIndependent) {
    // Near misses of one another: a longer key, another case, a trailing space, the empty key and
    // a prefix. Matching by prefix, ignoring case or trimming would merge some of them.
    const std::string keys[] = {"level.1", "level.10", "Level.1", "level.1 ", "", "level"};
    for (size_t i = 0; i < std::size(keys); ++i) store_->set_int(keys[i], static_cast<int>(i) + 100);
    // Changing one key after all are written shows whether the others move with it.
    store_->set_int("level.1", -1);
    for (size_t i = 0; i < std::size(keys); ++i) {
        // Each key holds its index plus 100 except the one overwritten: "level.10" must still read
        // 101 and "Level.1" 102, while "level.1" reads -1.
        int expected = keys[i] == "level.1" ? -1 : static_cast<int>(i) + 100;
        EXPECT_EQ(store_->get_int(keys[i]), expected) << "key '" << keys[i] << "'";
    }
    EXPECT_FALSE(store_->has_key("level.2"));
}

// Presence alone decides, whatever the value or its kind. With 3 offered, a stored 1 stays 1,
// which sets this call apart from raise_int, and a stored text stays a text.
TEST_P(StoreContract, SetIfAbsentWritesOnlyANewKey) {
    struct Case {
        const char* name;
        std::function<void(Store&)> before;
        int expected_int;  // -7 is the fallback asked for
        std::string expected_text;
    };
    const Case cases[] = {
        {"absent", [](Store&) {}, 3, "fb"},
        {"a higher int", [](Store& s) { s.set_int("k", 9); }, 9, "fb"},
        {"a lower int", [](Store& s) { s.set_int("k", 1); }, 1, "fb"},
        {"a text", [](Store& s) { s.set_text("k", "words"); }, -7, "words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Log log;
        std::unique_ptr<Store> store = GetParam().make(dir, log);
        c.before(*store);
        store->set_int_if_absent("k", 3);
        EXPECT_TRUE(store->has_key("k"));
        EXPECT_EQ(store->get_int("k", -7), c.expected_int);
        EXPECT_EQ(store->get_text("k", "fb"), c.expected_text);
    }
}

// Raising to 5 is a maximum over a present value and must not create the key. A stored 3 becomes
// 5, while a stored 9 stays 9.
TEST_P(StoreContract, RaiseOnlyEverMovesAPresentValueUp) {
    struct Case {
        const char* name;
        std::function<void(Store&)> before;
        std::optional<int> after;  // none: the key stays absent
    };
    const Case cases[] = {
        {"absent stays absent", [](Store&) {}, std::nullopt},
        {"lower is raised", [](Store& s) { s.set_int("k", 3); }, 5},
        {"equal stays", [](Store& s) { s.set_int("k", 5); }, 5},
        {"higher stays", [](Store& s) { s.set_int("k", 9); }, 9},
        {"INT_MIN is raised", [](Store& s) { s.set_int("k", INT_MIN); }, 5},
        // As get_int reads it: no integer reads as 0, which is lower.
        {"a text is raised", [](Store& s) { s.set_text("k", "12"); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Log log;
        std::unique_ptr<Store> store = GetParam().make(dir, log);
        c.before(*store);
        store->raise_int("k", 5);
        // Presence is compared first, so the absent case fails if raise_int creates the key, and
        // the optional is read only when it holds a value.
        EXPECT_EQ(store->has_key("k"), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(store->get_int("k", -7), *c.after);
            // After a raise the key holds an int even if it began as a text: the text "12" ends as
            // the int 5, and get_text gives its fallback.
            EXPECT_EQ(store->get_text("k", "fb"), "fb");
        }
    }
}

// Runs every StoreContract test once per back end, under names such as
// Backends/StoreContract.SetOverwrites/Memory.
INSTANTIATE_TEST_SUITE_P(
    Backends, StoreContract,
    ::testing::Values(
        Backend{"Memory", [](const TempDir&, Log&) -> std::unique_ptr<Store> {
                    // Needs neither the folder nor the log, so its parameters stay unnamed.
                    return std::make_unique<MemoryStore>();
                }},
        Backend{"Sqlite",
                [](const TempDir& dir, Log& log) -> std::unique_ptr<Store> {
                    // Opens the file directly rather than through open_store, whose fallback to
                    // memory would let the contract run on the wrong back end. A failure shows up
                    // as the error text instead.
                    SqliteOpenResult opened = SqliteStore::open(dir.file("prefs.sqlite"), log);
                    EXPECT_EQ(opened.error, "");
                    // A member of a local is not moved implicitly on return, and a unique_ptr
                    // cannot be copied, so the move is spelled out.
                    return std::move(opened.store);
                }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

// ---- Durability of the SQLite file.

TEST(SqliteStore, ValuesSurviveReopen) {
    // The inner block closes the first store before the second opens, so what is read afterwards
    // comes from disk. Both openings share one log, and the last check covers them together.
    TempDir dir;
    Log log;
    {
        std::unique_ptr<Store> store = open_store(dir.path(), log);
        ASSERT_TRUE(is_sqlite(store.get()));
        store->set_int("coins", 250);
        // Coins is written twice and "switch" changes kind, so the reopened file must give the
        // latest value and not bring back the older text.
        store->set_int("coins", 300);
        store->set_int("lowest", INT_MIN);
        store->set_text("name", "");
        store->set_text("switch", "was text");
        store->set_int("switch", 3);
        store->set_text("blob", std::string("a\0b", 3));
        // The write-ahead log is in use while the store is open.
        EXPECT_TRUE(fs::exists(dir.file("prefs.sqlite-wal")));
    }
    std::unique_ptr<Store> store = open_store(dir.path(), log);
    ASSERT_TRUE(is_sqlite(store.get()));
    EXPECT_EQ(store->get_int("coins"), 300);
    EXPECT_EQ(store->get_int("lowest"), INT_MIN);
    EXPECT_TRUE(store->has_key("name"));
    EXPECT_EQ(store->get_text("name", "fb"), "");
    EXPECT_EQ(store->get_int("switch", -1), 3);
    EXPECT_EQ(store->get_text("switch", "fb"), "fb");
    EXPECT_EQ(store->get_text("blob"), std::string("a\0b", 3));
    EXPECT_FALSE(store->has_key("absent"));
    EXPECT_TRUE(error_lines(log).empty());
}

// Runs `writes` against the store in a child process that then dies by
// SIGKILL, with no chance to close anything.
void write_and_die(const std::string& data_dir, const std::function<void(Store&)>& writes) {
    // The child starts with a copy of the parent's memory, so `writes` and all it captures can be
    // called there without passing anything across.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        std::unique_ptr<Store> store = open_store(data_dir, log);
        // _exit skips the exit handlers and buffered output copied from the parent. Returning
        // instead would carry on with the parent's test in the child and remove its TempDir. Code
        // 3 means no SQLite store was opened.
        if (!is_sqlite(store.get())) _exit(3);
        writes(*store);
        // SIGKILL cannot be caught, so no destructor runs and the store is never closed. The line
        // after it is reached only if the signal could not be raised.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left through _exit was not signalled, and its code, 3 or 4, goes into the
    // message.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    // A crash also counts as death by signal, so the signal itself is checked.
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(SqliteStore, KilledWriterLosesNothing) {
    TempDir dir;
    // A constant expression, so the lambda can use it without capturing it.
    constexpr int kCount = 150;
    write_and_die(dir.path(), [](Store& store) {
        for (int i = 0; i < kCount; ++i) {
            // The values run from -500 at i = 0 to 149 * 7 - 500 = 543, so both signs are covered
            // and none equals the INT_MIN fallback used when reading.
            store.set_int("int." + std::to_string(i), i * 7 - 500);
            store.set_text("text." + std::to_string(i), "value " + std::to_string(i));
            // Written after the pair of the same round, so a final value of 149 means the child
            // got through all the rounds.
            store.set_int("last", i);
        }
    });
    // The child died with its log unmerged: what follows reads it back.
    EXPECT_TRUE(fs::exists(dir.file("prefs.sqlite-wal")));

    Log log;
    std::unique_ptr<Store> store = open_store(dir.path(), log);
    ASSERT_TRUE(is_sqlite(store.get()));
    // Reading back a leftover log is ordinary recovery and must not be reported as an error.
    EXPECT_TRUE(error_lines(log).empty());
    EXPECT_EQ(store->get_int("last", -1), kCount - 1);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(store->get_int("int." + std::to_string(i), INT_MIN), i * 7 - 500) << i;
        EXPECT_EQ(store->get_text("text." + std::to_string(i)), "value " + std::to_string(i)) << i;
    }
}

// ---- Opening the data folder.

TEST(OpenStore, MakesTheDataFolderAndTheFile) {
    TempDir dir;
    // Neither level exists yet, so open_store has to make the parent folder as well.
    const std::string data_dir = dir.file("nested/data");
    Log log;
    std::unique_ptr<Store> store = open_store(data_dir, log);
    ASSERT_TRUE(is_sqlite(store.get()));
    EXPECT_TRUE(fs::is_regular_file(data_dir + "/prefs.sqlite"));
    EXPECT_TRUE(error_lines(log).empty());
}

TEST(OpenStore, UnusableDataFolderFallsBackToMemory) {
    TempDir dir;
    write_bytes(dir.file("plain-file"), "not a folder");
    struct Case {
        std::string data_dir;
        std::string named_in_error;
    };
    // Three ways to have no folder: no path at all, a path that is a file, and a path below a
    // file, where no folder can be made.
    const Case cases[] = {
        {"", "no data folder"},
        {dir.file("plain-file"), dir.file("plain-file")},
        {dir.file("plain-file/below"), dir.file("plain-file/below")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("data dir '" + c.data_dir + "'");
        Log log;
        std::unique_ptr<Store> store = open_store(c.data_dir, log);
        ASSERT_TRUE(is_memory(store.get()));
        std::vector<std::string> errors = error_lines(log);
        ASSERT_EQ(errors.size(), 1u);
        // The one error has to name the folder that was refused, or say that none was given.
        EXPECT_NE(errors[0].find(c.named_in_error), std::string::npos) << errors[0];
        // The fallback has to work as a store, not merely exist.
        store->set_int("coins", 4);
        EXPECT_EQ(store->get_int("coins"), 4);
    }
    // Checked after all the cases: trying to use the file as a folder must not replace or change
    // it.
    EXPECT_TRUE(holds_bytes(dir.file("plain-file"), "not a folder"));
}

// A real prefs file with a few values, closed cleanly so it is one file.
std::string make_prefs_file(const std::string& path) {
    // The block closes the store before the file is read. When the last connection closes, SQLite
    // merges the write-ahead log into the main file, so the returned bytes hold both values.
    Log log;
    {
        SqliteOpenResult opened = SqliteStore::open(path, log);
        // A function that returns a value cannot use the ASSERT macros, so this records the
        // failure and returns an empty string.
        EXPECT_NE(opened.store, nullptr) << opened.error;
        if (!opened.store) return {};
        opened.store->set_int("coins", 77);
        opened.store->set_text("name", "kept");
    }
    return read_bytes(path);
}

// Same-length byte patch over the whole file.
void patch_all(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = read_bytes(path);
    // An equal length keeps all offsets in the file as they were, so only the names change and the
    // page structure stays valid.
    ASSERT_EQ(from.size(), to.size());
    size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    // The search resumes at the spot just replaced, so it moves on only if the new text does not
    // contain the old one. That holds for "prefs" to "other" and "int_value" to "int_worth".
    for (; at != std::string::npos; at = bytes.find(from, at)) bytes.replace(at, from.size(), to);
    write_bytes(path, bytes);
}

// One way to spoil the store file. `make` gets the path of prefs.sqlite and must leave something
// there. `reason` is matched as a substring, so a loose one like "prefs.sqlite (" serves where
// SQLite's own wording can vary.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // a piece of the logged reason
};

class OpenStoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(OpenStoreBadFile, IsMovedAsideAndTheGameRunsOnMemory) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    const std::string moved = dir.file("prefs.sqlite.bad-1");
    GetParam().make(path);
    // Kind and content are noted before the opening, since that takes the path away. For a folder,
    // the file inside it stands for the content.
    const bool is_folder = fs::is_directory(path);
    const std::string bytes = is_folder ? read_bytes(path + "/inside.txt") : read_bytes(path);

    Log log;
    std::unique_ptr<Store> store = open_store(dir.path(), log);
    ASSERT_TRUE(is_memory(store.get()));
    std::vector<std::string> errors = error_lines(log);
    // One bad file gives one error, and that line has to carry the path, the reason and the new
    // name together.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved), std::string::npos) << errors[0];
    // SQLite's integrity report can run over several lines, which have to be folded into this one.
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line: " << errors[0];
    store->set_text("name", "memory");
    EXPECT_EQ(store->get_text("name"), "memory");

    // Nothing lost: the bad file is whole under its new name.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(fs::is_directory(moved), is_folder);
    // Compares with the bytes read before the opening, so even a small repair made by SQLite on
    // the way would show.
    EXPECT_TRUE(holds_bytes(is_folder ? moved + "/inside.txt" : moved, bytes));

    // The next start gets a fresh file.
    Log next_log;
    std::unique_ptr<Store> next = open_store(dir.path(), next_log);
    ASSERT_TRUE(is_sqlite(next.get()));
    EXPECT_TRUE(error_lines(next_log).empty());
    // Neither the values make_prefs_file stored nor the "name" written while on memory may turn up
    // in the fresh file.
    EXPECT_FALSE(next->has_key("coins"));
    EXPECT_FALSE(next->has_key("name"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenStoreBadFile,
    ::testing::Values(
        BadFile{"ShortText", [](const std::string& p) { write_bytes(p, "this is not a database\n"); },
                "not a database"},
        BadFile{"RandomBytes",
                [](const std::string& p) {
                    // The seed is fixed and the standard defines this generator's output, so each
                    // run gets the same 8192 bytes.
                    std::mt19937 random(12345);
                    std::string bytes(8192, '\0');
                    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
                    write_bytes(p, bytes);
                },
                "not a database"},
        BadFile{"DamagedPage",
                [](const std::string& p) {
                    std::string bytes = make_prefs_file(p);
                    // Makes sure that page 2, bytes 4096 to 8191, lies wholly inside the file and
                    // is followed by another page.
                    ASSERT_GE(bytes.size(), 3u * 4096);
                    // Page 2 holds the prefs table; the header stays valid.
                    for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xa5);
                    write_bytes(p, bytes);
                },
                "malformed"},
        BadFile{"DamagedCellPointers",
                [](const std::string& p) {
                    std::string bytes = make_prefs_file(p);
                    // The bytes overwritten below start right after the 8-byte header of a leaf
                    // page, where SQLite keeps two-byte cell offsets. 0xffff points far beyond a
                    // 4096-byte page.
                    ASSERT_GE(bytes.size(), 3u * 4096);
                    // The check's report of these mostly runs over several lines
                    // ("*** in database main ***", then one line a cell); some
                    // layouts fail the check itself as malformed.
                    for (size_t i = 4096 + 8; i < 4096 + 20; ++i) bytes[i] = static_cast<char>(0xff);
                    write_bytes(p, bytes);
                },
                "prefs.sqlite ("},
        BadFile{"ForeignTables",
                [](const std::string& p) {
                    // SQLite stores the text that created each table inside the file, so the patch
                    // renames the table and leaves a readable database that belongs to something
                    // else.
                    make_prefs_file(p);
                    patch_all(p, "prefs", "other");
                },
                "no prefs table"},
        BadFile{"WrongColumns",
                [](const std::string& p) {
                    // Here the table is found under its own name, and only the column lookup can
                    // refuse the file.
                    make_prefs_file(p);
                    patch_all(p, "int_value", "int_worth");
                },
                "no int_value column"},
        BadFile{"Truncated",
                [](const std::string& p) {
                    std::string bytes = make_prefs_file(p);
                    // Three pages or more cut in half still leave the header and first page whole:
                    // 12288 bytes become 6144. The file starts out like a good one and then ends
                    // too early.
                    write_bytes(p, bytes.substr(0, bytes.size() / 2));
                },
                "malformed"},
        BadFile{"HeaderOnly",
                [](const std::string& p) { write_bytes(p, make_prefs_file(p).substr(0, 100)); },
                "prefs.sqlite ("},
        BadFile{"FolderInPlace",
                [](const std::string& p) {
                    // The file inside shows that the folder is moved with its content rather than
                    // emptied or replaced.
                    fs::create_directory(p);
                    write_bytes(p + "/inside.txt", "keep me");
                },
                "directory"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(OpenStore, BadFileTakesTheFirstFreeNumber) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    write_bytes(path + ".bad-1", "older one");
    write_bytes(path + ".bad-3", "oldest one");

    // With 1 and 3 taken, the first bad file gets 2. The next finds 1 to 3 in use and gets 4, and
    // the last gets 5.
    const char* expected[] = {".bad-2", ".bad-4", ".bad-5"};
    for (const char* suffix : expected) {
        SCOPED_TRACE(suffix);
        // Each round's text names its own suffix, so a file moved to another number is noticed.
        const std::string garbage = std::string("garbage for ") + suffix;
        // The previous round's opening moved the file away, so a new one is needed each time.
        write_bytes(path, garbage);
        Log log;
        std::unique_ptr<Store> store = open_store(dir.path(), log);
        EXPECT_TRUE(is_memory(store.get()));
        ASSERT_EQ(error_lines(log).size(), 1u);
        EXPECT_NE(error_lines(log)[0].find(path + suffix), std::string::npos) << error_lines(log)[0];
        EXPECT_TRUE(holds_bytes(path + suffix, garbage));
    }
    // The numbers already in use must keep their old content through all three moves.
    EXPECT_TRUE(holds_bytes(path + ".bad-1", "older one"));
    EXPECT_TRUE(holds_bytes(path + ".bad-3", "oldest one"));
}

TEST(OpenStore, SideFilesMoveWithTheBadFile) {
    struct Case {
        const char* name;
        std::function<std::string(size_t size)> trash;  // new main file bytes
    };
    // The first case keeps the size but spoils the header. The second leaves zero bytes, which
    // SQLite takes for an empty database, so only the log beside it shows that there was progress.
    const Case cases[] = {
        {"overwritten", [](size_t size) { return std::string(size, 't'); }},
        {"emptied", [](size_t) { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("prefs.sqlite");
        {
            Log log;
            std::unique_ptr<Store> store = open_store(dir.path(), log);
            // Closed cleanly at the end of this block, so these values are in the main file before
            // the killed writer adds its own.
            for (int i = 0; i < 50; ++i) store->set_int("int." + std::to_string(i), i);
        }
        // A writer killed mid-run leaves its last values in the write-ahead log...
        write_and_die(dir.path(), [](Store& store) { store.set_int("coins", 5); });
        const std::string wal = read_bytes(path + "-wal");
        // With an empty log the later comparisons would prove nothing.
        ASSERT_FALSE(wal.empty());
        // ...and then the main file gets trashed.
        const std::string trashed = c.trash(read_bytes(path).size());
        write_bytes(path, trashed);

        Log log;
        std::unique_ptr<Store> store = open_store(dir.path(), log);
        ASSERT_TRUE(is_memory(store.get()));
        EXPECT_EQ(error_lines(log).size(), 1u);
        EXPECT_TRUE(holds_bytes(path + ".bad-1", trashed));
        // The suffix goes after the number, so the main file and its log keep matching names and
        // still belong together.
        EXPECT_TRUE(holds_bytes(path + ".bad-1-wal", wal));
        EXPECT_FALSE(fs::exists(path + "-wal"));

        // The stale log does not leak into the fresh file, nor is it eaten by it.
        Log next_log;
        std::unique_ptr<Store> next = open_store(dir.path(), next_log);
        ASSERT_TRUE(is_sqlite(next.get()));
        EXPECT_FALSE(next->has_key("coins"));
        // Closing is when SQLite merges and removes its own log, so the kept one is compared after
        // that step as well.
        next.reset();
        EXPECT_TRUE(holds_bytes(path + ".bad-1-wal", wal));
    }
}

// A store file damaged in ways that have no bytes to keep: the log alone
// (its main file lost) and a link to nowhere.
TEST(OpenStore, ALogWithoutItsFileIsKeptAsideAndReported) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    {
        Log log;
        // The temporary store closes at the end of the statement, which leaves 1 in the main file
        // and no log behind.
        open_store(dir.path(), log)->set_int("coins", 1);
    }
    // The 9 is committed only to the log, so removing the main file next leaves the log as the
    // sole trace of it.
    write_and_die(dir.path(), [](Store& store) { store.set_int("coins", 9); });
    const std::string wal = read_bytes(path + "-wal");
    ASSERT_FALSE(wal.empty());
    fs::remove(path);

    Log log;
    std::unique_ptr<Store> store = open_store(dir.path(), log);
    EXPECT_TRUE(is_memory(store.get()));
    std::vector<std::string> errors = error_lines(log);
    ASSERT_EQ(errors.size(), 1u);
    // The main file is gone, so the error has to name the log as what was found and say where it
    // went.
    EXPECT_NE(errors[0].find("write-ahead log"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(path + ".bad-1-wal"), std::string::npos) << errors[0];
    EXPECT_TRUE(holds_bytes(path + ".bad-1-wal", wal));
    EXPECT_FALSE(fs::exists(path + "-wal"));

    Log next_log;
    std::unique_ptr<Store> next = open_store(dir.path(), next_log);
    EXPECT_TRUE(is_sqlite(next.get()));
    EXPECT_TRUE(error_lines(next_log).empty());
    EXPECT_TRUE(holds_bytes(path + ".bad-1-wal", wal));
}

TEST(OpenStore, ADanglingLinkIsKeptAsideAndNothingIsMadeWhereItPoints) {
    TempDir dir;
    // A second folder for the link's target, so anything created through the link would appear
    // outside the data folder.
    TempDir elsewhere;
    const std::string path = dir.file("prefs.sqlite");
    const std::string target = elsewhere.file("missing.sqlite");
    fs::create_symlink(target, path);

    Log log;
    std::unique_ptr<Store> store = open_store(dir.path(), log);
    EXPECT_TRUE(is_memory(store.get()));
    std::vector<std::string> errors = error_lines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path + ".bad-1"), std::string::npos) << errors[0];
    // is_symlink looks at the link itself, so this shows the link was moved and not swapped for a
    // file.
    EXPECT_TRUE(fs::is_symlink(path + ".bad-1"));
    // symlink_status does not follow links, so this is false only when nothing at all has the
    // target's name.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));

    Log next_log;
    // The temporary store lives until the end of the full expression, so the pointer is valid
    // inside is_sqlite. This opening would also create the target if the link were still in place.
    EXPECT_TRUE(is_sqlite(open_store(dir.path(), next_log).get()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
}

// A link where a store file goes may point anywhere, out of the data folder
// too: the store neither becomes nor writes what it names. The link is moved
// aside like a damaged file, and what it names keeps every byte.
TEST(OpenStore, ALinkInAStoreFilesPlaceIsNeverFollowed) {
    struct Case {
        const char* name;
        const char* linked;  // the name in the data folder that is a link
        bool target_is_prefs_file;
        bool real_main_file;  // a real prefs file beside the link
        const char* reason;
    };
    // The first case links to a good prefs file, which would open without trouble if followed, so
    // the link alone is the reason to refuse. The last two have a real main file, so only the side
    // file's link is at fault.
    const Case cases[] = {
        {"the file, to another prefs file", "prefs.sqlite", true, false, "it is a link"},
        {"the file, to some other file", "prefs.sqlite", false, false, "it is a link"},
        {"its write-ahead log", "prefs.sqlite-wal", false, true, "-wal is a link"},
        {"its shared-memory file", "prefs.sqlite-shm", false, true, "-shm is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TempDir elsewhere;
        const std::string path = dir.file("prefs.sqlite");
        const std::string target = elsewhere.file("someone-elses");
        if (c.target_is_prefs_file)
            make_prefs_file(target);
        else
            write_bytes(target, std::string(40000, 'k'));
        // Taken before the store is opened, and compared after the refused opening and again after
        // the fresh one has written.
        const std::string target_bytes = read_bytes(target);
        if (c.real_main_file) make_prefs_file(path);
        fs::create_symlink(target, dir.file(c.linked));

        Log log;
        std::unique_ptr<Store> store = open_store(dir.path(), log);
        ASSERT_TRUE(is_memory(store.get()));
        std::vector<std::string> errors = error_lines(log);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(path + ".bad-1"), std::string::npos) << errors[0];
        store.reset();

        // Puts the number into the first 12 characters, the length of "prefs.sqlite":
        // "prefs.sqlite-wal" becomes "prefs.sqlite.bad-1-wal", and a plain "prefs.sqlite" becomes
        // "prefs.sqlite.bad-1".
        const std::string moved_link = dir.file(std::string(c.linked).replace(0, 12, "prefs.sqlite.bad-1"));
        EXPECT_TRUE(fs::is_symlink(moved_link)) << moved_link;
        EXPECT_TRUE(holds_bytes(target, target_bytes));
        // The one entry is the target itself; a log or journal created beside it would raise the
        // count.
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1)
            << "nothing made beside what the link names";

        Log next_log;
        std::unique_ptr<Store> next = open_store(dir.path(), next_log);
        ASSERT_TRUE(is_sqlite(next.get()));
        EXPECT_TRUE(error_lines(next_log).empty());
        // Writing and closing the fresh store shows that its bytes no longer go through the link.
        next->set_int("coins", 1);
        next.reset();
        EXPECT_TRUE(holds_bytes(target, target_bytes));
    }
}

// The data folder itself may be reached through a link (a home folder that
// is one): only links in the store files' own places are refused.
TEST(OpenStore, ADataFolderReachedThroughALinkIsUsed) {
    TempDir dir;
    fs::create_directory(dir.file("real"));
    fs::create_directory_symlink(dir.file("real"), dir.file("linked"));
    {
        Log log;
        std::unique_ptr<Store> store = open_store(dir.file("linked"), log);
        ASSERT_TRUE(is_sqlite(store.get())) << (error_lines(log).empty() ? "" : error_lines(log)[0]);
        store->set_int("coins", 5);
    }
    // Looks at the real folder without following a last link, so the store must have made an
    // ordinary file there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("real/prefs.sqlite"))));
    Log log;
    // Opened through the link a second time, it has to find the value written the first time.
    EXPECT_EQ(open_store(dir.file("linked"), log)->get_int("coins"), 5);
}

// Opens the store of `data_dir` in a child process that may write no file
// beyond `max_file_bytes` (as on a full disk); returns its error lines, and
// "on memory" as the first line when that is what it ran on.
std::vector<std::string> open_with_no_room(const std::string& data_dir, rlim_t max_file_bytes) {
    // The child's printed output is the only way back, as its store and log live in another
    // process. It prints the back end first, then one line per error.
    const testing::NoRoomResult r = testing::with_no_room(max_file_bytes, [&] {
        Log log;
        std::unique_ptr<Store> store = open_store(data_dir, log);
        std::printf("%s\n", is_memory(store.get()) ? "on memory" : "on the file");
        for (const std::string& line : error_lines(log)) std::printf("%s\n", line.c_str());
        return 0;
    });
    // A failed child gives a single line, which the caller's check for two lines refuses and
    // prints.
    if (r.status != 0) return {"the child failed"};
    std::vector<std::string> lines;
    // Cuts at each newline and drops whatever follows the last one. "on memory\nx\n" gives "on
    // memory" from 0 to 9 and then "x" from 10.
    for (size_t begin = 0, end; (end = r.out.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(r.out.substr(begin, end - begin));
    return lines;
}

// No room to write (a full disk) says nothing about the file: the game runs
// on memory this once, and the next start finds its progress where it was.
TEST(OpenStore, AnIntactFileOnADiskWithNoRoomIsLeftInPlace) {
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    // The limit below is this size plus 1024. For a file of 12288 bytes that is 13312, short of
    // the 32768 bytes in which SQLite grows its shared-memory file, while the file itself still
    // fits.
    const std::string bytes = make_prefs_file(path);
    // A clean close leaves no shared-memory file, so the child has to make one and meets the
    // limit.
    ASSERT_FALSE(fs::exists(path + "-shm"));

    // The shared-memory file a write-ahead log needs cannot grow.
    const std::vector<std::string> lines = open_with_no_room(dir.path(), bytes.size() + 1024);
    // Exactly two lines: the back end and one error.
    ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0], "on memory");
    EXPECT_NE(lines[1].find("I/O error"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("left it in place; progress is kept in memory this run"), std::string::npos) << lines[1];
    // The message must not claim a move, since the file stays where it is.
    EXPECT_EQ(lines[1].find("moved"), std::string::npos) << lines[1];

    // Neither the refused opening nor its cleanup may change a byte or take a .bad number.
    EXPECT_TRUE(holds_bytes(path, bytes));
    EXPECT_FALSE(fs::exists(path + ".bad-1"));
    // This process has no such limit, so the same file opens and gives back both values.
    Log log;
    std::unique_ptr<Store> store = open_store(dir.path(), log);
    ASSERT_TRUE(is_sqlite(store.get()));
    EXPECT_EQ(store->get_int("coins"), 77);
    EXPECT_EQ(store->get_text("name"), "kept");
}

}  // namespace
}  // namespace wrapline
