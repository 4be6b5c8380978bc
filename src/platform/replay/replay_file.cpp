/*
 * Packs a Replay into a text header plus a compressed record stream, and unpacks it again. Writing
 * runs from records through deflated to encodeReplay, which adds the header with the stream's size
 * and checksum. decodeReplay goes the other way, checking magic, version, header, size and
 * checksum before it inflates and reads a record. The stream carries no field names, so records
 * and readRecords must handle the same fields in the same order. Helpers report bad data by
 * throwing, and decodeReplay turns that into a reason in words.
 */
#include "platform/replay/replay_file.h"

#include <cstring>

#include <nlohmann/json.hpp>
#include <zlib.h>

namespace sr {

namespace {

using nlohmann::json;

const std::string kMagicWord = "SRREPLAY ";
// No level's stream comes near this; a header claiming more is not believed.
constexpr std::size_t kMaxStream = 64u << 20;

class Writer {
public:
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
    void varint(std::uint64_t v) {
        for (; v >= 0x80; v >>= 7) out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        out.push_back(static_cast<char>(v));
    }
    // Interleaves the signs so that small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
    // The right shift gives all ones for a negative value, which flips the doubled bits.
    void zigzag(long long v) { varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    void bytes(const std::string& s) {
        varint(s.size());
        out += s;
    }
    void number(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        // Shifting the bits out, lowest byte first, fixes the byte order whatever the machine's
        // own is.
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    }
    std::string out;
};

// Not a std::exception, so decodeReplay can tell a stream that ends early from other corruption.
struct Truncated {};

class Reader {
public:
    explicit Reader(const std::string& in) : in_(in) {}
    bool done() const { return at_ == in_.size(); }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes are enough for 64 bits; a number still going on after the tenth is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const auto c = static_cast<unsigned char>(byte());
            v |= static_cast<std::uint64_t>(c & 0x7f) << shift;
            if (!(c & 0x80)) return v;
        }
        throw Truncated{};
    }
    long long zigzag() {
        const std::uint64_t v = varint();
        // Undoes the writer's zigzag: for 5 the low bit gives a mask of all ones, and 2 xor that
        // mask is -3.
        return static_cast<long long>((v >> 1) ^ (~(v & 1) + 1));
    }
    std::string bytes() {
        const std::uint64_t n = varint();
        // Compared with what is left rather than by adding to at_, since a huge length could wrap
        // the sum around and pass.
        if (n > in_.size() - at_) throw Truncated{};
        std::string s = in_.substr(at_, n);
        at_ += n;
        return s;
    }
    double number() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(byte())) << (8 * i);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    char byte() {
        if (at_ >= in_.size()) throw Truncated{};
        return in_[at_++];
    }

private:
    // A reference, not a copy: the string must outlive the Reader.
    const std::string& in_;
    std::size_t at_ = 0;
};

std::string records(const Replay& replay) {
    Writer w;
    long frame = 0;
    for (const auto& input : replay.inputs) {
        // Frames are stored as steps from the record before: 100, 100, 130 become 100, 0, 30. The
        // records must be in frame order, because a step back would wrap to a huge unsigned value.
        w.varint(static_cast<std::uint64_t>(input.frame - frame));
        frame = input.frame;
        w.out.push_back(static_cast<char>(input.kind));
        w.zigzag(input.value);
        w.bytes(input.target);
        w.bytes(input.text);
        w.varint(input.numbers.size());
        for (double d : input.numbers) w.number(d);
    }
    // Replies count their steps from frame 0 again, independent of the inputs.
    long replyFrame = 0;
    for (const auto& reply : replay.replies) {
        w.zigzag(reply.status);
        w.bytes(reply.body);
        w.bytes(reply.failure);
        w.number(reply.retryAfterSeconds);
        w.varint(static_cast<std::uint64_t>(reply.frame - replyFrame));
        replyFrame = reply.frame;
    }
    return w.out;
}

// A new kind added at the end of InputKind has to be named here too, or the reader refuses it.
InputKind lastKindOf(int format) { return format == 1 ? InputKind::Fire : InputKind::AdvertClose; }

bool knownKind(int kind, int format) { return kind >= 1 && kind <= static_cast<int>(lastKindOf(format)); }

void readRecords(const std::string& stream, std::size_t inputs, std::size_t replies, Replay& replay) {
    Reader r(stream);
    long frame = 0;
    for (std::size_t i = 0; i < inputs; ++i) {
        InputRecord input;
        const std::uint64_t delta = r.varint();
        // decodeReplay has already refused a negative endFrame, which this cast would turn into an
        // enormous limit.
        if (delta > static_cast<std::uint64_t>(replay.header.endFrame)) throw std::runtime_error("an input lies past the replay's end");
        input.frame = frame += static_cast<long>(delta);
        const int kind = static_cast<unsigned char>(r.byte());
        if (!knownKind(kind, replay.header.format)) throw std::runtime_error("unknown input kind " + std::to_string(kind));
        input.kind = static_cast<InputKind>(kind);
        input.value = static_cast<int>(r.zigzag());
        input.target = r.bytes();
        input.text = r.bytes();
        const std::uint64_t count = r.varint();
        // Stops a damaged count from filling memory; a kind that needs more than 16 numbers needs
        // this limit raised.
        if (count > 16) throw std::runtime_error("an input with " + std::to_string(count) + " numbers");
        for (std::uint64_t n = 0; n < count; ++n) input.numbers.push_back(r.number());
        replay.inputs.push_back(std::move(input));
    }
    long replyFrame = 0;
    for (std::size_t i = 0; i < replies; ++i) {
        ReplyRecord reply;
        reply.status = static_cast<int>(r.zigzag());
        reply.body = r.bytes();
        reply.failure = r.bytes();
        reply.retryAfterSeconds = r.number();
        // Format 1 replies have no frame. Reading one anyway would swallow the start of the next
        // reply, so theirs stays 0.
        if (replay.header.format >= 2) {
            const std::uint64_t delta = r.varint();
            if (delta > static_cast<std::uint64_t>(replay.header.endFrame)) throw std::runtime_error("a reply lies past the replay's end");
            reply.frame = replyFrame += static_cast<long>(delta);
        }
        replay.replies.push_back(std::move(reply));
    }
    // Leftover bytes mean that the header's counts and the stream disagree.
    if (!r.done()) throw std::runtime_error("bytes after the last record");
}

std::string deflated(const std::string& raw) {
    // compressBound gives the worst case; compress2 then sets size to what it really wrote, and
    // the resize cuts off the rest.
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(),
              Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::string inflated(const std::string& packed) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("zlib would not start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    // Inflates a chunk at a time, because the header does not give the unpacked size. Anything but
    // Z_OK ends the loop, and only Z_STREAM_END counts as success.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so a small file that unpacks to far more is dropped soon after
        // passing the limit.
        if (out.size() > kMaxStream) status = Z_MEM_ERROR;
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    // Comes before the status test, so that a refused stream frees zlib's state too.
    inflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("the input records do not inflate (zlib " + std::to_string(status) + ")");
    return out;
}

std::uint32_t crc(const std::string& bytes) {
    return static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

} // namespace

std::string encodeReplay(const Replay& replay) {
    const auto& h = replay.header;
    const std::string stream = deflated(records(replay));
    json header = {
        {"game", h.game},           {"level", h.level},     {"rifle", h.rifle},
        {"data", h.dataHash},       {"backend", h.backendOnline ? "online" : "off"},
        {"start", h.startFrame},    {"end", h.endFrame},    {"won", h.won},
        {"records", replay.inputs.size()}, {"replies", replay.replies.size()},
        {"prefs", {{"ints", h.prefsInts}, {"strings", h.prefsStrings}}}, {"outbox", h.outbox},
        {"bytes", stream.size()},   {"crc32", crc(stream)}};
    // Left out when empty; decodeReplay reads a missing member back as an empty string.
    if (!h.challenge.empty()) header["challenge"] = h.challenge;
    if (!h.player.empty()) header["player"] = h.player;
    // The dump must stay on one line, since decodeReplay ends the header at the next newline;
    // newlines inside strings come out escaped. With replace, invalid UTF-8 is substituted instead
    // of throwing.
    return kMagicWord + std::to_string(kReplayFormat) + "\n" + header.dump(-1, ' ', false, json::error_handler_t::replace) + "\n" + stream;
}

std::variant<Replay, std::string> decodeReplay(const std::string& bytes) {
    if (bytes.compare(0, kMagicWord.size(), kMagicWord) != 0) return std::string("it is not a replay file");
    const auto versionEnd = bytes.find('\n');
    const std::string version = bytes.substr(kMagicWord.size(), versionEnd - kMagicWord.size());
    int format = 0;
    // The version is matched as text, so "02" or "2 " is refused along with unknown numbers.
    for (int known = 1; known <= kReplayFormat; ++known)
        if (version == std::to_string(known)) format = known;
    if (format == 0)
        return "it is replay format " + version + ", this game reads formats 1 to " + std::to_string(kReplayFormat);
    // With no newline after the version, npos is passed on and reported as a truncated header.
    const auto headerEnd = versionEnd == std::string::npos ? versionEnd : bytes.find('\n', versionEnd + 1);
    if (headerEnd == std::string::npos) return std::string("it is truncated inside its header");
    try {
        const json header = json::parse(bytes.substr(versionEnd + 1, headerEnd - versionEnd - 1));
        Replay replay;
        auto& h = replay.header;
        h.format = format;
        h.game = header.at("game").get<std::string>();
        h.level = header.at("level").get<int>();
        h.rifle = header.at("rifle").get<int>();
        h.dataHash = header.at("data").get<std::string>();
        h.backendOnline = header.at("backend").get<std::string>() == "online";
        h.startFrame = header.at("start").get<long>();
        h.endFrame = header.at("end").get<long>();
        h.won = header.at("won").get<bool>();
        h.prefsInts = header.at("prefs").at("ints").get<std::map<std::string, int>>();
        h.prefsStrings = header.at("prefs").at("strings").get<std::map<std::string, std::string>>();
        h.outbox = header.value("outbox", std::string());
        h.challenge = header.value("challenge", std::string());
        h.player = header.value("player", std::string());
        if (h.startFrame < 0 || h.endFrame < h.startFrame) return std::string("its frames are out of order");
        const auto size = header.at("bytes").get<std::size_t>();
        const std::string stream = bytes.substr(headerEnd + 1);
        // Size is tested before the checksum, so a file cut short is reported as truncated and not
        // as corrupt.
        if (stream.size() < size) return "it is truncated: " + std::to_string(stream.size()) + " of " +
                                         std::to_string(size) + " bytes of input records";
        if (stream.size() > size) return std::string("bytes follow its input records");
        // The checksum covers the packed bytes, so damage shows before anything is inflated.
        if (crc(stream) != header.at("crc32").get<std::uint32_t>()) return std::string("its input records are corrupt (CRC-32)");
        // readRecords relies on format and endFrame, so the header has to be filled in first.
        readRecords(inflated(stream), header.at("records").get<std::size_t>(), header.at("replies").get<std::size_t>(),
                    replay);
        return replay;
    } catch (const Truncated&) {
        return std::string("its input records end early");
    } catch (const std::exception& e) {
        // A missing header member or one of the wrong type lands here as well, as the JSON
        // library's exception.
        return std::string("it is corrupt: ") + e.what();
    }
}

} // namespace sr
