/*
 * Mirrors colliders into Box2D fixtures. SyncCollider picks a body, either that of the Rigidbody2D
 * found through the parents or a static one the collider owns, and expresses the collider's
 * transform relative to it. Fixtures are rebuilt only when the shape, the body or that relative
 * transform has changed. The collider classes supply just pieces, circles or small convex polygons
 * in local space, and their setters report a changed shape. Queries sync the world first, so they
 * see the latest transforms.
 */
#include "engine/physics/Collider2D.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene2d/WorldMatrix.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

namespace {

// Twice the signed area of the triangle o, a, b, positive when b lies left of the line from o to
// a: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace formula: positive for counterclockwise points, so the unit square gives 1 in that order
// and -1 in the other.
float SignedArea(const Vector2* p, int32_t n) {
    float a = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Box2D welds points closer than half its slop and needs three left that span an area.
bool UsablePolygon(const b2Vec2* p, int32_t n) {
    if (n < 3) return false;
    float area = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const b2Vec2 u = p[i], v = p[(i + 1) % n];
        area += u.x * v.y - v.x * u.y;
    }
    // The absolute value accepts either winding, since a mirroring scale reverses the order of the
    // points.
    if (std::fabs(area * 0.5f) <= b2_linearSlop * b2_linearSlop) return false;
    int32_t distinct = 0;
    for (int32_t i = 0; i < n; ++i) {
        bool unique = true;
        for (int32_t j = 0; j < i; ++j)
            if (b2DistanceSquared(p[i], p[j]) < 0.25f * b2_linearSlop * b2_linearSlop) unique = false;
        distinct += unique ? 1 : 0;
    }
    return distinct >= 3;
}

// The relative matrix is computed through the inverse of the body's pose, so rounding shifts it a
// little as the body moves; an exact comparison would rebuild fixtures needlessly. The tolerance
// grows with the values: 1000 and 1000.005 match (limit 0.01), while near zero the limit is
// 0.00001.
bool Close(const Affine2& x, const Affine2& y) {
    const float eps = 1e-5f;
    auto near = [eps](float p, float q) { return std::fabs(p - q) <= eps * std::max(1.0f, std::max(std::fabs(p), std::fabs(q))); };
    return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) && near(x.ty, y.ty);
}

// DestroyBody frees the fixtures on the body too, so the collider's list is cleared beforehand
// without destroying them one by one. Fixtures that sit on another body are left alone.
void DestroyOwnBody(Collider2D& c, b2Body*& own, PhysicsWorld& w) {
    if (!own) return;
    if (PhysicsAccess::fixtureBody(c) == own) PhysicsAccess::DropFixtures(c, true);
    w.world.DestroyBody(own);
    own = nullptr;
}

} // namespace

Collider2D::Collider2D() { PhysicsWorld::Get().Register(this); }

Collider2D::~Collider2D() {
    PhysicsWorld& w = PhysicsWorld::Get();
    // The fixtures carry a pointer to this collider, so they go first, while their body still
    // exists.
    PhysicsAccess::DropFixtures(*this, false);
    DestroyOwnBody(*this, ownBody_, w);
    w.Unregister(this);
}

void Collider2D::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>(true) : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld::Get().Sync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

Rect Collider2D::bounds() const {
    PhysicsWorld::Get().Sync();
    // A collider with no shape in the world, such as a disabled one, gives an empty Rect rather
    // than the infinite start values below.
    if (fixtures_.empty() || !body_) return {};
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        for (int32 child = 0; child < s->GetChildCount(); ++child) {
            b2AABB one;
            // Box2D adds a polygon's small skin radius to its box, so the bounds of a box collider
            // come out slightly larger than its size.
            s->ComputeAABB(&one, body_->GetTransform(), child);
            x0 = std::min(x0, one.lowerBound.x);
            y0 = std::min(y0, one.lowerBound.y);
            x1 = std::max(x1, one.upperBound.x);
            y1 = std::max(y1, one.upperBound.y);
        }
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// ---------------------------------------------------------------------------------------------------------

void PhysicsAccess::DropFixtures(Collider2D& c, bool bodyGone) {
    // With bodyGone set, the fixtures are freed along with their body, and destroying them here as
    // well would free them twice.
    if (!bodyGone && c.body_)
        for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    c.body_ = nullptr;
    // Without fixtures the shape counts as changed, so the next sync that finds a body builds it
    // again.
    c.shapeDirty_ = true;
}

void PhysicsAccess::SyncCollider(Collider2D& c, PhysicsWorld& w) {
    const bool want = c.gameObject() && c.isActiveAndEnabled();
    if (!want) {
        if (c.body_) DropFixtures(c, false);
        DestroyOwnBody(c, c.ownBody_, w);
        return;
    }
    // The search through the parents is cached. It runs again when the world's epoch has moved on,
    // or when the remembered rigidbody no longer resolves through its handle.
    if (c.attachEpoch_ != w.attachEpoch || (c.attached_ && !c.attachedHandle_.get())) {
        c.attached_ = c.gameObject()->GetComponentInParent<Rigidbody2D>(true);
        c.attachedHandle_ = c.attached_;
        c.attachEpoch_ = w.attachEpoch;
    }
    Rigidbody2D* rb = c.attachedHandle_.get();
    Transform* t = c.transform();
    b2Body* target = nullptr;
    if (rb) {
        DestroyOwnBody(c, c.ownBody_, w);
        target = body(*rb);
        if (!target) {
            if (c.body_) DropFixtures(c, false);
            return; // the body is not in the world (yet): neither is the shape
        }
    } else {
        const Vector2 pos = t->position().xy();
        const float rot = t->eulerAngles().z;
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(pos);
            def.angle = rot * Mathf::Deg2Rad;
            c.ownBody_ = w.world.CreateBody(&def);
        } else if (pos != c.ownPosition_ || rot != c.ownRotation_) {
            // The fixtures move along with the body, so shifting or turning a static collider
            // leaves the relative matrix as it was and needs no rebuild.
            c.ownBody_->SetTransform(ToB2(pos), rot * Mathf::Deg2Rad);
        }
        c.ownPosition_ = pos;
        c.ownRotation_ = rot;
        target = c.ownBody_;
    }
    const b2Transform& xf = target->GetTransform();
    const Affine2 bodyPose{xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y};
    // Collider space to body space. With an unrotated body at (5, 0) and a collider at (7, 1), the
    // translation is (2, 1). Scale stays in this matrix, because a Box2D body has only a position
    // and an angle.
    const Affine2 m = bodyPose.inverse() * WorldMatrix(*t);
    // A change of body also sets shapeDirty_, so the early return below cannot skip the rebuild.
    if (target != c.body_) DropFixtures(c, false);
    if (!c.shapeDirty_ && Close(m, c.builtMatrix_)) return;
    DropFixtures(c, false);

    std::vector<Collider2D::Piece>& pieces = w.pieceScratch;
    pieces.clear();
    c.pieces(pieces);
    // Lengths of the transformed x and y axes, that is, the scale along each.
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    for (const Collider2D::Piece& piece : pieces) {
        b2FixtureDef def;
        def.density = 1.0f;
        def.friction = 0.4f;
        def.isSensor = c.isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        // CreateFixture copies the shape, so these locals may end with the loop pass.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (piece.circle) {
            // A Box2D circle cannot become an ellipse, so the larger scale wins: radius 1 under a
            // scale of (2, 3) becomes 3.
            const float r = piece.radius * std::max(sx, sy);
            // Written as a negation so that a NaN radius is skipped too.
            if (!(r > b2_linearSlop * 0.5f)) continue;
            circle.m_p = ToB2(m.apply(piece.center));
            circle.m_radius = r;
            def.shape = &circle;
        } else {
            b2Vec2 pts[Collider2D::Piece::kMaxPoints];
            const int32_t n = std::min(piece.count, Collider2D::Piece::kMaxPoints);
            for (int32_t i = 0; i < n; ++i) pts[i] = ToB2(m.apply(piece.points[i]));
            if (!UsablePolygon(pts, n)) continue; // squashed flat (a scale of 0): no shape until it grows
            polygon.Set(pts, n);
            def.shape = &polygon;
        }
        c.fixtures_.push_back(target->CreateFixture(&def));
    }
    // Recorded even when every piece was skipped, so that a flattened collider is not rebuilt on
    // each sync but only after its matrix or shape changes.
    c.body_ = target;
    c.builtMatrix_ = m;
    c.shapeDirty_ = false;
    if (rb) rb->massDirty_ = true;
}

// ---------------------------------------------------------------------------------------------------------

void CircleCollider2D::setRadius(float radius) {
    // NaN, infinite and negative radii become 0, for which SyncCollider makes no fixture.
    radius_ = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
    shapeChanged();
}

void CircleCollider2D::pieces(std::vector<Piece>& out) const {
    Piece& p = out.emplace_back();
    p.circle = true;
    p.center = offset();
    p.radius = radius_;
}

void BoxCollider2D::setSize(Vector2 size) {
    // A negative size gives the same box as its positive counterpart, as the box is centred on the
    // offset; a non-finite side becomes 0.
    size_ = {std::isfinite(size.x) ? std::fabs(size.x) : 0.0f, std::isfinite(size.y) ? std::fabs(size.y) : 0.0f};
    shapeChanged();
}

void BoxCollider2D::pieces(std::vector<Piece>& out) const {
    Piece& p = out.emplace_back();
    const Vector2 h = size_ * 0.5f, o = offset();
    p.count = 4;
    p.points[0] = {o.x - h.x, o.y - h.y};
    p.points[1] = {o.x + h.x, o.y - h.y};
    p.points[2] = {o.x + h.x, o.y + h.y};
    p.points[3] = {o.x - h.x, o.y + h.y};
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
    points_.assign(points.begin(), points.end());
    shapeChanged();
}

// Gives one piece for a convex outline that fits into a Piece, otherwise a set of triangles. Fewer
// than three points give nothing.
void PolygonCollider2D::pieces(std::vector<Piece>& out) const {
    const int32_t n = static_cast<int32_t>(points_.size());
    if (n < 3) return;
    const Vector2 o = offset();
    const bool ccw = SignedArea(points_.data(), n) >= 0.0f;
    bool convex = n <= Piece::kMaxPoints;
    for (int32_t i = 0; i < n && convex; ++i) {
        const float turn = Cross(points_[i], points_[(i + 1) % n], points_[(i + 2) % n]);
        // In a convex outline no corner turns against the winding. A straight corner, with a turn
        // of 0, is allowed.
        if (ccw ? turn < 0.0f : turn > 0.0f) convex = false;
    }
    if (convex) {
        Piece& p = out.emplace_back();
        p.count = n;
        for (int32_t i = 0; i < n; ++i) p.points[i] = points_[i] + o;
        return;
    }
    // Ear clipping into triangles.
    static std::vector<int32_t> left;
    // Holds the indices of the corners not yet cut off. The list is static to reuse its memory, so
    // two threads must not run this at once.
    left.clear();
    for (int32_t i = 0; i < n; ++i) left.push_back(i);
    auto inside = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        // Expects a, b, c counterclockwise. A point on an edge counts as inside and so blocks the
        // ear.
        return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
    };
    int32_t guard = 0;
    // A pass either removes one corner or ends the loop. Six points take three passes, and with
    // the last triangle added below that makes four.
    while (left.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const size_t m = left.size();
        for (size_t k = 0; k < m; ++k) {
            Vector2 a = points_[left[(k + m - 1) % m]], b = points_[left[k]], c = points_[left[(k + 1) % m]];
            // Puts the corners of a clockwise outline into counterclockwise order, which both
            // tests below rely on.
            if (!ccw) std::swap(a, c);
            if (Cross(a, b, c) <= 0.0f) continue; // a reflex corner is no ear
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                // The ear's own corners lie on its edges and would always count as inside.
                if (j == k || j == (k + m - 1) % m || j == (k + 1) % m) continue;
                if (inside(points_[left[j]], a, b, c)) empty = false;
            }
            if (!empty) continue;
            Piece& p = out.emplace_back();
            p.count = 3;
            p.points[0] = a + o;
            p.points[1] = b + o;
            p.points[2] = c + o;
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        if (!clipped) break; // not a simple polygon: keep what was cut
    }
    if (left.size() == 3) {
        Piece& p = out.emplace_back();
        p.count = 3;
        for (int32_t i = 0; i < 3; ++i) p.points[i] = points_[left[static_cast<size_t>(i)]] + o;
    }
}

} // namespace engine
