/*
 * Reads JSON with errors that say where they happened, prints values as short snippets, and checks
 * text for valid UTF-8. parse_json hands the text to nlohmann's event parser; PathKeepingReader
 * passes each event to the library's own value builder while keeping a stack of the open lists and
 * objects. An event that returns false ends the parse, and the stack as it stands then gives the
 * path in range and nesting errors. The snippet printer and the UTF-8 check work independently of
 * that reader.
 */
#include "engine/core/json_text.h"

#include <vector>

namespace wrapline {

using nlohmann::json;

namespace {

// Builds the value as nlohmann's own reader does, keeping the path to the
// value being read so a failure can say where it is.
class PathKeepingReader {
public:
    // The false turns off exceptions in the library's builder; failures come back as return
    // values. The builder writes straight into `out`, which must outlive the reader.
    PathKeepingReader(json& out, std::string_view not_json_wording)
        : dom_(out, false), not_json_wording_(not_json_wording) {}

    bool null() { return done(dom_.null()); }
    bool boolean(bool b) { return done(dom_.boolean(b)); }
    bool number_integer(json::number_integer_t n) { return done(dom_.number_integer(n)); }
    bool number_unsigned(json::number_unsigned_t n) { return done(dom_.number_unsigned(n)); }
    bool number_float(json::number_float_t n, const json::string_t& s) { return done(dom_.number_float(n, s)); }
    bool string(json::string_t& s) { return done(dom_.string(s)); }
    bool binary(json::binary_t& b) { return done(dom_.binary(b)); }
    bool start_object(size_t n) { return enter(false) && dom_.start_object(n); }
    bool key(json::string_t& k) {
        // Kept before the value arrives, so an error inside the value can name its key.
        levels_.back().key = k;
        return dom_.key(k);
    }
    // The level is popped before done() runs, so the finished object counts as one item of the
    // list around it. In [[1,2],3], closing the inner list moves the outer index from 0 to 1.
    bool end_object() { return leave() && done(dom_.end_object()); }
    bool start_array(size_t n) { return enter(true) && dom_.start_array(n); }
    bool end_array() { return leave() && done(dom_.end_array()); }

    bool parse_error(size_t, const std::string& token, const nlohmann::detail::exception& e) {
        // Such a number is still well-formed JSON, so not_json_ stays false and the message gives
        // the path: {"a":[1,1e999]} fails at "a[1]".
        if (e.id == 406) {  // a number beyond the double range
            fail(token + " is beyond the range of a number");
        } else {
            error_ = std::string(not_json_wording_) + ": " + e.what();
            not_json_ = true;
        }
        return false;
    }

    const std::string& error() const { return error_; }
    bool not_json() const { return not_json_; }

private:
    struct Level {
        bool list = false;
        size_t index = 0;
        std::string key;
    };

    bool enter(bool list) {
        // Checked before the level is added: kJsonNestingLimit open levels are accepted and the
        // next one is refused, before the builder sees it.
        if (levels_.size() >= size_t(kJsonNestingLimit)) {
            fail("nested deeper than " + std::to_string(kJsonNestingLimit) + " levels");
            return false;
        }
        levels_.push_back({list, 0, {}});
        return true;
    }
    bool leave() {
        levels_.pop_back();
        return true;
    }
    // A value is complete: the next one in a list has the next index.
    bool done(bool ok) {
        // Only lists count; in an object the next key replaces the last.
        if (!levels_.empty() && levels_.back().list) ++levels_.back().index;
        return ok;
    }

    void fail(const std::string& why) { error_ = "\"" + path() + "\": " + why; }

    // The first levels and the last few; a deep path would bury the message.
    std::string path() const {
        std::string out;
        const size_t head = 8, tail = 3;
        for (size_t i = 0; i < levels_.size(); ++i) {
            // Shortens only from 13 levels on, because with 12 the dots would stand for a single
            // level. With 13, levels 0 to 7 are written, i jumps to 9, the loop's increment makes
            // it 10, and levels 10 to 12 follow.
            if (levels_.size() > head + tail + 1 && i == head) {
                out += "...";
                i = levels_.size() - tail - 1;
                continue;
            }
            const Level& l = levels_[i];
            if (l.list) out += "[" + std::to_string(l.index) + "]";
            else out += (out.empty() ? "" : ".") + l.key;
        }
        // No open level means that the failing value is the whole text.
        return out.empty() ? "(top)" : out;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::vector<Level> levels_;
    std::string_view not_json_wording_;
    std::string error_;
    bool not_json_ = false;
};

// A text as JSON writes it, cut first when it is long.
void append_text(const std::string& s, std::string& out, size_t max_chars) {
    out += json(s.size() > max_chars ? s.substr(0, max_chars) : s).dump();
}

void append_snippet(const json& v, std::string& out, size_t max_chars) {
    // The limit is tested before a value is added, not while it is written, so the result can run
    // past max_chars; json_snippet makes the final cut. Brackets are closed even when items were
    // left out.
    if (out.size() > max_chars) return;
    if (v.is_array() || v.is_object()) {
        out += v.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= max_chars; ++it) {
            if (!first) out += ',';
            first = false;
            if (v.is_object()) {
                append_text(it.key(), out, max_chars);
                out += ':';
            }
            append_snippet(*it, out, max_chars);
        }
        out += v.is_array() ? ']' : '}';
    } else if (v.is_string()) {
        append_text(v.get_ref<const std::string&>(), out, max_chars);
    } else {
        out += v.dump();
    }
}

}  // namespace

JsonText parse_json(std::string_view text, std::string_view not_json_wording) {
    JsonText out;
    PathKeepingReader reader(out.value, not_json_wording);
    if (!json::sax_parse(text, &reader) || !reader.error().empty()) {
        out.error = reader.error().empty() ? std::string(not_json_wording) : reader.error();
        // The builder may have filled in part of the value before the failure; the caller gets
        // null instead of a fragment. Range and nesting errors leave not_json false, which tells
        // them apart from text that does not parse.
        out.value = nullptr;
        out.not_json = reader.not_json() || reader.error().empty();
    }
    return out;
}

std::string json_snippet(const json& v, size_t max_chars) {
    std::string out;
    append_snippet(v, out, max_chars);  // each level adds a character, so it stops max_chars deep
    // The dots count towards the limit: [1,2,3,4,5,6] with a limit of 10 becomes "[1,2,3,...".
    // With a limit of 3 or less, a value that is too long gives just the dots.
    if (out.size() > max_chars) out = out.substr(0, max_chars > 3 ? max_chars - 3 : 0) + "...";
    return out;
}

bool is_utf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        // The smallest code that needs this many bytes. A longer spelling of a smaller code is
        // refused below: C0 80 decodes to 0, which is under 0x80.
        unsigned lowest = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, lowest = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, lowest = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, lowest = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte is included in what remains, so a sequence cut off by the end of the text
        // fails here, before the loop reads past it.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = code << 6 | (next & 0x3F);
        }
        // Also refuses the surrogate range and codes past the end of Unicode, such as F4 90 80 80,
        // which decodes to 0x110000.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace wrapline
