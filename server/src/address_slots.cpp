/*
 * Counts open connections per address under one mutex: take adds one and hands out a Slot, whose
 * destructor gives it back through release, which drops an address at zero to keep the map small.
 */
#include "address_slots.h"

namespace sr_server {

AddressSlots::Slot::~Slot()
{
    if (owner_) owner_->release(address_);
}

std::optional<AddressSlots::Slot> AddressSlots::take(const std::string& address)
{
    std::lock_guard lock(mutex_);
    int& open = open_[address];
    if (perAddress_ > 0 && open >= perAddress_) {
        if (open == 0) open_.erase(address);
        return std::nullopt;
    }
    ++open;
    return Slot(this, address);
}

void AddressSlots::release(const std::string& address)
{
    std::lock_guard lock(mutex_);
    auto it = open_.find(address);
    if (it != open_.end() && --it->second == 0) open_.erase(it);
}

} // namespace sr_server
