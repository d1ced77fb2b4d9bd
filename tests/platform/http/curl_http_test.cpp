// The libcurl client against servers on 127.0.0.1: bodies in memory and into
// files, the failures as error texts, cut and silent servers, offline, the
// frame a completion lands in, and requests whose component ends.
#include "platform/http/curl_http.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/scenario/closed_port.h"
#include "app/scenario/local_http_server.h"
#include "platform/modules/http_module.h"
#include "support/log_lines.h"
#include "support/temp_data_folder.h"
#include "support/test_components.h"

namespace wrapline {
namespace {

namespace fs = std::filesystem;
using testing::Probe;
using testing::test_options;

// The length is given because the text begins with a zero byte; without it the string would be
// taken as empty. The ten bytes check that bodies are not treated as C strings or as valid UTF-8.
const std::string binary_body("\x00\x01 bytes \xff", 10);

std::string video_bytes() {
    std::string bytes(1 << 20, '\0');
    // The pattern repeats every 251 bytes, which does not divide the 64 KiB pieces the server
    // sends. A piece lost, doubled or swapped therefore changes the content and not just the
    // length.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 251);
    return bytes;
}

// A frame of -1 means the routine never got past its wait, which tells a dropped request from one
// that failed.
struct Got {
    HttpResult result;
    int64_t frame = -1;
};

// The answer is written through a reference, so got must outlive the routine. The address is taken
// by value because the coroutine goes on using it after the caller's own string may be gone. The
// frame is read after the wait and so is the one the answer landed in.
Routine fetch(Got& got, std::string url) {
    got.result = co_await http_get(std::move(url));
    got.frame = runtime().time().frame;
}

// A max_bytes of 0 sets no limit for this request alone; the client's own cap still holds.
Routine fetch_into(Got& got, std::string url, std::string path, std::uint64_t max_bytes = 0) {
    got.result = co_await http_download(std::move(url), std::move(path), max_bytes);
    got.frame = runtime().time().frame;
}

// The data folder, noting which thread finishes each replacement.
struct FinishingThreads {
    // Replacements are finished on another thread than the one that reads the ids, so the list is
    // guarded.
    std::mutex mutex;
    std::vector<std::thread::id> ids;
};

// Passes each call on to the real replacement and notes the calling thread only for
// put_in_place(), the step that makes the new file visible.
class NotingReplacement : public FileReplacement {
public:
    NotingReplacement(std::unique_ptr<FileReplacement> inner, std::shared_ptr<FinishingThreads> noted)
        : inner_(std::move(inner)), noted_(std::move(noted)) {}
    bool append(std::string_view bytes) override { return inner_->append(bytes); }
    bool flush() override { return inner_->flush(); }
    bool put_in_place() override {
        {
            // The lock covers the note alone and is released before the real work, so a slow
            // rename does not hold up another transfer's note.
            std::lock_guard lock(noted_->mutex);
            noted_->ids.push_back(std::this_thread::get_id());
        }
        return inner_->put_in_place();
    }

private:
    std::unique_ptr<FileReplacement> inner_;
    std::shared_ptr<FinishingThreads> noted_;
};

// Wraps the data folder so that each replacement begun through it is a noting one; everything else
// goes straight through.
class NotingFiles : public Files {
public:
    NotingFiles(std::unique_ptr<Files> inner, std::shared_ptr<FinishingThreads> noted)
        : inner_(std::move(inner)), noted_(std::move(noted)) {}
    bool file_exists(std::string_view p) override { return inner_->file_exists(p); }
    bool folder_exists(std::string_view p) override { return inner_->folder_exists(p); }
    bool make_folders(std::string_view p) override { return inner_->make_folders(p); }
    std::optional<std::string> read(std::string_view p) override { return inner_->read(p); }
    bool write(std::string_view p, std::string_view bytes) override { return inner_->write(p, bytes); }
    std::unique_ptr<FileReplacement> begin_replace(std::string_view p) override {
        auto file = inner_->begin_replace(p);
        // A refusal stays a refusal: wrapping a null replacement would make a forbidden or
        // unwritable path look accepted until its first write.
        return file ? std::make_unique<NotingReplacement>(std::move(file), noted_) : nullptr;
    }
    bool remove(std::string_view p) override { return inner_->remove(p); }
    std::string full_path(std::string_view p) override { return inner_->full_path(p); }

private:
    std::unique_ptr<Files> inner_;
    std::shared_ptr<FinishingThreads> noted_;
};

// The hidden files a download fills before its rename.
std::vector<std::string> parts_below(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".part-") != std::string::npos) out.push_back(e.path().string());
    return out;
}

// Each test gets its own server, data folder and answers, but no runtime until it calls start(),
// because the client's settings have to be fixed before the runtime is built. The handlers run on
// the server's threads, so what they share with the test is atomic or guarded by the mutex.
class CurlHttpTest : public ::testing::Test {
protected:
    LocalHttpServer server;
    std::atomic<int> hits{0};
    std::mutex mutex;
    std::condition_variable released_cv;
    bool released = false;
    testing::TempDataFolder data;
    std::unique_ptr<Runtime> rt;
    Probe* asker = nullptr;
    // A deque keeps its elements in place when more are added at the end. Routines and callers
    // hold references to earlier answers, which a growing vector would leave dangling.
    std::deque<Got> answers;  // where the routines put what they got

    void SetUp() override {
        auto& r = server.routes();
        r.Get("/feed", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"canShow":"true"})", "application/json");
        });
        r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(binary_body, "application/octet-stream");
        });
        r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Long enough that the answer cannot be there when the frame begins, so the frame has
            // to wait for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("late but whole", "text/plain");
        });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "text/plain");
        });
        r.Get("/video", [](const httplib::Request&, httplib::Response& res) {
            // Chunked, so the body arrives in many pieces of unknown total.
            res.set_chunked_content_provider("video/mp4", [](size_t offset, httplib::DataSink& sink) {
                static const std::string video = video_bytes();
                // The provider is called again with the number of bytes sent so far. 1 MiB in
                // pieces of 64 KiB takes 16 calls, and the last one, where offset + n reaches the
                // size, ends the body.
                const size_t n = std::min<size_t>(64 * 1024, video.size() - offset);
                sink.write(video.data() + offset, n);
                if (offset + n == video.size()) sink.done();
                return true;
            });
        });
        r.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                const std::string piece(1000, 'c');
                sink.write(piece.data(), piece.size());
                // The offset is counted before this piece, so pieces go out at 0, 1000, 2000, 3000
                // and 4000: 5000 bytes in all. No length is announced, so a limit can only be
                // noticed by counting what arrives.
                if (offset >= 4000) sink.done();
                return true;
            });
        });
        r.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Promises 100000 bytes, sends 10000, then drops the connection.
            res.set_content_provider(100000, "video/mp4", [](size_t offset, size_t, httplib::DataSink& sink) {
                // The first call sends 10000 bytes; the second arrives with offset 10000 and
                // returns false, which makes the server give up the response with 90000 bytes
                // still owed.
                if (offset >= 10000) return false;
                const std::string piece(10000, 'x');
                sink.write(piece.data(), piece.size());
                return true;
            });
        });
        r.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("video/mp4", [](size_t, httplib::DataSink& sink) {
                const std::string piece(16 * 1024, 'e');
                // The result of the write is returned, so the stream ends once the client has hung
                // up instead of keeping a server thread for good.
                return sink.write(piece.data(), piece.size());
            });
        });
        r.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            // A byte every 0.2 s, for ever: fast enough for the slow-speed cut-off.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return sink.write("t", 1);
            });
        });
        r.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Gives no answer until TearDown releases it. The 20 seconds bound the wait should
            // that never happen, and the predicate keeps a stray wake-up from answering early.
            released_cv.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            res.set_content("too late", "text/plain");
        });
        // Counts the requests the server handled, which lets a test show that none arrived.
        server.routes().set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits; });
        server.listen();
        ASSERT_TRUE(server.bound());
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            // The flag is set under the handlers' mutex, so a handler between its check and its
            // wait cannot miss the wake-up. Without the release a silent handler would hold up the
            // end of the server for as long as its 20 seconds.
            released = true;
        }
        released_cv.notify_all();
        rt.reset();
    }

    static HttpSettings quick() {
        HttpSettings s;
        s.connect_timeout_seconds = 2;
        return s;
    }
    // Builds the one runtime of the test: data folder first, then the optional noting wrapper, the
    // content folder and the client. The services are read when the Runtime is constructed, so
    // each change to the options has to come before that. A second call needs rt reset first.
    void start(HttpSettings settings = quick(), std::string content_dir = {},
               std::shared_ptr<FinishingThreads> noted = nullptr) {
        RuntimeOptions o = data.wire(test_options());
        // The factory already in the options is copied into the lambda before the assignment
        // replaces it. The new factory therefore calls the old one and not itself.
        if (noted)
            o.services.files = [noted, files = o.services.files](const std::string& dir, Log& log) -> std::unique_ptr<Files> {
                return std::make_unique<NotingFiles>(files(dir, log), noted);
            };
        if (!content_dir.empty()) o.content_dir = content_dir;
        // On the runtime's host, as the module's client is.
        o.services.http = [settings](const HttpClientContext& host) {
            return std::make_unique<HttpModule>(
                host, [settings](HttpHost& on) { return std::make_unique<CurlHttp>(on, settings); });
        };
        rt = std::make_unique<Runtime>(o);
        asker = &rt->world().create_object("Asker").add_component<Probe>();
    }
    std::string url(const std::string& path) const { return server.base_url() + path; }
    // Asks from a routine of the asker and runs the frame the answer is due in.
    Got& fetch_now(const std::string& address) {
        // The answer is stored in the fixture, not on the stack, so the returned reference stays
        // good for the rest of the test, even if the routine should resume later than expected.
        Got& got = answers.emplace_back();
        asker->start_routine(fetch(got, address));
        rt->frame();
        return got;
    }
    Got& download_now(const std::string& address, const std::string& path) {
        Got& got = answers.emplace_back();
        // Uses the default limit of 0; a test that needs a limit of its own starts fetch_into
        // directly.
        asker->start_routine(fetch_into(got, address, path));
        rt->frame();
        return got;
    }
    size_t errors_logged() const {
        // Only lines of level Error are counted, so warnings or notes about a failed request do
        // not matter here.
        size_t n = 0;
        for (auto& line : rt->log().lines()) n += line.level == LogLevel::Error;
        return n;
    }
};

TEST_F(CurlHttpTest, AGetGivesItsBodyInTheFrameAfterTheAskWhateverTheServersSpeed) {
    start();
    struct Case {
        const char* path;
        std::string body;
    };
    for (const Case& c : {Case{"feed", R"({"canShow":"true"})"}, Case{"bytes", binary_body},
                          Case{"slow", "late but whole"}, Case{"feed?package=com.wrapline.game", R"({"canShow":"true"})"}}) {
        // The asks fall in frames 3, 7 and so on, not just the first, so the check is on the
        // distance of one frame and not on a fixed number.
        rt->run_frames(3);
        const int64_t asked_in = rt->time().frame;
        Got got;
        asker->start_routine(fetch(got, url(c.path)));
        // The next virtual frame waits for the answer, however slow the server.
        rt->frame();
        EXPECT_EQ(got.frame, asked_in + 1) << c.path;
        EXPECT_TRUE(got.result.ok()) << c.path << ": " << got.result.error;
        EXPECT_EQ(got.result.status, 200) << c.path;
        EXPECT_EQ(got.result.body, c.body) << c.path;
    }
    EXPECT_EQ(errors_logged(), 0u);
}

TEST_F(CurlHttpTest, ADownloadStreamsItsBodyIntoTheFileAndReplacesTheOldOne) {
    start();
    data.put("CustomAds/Kite/Kite.mp4", "old video");
    // Both downloads are under way in the same frame, and the single frame() below has to wait for
    // the two of them.
    Got replaced, fresh;
    asker->start_routine(fetch_into(replaced, url("video"), "CustomAds/Kite/Kite.mp4"));
    asker->start_routine(fetch_into(fresh, url("bytes"), "CustomAds/New/Deep/New.mp4"));  // folders made
    rt->frame();
    ASSERT_TRUE(replaced.result.ok()) << replaced.result.error;
    EXPECT_EQ(replaced.result.status, 200);
    // The bytes went to the file, so the result carries the status but no body.
    EXPECT_TRUE(replaced.result.body.empty());
    EXPECT_EQ(data.read("CustomAds/Kite/Kite.mp4"), video_bytes());
    ASSERT_TRUE(fresh.result.ok()) << fresh.result.error;
    EXPECT_EQ(data.read("CustomAds/New/Deep/New.mp4"), binary_body);
    EXPECT_TRUE(parts_below(data.path()).empty());
}

TEST_F(CurlHttpTest, FailuresComeAsErrorTextsWithoutABody) {
    HttpSettings settings = quick();
    // Both large answers have 5000 bytes. One announces its length and the other does not, and the
    // error text has to be the same.
    settings.max_body_bytes = 1000;
    start(settings);
    ClosedPort closed;
    struct Case {
        std::string url;
        std::string error_starts;
    };
    // libcurl itself can speak ftp and read file addresses, so these two are refused by the
    // client's own rule; otherwise a feed could name a local file. The content address is refused
    // because ".." would climb out of the content folder. Several errors are compared by their
    // beginning only, since the rest is detail that may vary.
    for (const Case& c : {
             Case{url("missing"), "HTTP 404"},
             Case{url("broken"), "HTTP 500"},
             Case{closed.base_url() + "feed", "connection refused: "},
             Case{url("big"), "body too large: over 1000 bytes"},
             Case{url("big-chunked"), "body too large: over 1000 bytes"},
             Case{"ftp://127.0.0.1/feed", "bad address: "},
             Case{"file:///etc/passwd", "bad address: "},
             Case{"content://promo/../secret", "refused \"content://promo/../secret\""},
         }) {
        const HttpResult& r = fetch_now(c.url).result;
        EXPECT_TRUE(r.error.starts_with(c.error_starts)) << c.url << ": " << r.error;
        EXPECT_TRUE(r.body.empty()) << c.url;
    }
    // A download's target that leaves the data folder fails before any transfer.
    EXPECT_EQ(download_now(url("bytes"), "../outside.mp4").result.error, "cannot write \"../outside.mp4\" in the data folder");
    // The parent of the data folder is looked at directly, to show that the refusal was more than
    // a message.
    EXPECT_FALSE(fs::exists(data.path().parent_path() / "outside.mp4"));
}

TEST_F(CurlHttpTest, AConnectionCutMidBodyLeavesTheOldFileWhole) {
    start();
    data.put("CustomAds/Kite/Kite.mp4", "old video");
    // 10000 of the promised 100000 bytes had arrived by the cut. They must be thrown away, not put
    // in place as a short video.
    const std::string error = download_now(url("cut"), "CustomAds/Kite/Kite.mp4").result.error;
    EXPECT_TRUE(error.starts_with("connection cut: ")) << error;
    EXPECT_EQ(data.read("CustomAds/Kite/Kite.mp4"), "old video");
    EXPECT_TRUE(parts_below(data.path()).empty());
}

TEST_F(CurlHttpTest, AServerThatNeverAnswersTimesOut) {
    HttpSettings settings = quick();
    // One second without data is enough to give up, so the test does not sit out the server's 20
    // seconds.
    settings.low_speed_seconds = 1;
    start(settings);
    const std::string error = fetch_now(url("silent")).result.error;
    EXPECT_TRUE(error.starts_with("timed out: ")) << error;
    // A time-out is an ordinary answer handed to the asker, not an error of the program, so
    // nothing is logged at that level.
    EXPECT_EQ(errors_logged(), 0u);
}

TEST_F(CurlHttpTest, UnderTheVirtualClockATransferEndsBeforeItsFrameGivesUpWaiting) {
    start();  // the server's own time-outs are far off
    // The frame's patience is now far shorter than the time the server stays silent. The client
    // has to end the transfer within it, or the frame would go on without an answer.
    rt->main_thread().set_answer_wait_limit(1);
    const std::string error = fetch_now(url("silent")).result.error;
    EXPECT_TRUE(error.starts_with("timed out: ")) << error;
    EXPECT_EQ(errors_logged(), 0u);  // no "no answer" line: the answer came in time
}

// An endless stream wrote 1.1 GB of part files in 18 s.
TEST_F(CurlHttpTest, ADownloadPastItsCapIsDroppedAndTheOldFileStays) {
    HttpSettings settings = quick();
    settings.max_download_bytes = 100000;
    start(settings);
    data.put("CustomAds/Kite/Kite.mp4", "old video");
    struct Case {
        const char* path;
        std::uint64_t asked_limit;
        const char* error;
    };
    // The smaller of the request's limit and the client's cap decides. 5000 tightens the cap of
    // 100000, while 1u << 30 does not loosen it: the video of 1048576 bytes is still stopped at
    // 100000. The endless stream can only be stopped by counting.
    for (const Case& c : {Case{"endless", 0, "body too large: over 100000 bytes"},
                          Case{"video", 0, "body too large: over 100000 bytes"},
                          Case{"endless", 5000, "body too large: over 5000 bytes"},
                          Case{"video", 1u << 30, "body too large: over 100000 bytes"}}) {
        Got& got = answers.emplace_back();
        asker->start_routine(fetch_into(got, url(c.path), "CustomAds/Kite/Kite.mp4", c.asked_limit));
        rt->frame();
        EXPECT_EQ(got.result.error, c.error) << c.path << " " << c.asked_limit;
        EXPECT_EQ(data.read("CustomAds/Kite/Kite.mp4"), "old video");
        EXPECT_TRUE(parts_below(data.path()).empty());
    }
    // Within the cap a video comes whole.
    Got& fits = answers.emplace_back();
    // The body has exactly 10 bytes, so a body that just reaches its limit is still accepted.
    asker->start_routine(fetch_into(fits, url("bytes"), "CustomAds/Kite/Kite.mp4", 10));
    rt->frame();
    EXPECT_TRUE(fits.result.ok()) << fits.result.error;
    EXPECT_EQ(data.read("CustomAds/Kite/Kite.mp4"), binary_body);
}

// A byte a second kept a request for ever: the slow-transfer cut-off fires
// only below 1 B/s. Every request has a deadline of its own.
TEST_F(CurlHttpTest, ATricklingServerIsCutAtTheRequestsDeadline) {
    HttpSettings settings = quick();
    // The two deadlines differ so that a download run under the plain request's deadline would
    // show. The server sends a byte every 0.2 s, so some data does arrive before either ends.
    settings.total_timeout_seconds = 0.5;
    settings.download_timeout_seconds = 0.8;
    start(settings);
    for (bool to_file : {false, true}) {
        const auto started = std::chrono::steady_clock::now();
        const std::string error = to_file ? download_now(url("trickle"), "trickle.txt").result.error
                                          : fetch_now(url("trickle")).result.error;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_TRUE(error.starts_with("timed out: ")) << error;
        // The lower bounds lie 0.1 s under the deadlines, 0.5 and 0.8, and show that the request
        // was not dropped early for some other reason. The upper bound is wide so that a busy
        // machine does not fail the test.
        EXPECT_GE(took, to_file ? 0.7 : 0.4);
        EXPECT_LT(took, 5);
    }
    EXPECT_FALSE(fs::exists(data.path() / "trickle.txt"));
}

TEST_F(CurlHttpTest, TheDefaultsCapEveryRequestAndScaleAVideosDeadlineByTheCap) {
    const HttpSettings defaults = HttpSettings::from(NetworkSettings{});
    EXPECT_EQ(defaults.total_timeout_seconds, 30);
    // A download gets the request's time plus four seconds for each MiB of the cap, which is a
    // rate of 256 KiB a second. The default of 64 MiB adds 256 s; the 8 MiB set below add 32 s to
    // the 10. A cap raised without its deadline would cut large videos on slow lines.
    EXPECT_EQ(defaults.download_timeout_seconds, 30 + 256);
    EXPECT_EQ(defaults.max_download_bytes, 64u << 20);
    NetworkSettings set;
    set.max_video_bytes = 8u << 20;
    set.request_timeout_seconds = 10;
    set.ca_bundle = "/etc/test-ca.pem";
    const HttpSettings from_set = HttpSettings::from(set);
    EXPECT_EQ(from_set.download_timeout_seconds, 10 + 32);
    EXPECT_EQ(from_set.ca_bundle, "/etc/test-ca.pem");
    // A download deadline set outright replaces the computed one; neither the request's time nor
    // the cap is added to it.
    set.download_timeout_seconds = 99;
    EXPECT_EQ(HttpSettings::from(set).download_timeout_seconds, 99);
}

// A finished download renamed and synced its folder on the main thread, and
// a 23-entry feed froze frames for seconds.
TEST_F(CurlHttpTest, ADownloadsFileIsFinishedOffTheMainThread) {
    auto noted = std::make_shared<FinishingThreads>();
    start(quick(), {}, noted);
    const Got& got = download_now(url("video"), "CustomAds/Kite/Kite.mp4");
    ASSERT_TRUE(got.result.ok()) << got.result.error;
    EXPECT_EQ(data.read("CustomAds/Kite/Kite.mp4"), video_bytes());
    // One download is put in place once. The size is asserted first because the next line reads
    // the first id.
    ASSERT_EQ(noted->ids.size(), 1u);
    EXPECT_NE(noted->ids[0], std::this_thread::get_id());
}

TEST_F(CurlHttpTest, OfflineARequestFailsAtOnceWithoutReachingTheServer) {
    start();
    // Going offline changes only what the runtime reports; the server is still listening, so a
    // request sent by mistake would succeed and be counted in hits.
    rt->set_online(false);
    data.put("CustomAds/Kite/Kite.mp4", "old video");
    Got got, downloaded;
    asker->start_routine(fetch(got, url("feed")));
    asker->start_routine(fetch_into(downloaded, url("video"), "CustomAds/Kite/Kite.mp4"));
    rt->frame();
    EXPECT_EQ(got.result.error, "no network (offline)");
    // The failure keeps the usual timing and lands in the frame after the ask, so callers need no
    // separate path for being offline.
    EXPECT_EQ(got.frame, 1);
    EXPECT_EQ(downloaded.result.error, "no network (offline)");
    EXPECT_EQ(data.read("CustomAds/Kite/Kite.mp4"), "old video");
    EXPECT_TRUE(parts_below(data.path()).empty());
    EXPECT_EQ(hits, 0);
}

TEST_F(CurlHttpTest, TheShippedFeedIsReadFromTheContentFolderEvenOffline) {
    start(quick(), WRAPLINE_SOURCE_DIR "/content");
    // With the network off, an answer can only have come from the content folder, not from a
    // server.
    rt->set_online(false);
    const Got& got = fetch_now(rt->promo_base_url() + "api_cross_promotion.php?package=" + rt->package_id());
    ASSERT_TRUE(got.result.ok()) << got.result.error;
    const nlohmann::json feed = nlohmann::json::parse(got.result.body);
    // The feed gives this number as text, and comparing with a number would fail.
    EXPECT_EQ(feed.at("numOfAdsToShow"), "3");
    ASSERT_EQ(feed.at("Apps").size(), 3u);
    for (auto& app : feed.at("Apps")) {
        // Each video is one of the clips shipped beside the feed.
        const std::string video = app.at("m_ImageUrls");
        const std::string prefix = "content://promo/videos/";
        // Asserted rather than expected, because the next line cuts off the prefix and would
        // otherwise throw on a shorter address or look for a meaningless file.
        ASSERT_EQ(video.rfind(prefix, 0), 0u) << video;
        EXPECT_TRUE(std::filesystem::is_regular_file(WRAPLINE_SOURCE_DIR "/content/promo/videos/" + video.substr(prefix.size())))
            << video;
        EXPECT_NE(app.at("m_PackageID"), rt->package_id());  // other games, never this one
    }
}

TEST_F(CurlHttpTest, ARequestWhoseComponentEndsIsDroppedWithoutTouchingIt) {
    start();
    data.put("late.txt", "old");
    Got got, downloaded, silent;
    asker->start_routine(fetch(got, url("slow")));
    asker->start_routine(fetch_into(downloaded, url("slow"), "late.txt"));
    asker->start_routine(fetch(silent, url("silent")));
    // The component ends after the three requests were started but before a frame could deliver
    // anything, so each routine is still waiting when it is destroyed.
    rt->world().destroy(asker->object());
    rt->run_frames(20);  // the slow answers have come and gone meanwhile
    // Virtual frames can pass faster than real time. The 200 ms outlast the server's 150 ms, so
    // late answers have arrived by now and the two frames after this would deliver any that were
    // not dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    rt->run_frames(2);
    EXPECT_EQ(got.frame, -1);
    EXPECT_EQ(downloaded.frame, -1);
    EXPECT_EQ(silent.frame, -1);
    // No routine is left waiting and nothing is queued for the main thread, so neither the dropped
    // answers nor the request still held by the silent server keep anything alive here.
    EXPECT_EQ(rt->routines().size(), 0u);
    EXPECT_TRUE(rt->main_thread().empty());
    // The download may have received its whole body, yet it must not replace the file once its
    // asker is gone.
    EXPECT_EQ(data.read("late.txt"), "old");
    EXPECT_TRUE(parts_below(data.path()).empty());
    EXPECT_EQ(errors_logged(), 0u);
}

// A key and a certificate that signs itself, as a server no authority vouches
// for would have.
void write_self_signed(const fs::path& cert, const fs::path& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    // Valid from now for 3600 seconds, so the certificate's dates cannot be the reason for a
    // refusal.
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, pkey);
    // This points into the certificate itself: it is filled in place and must not be freed on its
    // own.
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed. The name is the address the test connects to.
    X509_set_issuer_name(x509, name);
    // The signature covers the fields above, so it has to come after the last of them is set.
    X509_sign(x509, pkey, EVP_sha256());
    FILE* f = std::fopen(cert.c_str(), "w");
    PEM_write_X509(f, x509);
    std::fclose(f);
    f = std::fopen(key.c_str(), "w");
    // No cipher and no passphrase are given, so the key is written unencrypted and the server can
    // load it without asking.
    PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x509);
    // The certificate holds its own reference to the key, so both have to be released.
    EVP_PKEY_free(pkey);
}

TEST_F(CurlHttpTest, AServerWhoseCertificateNoOneVouchesForIsRefused) {
    const fs::path cert = data.path() / "cert.pem", key = data.path() / "key.pem";
    write_self_signed(cert, key);
    // The server reads both files as it is constructed, so they must have been written by now.
    LocalHttpServer https(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()), "https");
    https.routes().Get("/feed", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret feed", "text/plain");
    });
    https.listen();
    ASSERT_TRUE(https.bound());
    start();
    const HttpResult& r = fetch_now(https.base_url() + "feed").result;
    EXPECT_TRUE(r.error.starts_with("TLS: ")) << r.error;
    // The answer must hold nothing of the page: the request ends at the handshake, before the
    // server could send it.
    EXPECT_TRUE(r.body.empty());

    // A tester's own authority, named in the settings, vouches for it.
    HttpSettings trusting = quick();
    // A self-signed certificate is its own authority, so the server's certificate file serves as
    // the bundle. Same server, same address: the setting alone makes the difference between
    // refusal and success.
    trusting.ca_bundle = cert.string();
    rt.reset();  // one runtime at a time
    start(trusting);
    const HttpResult& trusted = fetch_now(https.base_url() + "feed").result;
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(trusted.body, "secret feed");
}

}  // namespace
}  // namespace wrapline
