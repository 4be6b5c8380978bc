// Hashing and randomness for session tokens, account ids and device ids.
#pragma once

#include "sr_wire/base64url.h"

#include <string>
#include <string_view>

namespace sr_server {

std::string sha256Hex(std::string_view data);
// A fresh session token: 32 random bytes from the system's generator, base64url.
std::string newSessionToken();
// A fresh public account id: 16 random bytes, base64url (22 characters), so an
// id tells nothing of how many accounts there are.
std::string newAccountId();
using sr_wire::base64Url;

} // namespace sr_server
