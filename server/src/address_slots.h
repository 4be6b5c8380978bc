// A cap on the connections open from one client address, so one machine
// cannot hold every socket the server has.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace sr_server {

class AddressSlots {
public:
    explicit AddressSlots(int perAddress) : perAddress_(perAddress) {}

    // One open connection's claim on its address; released when destroyed.
    class Slot {
    public:
        Slot(AddressSlots* owner, std::string address) : owner_(owner), address_(std::move(address)) {}
        Slot(Slot&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)), address_(std::move(other.address_)) {}
        Slot& operator=(Slot&&) = delete;
        ~Slot();
        const std::string& address() const { return address_; }

    private:
        AddressSlots* owner_;
        std::string address_;
    };

    // Nothing when the address already holds its share.
    std::optional<Slot> take(const std::string& address);

private:
    void release(const std::string& address);

    const int perAddress_; // 0 = no cap
    std::mutex mutex_;
    std::unordered_map<std::string, int> open_;
};

} // namespace sr_server
