/*
 * Serialises an error code and message through the JSON library, which escapes quotes; adds no
 * headers.
 */
#include "reply.h"

#include "sr_wire/wire.h"

#include <nlohmann/json.hpp>

namespace sr_server {

Reply errorReply(int status, const std::string& code, const std::string& message)
{
    return {status, nlohmann::json{{sr_wire::field::kError, code}, {sr_wire::field::kMessage, message}}.dump(), {}};
}

} // namespace sr_server
