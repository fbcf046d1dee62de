/*
 * Solves the contacts of a group of Bullet bodies with sequential impulses, four manifolds at a
 * time in SSE lanes. Prepare numbers the moving bodies, AssignColours sorts manifolds so that
 * those solved side by side share no moving body, and SetupGroup turns each contact point into
 * normal, friction and rolling rows. The iterations then change only per-body motion deltas and
 * the rows' accumulated impulses, which are written back to Bullet at the end. Stages must run in
 * order, because each reads what the previous one wrote. Cases outside its scope go to Bullet's
 * own sequential solver.
 */
#include "engine/physics/ContactSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/Jobs.h"

namespace engine::detail {

namespace {

using Vec4 = ContactSolver::Vec4;
using NormalRows = ContactSolver::NormalRows;
using FrictionRows = ContactSolver::FrictionRows;
using RollingRows = ContactSolver::RollingRows;

// Groups per thread below which another thread costs more than it saves, and
// the blocks threads take work in.
constexpr int kGroupsPerWorker = 48;
// A block of 4 groups holds up to 16 manifolds, so taking work costs little next to doing it.
constexpr int kGroupsPerBlock = 4;
constexpr int kBodiesPerBlock = 64;
constexpr int kColourWords = 2;  // colours 0..127; manifolds beyond take the serial colour

float Get(const __m128& m, int lane) { return reinterpret_cast<const float*>(&m)[lane]; }


__m128 Dot(const Vec4& a, const Vec4& b) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y)), _mm_mul_ps(a.z, b.z));
}
// v += a * s
void AddScaled(Vec4& v, const Vec4& a, __m128 s) {
    v.x = _mm_add_ps(v.x, _mm_mul_ps(a.x, s));
    v.y = _mm_add_ps(v.y, _mm_mul_ps(a.y, s));
    v.z = _mm_add_ps(v.z, _mm_mul_ps(a.z, s));
}
// Works bit by bit, so each lane of the mask must be all ones or all zeros. Both inputs are
// computed beforehand for all lanes; a NaN in the side not chosen does no harm.
__m128 Select(__m128 mask, __m128 ifTrue, __m128 ifFalse) {
    return _mm_or_ps(_mm_and_ps(mask, ifTrue), _mm_andnot_ps(mask, ifFalse));
}

Vec4 Add(const Vec4& a, const Vec4& b) { return {_mm_add_ps(a.x, b.x), _mm_add_ps(a.y, b.y), _mm_add_ps(a.z, b.z)}; }
Vec4 Sub(const Vec4& a, const Vec4& b) { return {_mm_sub_ps(a.x, b.x), _mm_sub_ps(a.y, b.y), _mm_sub_ps(a.z, b.z)}; }
Vec4 Mul(const Vec4& a, __m128 s) { return {_mm_mul_ps(a.x, s), _mm_mul_ps(a.y, s), _mm_mul_ps(a.z, s)}; }
Vec4 Neg(const Vec4& a) { return Sub({_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()}, a); }
Vec4 And(__m128 mask, const Vec4& a) { return {_mm_and_ps(mask, a.x), _mm_and_ps(mask, a.y), _mm_and_ps(mask, a.z)}; }
Vec4 Select(__m128 mask, const Vec4& a, const Vec4& b) {
    return {Select(mask, a.x, b.x), Select(mask, a.y, b.y), Select(mask, a.z, b.z)};
}
Vec4 Cross(const Vec4& a, const Vec4& b) {
    return {_mm_sub_ps(_mm_mul_ps(a.y, b.z), _mm_mul_ps(a.z, b.y)), _mm_sub_ps(_mm_mul_ps(a.z, b.x), _mm_mul_ps(a.x, b.z)),
            _mm_sub_ps(_mm_mul_ps(a.x, b.y), _mm_mul_ps(a.y, b.x))};
}
// v scaled to unit length (as btVector3::normalize divides by the length)
Vec4 Normalized(const Vec4& v) {
    // A zero vector gives 0/0, which is NaN. Callers mask or select such lanes away afterwards.
    const __m128 length = _mm_sqrt_ps(Dot(v, v));
    return {_mm_div_ps(v.x, length), _mm_div_ps(v.y, length), _mm_div_ps(v.z, length)};
}

// A 3×3 matrix for four lanes, by row.
struct Matrix4 {
    __m128 m[3][3];
};
Vec4 Mul(const Matrix4& a, const Vec4& v) {
    auto row = [&](int r) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.m[r][0], v.x), _mm_mul_ps(a.m[r][1], v.y)), _mm_mul_ps(a.m[r][2], v.z));
    };
    return {row(0), row(1), row(2)};
}

// btPlaneSpace1 for four lanes: two unit vectors across n and across each other.
void PlaneSpace(const Vec4& n, Vec4& p, Vec4& q) {
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1);
    const __m128 absZ = _mm_andnot_ps(_mm_set1_ps(-0.0f), n.z);
    // The split keeps the divisor large: for a unit n, whichever plane is chosen holds at least
    // half of its squared length. For n = (0, 1, 0) the x–y case gives p = (-1, 0, 0) and q = (0,
    // 0, 1). A lane with n = 0 yields NaN, so callers must mask idle lanes.
    const __m128 useYZ = _mm_cmpgt_ps(absZ, _mm_set1_ps(SIMDSQRT12));
    // n.z large: in the y–z plane
    const __m128 aYZ = _mm_add_ps(_mm_mul_ps(n.y, n.y), _mm_mul_ps(n.z, n.z));
    const __m128 kYZ = _mm_div_ps(one, _mm_sqrt_ps(aYZ));
    const Vec4 pYZ{zero, _mm_sub_ps(zero, _mm_mul_ps(n.z, kYZ)), _mm_mul_ps(n.y, kYZ)};
    const Vec4 qYZ{_mm_mul_ps(aYZ, kYZ), _mm_sub_ps(zero, _mm_mul_ps(n.x, pYZ.z)), _mm_mul_ps(n.x, pYZ.y)};
    // otherwise in the x–y plane
    const __m128 aXY = _mm_add_ps(_mm_mul_ps(n.x, n.x), _mm_mul_ps(n.y, n.y));
    const __m128 kXY = _mm_div_ps(one, _mm_sqrt_ps(aXY));
    const Vec4 pXY{_mm_sub_ps(zero, _mm_mul_ps(n.y, kXY)), _mm_mul_ps(n.x, kXY), zero};
    const Vec4 qXY{_mm_sub_ps(zero, _mm_mul_ps(n.z, pXY.y)), _mm_mul_ps(n.z, pXY.x), _mm_mul_ps(aXY, kXY)};
    p = Select(useYZ, pYZ, pXY);
    q = Select(useYZ, qYZ, qXY);
}

// Four vectors (x, y, z, any w), one per lane, as lanes. Bullet's vectors
// are four floats but, as Debian builds it, not 16-byte aligned.
Vec4 Lanes4(const btVector3* const v[4]) {
    __m128 a = _mm_loadu_ps(v[0]->m_floats), b = _mm_loadu_ps(v[1]->m_floats);
    __m128 c = _mm_loadu_ps(v[2]->m_floats), d = _mm_loadu_ps(v[3]->m_floats);
    _MM_TRANSPOSE4_PS(a, b, c, d);
    return {a, b, c};
}

// A valid target for the pointers of idle lanes, so that Lanes4 can load them like the others and
// gets zeros.
const btVector3 kZero(0, 0, 0);

// The bodies of one side of a group's four manifolds, as the setup sees
// them; a lane whose body does not move (static, or no manifold) is all 0.
struct SideLanes {
    Vec4 origin, v, w, extV, extW;
    Matrix4 invI;
    __m128 invMass, moves;  // moves: all bits set where the body is dynamic or kinematic
};

// The moving bodies of a group's four lanes: linear and angular, side A and B.
struct Lanes {
    Vec4 vA, wA, vB, wB;
};

// One side of a manifold as the setup sees it.
struct Side {
    btVector3 origin;
    btVector3 v{0, 0, 0}, w{0, 0, 0};        // velocity at the start
    btVector3 extV{0, 0, 0}, extW{0, 0, 0};  // external forces over the step
    btMatrix3x3 invI{0, 0, 0, 0, 0, 0, 0, 0, 0};
    btScalar invMass = 0;
    bool moves = false;  // dynamic or kinematic: its velocity counts
};

// A row solved against the lanes' motion (velocity changes, or push and
// turn): the impulse change, keeping the accumulated impulse within
// [lower, upper]. The change is what the accumulated impulse moved by, to
// the bit, so that the bodies get exactly what it holds.
template <bool kUpper>
__m128 RowDelta(__m128 rhs, __m128 cfm, __m128 jac, __m128& applied, __m128 lower, __m128 upper, __m128 alongA,
                __m128 alongB) {
    // Adds what the row still lacks to the accumulated impulse and clamps the total, not the step,
    // so a later iteration can take back what an earlier one gave too much. With rhs 1, cfm 0, jac
    // 1, applied 2, motion 4 and lower bound 0, delta is -3 and the sum -1; the sum is clamped to
    // 0 and the delta returned is -2.
    __m128 delta = _mm_sub_ps(rhs, _mm_mul_ps(applied, cfm));
    delta = _mm_sub_ps(delta, _mm_mul_ps(alongA, jac));
    delta = _mm_sub_ps(delta, _mm_mul_ps(alongB, jac));
    const __m128 sum = _mm_add_ps(applied, delta);
    const __m128 below = _mm_cmplt_ps(sum, lower);
    __m128 result = Select(below, lower, sum);
    if (kUpper) result = Select(_mm_cmpgt_ps(sum, upper), upper, result);
    delta = _mm_sub_ps(result, applied);
    applied = result;
    return delta;
}

}  // namespace

bool ContactSolver::Supported(int numConstraints, const btContactSolverInfo& info) const {
    // Random order or interleaved friction would need another order of rows than the colours give,
    // and cached friction directions are not read by SetupGroup. Two friction directions are
    // required because each point has exactly two friction rows.
    const int unsupported =
        SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    return numConstraints == 0 && !(info.m_solverMode & unsupported) && (info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS);
}

bool ContactSolver::Prepare(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds) {
    const btVector3 one(1, 1, 1);
    auto plain = [&](const btCollisionObject* co) {
        if (co->hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_FRICTION |
                                       btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION))
            return false;
        const btRigidBody* rb = btRigidBody::upcast(co);
        // Impulses are applied with one scalar inverse mass and the full inverse inertia, which
        // leaves no place for factors that lock or weaken an axis.
        return !rb || (rb->getLinearFactor() == one && rb->getAngularFactor() == one);
    };
    auto giveUp = [&] {
        // Bullet's solver, which takes over after a refusal, reads a companion id of 0 or more as
        // an index into its own bodies, so the ids given so far must go back to -1. Entry 0 is the
        // fixed body and has no rb.
        for (size_t b = 1; b < bodies_.size(); ++b) bodies_[b].rb->setCompanionId(-1);
        bodies_.resize(1);
        return false;
    };
    // A moving body's index (given now, the first time), or 0 for the fixed body.
    auto indexOf = [&](btCollisionObject* co) {
        btRigidBody* rb = btRigidBody::upcast(co);
        // Static and kinematic bodies have inverse mass 0. They share index 0, and SetupGroup
        // fetches a kinematic body's velocity directly from Bullet.
        if (!rb || rb->getInvMass() == 0) return 0;
        // The companion id serves as the map from body to index, so a body met again in several
        // manifolds is entered once. This relies on ids being -1 when the solve begins.
        if (co->getCompanionId() < 0) {
            co->setCompanionId(static_cast<int>(bodies_.size()));
            bodies_.push_back({.rb = rb});
        }
        return co->getCompanionId();
    };
    bodies_.resize(1);
    bodies_[0] = Body{};
    for (int i = 0; i < numBodies; ++i) {
        if (!plain(bodies[i])) return giveUp();
        // Bodies are entered even when no contact mentions them, since WriteBackBodies also adds
        // the step's forces to their velocity.
        indexOf(bodies[i]);
    }
    links_.clear();
    for (int i = 0; i < numManifolds; ++i) {
        btPersistentManifold* m = manifolds[i];
        auto* co0 = const_cast<btCollisionObject*>(m->getBody0());
        auto* co1 = const_cast<btCollisionObject*>(m->getBody1());
        if (!plain(co0) || !plain(co1)) return giveUp();
        // A manifold without points may join two islands' bodies (islands are
        // joined by touching only): its bodies are not this group's to move.
        if (m->getNumContacts() == 0) continue;
        const int a = indexOf(co0), b = indexOf(co1);
        if (a == 0 && b == 0) continue;  // nothing moves
        // A coarse test on the bodies that decides whether rolling rows are reserved. SetupGroup
        // then looks at the combined coefficient of each point and leaves the rows of other points
        // at zero.
        const bool rolls = co0->getRollingFriction() > 0 || co1->getRollingFriction() > 0 ||
                           co0->getSpinningFriction() > 0 || co1->getSpinningFriction() > 0;
        links_.push_back({i, a, b, m->getNumContacts(), rolls});
    }
    return true;
}

void ContactSolver::AssignColours() {
    // Greedy colouring: each link takes the lowest colour that neither of its bodies has used.
    // Links 1–2, 3–4 and 2–3 get colours 0, 0 and 1, so the first two can be solved at once and
    // the third follows. Each body owns kColourWords words here, one bit per colour.
    used_.assign(bodies_.size() * kColourWords, 0);
    constexpr int kSerial = kColourWords * 64;
    int colours = 0;
    for (Link& link : links_) {
        const int a = link.a, b = link.b;
        int colour = kSerial;
        for (int word = 0; word < kColourWords && colour == kSerial; ++word) {
            const uint64_t taken = used_[static_cast<size_t>(a * kColourWords + word)] |
                                   used_[static_cast<size_t>(b * kColourWords + word)];
            // The lowest zero bit of taken is the colour: taken = 1011 in binary gives 2. The test
            // matters because __builtin_ctzll is undefined for 0, which is what a full word would
            // pass it.
            if (~taken) colour = word * 64 + __builtin_ctzll(~taken);
        }
        if (colour < kSerial) {
            const uint64_t bit = uint64_t{1} << (colour % 64);
            // The fixed body is never marked, so its words stay 0 and any number of manifolds
            // resting on the same floor can share a colour. That is sound because Scatter never
            // writes index 0.
            if (a) used_[static_cast<size_t>(a * kColourWords + colour / 64)] |= bit;
            if (b) used_[static_cast<size_t>(b * kColourWords + colour / 64)] |= bit;
            colours = std::max(colours, colour + 1);
        }
        link.colour = colour;
    }

    // The links by colour, the serial ones last; within a colour, those with
    // the most points first, so that a group's manifolds have as many points.
    // Manifolds of a colour share no moving body, so their order within it
    // changes nothing.
    auto key = [&](const Link& link) {
        // Four keys per colour, most points first: colour 1 with 3 points has key 1 * 4 + 1 = 5.
        // The serial colour is renumbered to `colours`, just past the last one in use, so no empty
        // buckets lie between.
        return (link.colour == kSerial ? colours : link.colour) * 4 + (4 - std::clamp(link.points, 1, 4));
    };
    starts_.assign(static_cast<size_t>(colours + 1) * 4 + 1, 0);
    // Counting sort: counts are stored one place further on, so that after the running sum
    // starts_[k] is where bucket k begins. Keys 0, 1, 1 give counts 0, 1, 2 and then starts 0, 1,
    // 3.
    for (const Link& link : links_) ++starts_[static_cast<size_t>(key(link)) + 1];
    for (size_t k = 1; k < starts_.size(); ++k) starts_[k] += starts_[k - 1];
    order_.resize(links_.size());
    // A copy serves as the moving write positions, because starts_ is still needed below for the
    // bounds of each colour. Links with equal keys keep their input order.
    next_.assign(starts_.begin(), starts_.end() - 1);
    for (size_t i = 0; i < links_.size(); ++i) order_[static_cast<size_t>(next_[static_cast<size_t>(key(links_[i]))]++)] = static_cast<int>(i);

    groups_.clear();
    colours_.clear();
    int points = 0, rolling = 0;
    auto addGroup = [&](const int* members, int count) {
        Group g{};
        g.firstRolling = -1;
        bool rolls = false;
        for (int l = 0; l < 4; ++l) {
            // An unused lane keeps body index 0 on both sides, so it reads the motionless fixed
            // body and Scatter skips it.
            g.manifold[l] = -1;
            if (l >= count) continue;
            const Link& link = links_[static_cast<size_t>(members[l])];
            g.manifold[l] = link.manifold;
            g.bodyA[l] = link.a;
            g.bodyB[l] = link.b;
            // The longest manifold sets the number of rows. Lanes with fewer points get all-zero
            // rows, which produce no impulse, so the solving loops need no test per lane.
            g.points = std::max(g.points, link.points);
            rolls |= link.rolls;
        }
        // Points are numbered across all groups: normals start at firstPoint, frictions at twice
        // that. Rolling rows have an index of their own, so groups without rolling take no space
        // there.
        g.firstPoint = points;
        points += g.points;
        if (rolls) {
            g.firstRolling = rolling;
            rolling += g.points;
        }
        groups_.push_back(g);
    };
    for (int colour = 0; colour <= colours; ++colour) {
        const bool serial = colour == colours;
        const int first = starts_[static_cast<size_t>(colour) * 4], last = starts_[static_cast<size_t>(colour + 1) * 4];
        if (first == last) continue;
        const int begin = static_cast<int>(groups_.size());
        // Serial manifolds may share a body. Two of them in one group would each start from the
        // same motion, and Scatter would let the second lane overwrite the first one's change,
        // hence one per group.
        const int width = serial ? 1 : 4;
        for (int k = first; k < last; k += width) addGroup(order_.data() + k, std::min(width, last - k));
        colours_.push_back({begin, static_cast<int>(groups_.size()), serial, false});
    }
    // Rows may still hold values of an earlier solve. SetupGroup must therefore write each field
    // of each row in its range, including those of idle lanes.
    normals_.resize(static_cast<size_t>(points));
    frictions_.resize(static_cast<size_t>(points) * 2);
    rollings_.resize(static_cast<size_t>(rolling) * 3);
}

void ContactSolver::InitBodies(int begin, int end, const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    for (int i = begin; i < end; ++i) {
        Body& body = bodies_[static_cast<size_t>(i)];
        // These arrays hold changes since the start of the solve, not velocities. They are cleared
        // before the rb test so that entry 0 reads as still too.
        velocity_[static_cast<size_t>(i)] = {};
        push_[static_cast<size_t>(i)] = {};
        if (!body.rb) continue;
        btRigidBody& rb = *body.rb;
        body.v = rb.getLinearVelocity();
        body.w = rb.getAngularVelocity();
        // External forces are kept apart from the start velocity. SetupGroup includes them in its
        // targets and WriteBackBodies adds them once at the end, so the iterations never see them.
        body.extV = rb.getTotalForce() * rb.getInvMass() * dt;
        body.extW = rb.getTotalTorque() * rb.getInvInertiaTensorWorld() * dt;
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
            body.extW -= rb.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) * rb.getInvInertiaTensorWorld() * dt;
        // The implicit variants take dt themselves, so their result is added as it comes, while
        // the explicit one above gives a torque that still needs the inverse inertia and the step.
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD) body.extW += rb.computeGyroscopicImpulseImplicit_World(dt);
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) body.extW += rb.computeGyroscopicImpulseImplicit_Body(dt);
    }
}

void ContactSolver::SetupGroup(Group& g, btPersistentManifold** manifolds, const btContactSolverInfo& info) {
    NormalRows* normals = normals_.data() + g.firstPoint;
    FrictionRows* frictions = frictions_.data() + 2 * g.firstPoint;
    RollingRows* rollings = g.firstRolling >= 0 ? rollings_.data() + 3 * g.firstRolling : nullptr;
    g.penetration = false;
    // Bit l * 4 + j stands for point j of lane l: point 1 of lane 2 is bit 9. Four lanes of four
    // points fill the 16 bits.
    g.active = 0;

    // The bodies, lane by lane.
    SideLanes sides[2];
    btPersistentManifold* lanes[4] = {};
    for (int l = 0; l < 4; ++l) lanes[l] = g.manifold[l] < 0 ? nullptr : manifolds[g.manifold[l]];
    for (int side = 0; side < 2; ++side) {
        const btVector3 *origin[4], *v[4], *w[4], *extV[4], *extW[4], *rows[3][4];
        alignas(16) float invMass[4] = {}, moves[4] = {};
        for (int l = 0; l < 4; ++l) {
            // Lanes that are empty or do not move keep these zeros, which makes their mass and
            // velocity terms vanish.
            origin[l] = v[l] = w[l] = extV[l] = extW[l] = rows[0][l] = rows[1][l] = rows[2][l] = &kZero;
            if (!lanes[l]) continue;
            const btCollisionObject* co = side == 0 ? lanes[l]->getBody0() : lanes[l]->getBody1();
            const int index = side == 0 ? g.bodyA[l] : g.bodyB[l];
            origin[l] = &co->getWorldTransform().getOrigin();
            if (index > 0) {
                const Body& body = bodies_[static_cast<size_t>(index)];
                v[l] = &body.v;
                w[l] = &body.w;
                extV[l] = &body.extV;
                extW[l] = &body.extW;
                invMass[l] = body.rb->getInvMass();
                for (int r = 0; r < 3; ++r) rows[r][l] = &body.rb->getInvInertiaTensorWorld()[r];
            } else if (const btRigidBody* rb = btRigidBody::upcast(co); rb && rb->isKinematicObject()) {
                // A kinematic body has velocity but keeps zero inverse mass and inertia: it
                // carries others along and is not pushed back.
                v[l] = &rb->getLinearVelocity();
                w[l] = &rb->getAngularVelocity();
            } else {
                continue;
            }
            // All bits set is a NaN when read as a float, so this value may only be used in
            // bitwise operations.
            moves[l] = std::bit_cast<float>(~uint32_t{0});
        }
        SideLanes& s = sides[side];
        s.origin = Lanes4(origin);
        s.v = Lanes4(v);
        s.w = Lanes4(w);
        s.extV = Lanes4(extV);
        s.extW = Lanes4(extW);
        for (int r = 0; r < 3; ++r) {
            // Matrix row r of four bodies comes in and is turned into three registers, one per
            // column, as Mul for Matrix4 expects.
            const Vec4 row = Lanes4(rows[r]);
            s.invI.m[r][0] = row.x;
            s.invI.m[r][1] = row.y;
            s.invI.m[r][2] = row.z;
        }
        s.invMass = _mm_load_ps(invMass);
        s.moves = _mm_load_ps(moves);
    }
    const SideLanes& A = sides[0];
    const SideLanes& B = sides[1];

    const __m128 zero = _mm_setzero_ps();
    const __m128 invDt = _mm_set1_ps(btScalar(1) / info.m_timeStep);
    const __m128 sor = _mm_set1_ps(info.m_sor);
    const bool warm = info.m_solverMode & SOLVER_USE_WARMSTARTING;
    const bool velocityFriction = !(info.m_solverMode & SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION);
    // Velocities including the step's external forces, so that a row cancels this step's gravity
    // as well and a resting body does not sink first.
    const Vec4 linA = Add(A.v, A.extV), angA0 = Add(A.w, A.extW);
    const Vec4 linB = Add(B.v, B.extV), angB0 = Add(B.w, B.extW);

    for (int j = 0; j < g.points; ++j) {
        // The point, lane by lane.
        const btVector3 *onA[4] = {&kZero, &kZero, &kZero, &kZero}, *onB[4] = {&kZero, &kZero, &kZero, &kZero};
        const btVector3* normal[4] = {&kZero, &kZero, &kZero, &kZero};
        alignas(16) float lanesActive[4] = {}, lanesDistance[4] = {}, lanesPrevious[4] = {}, lanesMu[4] = {};
        alignas(16) float lanesRestitution[4] = {}, lanesCfm[4] = {}, lanesErp[4] = {}, lanesAnchor[4] = {};
        alignas(16) float lanesRolls[4] = {}, lanesRolling[4] = {}, lanesSpinning[4] = {};
        const float all = std::bit_cast<float>(~uint32_t{0});
        for (int l = 0; l < 4; ++l) {
            btPersistentManifold* m = lanes[l];
            if (!m || j >= m->getNumContacts()) continue;
            const btManifoldPoint& cp = m->getContactPoint(j);
            // A point farther apart than the threshold gets no active bit, and its lane stays zero
            // in all rows.
            if (cp.getDistance() > m->getContactProcessingThreshold()) continue;
            g.active |= static_cast<uint16_t>(1u << (l * 4 + j));
            lanesActive[l] = all;
            onA[l] = &cp.m_positionWorldOnA;
            onB[l] = &cp.m_positionWorldOnB;
            normal[l] = &cp.m_normalWorldOnB;
            // The slop lets shallow overlap pass uncorrected: distance -0.01 with slop 0.004
            // counts as -0.006, and -0.003 counts as a small gap.
            lanesDistance[l] = cp.getDistance() + info.m_linearSlop;
            lanesPrevious[l] = warm ? cp.m_appliedImpulse * info.m_warmstartingFactor : 0;
            lanesMu[l] = cp.m_combinedFriction;
            lanesRestitution[l] = cp.m_combinedRestitution;
            // The point's own CFM and ERP win over the global ones, and stiffness with damping is
            // used only when neither is flagged. For a step of 0.01, stiffness 1000 and damping
            // 10, denom is 20, so CFM is 0.05 and ERP 0.5. The epsilon keeps zero stiffness and
            // damping from dividing by zero.
            btScalar pointCfm = info.m_globalCfm, pointErp = info.m_erp2;
            if (cp.m_contactPointFlags & (BT_CONTACT_FLAG_HAS_CONTACT_CFM | BT_CONTACT_FLAG_HAS_CONTACT_ERP)) {
                if (cp.m_contactPointFlags & BT_CONTACT_FLAG_HAS_CONTACT_CFM) pointCfm = cp.m_contactCFM;
                if (cp.m_contactPointFlags & BT_CONTACT_FLAG_HAS_CONTACT_ERP) pointErp = cp.m_contactERP;
            } else if (cp.m_contactPointFlags & BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING) {
                const btScalar denom =
                    btMax(info.m_timeStep * cp.m_combinedContactStiffness1 + cp.m_combinedContactDamping1, SIMD_EPSILON);
                pointCfm = btScalar(1) / denom;
                pointErp = info.m_timeStep * cp.m_combinedContactStiffness1 / denom;
            }
            lanesCfm[l] = pointCfm;
            lanesErp[l] = pointErp;
            if (cp.m_contactPointFlags & BT_CONTACT_FLAG_FRICTION_ANCHOR) lanesAnchor[l] = all;
            if (cp.m_combinedRollingFriction > 0) {
                lanesRolls[l] = all;
                lanesRolling[l] = cp.m_combinedRollingFriction;
                lanesSpinning[l] = cp.m_combinedSpinningFriction;
            }
        }
        const Vec4 pA = Lanes4(onA), pB = Lanes4(onB), n = Lanes4(normal);
        const __m128 active = _mm_load_ps(lanesActive), distance = _mm_load_ps(lanesDistance);
        const __m128 previous = _mm_load_ps(lanesPrevious), mu = _mm_load_ps(lanesMu);
        const __m128 restitutionCoef = _mm_load_ps(lanesRestitution), erp = _mm_load_ps(lanesErp);
        const __m128 anchor = _mm_load_ps(lanesAnchor), rolls = _mm_load_ps(lanesRolls);
        const __m128 rolling = _mm_load_ps(lanesRolling), spinning = _mm_load_ps(lanesSpinning);
        __m128 cfm = _mm_load_ps(lanesCfm);
        // Combined with the active mask, so the terms below drop out for a side that does not move
        // as well as for an idle point.
        const __m128 movesA = _mm_and_ps(A.moves, active), movesB = _mm_and_ps(B.moves, active);
        const Vec4 r1 = Sub(pA, A.origin), r2 = Sub(pB, B.origin);

        // The normal row.
        cfm = _mm_mul_ps(cfm, invDt);
        const Vec4 torqueA = Cross(r1, n), torqueB = Cross(r2, n);
        const Vec4 aA = And(movesA, Mul(A.invI, torqueA));
        // B receives the opposite impulse, so its torque is negated here. The second Neg, in
        // denomB, turns it back so that the term adds to the denominator.
        const Vec4 aB = And(movesB, Mul(B.invI, Neg(torqueB)));
        const __m128 denomA = _mm_and_ps(movesA, _mm_add_ps(A.invMass, Dot(n, Cross(aA, r1))));
        const __m128 denomB = _mm_and_ps(movesB, _mm_add_ps(B.invMass, Dot(n, Cross(Neg(aB), r2))));
        // How much impulse changes the speed along n by one unit. With r1 parallel to n there is
        // no torque, so a body of inverse mass 0.5 on a fixed floor, with sor 1 and cfm 0, gives
        // 2, its mass. Idle lanes divide by zero, which the mask removes.
        const __m128 jac = _mm_and_ps(active, _mm_div_ps(sor, _mm_add_ps(_mm_add_ps(denomA, denomB), cfm)));
        const Vec4 rA = And(movesA, torqueA), rB = And(movesB, Neg(torqueB));
        __m128 restitution;
        {
            const Vec4 va = And(movesA, Add(A.v, Cross(A.w, r1)));
            const Vec4 vb = And(movesB, Add(B.v, Cross(B.w, r2)));
            // The normal points from B towards A, so a negative value means the bodies approach
            // each other.
            const __m128 along = Dot(n, Sub(va, vb));
            // Below the threshold there is no bounce, otherwise resting contacts would keep
            // hopping. Above it, an approach of -4 with restitution 0.5 asks for a rebound of 2.
            const __m128 slow = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), along), _mm_set1_ps(info.m_restitutionVelocityThreshold));
            restitution = _mm_andnot_ps(slow, _mm_mul_ps(restitutionCoef, _mm_sub_ps(zero, along)));
            // Bodies already moving apart give a negative value, which must not pull them back
            // together.
            restitution = _mm_and_ps(_mm_cmpgt_ps(restitution, zero), restitution);
        }
        const __m128 alongA = _mm_and_ps(movesA, _mm_add_ps(Dot(n, linA), Dot(rA, angA0)));
        const __m128 alongB = _mm_and_ps(movesB, _mm_add_ps(Dot(Neg(n), linB), Dot(rB, angB0)));
        const __m128 separated = _mm_cmpgt_ps(distance, zero);
        __m128 velocityError = _mm_sub_ps(restitution, _mm_add_ps(alongA, alongB));
        // A gap may close within this step, so the speed that just closes it is allowed: distance
        // 0.02 in a step of 0.01 permits 2 units/s and lowers the error by that much.
        velocityError = _mm_sub_ps(velocityError, _mm_and_ps(separated, _mm_mul_ps(distance, invDt)));
        // Overlap asks for a separating speed that undoes the share erp of it in one step:
        // distance -0.006, erp 0.2 and step 0.01 give 0.12. For a gap this term is zero, so a lane
        // uses one of the two corrections, never both.
        const __m128 positionalError =
            _mm_andnot_ps(separated, _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(zero, distance), erp), invDt));
        const __m128 penetrationImpulse = _mm_mul_ps(positionalError, jac);
        const __m128 velocityImpulse = _mm_mul_ps(velocityError, jac);
        __m128 split = zero;
        // Overlap at or beyond the threshold goes to the separate push and turn, which move the
        // body without leaving it extra velocity. Shallower overlap stays part of the velocity
        // target.
        if (info.m_splitImpulse)
            split = _mm_and_ps(active, _mm_cmple_ps(distance, _mm_set1_ps(info.m_splitImpulsePenetrationThreshold)));
        NormalRows& row = normals[j];
        row.n = n;
        row.rA = rA;
        row.rB = rB;
        row.aA = aA;
        row.aB = aB;
        row.invMassA = _mm_and_ps(active, A.invMass);
        row.invMassB = _mm_and_ps(active, B.invMass);
        row.jac = jac;
        row.rhs = _mm_and_ps(active, Select(split, velocityImpulse, _mm_add_ps(penetrationImpulse, velocityImpulse)));
        // Multiplied by jac in advance, because RowDelta subtracts applied * cfm from a value that
        // already has jac in it.
        row.cfm = _mm_and_ps(active, _mm_mul_ps(cfm, jac));
        row.applied = _mm_and_ps(active, previous);
        row.rhsPenetration = _mm_and_ps(split, penetrationImpulse);
        row.appliedPush = zero;
        // Lets the split-impulse iterations skip groups that have nothing to push.
        if (_mm_movemask_ps(_mm_cmpneq_ps(row.rhsPenetration, zero))) g.penetration = true;

        // Rolling and spinning rows: the normal and two axes across it.
        if (rollings) {
            Vec4 axes[3];
            axes[0] = n;
            PlaneSpace(n, axes[1], axes[2]);
            axes[1] = Normalized(axes[1]);
            axes[2] = Normalized(axes[2]);
            // rolls is set per point, so a lane without rolling friction gets zero rows although
            // its group has them reserved.
            const __m128 rollA = _mm_and_ps(rolls, movesA), rollB = _mm_and_ps(rolls, movesB);
            for (int k = 0; k < 3; ++k) {
                RollingRows& r = rollings[3 * j + k];
                const Vec4 armA = Neg(axes[k]), armB = axes[k];
                const Vec4 angA = And(rollA, Mul(A.invI, armA));
                const Vec4 angB = And(rollB, Mul(B.invI, armB));
                const __m128 sum = _mm_add_ps(Dot(angA, armA), Dot(angB, armB));
                const __m128 along = _mm_add_ps(_mm_and_ps(rollA, Dot(armA, A.w)), _mm_and_ps(rollB, Dot(armB, B.w)));
                // Only turning counts, so the sum holds inertia terms and no mass. The NaN axes of
                // idle lanes can reach it, and the mask clears them.
                const __m128 rollJac = _mm_and_ps(rolls, _mm_div_ps(_mm_set1_ps(1), sum));
                r.rA = And(rolls, armA);
                r.rB = And(rolls, armB);
                r.aA = angA;
                r.aB = angB;
                r.jac = rollJac;
                r.rhs = _mm_and_ps(rolls, _mm_mul_ps(_mm_sub_ps(zero, along), rollJac));
                // Axis 0 is the normal, and turning about it is spinning; the two axes across it
                // are rolling.
                r.mu = _mm_and_ps(rolls, k == 0 ? spinning : rolling);
                r.applied = zero;
            }
        }

        // Two friction rows: along the sliding, and across it.
        const Vec4 vel1 = And(movesA, Add(linA, Cross(angA0, r1)));
        const Vec4 vel2 = And(movesB, Add(linB, Cross(angB0, r2)));
        const Vec4 vel = Sub(vel1, vel2);
        // Takes the normal part out of the relative velocity: with n = (0, 1, 0), a velocity of
        // (3, -4, 0) leaves (3, 0, 0).
        const Vec4 lateral = Sub(vel, Mul(n, Dot(n, vel)));
        const __m128 sliding = Dot(lateral, lateral);
        Vec4 plane1, plane2;
        PlaneSpace(n, plane1, plane2);
        Vec4 dir1 = plane1, dir2 = plane2;
        if (velocityFriction) {
            // Almost still contacts have no usable sliding direction, and the division by their
            // length may give infinity or NaN. They take the directions from PlaneSpace instead.
            const __m128 moving = _mm_cmpgt_ps(sliding, _mm_set1_ps(SIMD_EPSILON));
            const Vec4 along = Mul(lateral, _mm_div_ps(_mm_set1_ps(1), _mm_sqrt_ps(sliding)));
            dir1 = Select(moving, along, plane1);
            dir2 = Select(moving, Normalized(Cross(along, n)), plane2);
        }
        for (int l = 0; l < 4; ++l) {
            // The directions go back to the Bullet points, where they belong with the two lateral
            // impulses that WriteBackGroup stores. Idle lanes may hold NaN and have no point to
            // write to.
            if (!(g.active & (1u << (l * 4 + j)))) continue;
            btManifoldPoint& cp = lanes[l]->getContactPoint(j);
            cp.m_lateralFrictionDir1.setValue(Get(dir1.x, l), Get(dir1.y, l), Get(dir1.z, l));
            cp.m_lateralFrictionDir2.setValue(Get(dir2.x, l), Get(dir2.y, l), Get(dir2.z, l));
        }
        const __m128 drift = _mm_set1_ps(info.m_frictionERP / info.m_timeStep);  // anchors: the share of their drift undone per step
        for (int k = 0; k < 2; ++k) {
            const Vec4 d = And(active, k == 0 ? dir1 : dir2);
            FrictionRows& f = frictions[2 * j + k];
            const Vec4 armA = And(movesA, Cross(r1, d));
            const Vec4 armB = And(movesB, Cross(r2, Neg(d)));
            const Vec4 angA = Mul(A.invI, armA);
            const Vec4 angB = Mul(B.invI, armB);
            const __m128 dA = _mm_and_ps(movesA, _mm_add_ps(A.invMass, Dot(d, Cross(angA, r1))));
            const __m128 dB = _mm_and_ps(movesB, _mm_add_ps(B.invMass, Dot(d, Cross(Neg(angB), r2))));
            const __m128 fJac = _mm_and_ps(active, _mm_div_ps(sor, _mm_add_ps(dA, dB)));
            const __m128 along = _mm_add_ps(_mm_and_ps(movesA, _mm_add_ps(Dot(d, linA), Dot(armA, A.w))),
                                            _mm_and_ps(movesB, _mm_add_ps(Dot(Neg(d), linB), Dot(armB, B.w))));
            // The target is zero sliding speed. The coefficient does not enter here; SolveFriction
            // limits the impulse once the normal impulse is known.
            __m128 fRhs = _mm_mul_ps(_mm_sub_ps(zero, along), fJac);
            const __m128 apart = Dot(Sub(pA, pB), d);
            // For anchored points the offset between the two contact positions is pulled back too,
            // so that a held contact does not creep over many steps.
            fRhs = _mm_add_ps(fRhs, _mm_and_ps(anchor, _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(zero, apart), drift), fJac)));
            f.d = d;
            f.rA = armA;
            f.rB = armB;
            f.aA = angA;
            f.aB = angB;
            f.jac = fJac;
            f.rhs = _mm_and_ps(active, fRhs);
            f.mu = _mm_and_ps(active, mu);
            // Friction starts from zero in each solve; the warm start carries over normal impulses
            // only.
            f.applied = zero;
        }
    }
}

namespace {

// The group's four bodies on one side, from their motions (x, y, z, 0 each);
// index 0 is the fixed body, which reads as still and is never written.
template <class Motion>
void Gather(const Motion* motions, const int* index, Vec4& v, Vec4& w) {
    // _mm_load_ps needs 16-byte aligned motions. The transpose turns four bodies' x, y, z, 0 into
    // one register per coordinate, and the fourth is dropped.
    __m128 v0 = _mm_load_ps(motions[index[0]].v), v1 = _mm_load_ps(motions[index[1]].v);
    __m128 v2 = _mm_load_ps(motions[index[2]].v), v3 = _mm_load_ps(motions[index[3]].v);
    _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
    v = {v0, v1, v2};
    __m128 w0 = _mm_load_ps(motions[index[0]].w), w1 = _mm_load_ps(motions[index[1]].w);
    __m128 w2 = _mm_load_ps(motions[index[2]].w), w3 = _mm_load_ps(motions[index[3]].w);
    _MM_TRANSPOSE4_PS(w0, w1, w2, w3);
    w = {w0, w1, w2};
}

template <class Motion>
void Scatter(Motion* motions, const int* index, const Vec4& v, const Vec4& w) {
    // The transpose runs back the other way, with zeros in the fourth register so that the padding
    // of each motion stays 0.
    __m128 v0 = v.x, v1 = v.y, v2 = v.z, v3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
    __m128 w0 = w.x, w1 = w.y, w2 = w.z, w3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(w0, w1, w2, w3);
    const __m128 vs[4] = {v0, v1, v2, v3}, ws[4] = {w0, w1, w2, w3};
    for (int l = 0; l < 4; ++l) {
        // Other threads may be reading entry 0 at the same moment, and its zeros must last. The
        // other indices of a group are distinct because of the colouring, so no lane overwrites
        // another's result.
        if (index[l] == 0) continue;
        _mm_store_ps(motions[index[l]].v, vs[l]);
        _mm_store_ps(motions[index[l]].w, ws[l]);
    }
}

// The normal row against the lanes' motion: velocities, or with
// `penetration` the split impulse's push and turn.
template <bool kPenetration>
[[gnu::always_inline]] inline void SolveNormal(NormalRows& r, Lanes& m) {
    // B's terms carry the opposite sign of n, which is why its linear part is subtracted. The
    // masses and arms of an idle lane are zero, and so is its delta.
    const __m128 alongA = _mm_add_ps(Dot(r.n, m.vA), Dot(r.rA, m.wA));
    const __m128 alongB = _mm_sub_ps(Dot(r.rB, m.wB), Dot(r.n, m.vB));
    const __m128 zero = _mm_setzero_ps();
    __m128 delta;
    if (kPenetration) {
        // Rows without a split impulse keep their push at 0.
        const __m128 has = _mm_cmpneq_ps(r.rhsPenetration, zero);
        // Works on a copy, because RowDelta writes its accumulator in all lanes, including those
        // without a split impulse.
        __m128 applied = r.appliedPush;
        delta = RowDelta<false>(r.rhsPenetration, r.cfm, r.jac, applied, zero, zero, alongA, alongB);
        delta = _mm_and_ps(has, delta);
        r.appliedPush = Select(has, applied, r.appliedPush);
    } else {
        delta = RowDelta<false>(r.rhs, r.cfm, r.jac, r.applied, zero, zero, alongA, alongB);
    }
    AddScaled(m.vA, r.n, _mm_mul_ps(r.invMassA, delta));
    AddScaled(m.wA, r.aA, delta);
    AddScaled(m.vB, r.n, _mm_sub_ps(zero, _mm_mul_ps(r.invMassB, delta)));
    AddScaled(m.wB, r.aB, delta);
}

// A friction row within ±mu·N of its point's normal impulse N; skipped where
// N is not above 0.
[[gnu::always_inline]] inline void SolveFriction(FrictionRows& r, const NormalRows& normal, Lanes& m) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 pressed = _mm_cmpgt_ps(normal.applied, zero);
    // The limit follows the normal impulse as it stands now: mu 0.5 with impulse 10 allows -5 to
    // 5, so a sum of 7 is cut to 5. As the normal impulse changes between iterations, so does the
    // room for friction.
    const __m128 limit = _mm_mul_ps(r.mu, normal.applied);
    const __m128 alongA = _mm_add_ps(Dot(r.d, m.vA), Dot(r.rA, m.wA));
    const __m128 alongB = _mm_sub_ps(Dot(r.rB, m.wB), Dot(r.d, m.vB));
    __m128 applied = r.applied;
    __m128 delta = RowDelta<true>(r.rhs, zero, r.jac, applied, _mm_sub_ps(zero, limit), limit, alongA, alongB);
    delta = _mm_and_ps(pressed, delta);
    // Where nothing presses, neither the accumulator nor the bodies change, so the two stay in
    // step.
    r.applied = Select(pressed, applied, r.applied);
    AddScaled(m.vA, r.d, _mm_mul_ps(normal.invMassA, delta));
    AddScaled(m.wA, r.aA, delta);
    AddScaled(m.vB, r.d, _mm_sub_ps(zero, _mm_mul_ps(normal.invMassB, delta)));
    AddScaled(m.wB, r.aB, delta);
}

// A rolling or spinning row: a torque within min(mu·N, mu).
[[gnu::always_inline]] inline void SolveRolling(RollingRows& r, const NormalRows& normal, Lanes& m) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 pressed = _mm_cmpgt_ps(normal.applied, zero);
    // For mu 0.2, a normal impulse of 0.5 gives a limit of 0.1, while an impulse of 10 gives 0.2:
    // a heavy load cannot raise the torque above mu itself.
    const __m128 limit = _mm_min_ps(_mm_mul_ps(r.mu, normal.applied), r.mu);
    const __m128 alongA = Dot(r.rA, m.wA), alongB = Dot(r.rB, m.wB);
    __m128 applied = r.applied;
    __m128 delta = RowDelta<true>(r.rhs, zero, r.jac, applied, _mm_sub_ps(zero, limit), limit, alongA, alongB);
    delta = _mm_and_ps(pressed, delta);
    r.applied = Select(pressed, applied, r.applied);
    // A pure torque changes only the angular velocities; linear motion is left as it was.
    AddScaled(m.wA, r.aA, delta);
    AddScaled(m.wB, r.aB, delta);
}

}  // namespace

void ContactSolver::WarmStart(const Group& g) {
    // Gives the bodies the impulses their rows already start with. Without this, applied would
    // claim an impulse that no body has received, and the iterations would settle on a wrong
    // motion. With warm starting off, applied is 0 and nothing moves.
    Lanes m;
    Gather(velocity_.data(), g.bodyA, m.vA, m.wA);
    Gather(velocity_.data(), g.bodyB, m.vB, m.wB);
    const __m128 zero = _mm_setzero_ps();
    for (int j = 0; j < g.points; ++j) {
        const NormalRows& r = normals_[static_cast<size_t>(g.firstPoint + j)];
        AddScaled(m.vA, r.n, _mm_mul_ps(r.invMassA, r.applied));
        AddScaled(m.wA, r.aA, r.applied);
        AddScaled(m.vB, r.n, _mm_sub_ps(zero, _mm_mul_ps(r.invMassB, r.applied)));
        AddScaled(m.wB, r.aB, r.applied);
    }
    Scatter(velocity_.data(), g.bodyA, m.vA, m.wA);
    Scatter(velocity_.data(), g.bodyB, m.vB, m.wB);
}

void ContactSolver::SolvePenetration(const Group& g) {
    Lanes m;
    // Same rows and masses as the velocity solve, but against push_, so that the overlap
    // correction never mixes with the real velocities.
    Gather(push_.data(), g.bodyA, m.vA, m.wA);
    Gather(push_.data(), g.bodyB, m.vB, m.wB);
    for (int j = 0; j < g.points; ++j) SolveNormal<true>(normals_[static_cast<size_t>(g.firstPoint + j)], m);
    Scatter(push_.data(), g.bodyA, m.vA, m.wA);
    Scatter(push_.data(), g.bodyB, m.vB, m.wB);
}

void ContactSolver::SolveVelocity(const Group& g) {
    Lanes m;
    Gather(velocity_.data(), g.bodyA, m.vA, m.wA);
    Gather(velocity_.data(), g.bodyB, m.vB, m.wB);
    NormalRows* normals = normals_.data() + g.firstPoint;
    FrictionRows* frictions = frictions_.data() + 2 * g.firstPoint;
    // Normals come first because the friction and rolling limits are taken from their impulses.
    // All rows work on the same m, so each one sees what the rows before it changed.
    for (int j = 0; j < g.points; ++j) SolveNormal<false>(normals[j], m);
    for (int j = 0; j < g.points; ++j) {
        SolveFriction(frictions[2 * j], normals[j], m);
        SolveFriction(frictions[2 * j + 1], normals[j], m);
    }
    if (g.firstRolling >= 0) {
        RollingRows* rollings = rollings_.data() + 3 * g.firstRolling;
        for (int j = 0; j < g.points; ++j)
            for (int k = 0; k < 3; ++k) SolveRolling(rollings[3 * j + k], normals[j], m);
    }
    Scatter(velocity_.data(), g.bodyA, m.vA, m.wA);
    Scatter(velocity_.data(), g.bodyB, m.vB, m.wB);
}

void ContactSolver::WriteBackGroup(const Group& g, btPersistentManifold** manifolds) const {
    for (int l = 0; l < 4; ++l) {
        if (g.manifold[l] < 0) continue;
        btPersistentManifold* m = manifolds[g.manifold[l]];
        for (int j = 0; j < m->getNumContacts(); ++j) {
            // Points that took no part keep the impulses they had.
            if (!(g.active & (1u << (l * 4 + j)))) continue;
            btManifoldPoint& cp = m->getContactPoint(j);
            const size_t point = static_cast<size_t>(g.firstPoint + j);
            // Stored for the next step, where SetupGroup reads it as the starting impulse if the
            // point still exists.
            cp.m_appliedImpulse = Get(normals_[point].applied, l);
            cp.m_appliedImpulseLateral1 = Get(frictions_[2 * point].applied, l);
            cp.m_appliedImpulseLateral2 = Get(frictions_[2 * point + 1].applied, l);
        }
    }
}

void ContactSolver::WriteBackBodies(int begin, int end, const btContactSolverInfo& info) {
    for (int i = begin; i < end; ++i) {
        const Body& body = bodies_[static_cast<size_t>(i)];
        if (!body.rb) continue;
        btRigidBody& rb = *body.rb;
        const Motion& dv = velocity_[static_cast<size_t>(i)];
        const Motion& p = push_[static_cast<size_t>(i)];
        const btVector3 v = body.v + btVector3(dv.v[0], dv.v[1], dv.v[2]);
        const btVector3 w = body.w + btVector3(dv.w[0], dv.w[1], dv.w[2]);
        if (info.m_splitImpulse) {
            const btVector3 push(p.v[0], p.v[1], p.v[2]), turn(p.w[0], p.w[1], p.w[2]);
            // A body that was not pushed keeps its transform to the bit instead of going through
            // the integration.
            if (!push.isZero() || !turn.isZero()) {
                btTransform moved;
                // push and turn act as velocities over one step, used once for the position and
                // then dropped. They do not reach the velocities set below.
                btTransformUtil::integrateTransform(rb.getWorldTransform(), push, turn * info.m_splitImpulseTurnErp,
                                                    info.m_timeStep, moved);
                rb.setWorldTransform(moved);
            }
        }
        rb.setLinearVelocity(v + body.extV);
        rb.setAngularVelocity(w + body.extW);
        // Frees the id for the next solve, whose indexOf takes any value of 0 or more as an index
        // already given.
        rb.setCompanionId(-1);
    }
}

btScalar ContactSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    // The order matters: Prepare has side effects on the companion ids, so it runs only for
    // supported settings and undoes them itself when it refuses.
    if (!Supported(numConstraints, info) || !Prepare(bodies, numBodies, manifolds, numManifolds))
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    AssignColours();
    // Sized before the threads start, since a reallocation during the stages would invalidate what
    // other threads are using.
    velocity_.resize(bodies_.size());
    push_.resize(bodies_.size());
    const int bodyCount = static_cast<int>(bodies_.size());
    const int groupCount = static_cast<int>(groups_.size());
    const int colourCount = static_cast<int>(colours_.size());
    const int iterations = info.m_numIterations;
    // Rounds up: 10 groups in blocks of 4 make 3 blocks, the last one short.
    auto blocks = [](int count, int per) { return (count + per - 1) / per; };
    // A colour's groups in blocks; the serial colour's in one, in order.
    auto colourBlocks = [&](const Colour& c) { return c.serial ? 1 : blocks(c.end - c.begin, kGroupsPerBlock); };
    auto colourBlock = [&](const Colour& c, int block, bool penetrationOnly, auto&& fn) {
        // The serial colour is a single block, so one thread walks its groups in order; they may
        // share bodies and must not run side by side.
        const int begin = c.serial ? c.begin : c.begin + block * kGroupsPerBlock;
        const int end = c.serial ? c.end : std::min(c.end, begin + kGroupsPerBlock);
        for (int g = begin; g < end; ++g)
            if (!penetrationOnly || groups_[static_cast<size_t>(g)].penetration) fn(groups_[static_cast<size_t>(g)]);
    };
    // Stages: bodies, rows, the split-impulse flags, the warm start, the
    // split impulse and the velocity iterations (colour by colour), then
    // the impulses and the bodies written back.
    const int stageCount = 3 + colourCount * (1 + 2 * iterations) + 2;
    // Two colours and 10 iterations give 3 + 2 * 21 + 2 = 47 stages. The count must match the
    // numbers used below exactly, so a stage added there has to be added to the formula as well.
    stages_.Reset(stageCount);
    // Rounded down: 100 groups ask for 2 threads, and anything below 96 runs on one.
    const int threads = std::max(1, groupCount / kGroupsPerWorker);
    Jobs::Run(threads, [&](int) {
        // Each thread counts the stages for itself, so all of them must pass through the same
        // sequence of numbers.
        int stage = 0;
        stages_.Take(stage++, blocks(bodyCount, kBodiesPerBlock), [&](int b) {
            InitBodies(b * kBodiesPerBlock, std::min(bodyCount, (b + 1) * kBodiesPerBlock), info);
        });
        // Rows read the velocities and forces that InitBodies stored, so all bodies must be
        // finished before the first group is set up.
        stages_.Take(stage++, blocks(groupCount, kGroupsPerBlock), [&](int b) {
            for (int g = b * kGroupsPerBlock; g < std::min(groupCount, (b + 1) * kGroupsPerBlock); ++g)
                SetupGroup(groups_[static_cast<size_t>(g)], manifolds, info);
        });
        // One block, hence one thread, because it writes flags shared by all. It has to follow the
        // row setup, which sets the flag of each group.
        stages_.Take(stage++, 1, [&](int) {
            anyPenetration_ = false;
            for (Colour& c : colours_) {
                c.penetration = false;
                for (int g = c.begin; g < c.end; ++g) c.penetration |= groups_[static_cast<size_t>(g)].penetration;
                anyPenetration_ |= c.penetration;
            }
        });
        // One stage per colour: within a colour no moving body is shared, but the next colour may
        // touch the same bodies and must wait.
        for (const Colour& c : colours_)
            stages_.Take(stage++, colourBlocks(c), [&](int b) { colourBlock(c, b, false, [&](const Group& g) { WarmStart(g); }); });
        for (int iteration = 0; iteration < iterations; ++iteration)
            for (const Colour& c : colours_) {
                // The number is used up even when the stage is skipped, otherwise later stages
                // would no longer agree with stageCount. All threads decide alike, as the flags
                // are final by now.
                const int at = stage++;
                if (!info.m_splitImpulse || !c.penetration) continue;
                stages_.Take(at, colourBlocks(c), [&](int b) {
                    colourBlock(c, b, true, [&](const Group& g) { SolvePenetration(g); });
                });
            }
        // Each iteration goes through all colours once, so corrections travel from body to body
        // through a stack; more iterations carry them further.
        for (int iteration = 0; iteration < iterations; ++iteration)
            for (const Colour& c : colours_)
                stages_.Take(stage++, colourBlocks(c), [&](int b) {
                    colourBlock(c, b, false, [&](const Group& g) { SolveVelocity(g); });
                });
        // Without warm starting nobody needs the impulses next step, so the blocks do nothing, yet
        // the stage still takes its number.
        stages_.Take(stage++, blocks(groupCount, kGroupsPerBlock), [&](int b) {
            if (!(info.m_solverMode & SOLVER_USE_WARMSTARTING)) return;
            for (int g = b * kGroupsPerBlock; g < std::min(groupCount, (b + 1) * kGroupsPerBlock); ++g)
                WriteBackGroup(groups_[static_cast<size_t>(g)], manifolds);
        });
        // Comes last because it clears the companion ids and overwrites the velocities and
        // transforms that the earlier stages started from.
        stages_.Take(stage++, blocks(bodyCount, kBodiesPerBlock), [&](int b) {
            WriteBackBodies(b * kBodiesPerBlock, std::min(bodyCount, (b + 1) * kBodiesPerBlock), info);
        });
    });
    return 0;
}

}  // namespace engine::detail
