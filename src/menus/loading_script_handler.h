#pragma once
// The loading screen: loads the scene of build index LoadScene in the
// background and shows its progress on the bar and as a percentage, the
// load's 0..0.9 read as 0..100%.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/text_widget.h"

namespace sr {

class LoadingScriptHandler : public Behaviour {
    SR_CLASS(LoadingScriptHandler)
public:
    Ref<ImageWidget> LoadingBar;
    Ref<TextWidget> LoadingProgress;
    int LoadScene = 0;

    void LoadLeve(int) {}

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence LoadAsynchronously();
};

// A share 0..1 as the screen writes it: up to seven significant digits and "%".
std::string loadingPercent(float share);

} // namespace sr
