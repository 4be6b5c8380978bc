/*
 * Limits the zombie layer's contacts to a one-bit mask, the bullet's.
 */
#include "scenes/contact_layers.h"

#include "platform/physics/physics_world.h"

namespace sr {

void setPlayContactLayers(PhysicsWorld& world) { world.setLayerContacts(kZombieLayer, layerBit(kBulletLayer)); }

} // namespace sr
