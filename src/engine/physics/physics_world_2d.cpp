/*
 * Wraps a Box2D world behind slot handles and turns its fixture contacts into events per body
 * pair. A definition is checked before Box2D sees it, and the body then carries its slot index as
 * user data, which leads contacts and point queries back to an id. Contact callbacks run while the
 * world is locked, so they only append raw records; step() folds these into counted pairs once
 * Box2D has returned. Removing or disabling a body erases its pairs, so the counts stay in line
 * with the contacts Box2D still holds.
 */
#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <box2d/box2d.h>

#include "engine/core/slot_pool.h"
#include "engine/physics/body_checks.h"

namespace wrapline {

using namespace body_checks;

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
Vec2 from_b2(const b2Vec2& v) { return {v.x, v.y}; }

// Box2D welds points closer than half its slop and asserts on a hull of
// fewer than three; check the same up front so bad data gets a message.
bool usable_polygon(const std::vector<Vec2>& points) {
    // With the default slop of 0.005 this is 0.0025, so points 0.002 apart count as one and points
    // 0.003 apart stay two.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<Vec2> ps;
    for (Vec2 p : points) {
        bool unique = std::none_of(ps.begin(), ps.end(), [&](Vec2 q) {
            Vec2 d = p - q;
            return dot(d, d) < weld * weld;
        });
        if (unique) ps.push_back(p);
    }
    if (ps.size() < 3) return false;
    // Monotone chain hull: its area tells a flat polygon from a real one.
    std::sort(ps.begin(), ps.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(2 * ps.size());
    size_t k = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], ps[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = ps[i];
    }
    // Walks back from the second-last point to build the upper chain; the bound keeps the finished
    // lower chain from being popped. For the unit square k is 3 here, so lower is 4.
    for (size_t i = ps.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], ps[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = ps[i];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped: the unit
    // square fills 5 entries and keeps 4.
    hull.resize(k - 1);
    if (hull.size() < 3) return false;
    float area = 0;
    for (size_t i = 0; i < hull.size(); ++i) area += cross(hull[i], hull[(i + 1) % hull.size()]);
    // The hull runs counter-clockwise, so the sum is positive. A right triangle with legs of 0.004
    // has an area of 0.000008 and is refused, though none of its points weld.
    return 0.5f * area > 1e-5f;
}

// Returns the first problem found, or an empty string. The finite tests are needed beside the
// range tests because a NaN compares false with everything and would slip past a bare less-than.
std::string check_shape(const Shape2DDef& s, size_t i) {
    const std::string where = shape_where(i);
    if (!finite(s.center)) return where + "center is not a finite number";
    if (!finite(s.density) || s.density < 0) return where + "density must not be negative";
    if (!finite(s.friction) || s.friction < 0) return where + "friction must not be negative";
    switch (s.kind) {
        case Shape2DKind::Box:
            if (!finite(s.size) || s.size.x < b2_linearSlop || s.size.y < b2_linearSlop)
                return where + "box size must be at least " + std::to_string(b2_linearSlop) + " each way";
            return {};
        case Shape2DKind::Circle:
            if (!finite(s.radius) || s.radius <= 0) return where + "circle radius must be positive";
            return {};
        case Shape2DKind::Polygon:
            // The upper limit also keeps the copy in add_body within its fixed array, so the count
            // must be tested before a body is made.
            if (s.points.size() < 3 || s.points.size() > Shape2DDef::kMaxPolygonPoints)
                return where + "a polygon needs 3 to 8 points (got " + std::to_string(s.points.size()) + ")";
            for (Vec2 p : s.points)
                if (!finite(p)) return where + "polygon point is not a finite number";
            if (!usable_polygon(s.points)) return where + "polygon points enclose no area";
            return {};
    }
    return where + "unknown shape kind";
}

b2BodyType to_b2(BodyKind kind) {
    switch (kind) {
        case BodyKind::Static: return b2_staticBody;
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}

// Box2D 2.4 has no const GetUserData.
uint32_t index_of(const b2Fixture* f) { return uint32_t(const_cast<b2Fixture*>(f)->GetBody()->GetUserData().pointer); }

}  // namespace

Shape2DDef Shape2DDef::box(Vec2 size, Vec2 center) {
    Shape2DDef s;
    s.kind = Shape2DKind::Box;
    s.size = size;
    s.center = center;
    return s;
}

Shape2DDef Shape2DDef::circle(float radius, Vec2 center) {
    Shape2DDef s;
    s.kind = Shape2DKind::Circle;
    s.radius = radius;
    s.center = center;
    return s;
}

Shape2DDef Shape2DDef::polygon(std::vector<Vec2> points, Vec2 center) {
    Shape2DDef s;
    s.kind = Shape2DKind::Polygon;
    s.points = std::move(points);
    s.center = center;
    return s;
}

std::string check_body_def(const Body2DDef& def) {
    if (std::string error = check_kind_and_shapes(def.kind, def.shapes, check_shape); !error.empty()) return error;
    if (!finite(def.position)) return "position is not a finite number";
    if (!finite(def.angle)) return "angle is not a finite number";
    if (!finite(def.gravity_scale)) return "gravity scale is not a finite number";
    return {};
}

struct PhysicsWorld2D::Impl {
    struct Slot {
        bool enabled = false;
        uint64_t user = 0;
        b2Body* body = nullptr;
    };

    // What the listener saw, in order; turned into events after the step.
    struct Raw {
        uint32_t a, b;
        uint32_t sensor_side;
        bool sensor;
        bool begin;
    };

    // Fixture contacts touching one body pair (solid and sensor apart).
    struct PairState {
        int count = 0;
        uint32_t sensor_side = 0;
    };
    using PairKey = std::tuple<uint32_t, uint32_t, bool>;

    struct Listener : b2ContactListener {
        Impl* impl = nullptr;
        void BeginContact(b2Contact* c) override { impl->queue(c, true); }
        void EndContact(b2Contact* c) override { impl->queue(c, false); }
    };

    // Declared before the world so that it is destroyed after it: the world keeps a raw pointer to
    // it.
    Listener listener;
    b2World world{b2Vec2(0, 0)};
    SlotPool<Body2DId, Slot> slots;
    bool stepping = false;
    std::vector<Raw> raw;
    std::map<PairKey, PairState> touching;
    std::vector<ContactEvent2D> events;
    std::string last_error;

    Impl() {
        listener.impl = this;
        world.SetContactListener(&listener);
    }

    Slot* find(Body2DId id) { return slots.find(id); }
    const Slot* find(Body2DId id) const { return slots.find(id); }
    Body2DId id_of(uint32_t index) const { return slots.id_of(index); }

    // Called by Box2D with the world locked: record only.
    void queue(b2Contact* c, bool begin) {
        // Ends fired by removing or disabling a body are dropped on purpose.
        if (!stepping) return;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        uint32_t a = index_of(fa), b = index_of(fb);
        bool sensor = fa->IsSensor() || fb->IsSensor();
        // When both fixtures are sensors, the body of fixture A is taken as the sensor side.
        raw.push_back({a, b, fa->IsSensor() ? a : b, sensor, begin});
    }

    void emit(ContactKind kind, uint32_t a, uint32_t b) {
        // The user values are copied into the event, so a reader still has them after the body is
        // removed.
        events.push_back({kind, id_of(a), id_of(b), slots[a].user, slots[b].user});
    }

    // Replays the raw records in order. If body 5 touches body 3 with two solid colliders, the
    // records begin, begin, end, end take the count of key (3, 5, false) through 1, 2, 1, 0: Begin
    // is emitted at the first, End at the last, and the middle two are silent. Solid and sensor
    // contacts have separate keys, so one pair can report both Begin and TriggerEnter.
    void dispatch_raw() {
        for (const Raw& r : raw) {
            uint32_t lo = std::min(r.a, r.b), hi = std::max(r.a, r.b);
            PairKey key{lo, hi, r.sensor};
            if (r.begin) {
                PairState& p = touching[key];
                if (p.count++ > 0) continue;
                // Fixed at the first begin, so that enter and leave name the same sensor body even
                // if both bodies have sensors and later contacts list them the other way round.
                p.sensor_side = r.sensor_side;
                if (r.sensor)
                    emit(ContactKind::TriggerEnter, p.sensor_side, p.sensor_side == lo ? hi : lo);
                else
                    emit(ContactKind::Begin, lo, hi);
            } else {
                auto it = touching.find(key);
                if (it == touching.end() || --it->second.count > 0) continue;
                uint32_t side = it->second.sensor_side;
                touching.erase(it);
                if (r.sensor)
                    emit(ContactKind::TriggerLeave, side, side == lo ? hi : lo);
                else
                    emit(ContactKind::End, lo, hi);
            }
        }
        raw.clear();
    }

    // Erases the solid and the sensor entry for every partner of the body. A leftover entry would
    // keep its count, and a body later given the same index, or the same one enabled again, would
    // have its first begin swallowed as an extra contact.
    void purge_pairs(uint32_t index) {
        std::erase_if(touching, [index](const auto& entry) {
            return std::get<0>(entry.first) == index || std::get<1>(entry.first) == index;
        });
    }
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

Body2DId PhysicsWorld2D::add_body(const Body2DDef& def) {
    Impl& m = *impl_;
    // Checked before a slot is taken, so a refused definition changes nothing but last_error.
    std::string error = check_body_def(def);
    if (!error.empty()) {
        m.last_error = refused_body(def.user, error);
        return {};
    }
    const Body2DId id = m.slots.acquire();
    const uint32_t index = id.index;

    b2BodyDef bd;
    bd.type = to_b2(def.kind);
    bd.position = to_b2(def.position);
    bd.angle = def.angle * kDeg2Rad;
    bd.gravityScale = def.gravity_scale;
    bd.fixedRotation = def.fixed_rotation;
    bd.userData.pointer = index;
    b2Body* body = m.world.CreateBody(&bd);

    for (const Shape2DDef& s : def.shapes) {
        b2FixtureDef fd;
        fd.density = s.density;
        fd.friction = s.friction;
        fd.isSensor = s.sensor;
        // Both shapes live outside the switch because fd.shape points at one of them until
        // CreateFixture has cloned it.
        b2PolygonShape polygon;
        b2CircleShape circle;
        switch (s.kind) {
            case Shape2DKind::Box:
                // SetAsBox takes half extents: a size of 2 by 1 passes 1 and 0.5.
                polygon.SetAsBox(0.5f * s.size.x, 0.5f * s.size.y, to_b2(s.center), 0);
                fd.shape = &polygon;
                break;
            case Shape2DKind::Circle:
                circle.m_radius = s.radius;
                circle.m_p = to_b2(s.center);
                fd.shape = &circle;
                break;
            case Shape2DKind::Polygon: {
                b2Vec2 points[b2_maxPolygonVertices];
                // A polygon shape has no offset of its own, so the center is added to each point:
                // (1, 0) around a center of (0, 2) becomes (1, 2).
                for (size_t i = 0; i < s.points.size(); ++i) points[i] = to_b2(s.points[i] + s.center);
                polygon.Set(points, int32(s.points.size()));
                fd.shape = &polygon;
                break;
            }
        }
        body->CreateFixture(&fd);
    }

    Impl::Slot& slot = m.slots[index];
    slot.enabled = true;
    slot.user = def.user;
    slot.body = body;
    return id;
}

bool PhysicsWorld2D::remove_body(Body2DId id) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    // DestroyBody reports an end for each touching contact, but stepping is false here and queue()
    // drops them. The pairs are purged by hand, and the slot is released last, once nothing refers
    // to the index.
    m.world.DestroyBody(s->body);
    m.purge_pairs(id.index);
    s->body = nullptr;
    m.slots.release(id.index);
    return true;
}

bool PhysicsWorld2D::is_valid(Body2DId id) const { return impl_->find(id) != nullptr; }

const std::string& PhysicsWorld2D::last_error() const { return impl_->last_error; }

std::optional<uint64_t> PhysicsWorld2D::user(Body2DId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    return s->user;
}

bool PhysicsWorld2D::set_enabled(Body2DId id, bool enabled) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (s->enabled == enabled) return true;
    s->enabled = enabled;
    // Disabling destroys the body's contacts in Box2D, which is why its pairs must go too. After
    // enabling, contacts are made anew in the next step, so a pair that still overlaps begins
    // again.
    s->body->SetEnabled(enabled);
    if (enabled)
        s->body->SetAwake(true);
    else
        m.purge_pairs(id.index);
    return true;
}

bool PhysicsWorld2D::is_enabled(Body2DId id) const {
    const Impl::Slot* s = impl_->find(id);
    return s && s->enabled;
}

bool PhysicsWorld2D::set_transform(Body2DId id, Vec2 position, float angle_degrees) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    if (!s) return false;
    if (!finite(position) || !finite(angle_degrees)) {
        m.last_error = "set_transform: position or angle is not finite";
        return false;
    }
    s->body->SetTransform(to_b2(position), angle_degrees * kDeg2Rad);
    // SetTransform leaves a sleeping body asleep.
    s->body->SetAwake(true);
    return true;
}

std::optional<Pose2D> PhysicsWorld2D::get_transform(Body2DId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    return Pose2D{from_b2(s->body->GetPosition()), s->body->GetAngle() * kRad2Deg};
}

bool PhysicsWorld2D::set_linear_velocity(Body2DId id, Vec2 velocity) {
    Impl& m = *impl_;
    Impl::Slot* s = m.find(id);
    // A static body has no velocity to set: it is refused like a stale id, without touching
    // last_error.
    if (!s || s->body->GetType() == b2_staticBody) return false;
    if (!finite(velocity)) {
        m.last_error = kVelocityNotFinite;
        return false;
    }
    s->body->SetLinearVelocity(to_b2(velocity));
    // SetLinearVelocity wakes a body only for a non-zero velocity; this covers zero as well.
    s->body->SetAwake(true);
    return true;
}

std::optional<Vec2> PhysicsWorld2D::get_linear_velocity(Body2DId id) const {
    const Impl::Slot* s = impl_->find(id);
    if (!s) return std::nullopt;
    return from_b2(s->body->GetLinearVelocity());
}

void PhysicsWorld2D::set_gravity(Vec2 gravity) {
    if (!finite(gravity)) {
        impl_->last_error = kGravityNotFinite;
        return;
    }
    impl_->world.SetGravity(to_b2(gravity));
}

Vec2 PhysicsWorld2D::gravity() const { return from_b2(impl_->world.GetGravity()); }

void PhysicsWorld2D::step(float dt) {
    Impl& m = *impl_;
    // Cleared before the dt check, so a refused step leaves an empty list rather than the last
    // tick's events.
    m.events.clear();
    if (std::string problem = step_problem(dt); !problem.empty()) {
        m.last_error = std::move(problem);
        return;
    }
    // A world without bodies has nothing to move or report; its step would
    // only read the clock for Box2D's built-in profile.
    if (m.world.GetBodyCount() > 0) {
        m.stepping = true;
        m.world.Step(dt, kVelocityIterations, kPositionIterations);
        m.stepping = false;
    }
    m.dispatch_raw();
}

const std::vector<ContactEvent2D>& PhysicsWorld2D::events() const { return impl_->events; }

std::vector<Body2DId> PhysicsWorld2D::bodies_at(Vec2 point) const {
    const Impl& m = *impl_;
    std::vector<Body2DId> out;
    if (!finite(point)) return out;
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<uint32_t> found;
        bool ReportFixture(b2Fixture* f) override {
            // The query matches the broadphase's enlarged bounds, so the exact shape test decides.
            if (f->TestPoint(p)) found.push_back(index_of(f));
            return true;
        }
    };
    Query q;
    q.p = to_b2(point);
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    m.world.QueryAABB(&q, box);
    // A body with two colliders over the point is found twice: 4, 2, 4 becomes 2, 4. The sort must
    // come first because unique drops only neighbors, and it also gives the order by index.
    std::sort(q.found.begin(), q.found.end());
    q.found.erase(std::unique(q.found.begin(), q.found.end()), q.found.end());
    for (uint32_t index : q.found) out.push_back(m.id_of(index));
    return out;
}

size_t PhysicsWorld2D::body_count() const { return impl_->slots.live_count(); }

}  // namespace wrapline
