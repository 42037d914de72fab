// Broken and hostile pictures and sounds: every one is refused on the fatal path with
// "cannot load PATH: reason", within a few MB and under a 2 GB address-space limit, never with
// an exception that names no file and never with a signal. Each load runs in a child process of
// its own, so that a crash or a runaway allocation fails the test instead of ending it.
#include "platform/fatal.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define BRIXELLA_ASAN 1 // AddressSanitizer reserves terabytes: no address-space limit there
#else
#define BRIXELLA_ASAN 0
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low `count` bytes of value, lowest byte first, the order both BMP and WAVE headers
// use. The buffer grows when the field reaches past its end, so passing b.size() as `at` appends,
// while a smaller offset patches a field already written.
void Put(Bytes& b, std::size_t at, std::uint64_t value, int count) {
    if (b.size() < at + count) b.resize(at + count);
    for (int i = 0; i < count; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Copies the characters without the terminating zero, as chunk names in a RIFF file are exactly
// four bytes.
void Append(Bytes& b, const char* text) {
    b.insert(b.end(), text, text + std::strlen(text));
}

void Append32(Bytes& b, std::uint64_t value) {
    Put(b, b.size(), value, 4);
}

// A BMP with a 40-byte header that declares the given sizes, followed by `pixelBytes` bytes.
Bytes Bitmap(long long width, long long height, int bits, std::size_t pixelBytes = 0,
             std::uint32_t compression = 0, std::uint32_t colours = 0) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 2, 54 + pixelBytes, 4);
    // The pixels begin after the 54 header bytes and four bytes for each palette entry. With
    // 1000000 colours that is byte 4000054, and the resize below really makes the file that long,
    // so that case is not merely a truncated file.
    Put(b, 10, 54 + 4 * colours, 4);
    Put(b, 14, 40, 4);
    // The cast keeps the two's complement bits: a width of -5 is stored as FB FF FF FF, which a
    // reader taking the field as signed sees as -5 again.
    Put(b, 18, static_cast<std::uint64_t>(width), 4);
    Put(b, 22, static_cast<std::uint64_t>(height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, static_cast<std::uint64_t>(bits), 2);
    Put(b, 30, compression, 4);
    Put(b, 46, colours, 4);
    b.resize(54 + 4 * colours + pixelBytes, 0x40);
    return b;
}

// A RIFF WAVE file: a 16-byte "fmt " chunk (or the given one) and a data chunk that declares
// `declared` bytes and holds `held`.
Bytes Wave(int tag, int channels, std::uint32_t rate, int bits, std::uint64_t declared,
           std::size_t held, int blockAlign = 0) {
    // Zero asks for the natural block size, for example 2 channels of 16 bits give 4 bytes. A file
    // that must really declare zero is therefore patched after it is built, and the file without
    // channels passes its own block size so that only the channel count is wrong.
    if (blockAlign == 0) blockAlign = channels * bits / 8;
    Bytes b;
    Append(b, "RIFF");
    // The RIFF size counts what is really held: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the
    // data header, then the samples. Only the data chunk's own size can disagree with the file.
    Append32(b, 36 + held);
    Append(b, "WAVE");
    Append(b, "fmt ");
    Append32(b, 16);
    Put(b, b.size(), static_cast<std::uint64_t>(tag), 2);
    Put(b, b.size(), static_cast<std::uint64_t>(channels), 2);
    Append32(b, rate);
    Append32(b, static_cast<std::uint64_t>(rate) * blockAlign);
    Put(b, b.size(), static_cast<std::uint64_t>(blockAlign), 2);
    Put(b, b.size(), static_cast<std::uint64_t>(bits), 2);
    Append(b, "data");
    Append32(b, declared);
    b.resize(b.size() + held, 0x80);
    return b;
}

// Adds a chunk at the end and leaves the RIFF size as it was. `declared` and `held` are separate
// so that the chunk can promise more bytes than follow it.
Bytes WithChunk(Bytes b, const char* name, std::uint64_t declared, std::size_t held) {
    Append(b, name);
    Append32(b, declared);
    b.resize(b.size() + held, 0);
    return b;
}

// An MS ADPCM file whose fmt chunk declares `framesPerBlock` frames in each block.
Bytes Adpcm(int blockAlign, int framesPerBlock, std::size_t held) {
    Bytes b;
    Append(b, "RIFF");
    // WAVE takes 4 bytes, the fmt header 8 and its body 20, the data header 8. The body is 4 bytes
    // longer than in Wave because it ends with the size of the extra data and the frames per
    // block.
    Append32(b, 4 + 8 + 20 + 8 + held);
    Append(b, "WAVE");
    Append(b, "fmt ");
    Append32(b, 20);
    Put(b, b.size(), 2, 2); // MS ADPCM
    Put(b, b.size(), 1, 2);
    Append32(b, 8000);
    Append32(b, 8000);
    Put(b, b.size(), static_cast<std::uint64_t>(blockAlign), 2);
    Put(b, b.size(), 4, 2);
    Put(b, b.size(), 2, 2); // two more bytes
    Put(b, b.size(), static_cast<std::uint64_t>(framesPerBlock), 2);
    Append(b, "data");
    Append32(b, held);
    b.resize(b.size() + held, 0x11);
    return b;
}

struct Outcome {
    bool exited = false;    // the child ended by itself (no signal)
    std::string message;    // the FatalError's text, or what else happened
    long long growthKb = 0; // growth of the peak address space while loading
};

// Reads the high-water mark of the address space, so memory that was taken and freed again still
// counts. std::stoll skips the blanks before the number and stops at the unit after it. Without
// such a line the result is 0.
long long PeakVirtualKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0) return std::stoll(line.substr(7));
    return 0;
}

// Runs the load in a child process under a 2 GB address-space limit.
Outcome InChild(const std::function<void()>& load) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {false, "no pipe", 0};
    // Empties the stdio buffers before the fork; text still waiting in them would be copied into
    // the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Set only after the fork, so the test program itself stays unlimited. An allocation that
        // would pass 2 GB then fails inside the child.
        if (!BRIXELLA_ASAN) {
            const rlimit limit = {2ull << 30, 2ull << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        std::string message;
        // Taken right before the load, so that the address space inherited from the test program
        // is not counted as growth.
        const long long before = PeakVirtualKb();
        try {
            load();
            message = "loaded";
        } catch (const FatalError& failure) {
            message = failure.what();
        } catch (const std::exception& other) {
            // The added words keep such a message from starting with "cannot load", so an
            // exception that escaped the fatal path, such as std::bad_alloc, fails the prefix
            // check in ExpectRefused.
            message = std::string("not the fatal path: ") + other.what();
        }
        // The growth stands on the first line and the message after it. The parent splits at the
        // first newline only, so the message may contain more of them.
        const std::string report = std::to_string(PeakVirtualKb() - before) + "\n" + message;
        [[maybe_unused]] ssize_t written = ::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    // Reads until every write end is closed, which is why the parent closed its own copy first;
    // otherwise this loop would never end. Reading comes before waitpid because a child blocked on
    // a full pipe could not exit.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    outcome.exited = WIFEXITED(status);
    // A child killed during the load has sent no report, so this text stays and the growth remains
    // 0. A child that exited without a report leaves an empty message, which fails the prefix
    // check.
    if (!outcome.exited) outcome.message = "signal " + std::to_string(WTERMSIG(status));
    const std::size_t newline = report.find('\n');
    if (newline != std::string::npos) {
        outcome.growthKb = std::stoll(report.substr(0, newline));
        outcome.message = report.substr(newline + 1);
    }
    return outcome;
}

struct Case {
    const char* name;
    Bytes bytes;
    const char* reason; // part of the reason after "cannot load PATH: "
};

// The limit for growth, 8192 KB. It catches what the 2 GB limit lets through: a 4096 x 4096
// picture of 24 bits needs 49152 KB, so reserving it before comparing with the file's length would
// fail here.
constexpr long long kFewMbKb = 8 * 1024;

void ExpectRefused(const std::string& path, const Outcome& outcome, const Case& c) {
    SCOPED_TRACE(c.name);
    // A failed ASSERT leaves only this function, so the caller's loop still goes on to the next
    // file.
    ASSERT_TRUE(outcome.exited) << outcome.message;
    const std::string prefix = "cannot load " + path + ": ";
    // rfind with position 0 can match only at the very start, so the message must begin with the
    // full path of the file.
    EXPECT_EQ(outcome.message.rfind(prefix, 0), 0u) << outcome.message;
    EXPECT_NE(outcome.message.find(c.reason), std::string::npos) << outcome.message;
    if (!BRIXELLA_ASAN) {
        EXPECT_LT(outcome.growthKb, kFewMbKb) << outcome.message;
    }
}

TEST(HostileFiles, PicturesAreRefusedByWhatTheirHeadersDeclare) {
    // The 14-byte file header and the 12-byte core header make 26 bytes, which is also where the
    // pixels begin; the last resize adds 14 bytes of them.
    Bytes core(26, 0); // a 12-byte core header: 16-bit sizes
    core[0] = 'B';
    core[1] = 'M';
    Put(core, 10, 26, 4);
    Put(core, 14, 12, 4);
    Put(core, 18, 65535, 2);
    Put(core, 20, 65535, 2);
    Put(core, 22, 1, 2);
    Put(core, 24, 24, 2);
    core.resize(40, 0);
    Bytes hugeHeader = Bitmap(2, 2, 24, 16);
    Put(hugeHeader, 14, 0x7FFFFFF0, 4);
    Bytes pixelsPastEnd = Bitmap(2, 2, 24, 16);
    Put(pixelsPastEnd, 10, 5000, 4);

    // Each reason is a fragment that tells one check from another. In "one row short", a row of 3
    // pixels takes 9 bytes padded to 12, so three rows need 36 bytes and the file holds two rows,
    // 24. The lowest height has no positive counterpart in 32 bits, so simply negating it would
    // overflow.
    const Case cases[] = {
        {"20000x20000x32, 62 bytes", Bitmap(20000, 20000, 32, 8), "larger than 4096 x 4096"},
        {"50000x50000x32, 74 bytes", Bitmap(50000, 50000, 32, 20), "larger than 4096 x 4096"},
        {"top-down, the lowest height", Bitmap(16, -2147483648LL, 24, 64), "larger than 4096"},
        {"4096x4096x24 in 100 bytes", Bitmap(4096, 4096, 24, 46), "but the file holds 46 bytes"},
        {"one row short", Bitmap(3, 3, 24, 24), "(36 bytes), but the file holds 24 bytes"},
        {"no width", Bitmap(0, 10, 24, 0), "0 x 10 pixels"},
        {"negative width", Bitmap(-5, 10, 24, 0), "-5 x 10 pixels"},
        {"core header, 65535x65535", core, "65535 x 65535 pixels, larger than"},
        {"7 bits", Bitmap(2, 2, 7, 16), "7 bits per pixel"},
        {"palette of a million", Bitmap(2, 2, 8, 8, 0, 1000000), "a palette of 1000000 colours"},
        {"header past the end", hugeHeader, "runs past the end of the file"},
        {"pixels past the end", pixelsPastEnd, "the pixels begin at byte 5000, past the end"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!',
          '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!'},
         "not a BMP file"},
        {"empty", {}, "too short for a BMP file (0 bytes)"},
    };
    TempProgramFolder folder("hostile-bmp");
    for (const Case& c : cases) {
        const std::string relative = "graphics/hostile.bmp";
        folder.Write(relative, std::string(c.bytes.begin(), c.bytes.end()));
        const Outcome outcome = InChild([] {
            Surface s;
            LoadSurface(s, "\\graphics\\hostile.bmp", 20, 20, 0);
        });
        ExpectRefused(folder.Path(relative).string(), outcome, c);
    }

    // create_directory makes no parents; the graphics folder exists because the loop above wrote
    // its pictures there. A directory needs a reason of its own, since on Linux it can be opened
    // for reading and only the read fails.
    std::filesystem::create_directory(folder.Path("graphics/folder.bmp"));
    const Outcome outcome = InChild([] {
        Surface s;
        LoadSurface(s, "\\graphics\\folder.bmp", 20, 20, 0);
    });
    ExpectRefused(folder.Path("graphics/folder.bmp").string(), outcome,
                  {"a directory", {}, "it is a directory, where a file belongs"});
}

TEST(HostileFiles, SoundsAreRefusedByWhatTheirChunksDeclare) {
    Bytes hugeFormat = Wave(1, 2, 44100, 16, 0, 0);
    // Offset 16 is the size field of the fmt chunk. Its body begins at byte 20, so a file of 133
    // bytes leaves the 113 bytes named in the expected reason.
    Put(hugeFormat, 16, 4294967295u, 4);
    hugeFormat.resize(133, 0);
    Bytes noBlockSize = Wave(1, 2, 44100, 16, 4, 4);
    // Offset 32 is the block size: the fmt body begins at byte 20 and the field lies 12 bytes into
    // it.
    Put(noBlockSize, 32, 0, 2);
    Bytes noData = Wave(1, 2, 44100, 16, 0, 0);
    // With no samples held, the last 8 bytes are just the data chunk's name and size, so this
    // removes the whole chunk.
    noData.resize(noData.size() - 8);
    // Lengths follow from the headers: 360000 bytes at 8000 a second last 45 s. The ADPCM file
    // holds only 4096 bytes, but its 512 blocks of 65535 frames would unpack to more than an hour
    // of sound.
    const Case cases[] = {
        {"1 Hz, 4044 bytes", Wave(1, 1, 1, 8, 4000, 4000), "sample rate of 1 Hz is outside 8-192"},
        {"1 Hz, 3044 bytes", Wave(1, 2, 1, 16, 3000, 3000), "sample rate of 1 Hz"},
        {"7999 Hz", Wave(1, 1, 7999, 8, 100, 100), "sample rate of 7999 Hz"},
        {"192001 Hz", Wave(1, 2, 192001, 16, 100, 100), "sample rate of 192001 Hz"},
        {"data of 3.3 GB in 115 bytes", Wave(1, 2, 44100, 16, 3300000000u, 71),
         "the \"data\" chunk declares 3300000000 bytes, but only 71 bytes follow it"},
        {"fmt of 4.3 GB in 133 bytes", hugeFormat,
         "the \"fmt \" chunk declares 4294967295 bytes, but only 113 bytes follow it"},
        {"a chunk of 4 GB after the data",
         WithChunk(Wave(1, 2, 44100, 16, 8, 8), "LIST", 4294967295u, 81),
         "the \"LIST\" chunk declares 4294967295 bytes"},
        {"45 s at 8 kHz", Wave(1, 1, 8000, 8, 360000, 360000), "lasts 45 s, longer than the 30 s"},
        {"ADPCM, 64k frames a block", Adpcm(8, 65535, 4096), "longer than the 30 s"},
        {"no channels", Wave(1, 0, 44100, 16, 4, 4, 4), "0 channels"},
        {"9 channels", Wave(1, 9, 44100, 16, 18, 18), "9 channels"},
        {"no block size", noBlockSize, "a block size of 0 bytes"},
        {"MPEG", Wave(0x55, 2, 44100, 16, 4, 4), "sound format 85 is not one the game plays"},
        {"no data chunk", noData, "there is no \"data\" chunk"},
        {"text",
         {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', ' ', 'f', 'i', 'l', 'e'},
         "not a RIFF WAVE file"},
        {"empty", {}, "not a RIFF WAVE file"},
    };
    TempProgramFolder folder("hostile-wav");
    for (const Case& c : cases) {
        const std::string path = folder.Path("sounds-hostile.wav").string();
        folder.Write("sounds-hostile.wav", std::string(c.bytes.begin(), c.bytes.end()));
        const Outcome outcome = InChild([&] { LoadSound(1, path); });
        ExpectRefused(path, outcome, c);
    }

    const std::string directory = folder.Path("folder.wav").string();
    std::filesystem::create_directory(directory);
    ExpectRefused(directory, InChild([&] { LoadSound(1, directory); }),
                  {"a directory", {}, "it is a directory, where a file belongs"});
    // Nothing is written under this name, so the expected reason is the system's own text for a
    // file that does not exist.
    const std::string missing = folder.Path("missing.wav").string();
    ExpectRefused(missing, InChild([&] { LoadSound(1, missing); }),
                  {"missing", {}, "No such file or directory"});
}

// The checks refuse nothing the game's own files can be: the smallest and the longest sound
// allowed load, and so do pictures at the largest size.
TEST(HostileFiles, FilesAtTheLimitsStillLoad) {
    TempProgramFolder folder("limits");
    // 240000 bytes at one byte a frame and 8000 frames a second last exactly 30 s, so both the
    // length limit and the lowest rate must be inclusive.
    const Bytes longest = Wave(1, 1, 8000, 8, 240000, 240000); // 30 s
    // The highest rate allowed, with 4 bytes a frame: 1920 frames, or 10 ms.
    const Bytes fastest = Wave(1, 2, 192000, 16, 7680, 7680);
    for (const Bytes* wave : {&longest, &fastest}) {
        folder.Write("limit.wav", std::string(wave->begin(), wave->end()));
        const std::string path = folder.Path("limit.wav").string();
        const Outcome outcome = InChild([&] { LoadSound(1, path); });
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.message, "loaded");
    }
    // Only the width is at its limit. One row takes 12288 bytes, already a multiple of 4, so it
    // needs no padding.
    const Bytes largest = Bitmap(4096, 1, 24, 4096 * 3);
    folder.Write("graphics/wide.bmp", std::string(largest.begin(), largest.end()));
    const Outcome outcome = InChild([] {
        Surface s;
        LoadSurface(s, "\\graphics\\wide.bmp", 20, 20, 0);
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.message, "loaded");
}

} // namespace
