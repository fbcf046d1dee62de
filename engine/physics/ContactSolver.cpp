#include "engine/physics/ContactSolver.h"

#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

#include <emmintrin.h>

namespace engine::detail {

namespace {

__m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
void Store(btVector3& v, __m128 x) { _mm_storeu_ps(v.m_floats, x); }

// a·b in lane 0.
__m128 Dot3(__m128 a, __m128 b) {
    const __m128 m = _mm_mul_ps(a, b);
    const __m128 xy = _mm_add_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_add_ss(xy, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 2, 2, 2)));
}

// One body's side of an impulse of `delta` along the row.
inline void Apply(const btSolverBody& body, const btVector3& normal, const btVector3& angularComponent, __m128 delta,
                  btVector3& linear, btVector3& angular) {
    if (!body.m_originalBody) return;  // the fixed body
    const __m128 lin = _mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.m_invMass)), delta);
    Store(linear, _mm_add_ps(Load(linear), _mm_mul_ps(lin, Load(body.m_linearFactor))));
    Store(angular, _mm_add_ps(Load(angular), _mm_mul_ps(Load(angularComponent), _mm_mul_ps(delta, Load(body.m_angularFactor)))));
}

// Solves the row against the velocities given (the deltas, or the split
// impulse's push and turn), accumulating into `applied` within the limits.
// Returns the change in velocity along the row.
template <bool kUpperLimit>
inline btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c, btVector3& linearA,
                         btVector3& angularA, btVector3& linearB, btVector3& angularB, btScalar rhs,
                         btSimdScalar& applied) {
    const __m128 alongA = _mm_add_ss(Dot3(Load(c.m_contactNormal1), Load(linearA)), Dot3(Load(c.m_relpos1CrossNormal), Load(angularA)));
    const __m128 alongB = _mm_add_ss(Dot3(Load(c.m_contactNormal2), Load(linearB)), Dot3(Load(c.m_relpos2CrossNormal), Load(angularB)));
    const btScalar before = applied;
    btScalar delta = rhs - before * c.m_cfm;
    delta -= _mm_cvtss_f32(alongA) * c.m_jacDiagABInv;
    delta -= _mm_cvtss_f32(alongB) * c.m_jacDiagABInv;
    const btScalar sum = before + delta;
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - before;
        applied = c.m_lowerLimit;
    } else if (kUpperLimit && sum > c.m_upperLimit) {
        delta = c.m_upperLimit - before;
        applied = c.m_upperLimit;
    } else {
        applied = sum;
    }
    const __m128 d = _mm_set1_ps(delta);
    Apply(a, c.m_contactNormal1, c.m_angularComponentA, d, linearA, angularA);
    Apply(b, c.m_contactNormal2, c.m_angularComponentB, d, linearB, angularB);
    return static_cast<btScalar>(delta * (1. / c.m_jacDiagABInv));
}

// A friction row: the impulse stays within both limits.
btScalar FrictionRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveRow<true>(a, b, c, a.internalGetDeltaLinearVelocity(), a.internalGetDeltaAngularVelocity(),
                          b.internalGetDeltaLinearVelocity(), b.internalGetDeltaAngularVelocity(), c.m_rhs,
                          c.m_appliedImpulse);
}

// A contact row: the impulse only pushes.
btScalar ContactRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveRow<false>(a, b, c, a.internalGetDeltaLinearVelocity(), a.internalGetDeltaAngularVelocity(),
                           b.internalGetDeltaLinearVelocity(), b.internalGetDeltaAngularVelocity(), c.m_rhs,
                           c.m_appliedImpulse);
}

// A contact row's split impulse: pushes overlapping bodies apart by position.
btScalar PenetrationRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    if (!c.m_rhsPenetration) return 0;
    return SolveRow<false>(a, b, c, a.internalGetPushVelocity(), a.internalGetTurnVelocity(), b.internalGetPushVelocity(),
                           b.internalGetTurnVelocity(), c.m_rhsPenetration, c.m_appliedPushImpulse);
}

}  // namespace

bool ContactSolver::PlainContacts(int numConstraints, const btContactSolverInfo& info) const {
    return numConstraints == 0 && m_tmpSolverNonContactConstraintPool.size() == 0 &&
           !(info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS));
}

btScalar ContactSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                     btPersistentManifold** manifolds, int numManifolds,
                                                     btTypedConstraint** constraints, int numConstraints,
                                                     const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    // Bullet chooses its rows again in its setup whenever the solver mode
    // changes; these go back in after it.
    m_resolveSingleConstraintRowGeneric = &FrictionRow;
    m_resolveSingleConstraintRowLowerLimit = &ContactRow;
    m_resolveSplitPenetrationImpulse = &PenetrationRow;
    return result;
}

// As Bullet's iteration without joints: every contact row, then every
// friction row (its order pools are the identity when the order is not
// random), then rolling friction.
btScalar ContactSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                             btPersistentManifold** manifolds, int numManifolds,
                                             btTypedConstraint** constraints, int numConstraints,
                                             const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    if (!PlainContacts(numConstraints, info) || iteration >= info.m_numIterations)
        return btSequentialImpulseConstraintSolver::solveSingleIteration(
            iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    btAlignedObjectArray<btSolverBody>& pool = m_tmpSolverBodyPool;
    btScalar residual = 0;
    for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
        const btSolverConstraint& row = m_tmpSolverContactConstraintPool[j];
        const btScalar r = ContactRow(pool[row.m_solverBodyIdA], pool[row.m_solverBodyIdB], row);
        residual = btMax(residual, r * r);
    }
    // A friction row's limits follow the normal impulse of its contact row.
    for (int j = 0; j < m_tmpSolverContactFrictionConstraintPool.size(); ++j) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[j];
        const btScalar normalImpulse = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        if (!(normalImpulse > btScalar(0))) continue;
        row.m_lowerLimit = -(row.m_friction * normalImpulse);
        row.m_upperLimit = row.m_friction * normalImpulse;
        const btScalar r = FrictionRow(pool[row.m_solverBodyIdA], pool[row.m_solverBodyIdB], row);
        residual = btMax(residual, r * r);
    }
    // Rolling friction: as much torque as the normal impulse gives, up to its coefficient.
    for (int j = 0; j < m_tmpSolverContactRollingFrictionConstraintPool.size(); ++j) {
        btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
        const btScalar normalImpulse = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        if (!(normalImpulse > btScalar(0))) continue;
        btScalar magnitude = row.m_friction * normalImpulse;
        if (magnitude > row.m_friction) magnitude = row.m_friction;
        row.m_lowerLimit = -magnitude;
        row.m_upperLimit = magnitude;
        const btScalar r = FrictionRow(pool[row.m_solverBodyIdA], pool[row.m_solverBodyIdB], row);
        residual = btMax(residual, r * r);
    }
    return residual;
}

// As Bullet's split-impulse pass: the contact rows against the push and turn
// velocities, until they settle or the iterations run out.
void ContactSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                                  btPersistentManifold** manifolds, int numManifolds,
                                                                  btTypedConstraint** constraints, int numConstraints,
                                                                  const btContactSolverInfo& info,
                                                                  btIDebugDraw* debugDrawer) {
    if (!PlainContacts(numConstraints, info)) {
        btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySplitImpulseIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
        return;
    }
    if (!info.m_splitImpulse) return;
    btAlignedObjectArray<btSolverBody>& pool = m_tmpSolverBodyPool;
    for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
        btScalar residual = 0;
        for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
            const btSolverConstraint& row = m_tmpSolverContactConstraintPool[j];
            const btScalar r = PenetrationRow(pool[row.m_solverBodyIdA], pool[row.m_solverBodyIdB], row);
            residual = btMax(residual, r * r);
        }
        if (residual <= info.m_leastSquaresResidualThreshold) break;
    }
}

}  // namespace engine::detail
