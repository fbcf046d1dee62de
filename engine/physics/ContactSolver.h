// PhysicsWorld's constraint solver: Bullet's sequential-impulse solver with
// its inner loops over contact and friction rows done in SSE2, inline. A step
// gives the same bits as Bullet's own solver: the same arithmetic in the same
// order, x, y and z summed in turn as btVector3::dot sums them, nothing fused
// into a multiply-add. Bullet turns its own SSE code on for Windows and Apple
// only, so on Linux it solves each row in scalar code behind a function
// pointer, some 80 000 rows a step for a 300-piece heap.
//
// Worlds with joints, or with a random or interleaved row order, take
// Bullet's loops (with these rows).
//
//   detail::ContactSolver solver;
//   btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine::detail {

class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                  int numConstraints, const btContactSolverInfo& info,
                                  btIDebugDraw* debugDrawer) override;
    void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info,
                                                       btIDebugDraw* debugDrawer) override;

private:
    // Contact rows only, each once per iteration in pool order.
    bool PlainContacts(int numConstraints, const btContactSolverInfo& info) const;
};

}  // namespace engine::detail
