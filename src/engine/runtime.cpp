#include "engine/runtime.h"

#include <cassert>
#include <cstdio>

#include "engine/java/unavailable_java_host.h"
#include "engine/runtime_types.h"
#include "engine/sdk/silent_sdks.h"
#include "engine/services/address_rules.h"
#include "engine/services/log_only_opener.h"
#include "engine/services/no_data_folder.h"
#include "engine/services/no_network_http.h"
#include "engine/store/memory_store.h"
#include "engine/store/store_opener.h"
#include "engine/video/no_video_decoder.h"

namespace wrapline {

namespace {
ContextSettings settings_of(const RuntimeOptions& o) {
    return ContextSettings{o.seed, o.fps, o.real_clock, o.package_id, o.version};
}

Assets& catalogue_of(const RuntimeOptions& o, Assets& own) { return o.prepared ? o.prepared->catalogue : own; }
TypeRegistry* types_of(const RuntimeOptions& o) { return o.prepared ? &o.prepared->types : nullptr; }
}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : Context(settings_of(options), catalogue_of(options, catalogue_), types_of(options)),
      options_(std::move(options)),
      scenes_(world_, types_, *assets_, log_),
      google_ads_(std::make_unique<SilentGoogleAdSdk>()),
      mediation_(std::make_unique<SilentMediationSdk>()),
      push_(std::make_unique<SilentPushSdk>()),
      java_(std::make_unique<UnavailableJavaHost>(main_thread_.poster())) {
    if (options_.log_to_stderr) log_.add_sink(std::make_unique<StreamSink>(stderr));
    if (options_.log_to_stdout) log_.add_sink(std::make_unique<StreamSink>(stdout));
    if (!options_.log_file.empty()) log_.add_sink(std::make_unique<FileSink>(options_.log_file));
    log_.set_kept_lines(options_.log_lines_kept);

    PreparedContent* prepared = options_.prepared.get();
    assert((!prepared || (prepared->on_this_thread() && prepared->content_dir == options_.content_dir)) &&
           "prepared content serves its own thread and content folder");
    if (!prepared) {
        wrapline::register_runtime_types(types_);
        if (options_.register_types) options_.register_types(types_);
    }
    types_.reset_statics();

    if (options_.data_dir.empty())
        store_ = std::make_unique<MemoryStore>();
    else
        store_ = open_store(options_.data_dir, log_);
    if (!options_.data_dir.empty() && options_.services.files)
        files_ = options_.services.files(options_.data_dir, log_);
    if (!files_) files_ = std::make_unique<NoDataFolder>(log_);
    if (options_.services.opener) opener_ = options_.services.opener(log_);
    if (!opener_) opener_ = std::make_unique<LogOnlyOpener>(log_);
    if (options_.services.http) http_ = options_.services.http(HttpClientContext{*this, *files_, options_.content_dir, options_.network});
    if (!http_) http_ = std::make_unique<NoNetworkHttp>(main_thread_);
    if (options_.services.videos) videos_ = options_.services.videos(log_);
    if (!videos_) videos_ = std::make_unique<NoVideoDecoder>();

    if (prepared) {
        for (const LogLine& line : prepared->catalogue_lines) log_.write(line.level, line.text);
        scenes_.use_memo(&prepared->memo);
        memo_ = &prepared->memo;
    } else {
        catalogue_.load(options_.content_dir, log_);
    }
    install_runtime_subsystems(*this);
}

Runtime::~Runtime() {
    // The Java host ends first: once its proxies are detached no Java thread
    // runs a handler while the rest comes down. Components that still call it
    // meet the host that has none.
    java_ = std::make_unique<UnavailableJavaHost>(main_thread_.poster());
    // Components go before the services they may use in their destructors.
    world_.flush_destroyed();
    routines_.clear();
    subsystems_.clear();
}

bool Runtime::open_address(const std::string& address) {
    if (std::optional<std::string> why = address_refusal(address)) {
        log_.warning(refused_address_line(address, *why));
        return false;
    }
    return opener_->open(address);
}

void Runtime::frame() {
    double dt = clock_->next_frame_seconds();
    ++time_.frame;
    time_.delta = float(dt);
    time_.time += dt;
    routines_.set_now(time_.time, clock_->wall_ms(), time_.frame);

    // 1. What other threads handed over. In virtual time the answers due now
    // are waited for first; the threads' log lines go out before their work.
    // Routines of a component destroyed since the last frame end first, so
    // what they asked for is cancelled, never waited for nor run.
    routines_.drop_orphans(world_);
    if (clock_->is_virtual()) main_thread_.wait_for_due_answers();
    log_.hand_over_lines();
    main_thread_.run_due();

    // 2. Fixed steps from the accumulator; a long frame catches up a few at most.
    world_.run_starts();
    accumulator_ += dt;
    int steps = 0;
    while (accumulator_ + 1e-9 >= time_.fixed_delta && steps < 8) {
        accumulator_ -= time_.fixed_delta;
        time_.fixed_time += time_.fixed_delta;
        world_.run_fixed_update();
        for (auto& s : subsystems_) s->fixed_step(*this);
        ++steps;
    }
    if (steps == 8) accumulator_ = 0;

    // 3. Pointer events.
    for (auto& s : subsystems_) s->pointer_phase(*this);

    // 4. Every-frame hooks, due timers, due routines.
    world_.run_starts();
    world_.run_update();
    timers_.run_due(time_.time, world_);
    routines_.run_due(world_);

    // 5. After-frame hooks.
    world_.run_late_update();

    // 6. Draw.
    for (auto& s : subsystems_) s->draw(*this);

    // 7. Destroy what was destroyed, then change scene if asked.
    world_.flush_destroyed();
    scenes_.perform_pending_load();
    routines_.drop_orphans(world_);
}

void Runtime::run_frames(int n) {
    for (int i = 0; i < n && !quit_requested_; ++i) frame();
}

void Runtime::run_seconds(double seconds) {
    // The same margin as a timer's: `run 0.2` ends in the frame a 0.2 s timer fires.
    const double end = time_.time + seconds - kDueTolerance;
    while (time_.time < end && !quit_requested_) frame();
}

}  // namespace wrapline
