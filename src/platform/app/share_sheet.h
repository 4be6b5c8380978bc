#pragma once
// Where shared text goes: the share sheet of the device. Each request is kept
// and logged. A desktop has no share sheet; the window build copies the text
// to the clipboard through setPresenter.
#include <functional>
#include <string>
#include <vector>

namespace sr {

class Engine;

struct ShareRequest {
    std::string title;  // the chooser's title
    std::string action; // what the receiving app is asked to do
    std::string type;   // the content's media type
    std::string text;
    std::string file{}; // the path of a file shared, else empty
};

class ShareSheet {
public:
    using Presenter = std::function<void(const ShareRequest&)>;

    explicit ShareSheet(Engine& engine) : engine_(engine) {}

    void show(const ShareRequest& request);
    const std::vector<ShareRequest>& shown() const { return shown_; }
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    Engine& engine_;
    std::vector<ShareRequest> shown_;
    Presenter presenter_;
};

} // namespace sr
