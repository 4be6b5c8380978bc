#pragma once
// An advert's event: handlers subscribe, the ad network fires it later on the
// main thread, never inside the call that caused it.
#include <functional>
#include <vector>

namespace sr {

template <class... Args>
class AdEvent {
public:
    void subscribe(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void fire(Args... args) const {
        for (const auto& h : std::vector(handlers_)) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

} // namespace sr
