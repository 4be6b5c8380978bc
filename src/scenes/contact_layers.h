#pragma once
// The play scene's own collider layers. Zombies crowd round their civilian by
// the dozen, so their hit colliders meet only the slow-motion bullet, and cost
// nothing in the contact pass while no bullet flies. Rays see every layer.
namespace sr {

class PhysicsWorld;

inline constexpr int kZombieLayer = 8;
inline constexpr int kBulletLayer = 9;

void setPlayContactLayers(PhysicsWorld& world);

} // namespace sr
