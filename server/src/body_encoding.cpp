/*
 * Turns a request body into plain text according to its content coding, matched without regard to
 * case. Both decoders run the same loop: fill a fixed piece, append what came out, check the
 * limit, then look at the result code. The output held can therefore pass the limit by at most one
 * piece before it is dropped.
 */
#include "body_encoding.h"

#include "ascii.h"

#include <brotli/decode.h>
#include <zlib.h>

#include <array>
#include <memory>

namespace sr_server {

namespace {

using Outcome = DecodedBody::Outcome;

constexpr std::size_t kPiece = 4096;

// gzip or zlib, told apart by their headers.
DecodedBody inflated(const std::string& body, std::size_t limit)
{
    z_stream z{};
    // 15 is the largest window size; adding 32 makes zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&z, 15 + 32) != Z_OK) return {Outcome::Malformed, {}};
    std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, inflateEnd);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    DecodedBody out;
    std::array<char, kPiece> piece;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = static_cast<uInt>(piece.size());
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.text.append(piece.data(), piece.size() - z.avail_out);
        // With a limit of 10000, a third full piece brings 12288 bytes and ends the loop.
        if (out.text.size() > limit) return {Outcome::TooLarge, {}};
        if (rc == Z_STREAM_END) return out;
        // Input that ends early gives Z_BUF_ERROR once no progress is possible, so the loop cannot
        // spin.
        if (rc != Z_OK) return {Outcome::Malformed, {}}; // damaged, or cut short
    }
}

DecodedBody unbrotlied(const std::string& body, std::size_t limit)
{
    std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState*)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!state) return {Outcome::Malformed, {}};
    auto next = reinterpret_cast<const uint8_t*>(body.data());
    std::size_t available = body.size();
    DecodedBody out;
    std::array<uint8_t, kPiece> piece;
    for (;;) {
        uint8_t* to = piece.data();
        std::size_t room = piece.size();
        const auto rc = BrotliDecoderDecompressStream(state.get(), &available, &next, &room, &to, nullptr);
        out.text.append(reinterpret_cast<const char*>(piece.data()), piece.size() - room);
        if (out.text.size() > limit) return {Outcome::TooLarge, {}};
        if (rc == BROTLI_DECODER_RESULT_SUCCESS) return out;
        // The whole body was handed over at once, so a request for more input means it was cut
        // short.
        if (rc != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return {Outcome::Malformed, {}};
    }
}

} // namespace

DecodedBody decodeBody(std::string_view contentEncoding, std::string body, std::size_t limit)
{
    if (sameToken(contentEncoding, "gzip") || sameToken(contentEncoding, "x-gzip") ||
        sameToken(contentEncoding, "deflate"))
        return inflated(body, limit);
    if (sameToken(contentEncoding, "br")) return unbrotlied(body, limit);
    if (body.size() > limit) return {Outcome::TooLarge, {}};
    return {Outcome::Whole, std::move(body)};
}

} // namespace sr_server
