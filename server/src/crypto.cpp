/*
 * Turns OpenSSL's SHA-256 and random generator into text, throwing when either call fails so that
 * no caller gets a value built from an unfilled buffer.
 */
#include "crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace sr_server {

std::string sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3a gives '3' then 'a', so the 32 digest bytes become 64
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}


namespace {

std::string randomText(size_t bytes, const char* what)
{
    unsigned char raw[32];
    // The size check comes first, so the generator never writes past raw.
    if (bytes > sizeof raw || RAND_bytes(raw, static_cast<int>(bytes)) != 1)
        throw std::runtime_error(std::string("no random bytes for ") + what);
    return base64Url(std::string_view(reinterpret_cast<const char*>(raw), bytes));
}

} // namespace

std::string newSessionToken() { return randomText(32, "a session token"); }

std::string newAccountId() { return randomText(16, "an account id"); }

} // namespace sr_server
