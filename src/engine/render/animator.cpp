/*
 * Loads the named controller on demand, then moves one clip along in update: track values go to
 * the bound objects and due events call operations. awake, set_bool and play load first, and
 * start_clip resets the time and event position that advance, apply and fire_events share. An
 * event's operation may start another clip on this same animator, so starts_ is compared after
 * event calls. clip_ points into data_, so both are cleared when the controller changes.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/core/context.h"

namespace wrapline {

void Animator::ensure_loaded() {
    // Code may set the controller after the component awoke: follow the name.
    if (loaded_ && loaded_name_ == controller.name) return;
    // Set before anything below can fail, so a missing or broken controller is tried once per
    // name, not at each set_bool or play.
    loaded_ = true;
    loaded_name_ = controller.name;
    // A new controller starts from nothing (a clone copies the state names too).
    clip_ = nullptr;
    clip_name_.clear();
    playing_ = false;
    data_.reset();
    Context& rt = context();
    // A name content/ lacks was reported by the scene loader; it animates nothing.
    if (controller.name.empty() || !rt.assets().has(FieldKind::Controller, controller.name)) return;
    const std::string path = rt.assets().controller_path(controller.name);
    const std::shared_ptr<const ControllerParse> parsed =
        remembered<ControllerParse>(rt.content_memo(), path, [&] { return load_animator_controller(path, rt.types()); });
    if (!parsed->controller) {
        rt.log().error("Animator on '" + object().path() + "': " + parsed->error);
        return;
    }
    // Shares ownership of the whole parse result while pointing at the controller inside it, which
    // keeps clip_ valid while data_ is held.
    data_ = std::shared_ptr<const AnimatorControllerData>(parsed, parsed->controller.get());
    // Values already held win over the file's defaults: "open" set to true while no controller was
    // named stays true even if the file says false.
    for (auto& p : data_->parameters) {
        auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](auto& q) { return q.name == p.name; });
        if (it == parameters_.end()) parameters_.push_back(p);
    }
    // The parser refuses a default that names no clip, so the lookup cannot give null here.
    if (!data_->default_clip.empty()) start_clip(*data_->clip(data_->default_clip));
}

void Animator::awake() { ensure_loaded(); }

void Animator::set_bool(const std::string& name, bool value) {
    ensure_loaded();
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](auto& p) { return p.name == name; });
    if (it == parameters_.end()) {
        if (data_) context().log().warning("Animator on '" + object().path() + "': controller '" + controller.name +
                                           "' has no parameter '" + name + "'");
        // Keeping the unknown parameter lets get_bool read it back and limits the warning to the
        // first time.
        parameters_.push_back({name, value});
        return;
    }
    if (it->value == value) return;
    it->value = value;
    if (!data_) return;
    // The first match in file order wins when two clips wait for the same value.
    for (auto& clip : data_->clips)
        if (clip.when_parameter == name && clip.when_value == value) {
            start_clip(clip);
            return;
        }
}

bool Animator::get_bool(const std::string& name) const {
    for (auto& p : parameters_)
        if (p.name == name) return p.value;
    return false;
}

void Animator::play(const std::string& name) {
    ensure_loaded();
    const AnimationClip* clip = data_ ? data_->clip(name) : nullptr;
    if (!clip) {
        context().log().error("Animator on '" + object().path() + "': no clip named '" + name + "'");
        return;
    }
    start_clip(*clip);
}

GameObject* Animator::find_target(const std::string& path) const {
    GameObject* at = &object();
    std::stringstream in(path);
    for (std::string part; at && std::getline(in, part, '/');) at = at->find_child(part);
    return at;
}

void Animator::start_clip(const AnimationClip& clip) {
    // Counting starts also notices a restart of the same clip, which comparing clip_ would miss.
    ++starts_;
    clip_ = &clip;
    clip_name_ = clip.name;
    playing_ = true;
    time_ = 0;
    // Nothing fires here: an event at time 0 waits for the next advance.
    next_event_ = 0;
    // Targets are found once per start, not every frame.
    bound_.clear();
    for (auto& track : clip.tracks) {
        BoundTrack b;
        GameObject* o = track.target.empty() ? &object() : find_target(track.target);
        if (!o) {
            context().log().warning("Animator on '" + object().path() + "': clip '" + clip.name + "' animates '" +
                                    track.target + "', which is not there");
        } else {
            b.object = o->id();
            if (track.property == TrackProperty::Field) {
                Component* c = o->get_component(*track.component);
                if (c) b.component = c->id();
                else
                    context().log().warning("Animator on '" + object().path() + "': clip '" + clip.name + "': '" +
                                            o->path() + "' has no " + track.component->name);
            }
        }
        // Pushed even when the target was not found, because apply pairs bound_[i] with tracks[i].
        bound_.push_back(b);
    }
    if (is_active_and_enabled()) apply(0);
}

void Animator::update() {
    if (!clip_ || !playing_) return;
    if (!decorative) return advance(context().time().delta);
    if (context().reduced_motion()) return;
    // Idle motion moves in steps, so a quiet window shows a few frames a
    // second of it instead of every frame.
    decorative_wait_ += context().time().delta;
    // The small margin accepts frame times whose sum lands just under the step through rounding.
    if (decorative_wait_ + 1e-9 < kDecorativeStep) return;
    // The whole wait is passed on, so no time is lost: frames of 0.04 move the clip by 0.12 at the
    // third.
    advance(decorative_wait_);
    decorative_wait_ = 0;
}

void Animator::advance(double dt) {
    const AnimationClip& clip = *clip_;
    const uint64_t starts = starts_;
    double now = time_ + dt;
    // A loop of almost no length would keep the loop below spinning, so it ends like a clip that
    // does not loop.
    if (clip.loop && clip.length > 1e-4f) {
        // With length 2, time 1.5 and dt 3, now is 4.5: the end is passed twice, firing the
        // remaining events and then a full round, and 0.5 is left to pose.
        while (now >= clip.length) {
            time_ = clip.length;
            if (!fire_events(clip.length) || starts != starts_) return;
            now -= clip.length;
            next_event_ = 0;
        }
        time_ = now;
        apply(float(now));
        fire_events(float(now));
        return;
    }
    if (now >= clip.length) {
        time_ = clip.length;
        apply(clip.length);
        // After an event has started another clip, the shared state belongs to that clip, and
        // finish would stop it.
        if (!fire_events(clip.length) || starts != starts_) return;
        finish();
        return;
    }
    time_ = now;
    apply(float(now));
    fire_events(float(now));
}

void Animator::finish() {
    playing_ = false;
    // Time past the end is dropped, so the next clip starts at 0. Without one, clip_ stays and the
    // last pose holds.
    if (!clip_->next.empty()) start_clip(*data_->clip(clip_->next));
}

void Animator::apply(float time) {
    World& world = object().world();
    for (size_t i = 0; i < clip_->tracks.size() && i < bound_.size(); ++i) {
        const AnimationTrack& track = clip_->tracks[i];
        GameObject* o = world.object(bound_[i].object);
        if (!o) continue;
        std::optional<Vec3> v = track.sample(time);
        if (!v) continue;
        switch (track.property) {
            case TrackProperty::Position: o->set_local_position(*v); break;
            case TrackProperty::Scale: o->set_local_scale(*v); break;
            case TrackProperty::Rotation: o->set_local_euler_angles(*v); break;
            case TrackProperty::Active: o->set_active(v->x > 0.5f); break;
            case TrackProperty::Field:
                if (Component* c = world.component(bound_[i].component))
                    track.field->set(*c, v->x);
                break;
        }
    }
}

bool Animator::fire_events(float time) {
    const uint64_t starts = starts_;
    const AnimationClip* clip = clip_;
    while (next_event_ < clip->events.size() && clip->events[next_event_].time <= time) {
        // The index moves on before the call, since the operation may start a clip and reset it to
        // 0.
        const AnimationEvent& e = clip->events[next_event_++];
        Component* target = object().get_component(*e.component);
        if (!target) {
            context().log().error("Animator on '" + object().path() + "': clip '" + clip->name + "' calls " +
                                  e.component->name + "." + e.operation->name + ", but the object has no " +
                                  e.component->name);
            continue;
        }
        e.operation->call(*target, e.arg);
        if (starts != starts_) return false;
    }
    return true;
}

}  // namespace wrapline
