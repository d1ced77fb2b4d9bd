#pragma once
// `wrapline --watch`: every few hundred milliseconds, looks at the open
// scene's file and at the prefabs and animator controllers it uses; when one
// changed on disk, loads the scene again in the same runtime (the window,
// the store and the objects kept alive stay). A file that does not load
// leaves the scene that was there running and keeps its error until a later
// change loads: the window shows it, the log gets it once per change.

#include <filesystem>
#include <map>
#include <string>

namespace wrapline {

class Runtime;

class SceneWatch {
public:
    static constexpr double kPollSeconds = 0.3;

    explicit SceneWatch(Runtime& rt, double poll_seconds = kPollSeconds);

    // The scene play starts with (`build_index` -1: a file outside the build
    // list), whether or not it loaded.
    void begin(const std::string& file, int build_index);
    // Call between frames with the seconds of a steady clock.
    void poll(double now);

    // The load error of the watched scene; empty while it is loaded.
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    int reloads() const { return reloads_; }

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    static Stamp stamp_of(const std::string& path);

    void follow_scene_change();
    bool changed() const;
    void reload();
    // Parses the file; on success the files it uses replace the watched set,
    // on failure the file joins the set that was there.
    bool read_scene();

    Runtime& rt_;
    double poll_seconds_;
    double next_poll_ = 0;
    std::string file_;
    int build_index_ = -1;
    int seen_loads_ = 0;
    std::string error_;
    std::map<std::string, Stamp> stamps_;
    int reloads_ = 0;
};

}  // namespace wrapline
