#include "platform/app/share_sheet.h"

#include <filesystem>

#include "platform/core/engine.h"

namespace sr {

void ShareSheet::show(const ShareRequest& request) {
    shown_.push_back(request);
    // A file by its name: where the run keeps it is no part of what happened.
    const std::string what =
        request.file.empty() ? request.text : "file " + std::filesystem::path(request.file).filename().string();
    engine_.log().info("Share sheet \"" + request.title + "\" (" + request.action + ", " + request.type + "): " + what);
    if (presenter_) presenter_(request);
}

} // namespace sr
