#include "engine/physics/ContactSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cstring>

#include "engine/Jobs.h"

namespace engine::detail {

namespace {

using Vec4 = ContactSolver::Vec4;
using NormalRows = ContactSolver::NormalRows;
using FrictionRows = ContactSolver::FrictionRows;
using RollingRows = ContactSolver::RollingRows;

// Groups per worker below which another worker costs more than it saves.
constexpr int kGroupsPerWorker = 8;
constexpr int kColourWords = 2;  // colours 0..127; manifolds beyond take the serial colour

void Set(__m128& m, int lane, float value) { reinterpret_cast<float*>(&m)[lane] = value; }
float Get(const __m128& m, int lane) { return reinterpret_cast<const float*>(&m)[lane]; }
void Set(Vec4& v, int lane, const btVector3& value) {
    Set(v.x, lane, value.x());
    Set(v.y, lane, value.y());
    Set(v.z, lane, value.z());
}

__m128 Dot(const Vec4& a, const Vec4& b) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y)), _mm_mul_ps(a.z, b.z));
}
// v += a * s
void AddScaled(Vec4& v, const Vec4& a, __m128 s) {
    v.x = _mm_add_ps(v.x, _mm_mul_ps(a.x, s));
    v.y = _mm_add_ps(v.y, _mm_mul_ps(a.y, s));
    v.z = _mm_add_ps(v.z, _mm_mul_ps(a.z, s));
}
__m128 Select(__m128 mask, __m128 ifTrue, __m128 ifFalse) {
    return _mm_or_ps(_mm_and_ps(mask, ifTrue), _mm_andnot_ps(mask, ifFalse));
}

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
// turn): the impulse change, within [lower, upper] where the mask is set.
template <bool kUpper>
__m128 RowDelta(__m128 rhs, __m128 cfm, __m128 jac, __m128& applied, __m128 lower, __m128 upper, __m128 alongA,
                __m128 alongB) {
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
        return !rb || (rb->getLinearFactor() == one && rb->getAngularFactor() == one);
    };
    auto giveUp = [&] {
        for (size_t b = 1; b < bodies_.size(); ++b) bodies_[b].rb->setCompanionId(-1);
        bodies_.resize(1);
        return false;
    };
    // A moving body's index (given now, the first time), or 0 for the fixed body.
    auto indexOf = [&](btCollisionObject* co) {
        btRigidBody* rb = btRigidBody::upcast(co);
        if (!rb || rb->getInvMass() == 0) return 0;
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
        indexOf(bodies[i]);
    }
    links_.clear();
    for (int i = 0; i < numManifolds; ++i) {
        btPersistentManifold* m = manifolds[i];
        auto* co0 = const_cast<btCollisionObject*>(m->getBody0());
        auto* co1 = const_cast<btCollisionObject*>(m->getBody1());
        if (!plain(co0) || !plain(co1)) return giveUp();
        const int a = indexOf(co0), b = indexOf(co1);
        if (m->getNumContacts() == 0 || (a == 0 && b == 0)) continue;  // nothing touches, or nothing moves
        const bool rolls = co0->getRollingFriction() > 0 || co1->getRollingFriction() > 0 ||
                           co0->getSpinningFriction() > 0 || co1->getSpinningFriction() > 0;
        links_.push_back({i, a, b, m->getNumContacts(), rolls});
    }
    return true;
}

void ContactSolver::AssignColours() {
    used_.assign(bodies_.size() * kColourWords, 0);
    constexpr int kSerial = kColourWords * 64;
    int colours = 0;
    for (Link& link : links_) {
        const int a = link.a, b = link.b;
        int colour = kSerial;
        for (int word = 0; word < kColourWords && colour == kSerial; ++word) {
            const uint64_t taken = used_[static_cast<size_t>(a * kColourWords + word)] |
                                   used_[static_cast<size_t>(b * kColourWords + word)];
            if (~taken) colour = word * 64 + __builtin_ctzll(~taken);
        }
        if (colour < kSerial) {
            const uint64_t bit = uint64_t{1} << (colour % 64);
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
        return (link.colour == kSerial ? colours : link.colour) * 4 + (4 - std::clamp(link.points, 1, 4));
    };
    starts_.assign(static_cast<size_t>(colours + 1) * 4 + 1, 0);
    for (const Link& link : links_) ++starts_[static_cast<size_t>(key(link)) + 1];
    for (size_t k = 1; k < starts_.size(); ++k) starts_[k] += starts_[k - 1];
    order_.resize(links_.size());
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
            g.manifold[l] = -1;
            if (l >= count) continue;
            const Link& link = links_[static_cast<size_t>(members[l])];
            g.manifold[l] = link.manifold;
            g.bodyA[l] = link.a;
            g.bodyB[l] = link.b;
            g.points = std::max(g.points, link.points);
            rolls |= link.rolls;
        }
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
        const int width = serial ? 1 : 4;
        for (int k = first; k < last; k += width) addGroup(order_.data() + k, std::min(width, last - k));
        colours_.push_back({begin, static_cast<int>(groups_.size()), serial, false});
    }
    normals_.resize(static_cast<size_t>(points));
    frictions_.resize(static_cast<size_t>(points) * 2);
    rollings_.resize(static_cast<size_t>(rolling) * 3);
}

void ContactSolver::InitBodies(int begin, int end, const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    for (int i = begin; i < end; ++i) {
        Body& body = bodies_[static_cast<size_t>(i)];
        velocity_[static_cast<size_t>(i)] = {};
        push_[static_cast<size_t>(i)] = {};
        if (!body.rb) continue;
        btRigidBody& rb = *body.rb;
        body.v = rb.getLinearVelocity();
        body.w = rb.getAngularVelocity();
        body.extV = rb.getTotalForce() * rb.getInvMass() * dt;
        body.extW = rb.getTotalTorque() * rb.getInvInertiaTensorWorld() * dt;
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
            body.extW -= rb.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) * rb.getInvInertiaTensorWorld() * dt;
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD) body.extW += rb.computeGyroscopicImpulseImplicit_World(dt);
        if (rb.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) body.extW += rb.computeGyroscopicImpulseImplicit_Body(dt);
    }
}

void ContactSolver::SetupGroup(Group& g, btPersistentManifold** manifolds, const btContactSolverInfo& info) {
    NormalRows* normals = normals_.data() + g.firstPoint;
    FrictionRows* frictions = frictions_.data() + 2 * g.firstPoint;
    RollingRows* rollings = g.firstRolling >= 0 ? rollings_.data() + 3 * g.firstRolling : nullptr;
    std::memset(static_cast<void*>(normals), 0, sizeof(NormalRows) * static_cast<size_t>(g.points));
    std::memset(static_cast<void*>(frictions), 0, sizeof(FrictionRows) * 2 * static_cast<size_t>(g.points));
    if (rollings) std::memset(static_cast<void*>(rollings), 0, sizeof(RollingRows) * 3 * static_cast<size_t>(g.points));
    g.penetration = false;
    g.active = 0;

    const btScalar invDt = btScalar(1) / info.m_timeStep;
    const bool warm = info.m_solverMode & SOLVER_USE_WARMSTARTING;
    const bool velocityFriction = !(info.m_solverMode & SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION);
    const btVector3 zero(0, 0, 0);
    auto side = [&](const btCollisionObject* co, int index) {
        Side s;
        s.origin = co->getWorldTransform().getOrigin();
        if (index > 0) {
            const Body& body = bodies_[static_cast<size_t>(index)];
            s.moves = true;
            s.v = body.v;
            s.w = body.w;
            s.extV = body.extV;
            s.extW = body.extW;
            s.invI = body.rb->getInvInertiaTensorWorld();
            s.invMass = body.rb->getInvMass();
        } else if (const btRigidBody* rb = btRigidBody::upcast(co); rb && rb->isKinematicObject()) {
            s.moves = true;
            s.v = rb->getLinearVelocity();
            s.w = rb->getAngularVelocity();
        }
        return s;
    };

    for (int l = 0; l < 4; ++l) {
        if (g.manifold[l] < 0) continue;
        btPersistentManifold* m = manifolds[g.manifold[l]];
        const Side A = side(m->getBody0(), g.bodyA[l]);
        const Side B = side(m->getBody1(), g.bodyB[l]);
        const btScalar processing = m->getContactProcessingThreshold();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            btManifoldPoint& cp = m->getContactPoint(j);
            if (cp.getDistance() > processing) continue;
            g.active |= static_cast<uint16_t>(1u << (l * 4 + j));
            NormalRows& row = normals[j];
            Set(row.invMassA, l, A.invMass);
            Set(row.invMassB, l, B.invMass);
            const btVector3& n = cp.m_normalWorldOnB;
            const btVector3 r1 = cp.getPositionWorldOnA() - A.origin;
            const btVector3 r2 = cp.getPositionWorldOnB() - B.origin;
            const btVector3 vel1 = A.moves ? A.v + A.extV + (A.w + A.extW).cross(r1) : zero;
            const btVector3 vel2 = B.moves ? B.v + B.extV + (B.w + B.extW).cross(r2) : zero;
            const btVector3 vel = vel1 - vel2;
            const btScalar relVel = n.dot(vel);

            // The normal row.
            btScalar cfm = info.m_globalCfm, erp = info.m_erp2;
            if (cp.m_contactPointFlags & (BT_CONTACT_FLAG_HAS_CONTACT_CFM | BT_CONTACT_FLAG_HAS_CONTACT_ERP)) {
                if (cp.m_contactPointFlags & BT_CONTACT_FLAG_HAS_CONTACT_CFM) cfm = cp.m_contactCFM;
                if (cp.m_contactPointFlags & BT_CONTACT_FLAG_HAS_CONTACT_ERP) erp = cp.m_contactERP;
            } else if (cp.m_contactPointFlags & BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING) {
                const btScalar denom =
                    btMax(info.m_timeStep * cp.m_combinedContactStiffness1 + cp.m_combinedContactDamping1, SIMD_EPSILON);
                cfm = btScalar(1) / denom;
                erp = info.m_timeStep * cp.m_combinedContactStiffness1 / denom;
            }
            cfm *= invDt;
            const btVector3 torqueA = r1.cross(n), torqueB = r2.cross(n);
            const btVector3 aA = A.moves ? A.invI * torqueA : zero;
            const btVector3 aB = B.moves ? B.invI * -torqueB : zero;
            const btScalar denomA = A.moves ? A.invMass + n.dot(aA.cross(r1)) : 0;
            const btScalar denomB = B.moves ? B.invMass + n.dot((-aB).cross(r2)) : 0;
            const btScalar jac = info.m_sor / (denomA + denomB + cfm);
            const btVector3 rA = A.moves ? torqueA : zero, rB = B.moves ? -torqueB : zero;
            btScalar restitution = 0;
            {
                const btVector3 va = A.moves ? A.v + A.w.cross(r1) : zero;
                const btVector3 vb = B.moves ? B.v + B.w.cross(r2) : zero;
                const btScalar along = n.dot(va - vb);
                restitution = btFabs(along) < info.m_restitutionVelocityThreshold ? 0 : cp.m_combinedRestitution * -along;
                if (restitution <= 0) restitution = 0;
            }
            const btScalar applied = warm ? cp.m_appliedImpulse * info.m_warmstartingFactor : 0;
            const btScalar alongA = A.moves ? n.dot(A.v + A.extV) + rA.dot(A.w + A.extW) : 0;
            const btScalar alongB = B.moves ? (-n).dot(B.v + B.extV) + rB.dot(B.w + B.extW) : 0;
            const btScalar penetration = cp.getDistance() + info.m_linearSlop;
            btScalar velocityError = restitution - (alongA + alongB), positionalError = 0;
            if (penetration > 0)
                velocityError -= penetration * invDt;
            else
                positionalError = -penetration * erp * invDt;
            const btScalar penetrationImpulse = positionalError * jac, velocityImpulse = velocityError * jac;
            btScalar rhs = penetrationImpulse + velocityImpulse, rhsPenetration = 0;
            if (info.m_splitImpulse && penetration <= info.m_splitImpulsePenetrationThreshold) {
                rhs = velocityImpulse;
                rhsPenetration = penetrationImpulse;
                g.penetration |= rhsPenetration != 0;
            }
            Set(row.n, l, n);
            Set(row.rA, l, rA);
            Set(row.rB, l, rB);
            Set(row.aA, l, aA);
            Set(row.aB, l, aB);
            Set(row.jac, l, jac);
            Set(row.rhs, l, rhs);
            Set(row.cfm, l, cfm * jac);
            Set(row.applied, l, applied);
            Set(row.rhsPenetration, l, rhsPenetration);

            // Rolling and spinning rows: the normal and two axes across it.
            if (rollings && cp.m_combinedRollingFriction > 0) {
                btVector3 axes[3] = {n, zero, zero};
                btPlaneSpace1(n, axes[1], axes[2]);
                axes[1].normalize();
                axes[2].normalize();
                for (int k = 0; k < 3; ++k) {
                    if (k > 0 && axes[k].length() <= btScalar(0.001)) continue;
                    RollingRows& r = rollings[3 * j + k];
                    const btVector3 armA = -axes[k], armB = axes[k];
                    const btVector3 angA = A.moves ? A.invI * armA : zero;
                    const btVector3 angB = B.moves ? B.invI * armB : zero;
                    const btScalar sum = angA.dot(armA) + angB.dot(armB);
                    const btScalar along = (A.moves ? armA.dot(A.w) : 0) + (B.moves ? armB.dot(B.w) : 0);
                    const btScalar rollJac = btScalar(1) / sum;
                    Set(r.rA, l, armA);
                    Set(r.rB, l, armB);
                    Set(r.aA, l, angA);
                    Set(r.aB, l, angB);
                    Set(r.jac, l, rollJac);
                    Set(r.rhs, l, -along * rollJac);
                    Set(r.mu, l, k == 0 ? cp.m_combinedSpinningFriction : cp.m_combinedRollingFriction);
                }
            }

            // Two friction rows: along the sliding, and across it.
            btVector3 dir1 = vel - n * relVel, dir2;
            const btScalar sliding = dir1.length2();
            if (velocityFriction && sliding > SIMD_EPSILON) {
                dir1 *= btScalar(1) / btSqrt(sliding);
                dir2 = dir1.cross(n);
                dir2.normalize();
            } else {
                btPlaneSpace1(n, dir1, dir2);
            }
            cp.m_lateralFrictionDir1 = dir1;
            cp.m_lateralFrictionDir2 = dir2;
            for (int k = 0; k < 2; ++k) {
                const btVector3& d = k == 0 ? dir1 : dir2;
                FrictionRows& f = frictions[2 * j + k];
                const btVector3 armA = A.moves ? r1.cross(d) : zero;
                const btVector3 armB = B.moves ? r2.cross(-d) : zero;
                const btVector3 angA = A.moves ? A.invI * armA : zero;
                const btVector3 angB = B.moves ? B.invI * armB : zero;
                const btScalar dA = A.moves ? A.invMass + d.dot(angA.cross(r1)) : 0;
                const btScalar dB = B.moves ? B.invMass + d.dot((-angB).cross(r2)) : 0;
                const btScalar fJac = info.m_sor / (dA + dB);
                const btScalar along = (A.moves ? d.dot(A.v + A.extV) + armA.dot(A.w) : 0) +
                                       (B.moves ? (-d).dot(B.v + B.extV) + armB.dot(B.w) : 0);
                btScalar fRhs = -along * fJac;
                if (cp.m_contactPointFlags & BT_CONTACT_FLAG_FRICTION_ANCHOR) {
                    const btScalar drift = (cp.getPositionWorldOnA() - cp.getPositionWorldOnB()).dot(d);
                    fRhs += -drift * info.m_frictionERP / info.m_timeStep * fJac;
                }
                Set(f.d, l, d);
                Set(f.rA, l, armA);
                Set(f.rB, l, armB);
                Set(f.aA, l, angA);
                Set(f.aB, l, angB);
                Set(f.jac, l, fJac);
                Set(f.rhs, l, fRhs);
                Set(f.mu, l, cp.m_combinedFriction);
            }
        }
    }
}

namespace {

// The group's four bodies on one side, from their motions (x, y, z, 0 each);
// index 0 is the fixed body, which reads as still and is never written.
template <class Motion>
void Gather(const Motion* motions, const int* index, Vec4& v, Vec4& w) {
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
    __m128 v0 = v.x, v1 = v.y, v2 = v.z, v3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(v0, v1, v2, v3);
    __m128 w0 = w.x, w1 = w.y, w2 = w.z, w3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(w0, w1, w2, w3);
    const __m128 vs[4] = {v0, v1, v2, v3}, ws[4] = {w0, w1, w2, w3};
    for (int l = 0; l < 4; ++l) {
        if (index[l] == 0) continue;
        _mm_store_ps(motions[index[l]].v, vs[l]);
        _mm_store_ps(motions[index[l]].w, ws[l]);
    }
}

// The normal row against the lanes' motion: velocities, or with
// `penetration` the split impulse's push and turn.
template <bool kPenetration>
[[gnu::always_inline]] inline void SolveNormal(NormalRows& r, Lanes& m) {
    const __m128 alongA = _mm_add_ps(Dot(r.n, m.vA), Dot(r.rA, m.wA));
    const __m128 alongB = _mm_sub_ps(Dot(r.rB, m.wB), Dot(r.n, m.vB));
    const __m128 zero = _mm_setzero_ps();
    __m128 delta;
    if (kPenetration) {
        // Rows without a split impulse keep their push at 0.
        const __m128 has = _mm_cmpneq_ps(r.rhsPenetration, zero);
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
    const __m128 limit = _mm_mul_ps(r.mu, normal.applied);
    const __m128 alongA = _mm_add_ps(Dot(r.d, m.vA), Dot(r.rA, m.wA));
    const __m128 alongB = _mm_sub_ps(Dot(r.rB, m.wB), Dot(r.d, m.vB));
    __m128 applied = r.applied;
    __m128 delta = RowDelta<true>(r.rhs, zero, r.jac, applied, _mm_sub_ps(zero, limit), limit, alongA, alongB);
    delta = _mm_and_ps(pressed, delta);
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
    const __m128 limit = _mm_min_ps(_mm_mul_ps(r.mu, normal.applied), r.mu);
    const __m128 alongA = Dot(r.rA, m.wA), alongB = Dot(r.rB, m.wB);
    __m128 applied = r.applied;
    __m128 delta = RowDelta<true>(r.rhs, zero, r.jac, applied, _mm_sub_ps(zero, limit), limit, alongA, alongB);
    delta = _mm_and_ps(pressed, delta);
    r.applied = Select(pressed, applied, r.applied);
    AddScaled(m.wA, r.aA, delta);
    AddScaled(m.wB, r.aB, delta);
}

}  // namespace

void ContactSolver::WarmStart(const Group& g) {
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
            if (!(g.active & (1u << (l * 4 + j)))) continue;
            btManifoldPoint& cp = m->getContactPoint(j);
            const size_t point = static_cast<size_t>(g.firstPoint + j);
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
            if (!push.isZero() || !turn.isZero()) {
                btTransform moved;
                btTransformUtil::integrateTransform(rb.getWorldTransform(), push, turn * info.m_splitImpulseTurnErp,
                                                    info.m_timeStep, moved);
                rb.setWorldTransform(moved);
            }
        }
        rb.setLinearVelocity(v + body.extV);
        rb.setAngularVelocity(w + body.extW);
        rb.setCompanionId(-1);
    }
}

template <class Fn>
void ContactSolver::ForEachColour(int worker, int workers, SpinBarrier& all, bool penetrationOnly, Fn&& fn) {
    for (const Colour& c : colours_) {
        if (penetrationOnly && !c.penetration) continue;
        int begin = c.begin, end = c.end;
        if (c.serial) {
            if (worker != 0) end = begin;
        } else {
            const int n = c.end - c.begin;
            begin = c.begin + n * worker / workers;
            end = c.begin + n * (worker + 1) / workers;
        }
        for (int i = begin; i < end; ++i)
            if (!penetrationOnly || groups_[static_cast<size_t>(i)].penetration) fn(groups_[static_cast<size_t>(i)]);
        all.Wait();
    }
}

btScalar ContactSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                   int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    if (!Supported(numConstraints, info) || !Prepare(bodies, numBodies, manifolds, numManifolds))
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    AssignColours();
    velocity_.resize(bodies_.size());
    push_.resize(bodies_.size());
    const int bodyCount = static_cast<int>(bodies_.size());
    const int groupCount = static_cast<int>(groups_.size());
    const int wanted = std::max(1, std::max(groupCount, bodyCount / 4) / kGroupsPerWorker);
    Jobs::Team(wanted, [&](int worker, int workers, SpinBarrier& all) {
        auto share = [&](int count, int& begin, int& end) {
            begin = count * worker / workers;
            end = count * (worker + 1) / workers;
        };
        int begin, end;
        share(bodyCount, begin, end);
        InitBodies(begin, end, info);
        all.Wait();
        share(groupCount, begin, end);
        for (int i = begin; i < end; ++i) SetupGroup(groups_[static_cast<size_t>(i)], manifolds, info);
        all.Wait();
        if (worker == 0) {
            anyPenetration_ = false;
            for (Colour& c : colours_) {
                c.penetration = false;
                for (int i = c.begin; i < c.end; ++i) c.penetration |= groups_[static_cast<size_t>(i)].penetration;
                anyPenetration_ |= c.penetration;
            }
        }
        all.Wait();
        ForEachColour(worker, workers, all, false, [&](const Group& g) { WarmStart(g); });
        if (info.m_splitImpulse && anyPenetration_)
            for (int iteration = 0; iteration < info.m_numIterations; ++iteration)
                ForEachColour(worker, workers, all, true, [&](const Group& g) { SolvePenetration(g); });
        for (int iteration = 0; iteration < info.m_numIterations; ++iteration)
            ForEachColour(worker, workers, all, false, [&](const Group& g) { SolveVelocity(g); });
        if (info.m_solverMode & SOLVER_USE_WARMSTARTING) {
            share(groupCount, begin, end);
            for (int i = begin; i < end; ++i) WriteBackGroup(groups_[static_cast<size_t>(i)], manifolds);
        }
        share(bodyCount, begin, end);
        WriteBackBodies(begin, end, info);
    });
    return 0;
}

}  // namespace engine::detail
