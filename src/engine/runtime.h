#pragma once
// The one runtime context: the core services of every layer (engine/core/
// context.h) plus the store, the asset catalogue, the scenes, the data
// folder's files, the address opener, the HTTP client and the video decoder,
// and the frame that drives them all. Each test and each scenario makes a fresh
// one, which puts every class-wide field back to its default.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/build_settings.h"
#include "engine/core/context.h"
#include "engine/java/java_host.h"
#include "engine/prepared_content.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/google_ad_sdk.h"
#include "engine/sdk/mediation_sdk.h"
#include "engine/sdk/push_sdk.h"
#include "engine/service_makers.h"
#include "engine/services/address_opener.h"
#include "engine/services/files.h"
#include "engine/services/http_client.h"
#include "engine/services/http_wait.h"
#include "engine/store/store.h"
#include "engine/video/video_decoder.h"

namespace wrapline {

struct RuntimeOptions {
    std::string content_dir = "content";
    // Empty: an in-memory store (tests) and no files. Otherwise the store is
    // <data_dir>/prefs.sqlite and files() works in this folder.
    std::string data_dir;
    uint64_t seed = 1;
    double fps = 60;
    bool real_clock = false;
    bool log_to_stderr = false;
    bool log_to_stdout = false;
    std::string log_file;
    // The last lines the log keeps in memory (Log::set_kept_lines); 0 keeps
    // every line.
    size_t log_lines_kept = 0;
    // Registers the game's component classes, next to the runtime's own.
    std::function<void(TypeRegistry&)> register_types;
    std::string package_id{build_settings::package_id};
    std::string version{build_settings::version};
    // Where the promotion feed and its videos come from, ending in "/".
    std::string promo_base_url{build_settings::promo_base_url};
    // Time limits and size caps of requests, and the trusted authorities.
    NetworkSettings network;
    // The machine's services; the app fills these (app/app_services.h).
    ServiceMakers services;
    // Registry, catalogue and content files made once for many runtimes on
    // this thread (of `content_dir`; `register_types` was applied when it was
    // prepared): each runtime then skips that work and logs the same.
    std::shared_ptr<PreparedContent> prepared;
};

class Runtime : public Context {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();

    // The context in use; exactly one exists at a time.
    static Runtime& current() { return static_cast<Runtime&>(Context::current()); }
    static bool exists() { return Context::exists(); }

    // One frame, in the engine's fixed order.
    void frame();
    void run_frames(int n);
    // Frames until `seconds` of game time have passed.
    void run_seconds(double seconds);

    const RuntimeOptions& options() const { return options_; }
    Store& store() { return *store_; }
    void set_store(std::unique_ptr<Store> store) { store_ = std::move(store); }
    SceneManager& scenes() { return scenes_; }
    // The persistent data folder.
    Files& files() { return *files_; }
    // Hands an http://, https:// or market:// address to the opener; anything
    // else is refused with a log line. True when it was handed on.
    bool open_address(const std::string& address);
    // GET requests; without a client from the app every one fails with
    // "no network".
    HttpClient& http() { return *http_; }
    const std::string& promo_base_url() const { return options_.promo_base_url; }
    // Opens video files for the players (engine/video/video_playback.h).
    VideoDecoder& videos() { return *videos_; }

    // The outside SDKs the game calls by role. Until the app hands in real
    // ones, each takes every call and never answers.
    GoogleAdSdk& google_ads() { return *google_ads_; }
    MediationSdk& mediation() { return *mediation_; }
    PushSdk& push() { return *push_; }
    void set_google_ads(std::unique_ptr<GoogleAdSdk> sdk) { google_ads_ = std::move(sdk); }
    void set_mediation(std::unique_ptr<MediationSdk> sdk) { mediation_ = std::move(sdk); }
    void set_push(std::unique_ptr<PushSdk> sdk) { push_ = std::move(sdk); }

    // The bridge to the Java side (the native plugin). Until the app hands in
    // a real one, every call fails with "no Java host".
    JavaHost& java() { return *java_; }
    void set_java(std::unique_ptr<JavaHost> host) { java_ = std::move(host); }

private:
    RuntimeOptions options_;
    Assets catalogue_;  // handed to the context as its assets()
    std::unique_ptr<Store> store_;
    SceneManager scenes_;
    std::unique_ptr<GoogleAdSdk> google_ads_;
    std::unique_ptr<MediationSdk> mediation_;
    std::unique_ptr<PushSdk> push_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<AddressOpener> opener_;
    std::unique_ptr<JavaHost> java_;
    std::unique_ptr<HttpClient> http_;  // after files_: its transfers may be writing there
    std::unique_ptr<VideoDecoder> videos_;
    double accumulator_ = 0;
};

// The current runtime, for game code: `runtime().scenes()` inside a component.
inline Runtime& runtime() { return Runtime::current(); }

// Inside a routine: `HttpResult r = co_await http_get(url);` on the current
// runtime's client; the request ends with the routine's component.
inline ResultWait<HttpResult> http_get(std::string url) { return http_get(runtime().http(), std::move(url)); }
// The body into `path` of the data folder, put in place only when whole.
inline ResultWait<HttpResult> http_download(std::string url, std::string path, std::uint64_t max_bytes = 0) {
    return http_download(runtime().http(), std::move(url), std::move(path), max_bytes);
}

}  // namespace wrapline
