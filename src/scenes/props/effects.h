#pragma once
// Short-lived effect objects, spawned where shots land; each removes itself.
#include "platform/core/template.h"

namespace sr {

TemplateRef bloodTemplate();
TemplateRef impactDustTemplate();

} // namespace sr
