#pragma once
// Who this device is, as the backend login asks: a stable id, a name and the
// operating system. The id never carries the machine id itself: it is a keyed
// one-way hash (HMAC-SHA-256) of it under this game's own salt, so other
// programs' ids for the machine cannot be linked to ours. Tests and demos pass
// their own id instead (--device-id).
#include <optional>
#include <string>

namespace sr {

class Engine;
class Log;

struct DeviceIdentity {
    std::string id;   // 64 hex digits, or the id given
    std::string name; // the host name
    std::string os;   // kernel name and release
};

// Reads the machine id from machineIdPath (the operating system's own by
// default); a machine without one hashes its host name instead, with a warning.
DeviceIdentity readDeviceIdentity(Log& log, const std::optional<std::string>& givenId = std::nullopt,
                                  const std::string& machineIdPath = "/etc/machine-id");

// The id the game derives from a machine id.
std::string deviceIdFromMachineId(const std::string& machineId);

// Ids the backend accepts: 16 to 128 of A-Z a-z 0-9 . _ : -
bool validDeviceId(const std::string& id);

// The run's device, worked out on first use from the id given on the command
// line, else from the machine.
class Device {
public:
    explicit Device(Engine& engine) : engine_(engine) {}
    void useId(std::string id) { givenId_ = std::move(id); }
    const DeviceIdentity& identity();

private:
    Engine& engine_;
    std::optional<std::string> givenId_;
    std::optional<DeviceIdentity> identity_;
};

} // namespace sr
