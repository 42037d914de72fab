// The files the scenario runner writes, screen shots and the captured audio: a write that fails
// must say so with its cause, whether it fails while the data is written or only as the file
// closes (data small enough to wait in the stream's buffer).
#include "platform/headless.h"
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Writer {
    const char* what;
    std::function<bool(const std::string& path, std::string& error)> write;
};

// A screen whose pixels do not compress, so that its rows overflow the stream's buffer and
// fail while they are written.
Surface NoisyScreen() {
    Surface screen;
    CreateBlankSurface(screen, kScreenWidth, kScreenHeight, kNoColourKey);
    std::uint32_t state = 12345;
    for (std::uint16_t& p : screen.pixels) {
        state = state * 1664525u + 1013904223u;
        p = static_cast<std::uint16_t>(state >> 16);
    }
    return screen;
}

std::vector<Writer> Writers() {
    return {{"small screen shot",
             [](const std::string& path, std::string& error) {
                 Surface tiny;
                 CreateBlankSurface(tiny, 2, 2, kNoColourKey);
                 return SavePng(tiny, path, error);
             }},
            {"full screen shot",
             [](const std::string& path, std::string& error) {
                 return SavePng(NoisyScreen(), path, error);
             }},
            {"captured audio", [](const std::string& path, std::string& error) {
                 return headless::WriteCapturedAudio(path, error);
             }}};
}

TEST(RunnerFiles, AFailedWriteReportsItselfWithItsCauseAndAGoodOneSucceeds) {
    const std::string good = (std::filesystem::temp_directory_path() /
                              ("brixella-runner-files-" + std::to_string(getpid())))
                                 .string();
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.what);
        std::string error;
        // A device that takes no data: the few bytes wait in the stream's buffer until it closes.
        EXPECT_FALSE(writer.write("/dev/full", error));
        EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;

        error.clear();
        EXPECT_TRUE(writer.write(good, error)) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_GT(std::filesystem::file_size(good), 0u);
        std::filesystem::remove(good);
    }
}

} // namespace
