#include "platform/app/share_sheet.h"

#include "platform/core/engine.h"

namespace sr {

void ShareSheet::show(const ShareRequest& request) {
    shown_.push_back(request);
    engine_.log().info("Share sheet \"" + request.title + "\" (" + request.action + ", " + request.type + "): " +
                       request.text);
    if (presenter_) presenter_(request);
}

} // namespace sr
