/*
 * Records and logs a non-empty URL before passing it to the browser callback, if one is set.
 */
#include "platform/app/url_opener.h"

#include "platform/core/engine.h"

namespace sr {

void UrlOpener::open(const std::string& url) {
    if (url.empty()) {
        engine_.log().warning("No URL to open");
        return;
    }
    opened_.push_back(url);
    engine_.log().info("Opening URL " + url);
    if (browser_) browser_(url);
}

} // namespace sr
