#pragma once
// What game code uses of the physics module: colliders, rigid bodies, and
// the world's ray casts (engine.service<PhysicsWorld>()).
// Internal: geometry.h, the contacts' broadphase (collider_grid.h) and what rays
// look through (ray_filing.h, ray_grid.h).
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast.h"
#include "platform/physics/rigid_body.h"
