#include "engine/physics/DiscCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// A cap within 25° of a face it rests on touches over an area (outlined by a
// few points; those that do not touch fall away by their depth). The angle is
// wider than a coin leans in a heap, so that such a coin does not rock
// between one contact point and several.
constexpr btScalar kCosArea = btScalar(0.9063);
// A disc standing within 5° of upright on a face, side lines or box edges
// within 5° of parallel, touch along a segment.
constexpr btScalar kCosParallel = btScalar(0.9962);
constexpr btScalar kSinParallel = btScalar(0.0872);
// A box face wins over the disc's own cap when it is within this much
// penetration of it, so that a coin flat on a face keeps one contact mode.
constexpr btScalar kFaceBias = btScalar(1e-3);
constexpr btScalar kEps = btScalar(1e-6);

btScalar Extent(const Disc& d, const btVector3& n) {
    btScalar an = d.a.dot(n);
    return d.h * btFabs(an) + d.r * btSqrt(btMax(btScalar(0), 1 - an * an));
}

btScalar Extent(const Box& b, const btVector3& n) {
    return b.e.x() * btFabs(b.u[0].dot(n)) + b.e.y() * btFabs(b.u[1].dot(n)) + b.e.z() * btFabs(b.u[2].dot(n));
}

// The disc's farthest point in direction v.
btVector3 Support(const Disc& d, const btVector3& v) {
    btScalar av = d.a.dot(v);
    btVector3 p = d.c + d.a * (av >= 0 ? d.h : -d.h);
    btVector3 lateral = v - d.a * av;
    btScalar l2 = lateral.length2();
    if (l2 > kEps * kEps) p += lateral * (d.r / btSqrt(l2));
    return p;
}

// Separation of the two shapes' projections on unit axis n, d = centre B − centre A.
template <class A, class B>
btScalar Separation(const btVector3& d, const btVector3& n, const A& a, const B& b) {
    return btFabs(d.dot(n)) - Extent(a, n) - Extent(b, n);
}

// Any unit vector perpendicular to n.
btVector3 Perpendicular(const btVector3& n) {
    btVector3 p(0, 0, 0), q(0, 0, 0);
    btPlaneSpace1(n, p, q);
    return p;
}

// GJK's result interface, writing into the manifold (GJK's B is our B).
class GjkSink : public btDiscreteCollisionDetectorInterface::Result {
public:
    GjkSink(btManifoldResult* out, const btPersistentManifold* manifold, const btCollisionObject* objectA)
        : out_(out), flip_(manifold->getBody0() != objectA) {}
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
        if (flip_)
            out_->addContactPoint(-normalOnB, pointOnB + normalOnB * depth, depth);
        else
            out_->addContactPoint(normalOnB, pointOnB, depth);
    }

private:
    btManifoldResult* out_;
    bool flip_;
};

// A disc's cap facing a plane (a point on it and its unit normal n, pointing
// at the disc). Points are taken on the cap itself rather than on its shadow
// on the plane, which is an ellipse once the disc tilts.
struct FacingCap {
    FacingCap(const Disc& disc, const btVector3& plane, const btVector3& n)
        : q(disc.c - disc.a * (disc.h * (disc.a.dot(n) >= 0 ? 1 : -1))),
          a(disc.a),
          r(disc.r),
          n(n),
          plane(plane),
          an(disc.a.dot(n)),
          shadow(q - n * (q - plane).dot(n)) {
        e1.setZero();
        e2.setZero();
        btPlaneSpace1(a, e1, e2);
    }

    // The rim point in unit direction w (in the cap's plane) from the
    // centre: its shadow x and its depth t.
    void RimAt(const btVector3& w, btVector3& x, btScalar& t) const {
        btVector3 p = q + w * r;
        t = (p - plane).dot(n);
        x = p - n * t;
    }
    // The direction of the rim point whose shadow lies in direction dir
    // (unit, in the plane) from the shadow of the centre.
    btVector3 Toward(const btVector3& dir) const { return (dir - n * (dir.dot(a) / an)).normalized(); }
    // The depth t of the cap over plane point x; false when the cap does not
    // reach over x.
    bool Above(const btVector3& x, btScalar& t) const {
        t = (q - x).dot(a) / an;
        return (x + n * t - q).length2() <= r * r * btScalar(1.0001);
    }
    // The in-plane direction in which the cap's depth grows fastest.
    btVector3 Downhill() const {
        btVector3 g = (a - n * an) * (an > 0 ? btScalar(1) : btScalar(-1));
        return g.length2() > kEps * kEps ? g.normalized() : btVector3(0, 0, 0);
    }
    // Directions where the rim's shadow crosses the line {x : (x − plane)·u = c}.
    int CrossLine(const btVector3& u, btScalar c, btVector3 out[2]) const {
        // With w = cos φ e1 + sin φ e2: A cos φ + B sin φ = C.
        btScalar A = r * e1.dot(u), B = r * e2.dot(u);  // e1, e2 ⟂ a; their shadows differ by n only
        btScalar C = c - (shadow - plane).dot(u);
        btScalar R2 = A * A + B * B;
        if (R2 < kEps * kEps || C * C > R2) return 0;
        btScalar along = C / R2, across = btSqrt(R2 - C * C) / R2;
        for (int i = 0; i < 2; ++i) {
            btScalar sign = i ? btScalar(1) : btScalar(-1);
            btScalar cs = A * along - sign * B * across, sn = B * along + sign * A * across;
            out[i] = e1 * cs + e2 * sn;
        }
        return 2;
    }
    // Refines w to where the rim's shadow is at distance radius from centre
    // (a point on the plane): a few Newton steps along the rim.
    btVector3 CrossCircle(const btVector3& centre, btScalar radius, btVector3 w) const {
        for (int i = 0; i < 4; ++i) {
            btVector3 x;
            btScalar t;
            RimAt(w, x, t);
            btVector3 tangent = a.cross(w);
            btVector3 dx = (tangent - n * tangent.dot(n)) * r;
            btVector3 rel = x - centre;
            btScalar f = rel.length2() - radius * radius, df = 2 * rel.dot(dx);
            if (btFabs(df) < kEps) break;
            w = (w - tangent * (f / df)).normalized();
        }
        return w;
    }

    btVector3 q;  // the cap's centre
    btVector3 a;
    btScalar r;
    btVector3 n, plane;
    btScalar an;       // a·n, away from 0 for a cap facing the plane
    btVector3 shadow;  // q on the plane
    btVector3 e1, e2;  // span the cap
};

// Contacts of `other` against the cap of `face` that faces it. emit(n, x, t):
// n the cap's outward normal, x on the cap plane, t the depth at x. Returns
// false when the touching features are not the cap (a rim is involved).
template <class Emit>
bool CapContacts(const Disc& face, const Disc& other, btScalar tau, Emit&& emit) {
    btVector3 d = other.c - face.c;
    btVector3 n = face.a * (d.dot(face.a) >= 0 ? btScalar(1) : btScalar(-1));
    btVector3 plane = face.c + n * face.h;
    btScalar cosAxes = btFabs(other.a.dot(n));

    btVector3 deepest = Support(other, -n);
    btScalar deepestDepth = (deepest - plane).dot(n);
    btVector3 deepestOnPlane = deepest - n * deepestDepth;
    bool deepestOnCap = (deepestOnPlane - plane).length2() <= face.r * face.r;

    if (cosAxes > kCosArea) {
        // Where other's facing cap overlaps this cap, seen along n: a lens
        // outlined by its two corners, its two tips and its deepest points,
        // or the smaller cap by four points. Points lie on other's cap.
        const FacingCap cap(other, plane, n);
        const btVector3 w = cap.shadow - plane;
        const btScalar rho = w.length();
        const btVector3 u = rho > kEps ? w / rho : Perpendicular(n);
        const btVector3 v = n.cross(u);
        auto rim = [&](const btVector3& dir) {  // a point of other's rim over this cap
            btVector3 x;
            btScalar t;
            cap.RimAt(dir, x, t);
            if ((x - plane).length2() <= face.r * face.r * btScalar(1.0001) && t <= tau) emit(n, x, t);
        };
        auto under = [&](const btVector3& x) {  // a point of this rim under other's cap
            btScalar t;
            if (cap.Above(x, t) && t <= tau) emit(n, x, t);
        };
        if (rho + other.r <= face.r) {
            for (const btVector3& dir : {u, -u, v, -v}) rim(cap.Toward(dir));
        } else if (rho + face.r <= other.r) {
            for (const btVector3& dir : {u, -u, v, -v}) under(plane + dir * face.r);
        } else if (rho < face.r + other.r) {
            btScalar x = (rho * rho + face.r * face.r - other.r * other.r) / (2 * rho);
            btScalar y = btSqrt(btMax(btScalar(0), face.r * face.r - x * x));
            for (btScalar side : {y, -y}) {
                btVector3 dir = plane + u * x + v * side - cap.shadow;
                if (dir.length2() > kEps * kEps) rim(cap.CrossCircle(plane, face.r, cap.Toward(dir.normalized())));
            }
            under(plane + u * face.r);
            rim(cap.Toward(-u));
        } else {
            return false;
        }
        // The depth is linear over the cap: its deepest point in the overlap
        // is other's deepest rim point, or this rim's point downhill.
        if (deepestOnCap && deepestDepth <= tau) emit(n, deepestOnPlane, deepestDepth);
        if (btVector3 down = cap.Downhill(); !down.isZero()) under(plane + down * face.r);
        return true;
    }
    if (cosAxes < kSinParallel) {
        // Standing on its rim: the segment of the rim line that lies on the cap.
        btVector3 lateral = -n - other.a * other.a.dot(-n);
        btVector3 foot = other.c + lateral.normalized() * other.r;
        btVector3 p0 = foot - other.a * other.h, p1 = foot + other.a * other.h;
        btVector3 x0 = p0 - n * (p0 - plane).dot(n), x1 = p1 - n * (p1 - plane).dot(n);
        // Clip x0 + s (x1 − x0) to the circle around `plane`.
        btVector3 m = x1 - x0, f = x0 - plane;
        btScalar A = m.length2(), B = 2 * f.dot(m), C = f.length2() - face.r * face.r;
        btScalar disc = B * B - 4 * A * C;
        if (A < kEps || disc < 0) return false;
        btScalar root = btSqrt(disc);
        btScalar s0 = btMax(btScalar(0), (-B - root) / (2 * A)), s1 = btMin(btScalar(1), (-B + root) / (2 * A));
        if (s0 > s1) return false;
        for (btScalar s : {s0, s1}) {
            btVector3 p = p0 + (p1 - p0) * s;
            btScalar t = (p - plane).dot(n);
            if (t <= tau) emit(n, p - n * t, t);
        }
        return true;
    }
    if (!deepestOnCap) return false;
    if (deepestDepth <= tau) emit(n, deepestOnPlane, deepestDepth);
    return true;
}

// The nearest points of segments p0–p1 and q0–q1 (either may be a point).
void NearestOnSegments(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1, btVector3& onP,
                       btVector3& onQ) {
    const btVector3 u = p1 - p0, v = q1 - q0, w = p0 - q0;
    const btScalar a = u.dot(u), b = u.dot(v), c = v.dot(v), d = u.dot(w), e = v.dot(w);
    btScalar s = 0, t = 0;
    if (a <= kEps && c <= kEps) {
        // two points
    } else if (a <= kEps) {
        t = btMin(btMax(e / c, btScalar(0)), btScalar(1));
    } else if (c <= kEps) {
        s = btMin(btMax(-d / a, btScalar(0)), btScalar(1));
    } else {
        const btScalar denom = a * c - b * b;
        s = denom > kEps ? btMin(btMax((b * e - c * d) / denom, btScalar(0)), btScalar(1)) : 0;
        t = (b * s + e) / c;
        if (t < 0) {
            t = 0;
            s = btMin(btMax(-d / a, btScalar(0)), btScalar(1));
        } else if (t > 1) {
            t = 1;
            s = btMin(btMax((b - d) / a, btScalar(0)), btScalar(1));
        }
    }
    onP = p0 + u * s;
    onQ = q0 + v * t;
}

// Directions closer than this to a disc's side (across its axis) take its
// whole side line as the farthest part of it.
constexpr btScalar kSideKink = btScalar(0.02);
// Closer than this to an axis, a cap takes part: not a rim contact.
constexpr btScalar kNearAxis = btScalar(0.2);

// The farthest part of disc x in direction m: a rim point, or the segment
// of the side where m is across the axis.
void FarthestPart(const Disc& x, const btVector3& m, btVector3& p0, btVector3& p1) {
    const btScalar u = x.a.dot(m);
    const btVector3 base = x.c + (m - x.a * u).normalized() * x.r;
    if (btFabs(u) < kSideKink) {
        p0 = base - x.a * x.h;
        p1 = base + x.a * x.h;
    } else {
        p0 = p1 = base + x.a * (u > 0 ? x.h : -x.h);
    }
}

// Two discs touching with neither cap in it (a rim against a rim or a side):
// the direction from A to B in which they are farthest apart, found from `n`
// by steps up the gradient of their separation, then the nearest points of
// their farthest parts along it. One point a step, as GJK gives it; the
// manifold keeps those of the steps before. Returns false, leaving it to
// GJK, where the direction comes near an axis.
bool RimContact(const Disc& A, const Disc& B, const btVector3& d, btVector3 n, btScalar tau, ContactSink& sink) {
    if (d.dot(n) < 0) n = -n;
    btScalar best = Separation(d, n, A, B);
    for (int i = 0; i < 8 && best <= tau; ++i) {
        // The separation's gradient on the sphere of directions, and a step
        // scaled by its curvature (the rims' radii over their slant).
        btVector3 g = d * (d.dot(n) >= 0 ? btScalar(1) : btScalar(-1));
        btScalar curvature = 0;
        for (const Disc* x : {&A, &B}) {
            const btScalar u = x->a.dot(n), q = btSqrt(btMax(1 - u * u, kEps));
            if (q < kNearAxis) return false;
            g -= x->a * (x->h * (u >= 0 ? btScalar(1) : btScalar(-1)) - x->r * u / q);
            curvature += x->r / q;
        }
        g -= n * g.dot(n);
        btScalar step = 1 / curvature;
        if (g.length2() * step * step < btScalar(1e-10)) break;
        bool better = false;
        for (int halve = 0; halve < 6 && !better; ++halve, step *= btScalar(0.5)) {
            const btVector3 m = (n + g * step).normalized();
            const btScalar sm = Separation(d, m, A, B);
            if (sm > best) {
                best = sm;
                n = m;
                better = true;
            }
        }
        if (!better) break;
    }
    // The ridges of the separation: n across either axis, or across both.
    btVector3 ridges[3] = {n - A.a * A.a.dot(n), n - B.a * B.a.dot(n), A.a.cross(B.a)};
    for (btVector3& m : ridges) {
        if (m.length2() < kEps) continue;
        m.normalize();
        if (m.dot(d) < 0) m = -m;
        if (const btScalar sm = Separation(d, m, A, B); sm > best) {
            best = sm;
            n = m;
        }
    }
    if (best > tau) return true;
    if (btFabs(A.a.dot(n)) > 1 - kNearAxis * kNearAxis / 2 || btFabs(B.a.dot(n)) > 1 - kNearAxis * kNearAxis / 2) return false;
    btVector3 a0, a1, b0, b1, onA, onB;
    FarthestPart(A, n, a0, a1);
    FarthestPart(B, -n, b0, b1);
    NearestOnSegments(a0, a1, b0, b1, onA, onB);
    sink.Add(-n, onB, best);
    return true;
}

}  // namespace

bool DiscDisc(const Disc& A, const Disc& B, btScalar tau, ContactSink& sink) {
    btVector3 d = B.c - A.c;
    btScalar reach = btSqrt(A.r * A.r + A.h * A.h) + btSqrt(B.r * B.r + B.h * B.h) + tau;
    if (d.length2() > reach * reach) return true;

    btScalar sepA = Separation(d, A.a, A, B);
    btScalar sepB = Separation(d, B.a, A, B);
    if (sepA > tau || sepB > tau) return true;
    btScalar sepLA = -BT_LARGE_FLOAT, sepLB = -BT_LARGE_FLOAT;
    btVector3 latA = d - A.a * d.dot(A.a);
    if (latA.length2() > kEps * kEps) {
        sepLA = Separation(d, latA.normalized(), A, B);
        if (sepLA > tau) return true;
    }
    btVector3 latB = d - B.a * d.dot(B.a);
    if (latB.length2() > kEps * kEps) {
        sepLB = Separation(d, latB.normalized(), A, B);
        if (sepLB > tau) return true;
    }
    btScalar sepD = -BT_LARGE_FLOAT;
    if (d.length2() > kEps * kEps) {
        sepD = Separation(d, d.normalized(), A, B);
        if (sepD > tau) return true;
    }
    // Where the touching features are rims: from the best lateral axis.
    auto rims = [&] {
        btVector3 start = d;
        if (sepLA >= sepLB && sepLA >= sepD) start = latA;
        else if (sepLB >= sepD) start = latB;
        return start.length2() > kEps * kEps && RimContact(A, B, d, start.normalized(), tau, sink);
    };

    const bool parallel = btFabs(A.a.dot(B.a)) > kCosParallel;
    const btScalar sepCap = btMax(sepA, sepB), sepSide = btMax(sepLA, sepLB);
    // Contacts found against B's surface go in as they are; those against
    // A's surface are turned round.
    auto onB = [&](const btVector3& n, const btVector3& x, btScalar t) { sink.Add(n, x, t); };
    auto onA = [&](const btVector3& n, const btVector3& x, btScalar t) { sink.Add(-n, x + n * t, t); };
    if (sepCap >= sepSide) {
        // B's cap carries A, or A's cap carries B.
        if (sepB >= sepA) return CapContacts(B, A, tau, onB) || CapContacts(A, B, tau, onA) || rims();
        return CapContacts(A, B, tau, onA) || CapContacts(B, A, tau, onB) || rims();
    }
    if (!parallel) return rims();
    // Side by side: the common stretch of the two parallel side lines.
    btVector3 n = -latB.normalized();
    btScalar z = -d.dot(B.a);
    btScalar lo = btMax(-B.h, z - A.h), hi = btMin(B.h, z + A.h);
    if (lo > hi) return false;
    for (btScalar s : {lo, hi}) {
        btVector3 x = B.c + B.a * s + n * B.r;
        btVector3 rel = x - A.c;
        if (btFabs(rel.dot(A.a)) > A.h) continue;
        btScalar lateral = (rel - A.a * rel.dot(A.a)).length();
        btScalar t = lateral - A.r;
        if (t <= tau) sink.Add(n, x, t);
    }
    return true;
}

namespace {

// Clips the segment x0 → x1 (points on a face plane) to the face rectangle.
bool ClipToRect(const btVector3& center, const btVector3& uj, btScalar ej, const btVector3& uk, btScalar ek,
                const btVector3& x0, const btVector3& x1, btScalar& s0, btScalar& s1) {
    s0 = 0, s1 = 1;
    btVector3 m = x1 - x0, f = x0 - center;
    for (int axis = 0; axis < 2; ++axis) {
        const btVector3& u = axis == 0 ? uj : uk;
        btScalar e = axis == 0 ? ej : ek;
        btScalar p = f.dot(u), q = m.dot(u);
        if (btFabs(q) < kEps) {
            if (btFabs(p) > e) return false;
            continue;
        }
        btScalar a = (-e - p) / q, b = (e - p) / q;
        if (a > b) std::swap(a, b);
        s0 = btMax(s0, a), s1 = btMin(s1, b);
        if (s0 > s1) return false;
    }
    return true;
}

}  // namespace

bool DiscBox(const Disc& A, const Box& B, btScalar tau, ContactSink& sink) {
    btVector3 d = B.c - A.c;
    btScalar reach = btSqrt(A.r * A.r + A.h * A.h) + B.e.length() + tau;
    if (d.length2() > reach * reach) return true;

    btScalar sepFace[3];
    int face = 0;
    for (int i = 0; i < 3; ++i) {
        sepFace[i] = Separation(d, B.u[i], A, B);
        if (sepFace[i] > tau) return true;
        if (sepFace[i] > sepFace[face]) face = i;
    }
    btScalar sepA = Separation(d, A.a, A, B);
    if (sepA > tau) return true;
    btScalar sepL = -BT_LARGE_FLOAT;
    btVector3 lat = d - A.a * d.dot(A.a);
    if (lat.length2() > kEps * kEps) {
        sepL = Separation(d, lat.normalized(), A, B);
        if (sepL > tau) return true;
    }

    if (sepFace[face] >= btMax(sepA, sepL) - kFaceBias) {
        const int j = (face + 1) % 3, k = (face + 2) % 3;
        const btVector3 n = B.u[face] * (d.dot(B.u[face]) <= 0 ? btScalar(1) : btScalar(-1));
        const btVector3 plane = B.c + n * B.e[face];
        const btVector3 &uj = B.u[j], &uk = B.u[k];
        const btScalar ej = B.e[j], ek = B.e[k];
        auto inside = [&](const btVector3& x) {
            btVector3 r = x - plane;
            return btFabs(r.dot(uj)) <= ej + kEps && btFabs(r.dot(uk)) <= ek + kEps;
        };
        const btScalar cosAxes = btFabs(A.a.dot(n));
        btVector3 deepest = Support(A, -n);
        btScalar deepestDepth = (deepest - plane).dot(n);
        btVector3 deepestOnPlane = deepest - n * deepestDepth;

        if (cosAxes > kCosArea) {
            // The facing cap clipped to the face: rim points towards the face
            // axes, where the rim's shadow crosses the face's edges, face
            // corners under the cap, and the deepest points.
            const FacingCap cap(A, plane, n);
            bool any = false;
            auto rim = [&](const btVector3& dir) {
                btVector3 x;
                btScalar t;
                cap.RimAt(dir, x, t);
                btVector3 r = x - plane;
                if (btFabs(r.dot(uj)) > ej * btScalar(1.0001) + kEps || btFabs(r.dot(uk)) > ek * btScalar(1.0001) + kEps)
                    return;
                any = true;
                if (t <= tau) sink.Add(n, x, t);
            };
            auto under = [&](const btVector3& x) {
                btScalar t;
                if (!cap.Above(x, t)) return;
                any = true;
                if (t <= tau) sink.Add(n, x, t);
            };
            for (const btVector3& dir : {uj, -uj, uk, -uk}) rim(cap.Toward(dir));
            btVector3 crossings[2];
            for (int axis = 0; axis < 2; ++axis) {
                const btVector3& u = axis ? uk : uj;
                const btScalar e = axis ? ek : ej;
                for (btScalar side : {-e, e})
                    for (int i = 0, n2 = cap.CrossLine(u, side, crossings); i < n2; ++i) rim(crossings[i]);
            }
            for (btScalar sj : {-ej, ej})
                for (btScalar sk : {-ek, ek}) under(plane + uj * sj + uk * sk);
            if (inside(deepestOnPlane) && deepestDepth <= tau) {
                any = true;
                sink.Add(n, deepestOnPlane, deepestDepth);
            }
            return any;
        }
        if (cosAxes < kSinParallel) {
            // Standing on its rim: the rim line clipped to the face.
            btVector3 lateral = -n - A.a * A.a.dot(-n);
            btVector3 foot = A.c + lateral.normalized() * A.r;
            btVector3 p0 = foot - A.a * A.h, p1 = foot + A.a * A.h;
            btVector3 x0 = p0 - n * (p0 - plane).dot(n), x1 = p1 - n * (p1 - plane).dot(n);
            btScalar s0, s1;
            if (!ClipToRect(plane, uj, ej, uk, ek, x0, x1, s0, s1)) return false;
            for (btScalar s : {s0, s1}) {
                btVector3 p = p0 + (p1 - p0) * s;
                btScalar t = (p - plane).dot(n);
                if (t <= tau) sink.Add(n, p - n * t, t);
            }
            return true;
        }
        if (!inside(deepestOnPlane)) return false;
        if (deepestDepth <= tau) sink.Add(n, deepestOnPlane, deepestDepth);
        return true;
    }

    if (sepA >= sepL) {
        // A box corner or edge in the disc's cap.
        const btVector3 nA = A.a * (d.dot(A.a) >= 0 ? btScalar(1) : btScalar(-1));
        const btVector3 cap = A.c + nA * A.h;
        btVector3 corner = B.c;
        int edgeAxis = -1, flatAxes = 0;
        for (int i = 0; i < 3; ++i) {
            btScalar s = B.u[i].dot(nA);
            if (btFabs(s) < kSinParallel) {
                edgeAxis = i;
                ++flatAxes;
                continue;
            }
            corner += B.u[i] * (s > 0 ? -B.e[i] : B.e[i]);
        }
        if (flatAxes > 1) return false;
        auto onCap = [&](const btVector3& p) {
            btVector3 r = p - A.c;
            return (r - A.a * r.dot(A.a)).length2() <= A.r * A.r;
        };
        if (edgeAxis < 0) {
            if (!onCap(corner)) return false;
            btScalar t = (corner - cap).dot(nA);
            if (t <= tau) sink.Add(-nA, corner, t);
            return true;
        }
        // Clip the edge p0 → p1 to the cap's circle (in the cap plane).
        btVector3 p0 = corner - B.u[edgeAxis] * B.e[edgeAxis], p1 = corner + B.u[edgeAxis] * B.e[edgeAxis];
        btVector3 x0 = p0 - nA * (p0 - cap).dot(nA), x1 = p1 - nA * (p1 - cap).dot(nA);
        btVector3 m = x1 - x0, f = x0 - cap;
        btScalar qa = m.length2(), qb = 2 * f.dot(m), qc = f.length2() - A.r * A.r;
        btScalar disc = qb * qb - 4 * qa * qc;
        if (qa < kEps || disc < 0) return false;
        btScalar root = btSqrt(disc);
        btScalar s0 = btMax(btScalar(0), (-qb - root) / (2 * qa)), s1 = btMin(btScalar(1), (-qb + root) / (2 * qa));
        if (s0 > s1) return false;
        for (btScalar s : {s0, s1}) {
            btVector3 p = p0 + (p1 - p0) * s;
            btScalar t = (p - cap).dot(nA);
            if (t <= tau) sink.Add(-nA, p, t);
        }
        return true;
    }
    return false;
}

DiscAlgorithm::DiscAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                             const btCollisionObjectWrapper* w1, bool swapped,
                             const btConvexPenetrationDepthSolver* depthSolver)
    : btActivatingCollisionAlgorithm(ci, w0, w1), manifold_(ci.m_manifold), swapped_(swapped), depthSolver_(depthSolver) {
    // The threshold the dispatcher gives this pair's manifold, known before
    // there is one.
    const btCollisionShape* s0 = w0->getCollisionObject()->getCollisionShape();
    const btCollisionShape* s1 = w1->getCollisionObject()->getCollisionShape();
    threshold_ = btMin(s0->getContactBreakingThreshold(gContactBreakingThreshold),
                       s1->getContactBreakingThreshold(gContactBreakingThreshold));
}

DiscAlgorithm::~DiscAlgorithm() {
    if (ownsManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void DiscAlgorithm::processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                                     const btDispatcherInfo& info, btManifoldResult* out) {
    const btCollisionObjectWrapper* wa = swapped_ ? w1 : w0;  // the disc
    const btCollisionObjectWrapper* wb = swapped_ ? w0 : w1;
    const btCollisionObject* objA = wa->getCollisionObject();
    const btCollisionObject* objB = wb->getCollisionObject();
    const btScalar tau = manifold_ ? manifold_->getContactBreakingThreshold() : threshold_;
    const btCollisionShape* sa = wa->getCollisionShape();
    const btCollisionShape* sb = wb->getCollisionShape();
    ContactSink sink;
    bool decided = false;
    if (IsDisc(sa)) {
        if (sb->getShapeType() == BOX_SHAPE_PROXYTYPE)
            decided = DiscBox(MakeDisc(sa, wa->getWorldTransform()), MakeBox(sb, wb->getWorldTransform()), tau, sink);
        else if (IsDisc(sb))
            decided = DiscDisc(MakeDisc(sa, wa->getWorldTransform()), MakeDisc(sb, wb->getWorldTransform()), tau, sink);
    }
    if (decided && sink.empty() && !manifold_) return;
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(objA, objB);
        ownsManifold_ = true;
    }
    out->setPersistentManifold(manifold_);
    if (decided)
        sink.WriteTo(out, manifold_, objA);
    else
        Gjk(wa, wb, info, out);
    if (ownsManifold_) out->refreshContactPoints();
}

void DiscAlgorithm::WriteContacts(const btCollisionObject* co0, const btCollisionObject* co1, const ContactSink& sink,
                                  Counts& counts) {
    btPersistentManifold* m = manifold_;
    counts.before = m->getNumContacts();
    const int special = btCollisionObject::CF_HAS_CONTACT_STIFFNESS_DAMPING |
                        (gContactAddedCallback ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0);
    if ((co0->getCollisionFlags() | co1->getCollisionFlags()) & special) {
        // What btManifoldResult adds for such objects, through it.
        const btCollisionObjectWrapper w0(nullptr, co0->getCollisionShape(), co0, co0->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper w1(nullptr, co1->getCollisionShape(), co1, co1->getWorldTransform(), -1, -1);
        btManifoldResult out(&w0, &w1);
        out.setPersistentManifold(m);
        sink.WriteTo(&out, m, swapped_ ? co1 : co0);
        counts.peak = m->getNumContacts();
        if (ownsManifold_) out.refreshContactPoints();
        counts.after = m->getNumContacts();
        return;
    }
    // As btManifoldResult::addContactPoint adds each point, with the pair's
    // combined material found once and without the friction directions it
    // sets (the solver sets them before it uses them).
    const btScalar friction = gCalculateCombinedFrictionCallback(co0, co1);
    const btScalar restitution = gCalculateCombinedRestitutionCallback(co0, co1);
    const btScalar rolling = gCalculateCombinedRollingFrictionCallback(co0, co1);
    const btScalar spinning = gCalculateCombinedSpinningFrictionCallback(co0, co1);
    const bool anchor = (co0->getCollisionFlags() | co1->getCollisionFlags()) & btCollisionObject::CF_HAS_FRICTION_ANCHOR;
    const btTransform& t0 = m->getBody0()->getWorldTransform();
    const btTransform& t1 = m->getBody1()->getWorldTransform();
    const btScalar breaking = m->getContactBreakingThreshold();
    sink.ForEach(m, swapped_ ? co1 : co0, [&](const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) {
        if (depth > breaking) return;
        const btVector3 pointOnA = pointOnB + normalOnB * depth;
        btManifoldPoint point(t0.invXform(pointOnA), t1.invXform(pointOnB), normalOnB, depth);
        point.m_positionWorldOnA = pointOnA;
        point.m_positionWorldOnB = pointOnB;
        const int cached = m->getCacheEntry(point);
        point.m_combinedFriction = friction;
        point.m_combinedRestitution = restitution;
        point.m_combinedRollingFriction = rolling;
        point.m_combinedSpinningFriction = spinning;
        if (anchor) point.m_contactPointFlags |= BT_CONTACT_FLAG_FRICTION_ANCHOR;
        if (cached >= 0)
            m->replaceContactPoint(point, cached);
        else
            m->addManifoldPoint(point);
    });
    counts.peak = m->getNumContacts();
    if (ownsManifold_ && m->getNumContacts()) m->refreshContactPoints(t0, t1);
    counts.after = m->getNumContacts();
}

void DiscAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownsManifold_) manifolds.push_back(manifold_);
}

void DiscAlgorithm::Gjk(const btCollisionObjectWrapper* wa, const btCollisionObjectWrapper* wb,
                        const btDispatcherInfo& info, btManifoldResult* out) {
    const auto* sa = static_cast<const btConvexShape*>(wa->getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(wb->getCollisionShape());
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(sa, sb, &simplex, const_cast<btConvexPenetrationDepthSolver*>(depthSolver_));
    gjk.setCachedSeparatingAxis(separatingAxis_);
    btGjkPairDetector::ClosestPointInput input;
    btScalar reach = sa->getMargin() + sb->getMargin() + manifold_->getContactBreakingThreshold();
    input.m_maximumDistanceSquared = reach * reach;
    input.m_transformA = wa->getWorldTransform();
    input.m_transformB = wb->getWorldTransform();
    GjkSink result(out, manifold_, wa->getCollisionObject());
    gjk.getClosestPoints(input, result, info.m_debugDraw);
    separatingAxis_ = gjk.getCachedSeparatingAxis();
    if (separatingAxis_.length2() < kEps) separatingAxis_ = btVector3(0, 1, 0);
}

namespace {

struct DiscCreateFunc : btCollisionAlgorithmCreateFunc {
    explicit DiscCreateFunc(bool swapped) { m_swapped = swapped; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(DiscAlgorithm));
        return new (memory) DiscAlgorithm(ci, w0, w1, m_swapped, &depthSolver);
    }
    btGjkEpaPenetrationDepthSolver depthSolver;
};

DiscCreateFunc gDiscFirst(false);
DiscCreateFunc gDiscSecond(true);

}  // namespace

void RegisterDiscCollision(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &gDiscFirst);
    dispatcher.registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &gDiscFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, &gDiscSecond);
}

}  // namespace engine::detail
