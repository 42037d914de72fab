// The replay file's bytes and the encoding of its readings; every value read from a file is
// checked before it is used.
#include "platform/replay_file.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Turns a recorded game into the bytes of a replay file and back again. EncodeReplay writes a
// plain header, then a zlib-packed body holding the two start texts, the readings and the outcome.
// DecodeReplay takes the same path in reverse: ReplayFileVersion checks the header, Inflate
// unpacks the body, and NextReading walks the readings up to their end mark. AppendReading and
// NextReading are the two halves of one encoding, so a change to one needs the same change in the
// other. Both depend on a ReadingCursor carried from one reading to the next, because clock values
// are stored as differences.
constexpr char kMagic[] = "BRXREPLY";
// One less than the size of the array, since the terminating zero is not part of the file.
constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kMaxVersionSize = 64;
constexpr std::int64_t kMaxClock = std::int64_t{1} << 52;    // ms: far beyond any uptime
constexpr std::int64_t kMaxRepeat = std::int64_t{1} << 40;   // reads of one clock value
constexpr std::int64_t kMaxMovement = std::int64_t{1} << 24; // mouse units in one read
constexpr std::int64_t kMaxSticks = 1024;

// Writes seven bits per byte, lowest group first, with the high bit set on every byte but the
// last: 300 becomes 0xAC 0x02.
void PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit, so that small values of either sign stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. Without this, -1 would take ten bytes.
void PutSigned(std::string& out, std::int64_t v) {
    PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

bool GetByte(const std::string& in, std::size_t& at, std::uint8_t& byte) {
    if (at >= in.size()) return false;
    byte = static_cast<std::uint8_t>(in[at++]);
    return true;
}

bool GetVarint(const std::string& in, std::size_t& at, std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t byte = 0;
        if (!GetByte(in, at, byte)) return false;
        // The tenth byte has room for bit 63 alone, so a value above 1, including one that
        // announces a further byte, cannot be part of a 64-bit number.
        if (shift == 63 && byte > 1) return false; // more than 64 bits
        v |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

// A signed value within -limit..limit.
bool GetSigned(const std::string& in, std::size_t& at, std::int64_t limit, std::int64_t& v) {
    std::uint64_t raw = 0;
    if (!GetVarint(in, at, raw)) return false;
    const std::uint64_t magnitude = raw >> 1;
    // Checked before the conversion to a signed value, so nothing below can overflow.
    if (magnitude > static_cast<std::uint64_t>(limit)) return false;
    v = (raw & 1) ? -static_cast<std::int64_t>(magnitude) - 1
                  : static_cast<std::int64_t>(magnitude);
    // Negative values reach one further than the magnitude shows: with a limit of 1024, raw 2049
    // has magnitude 1024 and passes the first check, but stands for -1025 and is refused here.
    return v >= -limit && v <= limit;
}

// Accepts newline and ASCII 0x20 to 0x7E. Bytes from 0x80 up fail whether char is signed (they are
// negative) or unsigned (they exceed 0x7E).
bool Printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == '\n' || (c >= 0x20 && c <= 0x7E); });
}

// A text of the stream: its length, then its bytes, all printable.
bool GetText(const std::string& in, std::size_t& at, std::string& text) {
    std::uint64_t size = 0;
    // Compares with the bytes left instead of adding size to at, since a huge declared size could
    // wrap the sum. The subtraction cannot wrap because at never passes the end of in.
    if (!GetVarint(in, at, size) || size > in.size() - at) return false;
    text = in.substr(at, static_cast<std::size_t>(size));
    at += static_cast<std::size_t>(size);
    return Printable(text);
}

void PutText(std::string& out, const std::string& text) {
    PutVarint(out, text.size());
    out += text;
}

// Unpacks a zlib stream of exactly `size` bytes, a piece at a time, never holding more than that.
bool Inflate(const std::string& packed, std::size_t size, std::string& out, std::string& error) {
    // The zeroed structure gives inflateInit the null allocators and empty input it expects to
    // find set.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "zlib cannot start";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string piece(std::size_t{1} << 16, '\0');
    out.clear();
    int status = Z_OK;
    bool tooMuch = false;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t got = piece.size() - stream.avail_out;
        // out never exceeds size, so the subtraction cannot wrap. Testing before the append stops
        // a small file that unpacks to a huge stream after at most one piece too many.
        if (got > size - out.size()) {
            tooMuch = true;
            break;
        }
        out.append(piece, 0, got);
    }
    // Input left over means something only once the stream has ended, so the result is judged
    // last, after the other failures.
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    // Tested ahead of status, which may still be Z_OK when the loop was left early.
    if (tooMuch) {
        error = "the packed readings unpack to more than the " + std::to_string(size) +
                " bytes the file declares";
        return false;
    }
    // zlib reports this when it can make no progress. Each call gets a fresh output piece, so it
    // is the input that has run out.
    if (status == Z_BUF_ERROR) {
        error = "the file is cut short";
        return false;
    }
    if (status != Z_STREAM_END) {
        error = "the packed readings are corrupted";
        return false;
    }
    if (out.size() != size) {
        error = "the packed readings unpack to " + std::to_string(out.size()) + " bytes, not the " +
                std::to_string(size) + " the file declares";
        return false;
    }
    if (trailing) {
        error = "bytes follow the end of the packed readings";
        return false;
    }
    return true;
}

} // namespace

// The version must be 1 to 64 printable bytes without a newline, and the readings must finish with
// their end mark, or the decoder refuses the file. On failure file already holds the header, so it
// is usable only when the result is true.
bool EncodeReplay(const ReplayContents& contents, std::string& file, std::string& error) {
    std::string body;
    PutText(body, contents.platformStart);
    PutText(body, contents.gameStart);
    // The readings carry no length of their own; their end mark tells the decoder where the
    // outcome begins.
    body += contents.readings;
    PutText(body, contents.outcome);

    file.assign(kMagic, kMagicSize);
    file.push_back(static_cast<char>(kReplayRevision));
    file.push_back(static_cast<char>(contents.version.size()));
    file += contents.version;
    // The unpacked size, lowest byte first: 70000 is written as 70 11 01 00 in hexadecimal. The
    // decoder uses it to limit the unpacking.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>((body.size() >> (8 * i)) & 0xFF));
    // compressBound gives the worst case, so the buffer is large enough even for data that does
    // not shrink. compress2 then replaces packedSize with the length really used, and the resize
    // below cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        error = "zlib cannot pack the readings";
        return false;
    }
    packed.resize(packedSize);
    file += packed;
    return true;
}

// Needs only the unpacked header, so the version can be learned without touching the readings.
// Each length is checked before the bytes it covers are read.
bool ReplayFileVersion(const std::string& bytes, std::string& version, std::string& error) {
    if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic, kMagicSize) != 0) {
        error = "not a Brixella replay (it does not begin with " + std::string(kMagic) + ")";
        return false;
    }
    if (bytes.size() < kMagicSize + 2) {
        error = "the file is cut short";
        return false;
    }
    // Goes through an unsigned byte so that values from 128 up do not turn negative where char is
    // signed.
    const int revision = static_cast<std::uint8_t>(bytes[kMagicSize]);
    if (revision != kReplayRevision) {
        error = "a replay of format revision " + std::to_string(revision) +
                ", this program reads " + std::to_string(kReplayRevision);
        return false;
    }
    const std::size_t size = static_cast<std::uint8_t>(bytes[kMagicSize + 1]);
    if (size == 0 || size > kMaxVersionSize) {
        error = "the program version it names is " + std::to_string(size) + " bytes long";
        return false;
    }
    if (bytes.size() < kMagicSize + 2 + size) {
        error = "the file is cut short";
        return false;
    }
    version = bytes.substr(kMagicSize + 2, size);
    if (!Printable(version) || version.find('\n') != std::string::npos) {
        error = "the program version it names is not text";
        return false;
    }
    return true;
}

// Everything is decoded into a local copy and moved out at the end, so contents is unchanged when
// the result is false.
bool DecodeReplay(const std::string& bytes, ReplayContents& contents, std::string& error) {
    ReplayContents decoded;
    if (!ReplayFileVersion(bytes, decoded.version, error)) return false;
    std::size_t at = kMagicSize + 2 + decoded.version.size();
    if (bytes.size() < at + 4) {
        error = "the file is cut short";
        return false;
    }
    std::size_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    at += 4;
    // Refused before any unpacking, since this declared size is the limit Inflate works to.
    if (size > kMaxReplayBody) {
        error = "it declares " + std::to_string(size) + " bytes of readings, more than the " +
                std::to_string(kMaxReplayBody) + " a game can record";
        return false;
    }
    std::string body;
    if (!Inflate(bytes.substr(at), size, body, error)) return false;

    std::size_t position = 0;
    if (!GetText(body, position, decoded.platformStart) ||
        !GetText(body, position, decoded.gameStart)) {
        error = "the start of the game is malformed";
        return false;
    }
    ReadingCursor cursor;
    cursor.position = position;
    const std::size_t first = position;
    Reading reading;
    // Walks every reading once, both to check it and to find where the outcome starts. A failed
    // NextReading leaves the cursor in place, so the error names the offset of the bad reading's
    // tag within the unpacked body.
    do {
        std::string why;
        if (!NextReading(body, cursor, reading, why)) {
            error =
                "the reading at byte " + std::to_string(cursor.position) + " of the stream: " + why;
            return false;
        }
    } while (reading.kind != ReadingKind::kEnd);
    // The cursor is already past the end mark, so the mark is kept in readings, just as
    // EncodeReplay needs it.
    decoded.readings = body.substr(first, cursor.position - first);
    position = cursor.position;
    if (!GetText(body, position, decoded.outcome)) {
        error = "the outcome of the game is malformed";
        return false;
    }
    if (position != body.size()) {
        error = "bytes follow the outcome of the game";
        return false;
    }
    contents = std::move(decoded);
    return true;
}

// Writes a tag byte, then the fields that kind needs. The values are not checked here, so the
// caller must keep to the ranges and the order NextReading demands. One cursor must serve the
// whole stream.
void AppendReading(std::string& out, ReadingCursor& cursor, const Reading& reading) {
    out.push_back(static_cast<char>(reading.kind));
    switch (reading.kind) {
    case ReadingKind::kEnd:
    case ReadingKind::kFrame:
        break;
    case ReadingKind::kClock:
        // Stores the step from the previous clock value: going from 1000 to 1016 writes 16, which
        // is the single byte 32 after the sign is folded in.
        PutSigned(out, reading.value - cursor.clock);
        cursor.clock = reading.value;
        cursor.clockRead = true;
        break;
    case ReadingKind::kClockAgain:
    case ReadingKind::kJoystickCount:
        PutVarint(out, static_cast<std::uint64_t>(reading.value));
        break;
    case ReadingKind::kKeys:
        PutVarint(out, static_cast<std::uint64_t>(reading.keyCount));
        // The reader accepts key codes in strictly rising order only, so the array must be sorted
        // and free of duplicates.
        for (int i = 0; i < reading.keyCount; ++i)
            out.push_back(static_cast<char>(reading.keys[static_cast<std::size_t>(i)]));
        break;
    case ReadingKind::kMouse:
        out.push_back(static_cast<char>(reading.buttons));
        PutSigned(out, reading.x);
        PutSigned(out, reading.y);
        // Bit 4 says that a pointer position follows; the reader looks at the same bit to know
        // whether to expect it.
        if (reading.buttons & 4) {
            PutSigned(out, reading.pointerX);
            PutSigned(out, reading.pointerY);
        }
        break;
    case ReadingKind::kJoystick:
        out.push_back(static_cast<char>(reading.buttons));
        // Without bit 1 no position is written, and the reader then insists that the whole flag
        // byte is zero.
        if (reading.buttons & 1) {
            PutSigned(out, reading.x);
            PutSigned(out, reading.y);
        }
        break;
    case ReadingKind::kJoystickOpen:
    case ReadingKind::kFocusLost:
    case ReadingKind::kJoystickAdded:
        out.push_back(static_cast<char>(reading.value ? 1 : 0));
        break;
    }
    cursor.position = out.size();
}

// Reads one reading at the cursor. On failure neither the cursor nor reading changes, because the
// work is done on local copies and the clock is updated only after its checks have passed.
bool NextReading(const std::string& in, ReadingCursor& cursor, Reading& reading,
                 std::string& error) {
    std::size_t at = cursor.position;
    std::uint8_t tag = 0;
    if (!GetByte(in, at, tag)) {
        error = "the readings end without their end mark";
        return false;
    }
    Reading r;
    r.kind = static_cast<ReadingKind>(tag);
    std::uint64_t u = 0;
    std::int64_t s = 0;
    std::uint8_t byte = 0;
    switch (r.kind) {
    case ReadingKind::kEnd:
    case ReadingKind::kFrame:
        break;
    case ReadingKind::kClock:
        // The step may be negative, but the resulting clock must stay within 0 to kMaxClock. With
        // both terms held to that size, the sum cannot overflow.
        if (!GetSigned(in, at, kMaxClock, s) || cursor.clock + s < 0 ||
            cursor.clock + s > kMaxClock) {
            error = "a clock reading out of range";
            return false;
        }
        r.value = cursor.clock + s;
        cursor.clock = r.value;
        cursor.clockRead = true;
        break;
    case ReadingKind::kClockAgain:
        // A repeat refers to the last clock value, so one must have been read before it, and a
        // count of zero is refused.
        if (!GetVarint(in, at, u) || u == 0 || u > static_cast<std::uint64_t>(kMaxRepeat) ||
            !cursor.clockRead) {
            error = "a repeat of the clock out of range, or before any clock reading";
            return false;
        }
        r.value = static_cast<std::int64_t>(u);
        break;
    case ReadingKind::kKeys: {
        // Codes are single bytes and must all differ, so there can be at most 256.
        if (!GetVarint(in, at, u) || u > 256) {
            error = "a key reading with a bad count";
            return false;
        }
        r.keyCount = static_cast<int>(u);
        for (int i = 0; i < r.keyCount; ++i) {
            // Strictly rising order also rules out duplicates: 10, 30, 30 fails at the third code.
            if (!GetByte(in, at, byte) ||
                (i > 0 && byte <= r.keys[static_cast<std::size_t>(i - 1)])) {
                error = "a key reading cut short or out of order";
                return false;
            }
            r.keys[static_cast<std::size_t>(i)] = byte;
        }
        break;
    }
    case ReadingKind::kMouse: {
        std::int64_t x = 0, y = 0, px = 0, py = 0;
        // The order of these tests matters, as each read moves at forward. The pointer is read
        // only when bit 4 is set and otherwise stays 0, 0. kMaxMovement keeps all four values
        // small enough for the casts to int.
        if (!GetByte(in, at, byte) || byte > 7 || !GetSigned(in, at, kMaxMovement, x) ||
            !GetSigned(in, at, kMaxMovement, y) ||
            ((byte & 4) &&
             (!GetSigned(in, at, kMaxMovement, px) || !GetSigned(in, at, kMaxMovement, py)))) {
            error = "a mouse reading out of range";
            return false;
        }
        r.buttons = byte;
        r.x = static_cast<int>(x);
        r.y = static_cast<int>(y);
        r.pointerX = static_cast<int>(px);
        r.pointerY = static_cast<int>(py);
        break;
    }
    case ReadingKind::kJoystick: {
        // The flags that pass are 0, 1, 3, 5 and 7: the other bits are allowed only together with
        // bit 1.
        if (!GetByte(in, at, byte) || byte > 7 || (!(byte & 1) && byte != 0)) {
            error = "a joystick reading with bad flags";
            return false;
        }
        r.buttons = byte;
        if (byte & 1) {
            std::int64_t x = 0, y = 0;
            // GetSigned takes the same limit on both sides, so 32768 is let through for the sake
            // of -32768 and the positive end is tested separately.
            if (!GetSigned(in, at, 32768, x) || !GetSigned(in, at, 32768, y) || x > 32767 ||
                y > 32767) {
                error = "a joystick reading out of range";
                return false;
            }
            r.x = static_cast<int>(x);
            r.y = static_cast<int>(y);
        }
        break;
    }
    case ReadingKind::kJoystickCount:
        if (!GetVarint(in, at, u) || u > static_cast<std::uint64_t>(kMaxSticks)) {
            error = "a count of joysticks out of range";
            return false;
        }
        r.value = static_cast<std::int64_t>(u);
        break;
    case ReadingKind::kJoystickOpen:
    case ReadingKind::kFocusLost:
    case ReadingKind::kJoystickAdded:
        if (!GetByte(in, at, byte) || byte > 1) {
            error = "a yes-or-no reading out of range";
            return false;
        }
        r.value = byte;
        break;
    // The tag was cast from an unchecked byte, so values that name no kind end up here.
    default:
        error = "an unknown reading (tag " + std::to_string(tag) + ")";
        return false;
    }
    cursor.position = at;
    reading = r;
    return true;
}
