// The checks of what a BMP or a WAV file declares, made on the raw bytes before SDL sees them.
#include "platform/file_checks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::uint32_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8);
}

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string Bytes(unsigned long long n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// A chunk or signature name as it may be shown: four printable characters, or its code.
std::string FourCc(const std::uint8_t* p) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        if (p[i] < 32 || p[i] > 126) return "0x" + std::to_string(Le32(p));
        name += static_cast<char>(p[i]);
    }
    return "\"" + name + "\"";
}

// An open file descriptor for the span of a scope.
class OpenFile {
  public:
    explicit OpenFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

// Opens the file and takes its size; a directory or a special file is refused.
bool SizeOf(const OpenFile& file, std::size_t& size, std::string& error) {
    struct stat info;
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "it is a directory, where a file belongs";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    size = static_cast<std::size_t>(info.st_size);
    return true;
}

// Reads up to `want` bytes from the start of the file.
bool ReadStart(const OpenFile& file, std::size_t want, std::vector<std::uint8_t>& bytes,
               std::string& error) {
    bytes.resize(want);
    std::size_t done = 0;
    while (done < want) {
        const ssize_t n = ::read(file.fd, bytes.data() + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    const OpenFile file(path);
    std::size_t size = 0;
    if (!SizeOf(file, size, error)) return false;
    if (size > maxBytes) {
        error = "the file is " + Bytes(size) + " long, more than the " + Bytes(maxBytes) +
                " it may have";
        return false;
    }
    return ReadStart(file, size, bytes, error);
}

// --- BMP -------------------------------------------------------------------------------------
//
// A 14-byte file header ("BM", file size, reserved, offset of the pixels), then an information
// header whose first field is its own size: 12 for the old core header (16-bit width and height),
// 40 or more for the Windows headers (32-bit width and height, negative height for top-down rows,
// compression, colours used).

// `start` holds the first bytes of the file (up to the largest header), `size` is the file's.
bool CheckBitmapHeader(const std::vector<std::uint8_t>& start, std::size_t size,
                       std::string& error) {
    constexpr std::size_t kFileHeader = 14;
    const std::uint8_t* data = start.data();
    if (start.size() < kFileHeader + 16) {
        error = "too short for a BMP file (" + Bytes(size) + ")";
        return false;
    }
    if (data[0] != 'B' || data[1] != 'M') {
        error = "not a BMP file (it does not start with \"BM\")";
        return false;
    }
    const std::uint32_t pixelOffset = Le32(data + 10);
    const std::uint32_t headerSize = Le32(data + 14);
    const std::uint8_t* info = data + kFileHeader;
    long long width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0, coloursUsed = 0;
    if (headerSize == 12) {
        width = Le16(info + 4);
        height = Le16(info + 6);
        bits = Le16(info + 10);
    } else if (headerSize >= 40) {
        if (start.size() < kFileHeader + 40) {
            error = "the picture header runs past the end of the file";
            return false;
        }
        width = static_cast<std::int32_t>(Le32(info + 4));
        height = static_cast<std::int32_t>(Le32(info + 8));
        bits = Le16(info + 14);
        compression = Le32(info + 16);
        coloursUsed = Le32(info + 32);
        if (height < 0) height = -height; // rows stored top-down
    } else {
        error = "a picture header of " + Bytes(headerSize) + " is no BMP header";
        return false;
    }
    if (kFileHeader + headerSize > size) {
        error = "the picture header of " + Bytes(headerSize) + " runs past the end of the file (" +
                Bytes(size) + ")";
        return false;
    }
    if (width < 1 || height < 1) {
        error =
            "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, larger than " + std::to_string(kMaxPictureSide) + " x " +
                std::to_string(kMaxPictureSide);
        return false;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 &&
        bits != 32) {
        error = std::to_string(bits) + " bits per pixel is no BMP depth";
        return false;
    }
    if (bits <= 8 && coloursUsed > (1u << bits)) {
        error = "a palette of " + std::to_string(coloursUsed) + " colours for " +
                std::to_string(bits) + "-bit pixels";
        return false;
    }
    if (pixelOffset >= size) {
        error = "the pixels begin at byte " + std::to_string(pixelOffset) +
                ", past the end of the file (" + Bytes(size) + ")";
        return false;
    }
    // Plain rows (no run-length coding) have a known size: each row padded to 4 bytes.
    constexpr std::uint32_t kPlain = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression == kPlain || compression == kBitFields || compression == kAlphaBitFields) {
        const unsigned long long rowBytes =
            (static_cast<unsigned long long>(width) * bits + 31) / 32 * 4;
        const unsigned long long pixelBytes = rowBytes * static_cast<unsigned long long>(height);
        if (pixelBytes > size - pixelOffset) {
            error = "the picture declares " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels of " + std::to_string(bits) + " bits (" +
                    Bytes(pixelBytes) + "), but the file holds " + Bytes(size - pixelOffset) +
                    " of pixels";
            return false;
        }
    }
    return true;
}

bool CheckBitmapFile(const std::string& path, std::string& error) {
    const OpenFile file(path);
    std::size_t size = 0;
    std::vector<std::uint8_t> start;
    // The file header and the largest information header (124 bytes) are all the check reads.
    if (!SizeOf(file, size, error) || !ReadStart(file, 14 + 124, start, error)) return false;
    return CheckBitmapHeader(start, size, error);
}

// --- WAV -------------------------------------------------------------------------------------
//
// "RIFF", a size, "WAVE", then chunks of a four-character name, a 32-bit size and the data,
// padded to an even length. "fmt " gives the format, "data" the samples.

bool CheckWaveFile(const std::vector<std::uint8_t>& file, std::string& error) {
    const std::size_t size = file.size();
    const std::uint8_t* data = file.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    const std::uint8_t* format = nullptr;
    std::uint32_t formatSize = 0;
    std::uint32_t dataSize = 0;
    bool dataFound = false;
    // Every chunk must lie within the file; a few bytes too short for a chunk header are left.
    for (std::size_t at = 12; size - at >= 8;) {
        const std::uint32_t chunkSize = Le32(data + at + 4);
        if (chunkSize > size - at - 8) {
            error = "the " + FourCc(data + at) + " chunk declares " + Bytes(chunkSize) +
                    ", but only " + Bytes(size - at - 8) + " follow it in the file";
            return false;
        }
        if (std::memcmp(data + at, "fmt ", 4) == 0 && !format) {
            format = data + at + 8;
            formatSize = chunkSize;
        } else if (std::memcmp(data + at, "data", 4) == 0 && !dataFound) {
            dataFound = true;
            dataSize = chunkSize;
        }
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1);
        if (at > size) break; // the pad byte of the last chunk may be missing
    }
    if (!format || formatSize < 16) {
        error = format ? "the \"fmt \" chunk is too short" : "there is no \"fmt \" chunk";
        return false;
    }
    if (!dataFound) {
        error = "there is no \"data\" chunk";
        return false;
    }
    std::uint32_t tag = Le16(format);
    const std::uint32_t channels = Le16(format + 2);
    const std::uint32_t rate = Le32(format + 4);
    const std::uint32_t blockAlign = Le16(format + 12);
    constexpr std::uint32_t kPcm = 1, kMsAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7,
                            kImaAdpcm = 0x11, kExtensible = 0xFFFE;
    if (tag == kExtensible && formatSize >= 26) tag = Le16(format + 24); // the sub-format
    const bool adpcm = tag == kMsAdpcm || tag == kImaAdpcm;
    if (tag != kPcm && tag != kFloat && tag != kALaw && tag != kMuLaw && !adpcm) {
        error = "sound format " + std::to_string(tag) + " is not one the game plays";
        return false;
    }
    if (channels < 1 || channels > 8) {
        error = std::to_string(channels) + " channels (the game plays 1 to 8)";
        return false;
    }
    if (rate < kMinSoundRate || rate > kMaxSoundRate) {
        error = "the sample rate of " + std::to_string(rate) + " Hz is outside " +
                std::to_string(kMinSoundRate / 1000) + "-" + std::to_string(kMaxSoundRate / 1000) +
                " kHz";
        return false;
    }
    if (blockAlign == 0) {
        error = "a block size of 0 bytes";
        return false;
    }
    // The sound's length in samples per channel: whole blocks of one frame each, or for the
    // ADPCM codes blocks of the declared frames each (the last block may be short).
    unsigned long long frames = dataSize / blockAlign;
    if (adpcm) {
        // At most two samples a byte after the block's header, which itself holds up to two;
        // more if the file declares more.
        const unsigned long long declared = formatSize >= 20 ? Le16(format + 18) : 0;
        const unsigned long long possible = 2ull * blockAlign / channels + 2;
        frames = (dataSize + blockAlign - 1ull) / blockAlign * std::max(declared, possible);
    }
    if (frames > static_cast<unsigned long long>(kMaxSoundSeconds) * rate) {
        error = "the sound lasts " + std::to_string(frames / rate) + " s, longer than the " +
                std::to_string(kMaxSoundSeconds) + " s a sound may have";
        return false;
    }
    return true;
}
