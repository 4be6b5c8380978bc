#pragma once
// The enemy counter display of campaign mode. In sniper mode it keeps its
// authored text; the first-person kit's own character deaths raise enemykill.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/text_widget.h"

namespace sr {

class EnemyHandler : public Behaviour {
    SR_CLASS(EnemyHandler)
public:
    static Ref<EnemyHandler> instance;

    int enemykill = 0;
    std::vector<int> enemies; // kill target per level, index = level number - 1
    int totalEnemies = 0;
    Ref<TextWidget> total;

    void onCreated() override;
    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    int enemyPrize = 0; // read by nothing
};

} // namespace sr
