/*
 * Keeps a session as script text: a header built on demand from the stage and ad answers, and a
 * step log that grows as commands are taken. Idle frames are only counted until a step arrives,
 * then written as one line ahead of it. When the log would pass its limit the older half goes, and
 * the header says so.
 */
#include "app/session/session_recording.h"

#include <cstdio>
#include <filesystem>

#include "platform/files/whole_file_write.h"

namespace wrapline {

namespace {

// A failure with code 3 seen twice gives `fail 3 x2`; seen once, it has no count.
std::string ad_line(AdKey key, const AdAnswer& a) {
    std::string line = "ads " + ad_key_name(key) + " ";
    switch (a.kind) {
        case AdAnswer::Kind::Fill: return line + "fill " + format_scenario_number(a.seconds) + "\n";
        case AdAnswer::Kind::Fail:
            return line + "fail " + std::to_string(a.code) + (a.times > 1 ? " x" + std::to_string(a.times) : "") + "\n";
        case AdAnswer::Kind::None: break;
    }
    return line + "none\n";
}

// Text is quoted and a number is not, which keeps the string "5" apart from the int 5 on replay.
std::string pref_line(const std::string& key, const StoreValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return "pref " + quote_scenario_text(key) + " " +
           (text ? quote_scenario_text(*text) : std::to_string(std::get<int>(value))) + "\n";
}

}  // namespace

SessionRecording::SessionRecording(RecordedStage stage, std::size_t step_bytes)
    : stage_(std::move(stage)), step_bytes_(step_bytes) {
    // Reserved once: the steps never move while a crash handler may read them.
    steps_.reserve(step_bytes_ + 4096);
}

void SessionRecording::ad_answered(AdKey key, const AdAnswer& answer) {
    std::vector<AdAnswer>& answers = ads_[key];
    AdAnswer a = answer;
    // One call is one answer, whatever count it came with. Three failures in a row with the same
    // code end as one entry with `times` 3; a fill between them starts a new entry.
    if (a.kind == AdAnswer::Kind::Fail) a.times = 1;
    // Repeated failures read as one `fail CODE xN` line.
    if (!answers.empty() && a.kind == AdAnswer::Kind::Fail && answers.back().kind == AdAnswer::Kind::Fail &&
        answers.back().code == a.code)
        ++answers.back().times;
    else
        answers.push_back(a);
    ++header_version_;
}

void SessionRecording::step(const Command& command) {
    flush_frames();
    append(format_command(command) + "\n");
}

void SessionRecording::flush_frames() {
    if (pending_frames_ == 0) return;
    append(pending_line());
    pending_frames_ = 0;
}

// Leaves the count alone, so the script can be read in mid-session without disturbing it.
std::string SessionRecording::pending_line() const {
    return pending_frames_ ? "frames " + std::to_string(pending_frames_) + "\n" : std::string();
}

void SessionRecording::append(const std::string& line) {
    if (steps_.size() + line.size() > step_bytes_) {
        // Drop the older half, at a line boundary, in place.
        std::size_t cut_at = steps_.find('\n', steps_.size() / 2);
        steps_.erase(0, cut_at == std::string::npos ? steps_.size() : cut_at + 1);
        // Only the first cut changes the header, which then has its warning for good.
        if (!cut_) ++header_version_;
        cut_ = true;
    }
    steps_ += line;
}

std::string SessionRecording::header() const {
    std::string out = "recording\n"
                      "# A recorded session: `wrapline run` replays it frame for frame. Its last line\n"
                      "# is `end`: a file without it was cut short, and is refused.\n";
    if (cut_)
        out += "# The session ran longer than the recording keeps: its first steps were dropped,\n"
               "# so this replays only the steps, not the session.\n";
    out += "seed " + std::to_string(stage_.seed) + "\n";
    out += "fps " + std::to_string(stage_.fps) + "\n";
    for (const auto& [key, value] : stage_.prefs) out += pref_line(key, value);
    for (int slot = 0; slot < config_slot_count; ++slot)
        out += "config " + std::string(config_slot_name(slot)) + "=" + quote_scenario_text(stage_.config[size_t(slot)]) +
               "\n";
    for (const auto& [key, answers] : ads_)
        for (const AdAnswer& a : answers) out += ad_line(key, a);
    out += "boot\n";
    return out;
}

bool write_recording(const SessionRecording& recording, const std::string& file) {
    std::error_code ec;
    std::filesystem::path target = file;
    // A link is resolved first, so the file it points to is written and the link stays.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)))
        target = std::filesystem::weakly_canonical(target, ec);
    // If the lookup or the resolving failed, the path is used as the caller gave it.
    if (ec) target = file;
    remove_stale_part_files(target);
    // An empty answer means success; otherwise it is the reason.
    const std::string why = write_whole_file(target, recording.text());
    if (!why.empty()) {
        std::fprintf(stderr, "wrapline: cannot write the recording to %s (%s)\n", file.c_str(), why.c_str());
        return false;
    }
    std::printf("recorded the session to %s\n", file.c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace wrapline
