/*
 * Schedules the object's removal once, at start, with TSec as the delay.
 */
#include "characters/destroy_object.h"

#include "platform/core/scene_object.h"

namespace sr {

void DestroyObject::onBeforeFirstFrame() { object().destroy(TSec); }

void DestroyObject::inspect(Inspector& in) { in.field("TSec", TSec); }

} // namespace sr
