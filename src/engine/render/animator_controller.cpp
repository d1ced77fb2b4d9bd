/*
 * Turns a controller's JSON into checked data, and finds clips and samples tracks in that data
 * while it plays. The loader reads the file and passes its text to the parse function, where a
 * ControllerParser throws at the first fault; the throw is caught there and becomes the error
 * text, so the caller gets a controller or a message. Type, field and operation names become
 * pointers obtained from the registry, which therefore has to outlive the data. Names that refer
 * to other parts of the file are checked last, and the animator dereferences clip lookups on the
 * strength of that check.
 */
#include "engine/render/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/json_value.h"
#include "engine/core/bounded_file.h"
#include "engine/core/json_text.h"
#include "engine/core/type_registry.h"

namespace wrapline {

using nlohmann::json;

namespace {

// Thrown inside the parser only; caught at its edge.
struct ControllerError {
    std::string message;
};

std::string describe(const json& v) { return json_snippet(v); }

// Keeps a reference to the registry, so it must not outlive it; it is made as a temporary for a
// single parse.
class ControllerParser {
public:
    ControllerParser(const std::string& file, const TypeRegistry& types) : file_(file), types_(types) {}

    // A missing key leaves its part empty, so {} is a valid controller that animates nothing. An
    // unknown key is an error, which catches misspellings.
    std::unique_ptr<AnimatorControllerData> parse(const json& root) {
        auto out = std::make_unique<AnimatorControllerData>();
        out->file = file_;
        if (!root.is_object()) fail(file_ + ": a controller file holds one JSON object");
        for (auto& [key, value] : root.items()) {
            if (key == "parameters") parse_parameters(value, *out);
            else if (key == "clips") {
                if (!value.is_array()) fail(file_ + ": \"clips\" must be a list");
                for (auto& c : value) out->clips.push_back(parse_clip(c));
            } else if (key == "default") {
                out->default_clip = text(value, file_ + ": \"default\"");
            } else {
                fail(file_ + ": unknown controller key \"" + key + "\"");
            }
        }
        // Waits until the whole object is read, because a clip may name a parameter or a later
        // clip that has not been parsed yet.
        check_names(*out);
        return out;
    }

private:
    // Does not return, so the code after a failed check can use the value without another test.
    [[noreturn]] void fail(const std::string& message) { throw ControllerError{message}; }

    std::string text(const json& v, const std::string& context) {
        if (!v.is_string()) fail(context + ": expected a text, found " + describe(v));
        return v.get<std::string>();
    }
    float number(const json& v, const std::string& context) {
        std::optional<FieldValue> n = plain_value_from_json(FieldKind::Float, v);
        if (!n) fail(context + ": expected a number, found " + describe(v));
        return std::get<float>(*n);
    }
    bool flag(const json& v, const std::string& context) {
        if (!v.is_boolean()) fail(context + ": expected true or false, found " + describe(v));
        return v.get<bool>();
    }
    Vec3 vector(const json& v, const std::string& context) {
        std::optional<FieldValue> p = plain_value_from_json(FieldKind::Vec3, v);
        if (!p) fail(context + ": expected a vector [x, y, z], found " + describe(v));
        return std::get<Vec3>(*p);
    }

    void parse_parameters(const json& v, AnimatorControllerData& out) {
        if (!v.is_object()) fail(file_ + ": \"parameters\" must map names to true or false");
        for (auto& [name, value] : v.items())
            out.parameters.push_back({name, flag(value, file_ + ": parameter '" + name + "'")});
    }

    // The name is read ahead of the other keys so that the messages about them can say which clip
    // is at fault.
    AnimationClip parse_clip(const json& c) {
        if (!c.is_object() || !c.contains("name")) fail(file_ + ": a clip is an object with a \"name\"");
        AnimationClip clip;
        clip.name = text(c["name"], file_ + ": clip name");
        const std::string here = file_ + ": clip '" + clip.name + "'";
        // Optional, to tell a length left out from a length of 0: the first is worked out from the
        // keys and events, the second is kept.
        std::optional<float> length;
        for (auto& [key, value] : c.items()) {
            if (key == "name") continue;
            if (key == "length") length = number(value, here + ", \"length\"");
            else if (key == "loop") clip.loop = flag(value, here + ", \"loop\"");
            else if (key == "next") clip.next = text(value, here + ", \"next\"");
            else if (key == "when") {
                // Exactly one entry is required, which also makes begin() valid below. {"open":
                // true} gives when_parameter "open" and when_value true.
                if (!value.is_object() || value.size() != 1)
                    fail(here + ", \"when\": expected {\"PARAMETER\": true|false}, found " + describe(value));
                clip.when_parameter = value.begin().key();
                clip.when_value = flag(value.begin().value(), here + ", \"when\"");
            } else if (key == "tracks") {
                if (!value.is_array()) fail(here + ": \"tracks\" must be a list");
                for (size_t i = 0; i < value.size(); ++i)
                    clip.tracks.push_back(parse_track(value[i], here + ", track " + std::to_string(i)));
            } else if (key == "events") {
                if (!value.is_array()) fail(here + ": \"events\" must be a list");
                for (size_t i = 0; i < value.size(); ++i)
                    clip.events.push_back(parse_event(value[i], here + ", event " + std::to_string(i)));
            } else {
                fail(here + ": unknown clip key \"" + key + "\"");
            }
        }
        // fire_events walks the list with one index and stops at the first event still to come, so
        // the order matters. The sort is stable: times 0.5, 0.2, 0.5 become 0.2 and then the two
        // at 0.5 in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // Without a given length the clip lasts until its latest key or event: tracks ending at 1
        // and 1.5 with an event at 2 give 2. A given length of 1 wins over that, and the event at
        // 2 is then not reached.
        float end = 0;
        for (auto& t : clip.tracks)
            if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
        for (auto& e : clip.events) end = std::max(end, e.time);
        if (length && *length < 0) fail(here + ", \"length\": must not be negative");
        clip.length = length ? *length : end;
        return clip;
    }

    AnimationTrack parse_track(const json& t, const std::string& here) {
        if (!t.is_object()) fail(here + ": a track is an object {target, property, keys}");
        AnimationTrack track;
        if (!t.contains("property")) fail(here + ": a track needs a \"property\"");
        // Read before the keys, because the property decides whether a key's value is a flag, a
        // number or a vector.
        const std::string property = text(t["property"], here + ", \"property\"");
        if (property == "position") track.property = TrackProperty::Position;
        else if (property == "scale") track.property = TrackProperty::Scale;
        else if (property == "rotation") track.property = TrackProperty::Rotation;
        else if (property == "active") track.property = TrackProperty::Active;
        else bind_field(track, property, here);
        for (auto& [key, value] : t.items()) {
            if (key == "property" || key == "keys") continue;
            if (key == "target") track.target = text(value, here + ", \"target\"");
            else fail(here + ": unknown track key \"" + key + "\"");
        }
        // contains is tested first, since operator[] on a const json needs the key to exist. The
        // list must hold something, so that a parsed track has a first and a last key.
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
            fail(here + ": a track needs a non-empty list of \"keys\"");
        for (auto& k : t["keys"]) {
            if (!k.is_object() || !k.contains("time") || !k.contains("value"))
                fail(here + ": a key is {\"time\": seconds, \"value\": ...}, found " + describe(k));
            for (auto& [key, value] : k.items())
                if (key != "time" && key != "value") fail(here + ": unknown key entry \"" + key + "\"");
            AnimationKey key;
            key.time = number(k["time"], here + ", key time");
            if (key.time < 0) fail(here + ": key times must not be negative");
            // Keys out of order are refused rather than sorted, as sample relies on their order.
            // Equal times are allowed and make a jump: values 0 and 5 both at time 1 lead up to 0
            // and give 5 from time 1 on.
            if (!track.keys.empty() && key.time < track.keys.back().time)
                fail(here + ": keys must be in time order");
            const json& v = k["value"];
            // Flags and single numbers travel in x, where the animator reads them back; a flag
            // becomes 1 or 0 and is compared with 0.5 there.
            switch (track.property) {
                case TrackProperty::Active: key.value.x = flag(v, here + ", key value") ? 1.0f : 0.0f; break;
                case TrackProperty::Field: key.value.x = number(v, here + ", key value"); break;
                default: key.value = vector(v, here + ", key value"); break;
            }
            track.keys.push_back(key);
        }
        return track;
    }

    // "Camera.size": a number field of a component on the track's object.
    void bind_field(AnimationTrack& track, const std::string& property, const std::string& here) {
        // Splits at the first dot, so "Camera.size" gives type "Camera" and field "size", while
        // any later dot stays in the field name.
        const size_t dot = property.find('.');
        if (dot == std::string::npos)
            fail(here + ": unknown property '" + property +
                 "' (position, scale, rotation, active, or Component.field)");
        const std::string type_name = property.substr(0, dot), field_name = property.substr(dot + 1);
        const TypeInfo* type = types_.find(type_name);
        if (!type) fail(here + ": unknown component type '" + type_name + "'");
        const FieldInfo* field = type->field(field_name);
        if (!field) fail(here + ": " + type_name + " has no field '" + field_name + "'");
        // A track writes one interpolated number into the field, so other kinds have no meaning
        // here.
        if (field->kind != FieldKind::Float && field->kind != FieldKind::Int)
            fail(here + ": " + property + " is not a number field");
        track.property = TrackProperty::Field;
        track.component = type;
        track.field = field;
    }

    AnimationEvent parse_event(const json& e, const std::string& here) {
        if (!e.is_object()) fail(here + ": an event is {time, component, call, arg}");
        for (auto& [key, value] : e.items())
            if (key != "time" && key != "component" && key != "call" && key != "arg")
                fail(here + ": unknown event key \"" + key + "\"");
        AnimationEvent event;
        if (!e.contains("time") || !e.contains("component") || !e.contains("call"))
            fail(here + ": an event needs \"time\", \"component\" and \"call\"");
        event.time = number(e["time"], here + ", \"time\"");
        if (event.time < 0) fail(here + ": event times must not be negative");
        const std::string type_name = text(e["component"], here + ", \"component\"");
        const std::string call = text(e["call"], here + ", \"call\"");
        event.component = types_.find(type_name);
        if (!event.component) fail(here + ": unknown component type '" + type_name + "'");
        // Looked up by name alone first, so that an unknown operation gets a different message
        // from a known one used with the wrong argument.
        if (!event.component->operation(call)) fail(here + ": unknown operation '" + call + "' on " + type_name);
        const std::string op = type_name + "." + call;
        auto arg = e.find("arg");
        // The presence of "arg" picks the form with one argument or with none. An "arg" of null
        // still counts as present.
        event.operation = event.component->operation(call, arg != e.end() ? 1 : 0);
        if (!event.operation && arg != e.end())
            fail(here + ": operation " + op + " takes no such argument: " + describe(*arg));
        if (!event.operation) fail(here + ": operation " + op + " needs an \"arg\"");
        if (arg != e.end()) {
            // Events name no objects, so a reference argument has nothing to name.
            event.arg = plain_value_from_json(*event.operation->arg, *arg);
            if (!event.arg)
                fail(here + ": operation " + op + " takes " + field_kind_name(*event.operation->arg) + ", found " +
                     describe(*arg));
        }
        return event;
    }

    // Clip names, next clips, the default and the triggering parameters must exist.
    void check_names(const AnimatorControllerData& c) {
        // Compares each pair once. Lookup by name returns the first match, so a second clip of the
        // same name could not be reached by play, "next" or "default".
        for (size_t i = 0; i < c.clips.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (c.clips[i].name == c.clips[j].name) fail(file_ + ": two clips named '" + c.clips[i].name + "'");
        if (!c.default_clip.empty() && !c.clip(c.default_clip))
            fail(file_ + ": \"default\": no clip named '" + c.default_clip + "'");
        for (auto& clip : c.clips) {
            const std::string here = file_ + ": clip '" + clip.name + "'";
            // Only existence is checked: a clip may name itself or an earlier clip as its next,
            // which makes a cycle.
            if (!clip.next.empty() && !c.clip(clip.next)) fail(here + ", \"next\": no clip named '" + clip.next + "'");
            if (!clip.when_parameter.empty() &&
                std::none_of(c.parameters.begin(), c.parameters.end(),
                             [&](const ControllerParameter& p) { return p.name == clip.when_parameter; }))
                fail(here + ", \"when\": no parameter named '" + clip.when_parameter + "'");
        }
    }

    std::string file_;
    const TypeRegistry& types_;
};

}  // namespace

// With keys 0 at time 0 and 10 at time 2, time 0.5 gives u = 0.25 and the value 2.5. Nothing is
// returned when there is no value to write, and apply then leaves the object as it is.
std::optional<Vec3> AnimationTrack::sample(float time) const {
    if (keys.empty()) return std::nullopt;
    if (property == TrackProperty::Active) {
        std::optional<Vec3> out;
        // The last key at or before the time wins. With on at 1 and off at 3, time 0.5 gives
        // nothing, 2 gives on, and 3 or later gives off.
        for (auto& k : keys) {
            if (k.time > time) break;
            out = k.value;
        }
        return out;
    }
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey &a = keys[i - 1], &b = keys[i];
        // Earlier pairs have been passed by now, so the time is not before a and the fraction lies
        // between 0 and 1.
        if (time < b.time) {
            const float span = b.time - a.time;
            const float u = span > 0 ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

// The pointer leads into the clips vector and is good only while that vector lives and is not
// changed. Null means no such clip.
const AnimationClip* AnimatorControllerData::clip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Errors thrown by the JSON library itself are caught as well and given the file name, which the
// parser's own messages already carry.
ControllerParse parse_animator_controller(const std::string& text, const std::string& file, const TypeRegistry& types) {
    ControllerParse out;
    try {
        JsonText read = parse_json(text);
        if (!read.ok()) throw ControllerError{file + ": " + read.error};
        out.controller = ControllerParser(file, types).parse(read.value);
    } catch (const ControllerError& e) {
        out.error = e.message;
    } catch (const json::exception& e) {
        out.error = file + ": " + e.what();
    }
    // Keeps the rule callers test for: a set error goes with a null controller.
    if (!out.error.empty()) out.controller.reset();
    return out;
}

// The read is bounded by kContentFileBytes. Failures to open or read come back in the same form as
// parse errors, with the path in front, so the caller has one case to handle.
ControllerParse load_animator_controller(const std::string& path, const TypeRegistry& types) {
    BoundedFile file = read_bounded_file(path, kContentFileBytes);
    if (file.cannot_open) return {nullptr, path + ": cannot open the animator controller"};
    if (!file.ok()) return {nullptr, path + ": the animator controller is " + file.error};
    return parse_animator_controller(file.text, path, types);
}

}  // namespace wrapline
