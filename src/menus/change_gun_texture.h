#pragma once
// On the play scene's rifle: the stored weapon choice 1 to 5 gives the model
// the texture first to fifth; any other value keeps the authored one. The
// shop stores 0 to 4, so the first rifle keeps its own texture.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/present/components.h"

namespace sr {

class ChangeGunTexture : public Behaviour {
    SR_CLASS(ChangeGunTexture)
public:
    std::string first, second, third, forth, fifth; // texture names
    Ref<Mesh> rendere;

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
