#pragma once
// Keeps one object of each name alive across scene loads. Copies created in
// the same load all survive (each checks the list before any has added to it).
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace sr {

class DoNotDestroyOnLoad_perName : public Behaviour {
    SR_CLASS(DoNotDestroyOnLoad_perName)
public:
    static std::vector<std::string> list;

    void onCreated() override;
    void onBeforeFirstFrame() override;
};

} // namespace sr
