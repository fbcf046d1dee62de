// PhysicsWorld's constraint solver for contacts: sequential impulses as
// Bullet's solver computes them (each contact point's normal row with
// restitution, warm starting and split-impulse penetration recovery, two
// friction rows with friction anchors, rolling and spinning rows), set up
// from the manifolds directly and solved four manifolds at a time in SSE2.
//
// The manifolds are coloured so that no two of a colour share a moving
// body; a colour's manifolds are solved at once, in groups of four taken in
// blocks by the engine's worker threads, colour after colour. Which thread
// takes a block changes nothing, so the result is the same for any number
// of threads. Per manifold, an iteration solves its normal rows, then its
// friction rows (within the normal impulses just found), then its rolling
// rows.
//
// Groups with joints, bodies with locked axes or anisotropic friction, or a
// solver mode other than two friction directions in a fixed order, take
// Bullet's own solver.
//
//   detail::ContactSolver solver;
//   btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <cstdint>
#include <vector>

#include <emmintrin.h>

#include "engine/Jobs.h"

namespace engine::detail {

class ContactSolver : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

    // Four values, one per manifold of a group.
    struct Vec4 {
        __m128 x, y, z;
    };
    // A point's normal row, four manifolds wide.
    struct NormalRows {
        Vec4 n;       // the normal on B, towards A
        Vec4 rA, rB;  // the lever arms' cross products with the normal (B's with its negation)
        Vec4 aA, aB;  // the angular velocity a unit impulse gives each body
        __m128 invMassA, invMassB, jac, rhs, cfm, applied, rhsPenetration, appliedPush;
    };
    // One of a point's friction rows; its bodies' masses are the normal row's.
    struct FrictionRows {
        Vec4 d;  // the friction direction
        Vec4 rA, rB, aA, aB;
        __m128 jac, rhs, mu, applied;
    };
    // One of a point's rolling or spinning rows: angular only.
    struct RollingRows {
        Vec4 rA, rB, aA, aB;
        __m128 jac, rhs, mu, applied;
    };

private:
    struct Body {
        btRigidBody* rb = nullptr;  // null: the fixed body (statics and kinematics in the iterations)
        btVector3 v, w;             // velocities at the start
        btVector3 extV, extW;       // what external forces add over the step
    };
    // Velocity changes (or the split impulse's push and turn) of a body: x,
    // y, z, 0; a cache line of its own, as threads write bodies side by side.
    struct alignas(64) Motion {
        float v[4];
        float w[4];
    };
    // Four manifolds of one colour.
    struct Group {
        int bodyA[4], bodyB[4];  // Body indices; 0 is the fixed body
        int manifold[4];         // -1: none
        int points;              // rows per kind: the most points of its manifolds
        int firstPoint;          // its rows in normals_ (and twice as many in frictions_)
        int firstRolling;        // its rows in rollings_ (three per point), or -1
        uint16_t active;         // bit 4·lane + point: the point has rows (it is within processing distance)
        bool penetration;        // a row has a split impulse
    };
    // A manifold with points and a moving body.
    struct Link {
        int manifold;  // in solveGroup's manifolds
        int a, b;      // Body indices of its two objects
        int points;
        bool rolls;    // its objects have rolling or spinning friction
        int colour = 0;
    };
    struct Colour {
        int begin, end;  // in groups_
        bool serial;     // the manifolds that found no colour: one per group, solved in order by one worker
        bool penetration;  // a group has a split impulse
    };

    bool Supported(int numConstraints, const btContactSolverInfo& info) const;
    bool Prepare(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds);
    void AssignColours();
    void InitBodies(int begin, int end, const btContactSolverInfo& info);
    void SetupGroup(Group& g, btPersistentManifold** manifolds, const btContactSolverInfo& info);
    void WarmStart(const Group& g);
    void SolvePenetration(const Group& g);
    void SolveVelocity(const Group& g);
    void WriteBackGroup(const Group& g, btPersistentManifold** manifolds) const;
    void WriteBackBodies(int begin, int end, const btContactSolverInfo& info);

    std::vector<Body> bodies_;  // 0: the fixed body
    std::vector<Motion> velocity_, push_;
    std::vector<Group> groups_;
    std::vector<Colour> colours_;
    std::vector<NormalRows> normals_;
    std::vector<FrictionRows> frictions_;
    std::vector<RollingRows> rollings_;
    std::vector<uint64_t> used_;         // per body: the colours its manifolds took (two words)
    std::vector<Link> links_;
    std::vector<int> order_;             // links_ by colour, most points first
    std::vector<int> starts_, next_;     // per colour and point count: its first in order_
    bool anyPenetration_ = false;
    Stages stages_;
};

}  // namespace engine::detail
