/*
 * Puts together the id, name and system text that describe this device. A given id is taken as it
 * stands; otherwise the text of the machine id file, or the host name when that is missing or
 * blank, goes through a keyed hash to become the id. Device does this on the first identity() call
 * and keeps the result, so useId() has to come before it to have an effect.
 */
#include "platform/app/device_identity.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/core/engine.h"
#include "platform/text/text.h"
#include "platform/text/text_file.h"
#include "platform/log/log.h"

namespace sr {

namespace {

// This game's salt: ids made for it differ from any other program's for the same machine.
constexpr const char* kDeviceIdSalt = "sniper-rescue/device-id/1";

std::string hostName() {
    char name[256] = {};
    // One byte less than the zeroed buffer is offered, so the name stays terminated even if it is
    // cut short.
    if (gethostname(name, sizeof name - 1) != 0) return "unknown";
    return name;
}

std::string systemName() {
    utsname info{};
    if (uname(&info) != 0) return "unknown";
    return std::string(info.sysname) + " " + info.release;
}

} // namespace

std::string deviceIdFromMachineId(const std::string& machineId) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const std::string salt = kDeviceIdSalt;
    HMAC(EVP_sha256(), salt.data(), static_cast<int>(salt.size()),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest, &length);
    std::string hex;
    char pair[3];
    // Each byte becomes two digits, so the 32 bytes of SHA-256 give 64 characters; pair also holds
    // the terminating zero.
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

bool validDeviceId(const std::string& id) {
    if (id.size() < 16 || id.size() > 128) return false;
    // Taken as unsigned char because isalnum is undefined for negative values, which bytes above
    // 127 could otherwise be.
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != ':' && c != '-') return false;
    return true;
}

DeviceIdentity readDeviceIdentity(Log& log, const std::optional<std::string>& givenId,
                                  const std::string& machineIdPath) {
    DeviceIdentity device{"", hostName(), systemName()};
    if (givenId) {
        device.id = *givenId;
        return device;
    }
    const auto machineId = readTextFile(machineIdPath);
    const std::string source = machineId ? trim(*machineId) : "";
    if (source.empty()) {
        log.warning("No machine id in " + machineIdPath + "; the device id is made from the host name");
        // The prefix keeps a host name from hashing to the same id as a machine id with the same
        // text.
        device.id = deviceIdFromMachineId("host:" + device.name);
    } else {
        device.id = deviceIdFromMachineId(source);
    }
    return device;
}

const DeviceIdentity& Device::identity() {
    if (!identity_) identity_ = readDeviceIdentity(engine_.log(), givenId_);
    return *identity_;
}

} // namespace sr
