#pragma once
// Opening a web page. Every URL asked for is kept and logged; an empty one is
// a warning and opens nothing. Headless runs stop there; the window build
// hands the URL to the system browser through setBrowser.
#include <functional>
#include <string>
#include <vector>

namespace sr {

class Engine;

class UrlOpener {
public:
    using Browser = std::function<void(const std::string& url)>;

    explicit UrlOpener(Engine& engine) : engine_(engine) {}

    void open(const std::string& url);
    const std::vector<std::string>& opened() const { return opened_; }
    void setBrowser(Browser browser) { browser_ = std::move(browser); }

private:
    Engine& engine_;
    std::vector<std::string> opened_;
    Browser browser_;
};

} // namespace sr
