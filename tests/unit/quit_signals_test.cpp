// SIGINT and SIGTERM end the process by the signal, at once, but never in the middle of a save,
// even when the kernel would hand the signal to a thread that a library made.
#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Save n: a megabyte of one letter, so that a torn file shows.
std::string Save(int n) {
    return std::string(1 << 20, static_cast<char>('a' + n % 26));
}

// Saves again and again until a thread of its own, made as a library would make one, sends the
// signal to the process after the delay.
[[noreturn]] void SaveUntilTheSignal(const std::string& path, int signal, int delayMicroseconds) {
    EndOnQuitSignals();
    std::thread([=] {
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(::getpid(), signal);
        for (;;) ::pause();
    }).detach();
    std::string error;
    for (int n = 0;; ++n)
        if (!ReplaceFile(path, Save(n), error)) _exit(3);
}

TEST(QuitSignals, ASignalEndsTheProcessButASaveIsFinishedOrNotStarted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the build folder, by a name the child process (the test binary started anew) finds too.
    const fs::path dir = fs::path(BRIXELLA_PROGRAM_DIR).parent_path() / "signals-test";
    const std::string path = (dir / "hs.inf").string();
    for (int round = 0; round < 10; ++round) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const int signal = round % 2 ? SIGINT : SIGTERM;
        EXPECT_EXIT(SaveUntilTheSignal(path, signal, 2000 * round), testing::KilledBySignal(signal),
                    "");
        EXPECT_FALSE(fs::exists(path + ".new")) << "round " << round;
        if (!fs::exists(path)) continue; // the signal came before the first save was over
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        ASSERT_EQ(text.size(), std::size_t{1} << 20) << "round " << round;
        EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "round " << round;
    }
    fs::remove_all(dir);
}

} // namespace
