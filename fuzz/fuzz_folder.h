// A program folder of its own for a fuzz target, on a memory file system where there is one,
// made the program folder (and the per-user settings folder) once and removed at exit; the
// input is written as one of its files before each run.
#pragma once

#include "platform/program.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

class FuzzFolder {
  public:
    FuzzFolder() {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        root = base / ("brixella-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        for (const char* folder : {"TSys", "graphics", "sounds", "config/brixella"})
            std::filesystem::create_directories(root / folder);
        SetProgramFolder(root.string());
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        // The readers report unusable values on standard error: thousands of lines a second.
        std::cerr.rdbuf(nullptr);
    }
    ~FuzzFolder() { std::filesystem::remove_all(root); }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::string Path(const std::string& relative) const { return (root / relative).string(); }

    void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
        std::FILE* file = std::fopen(Path(relative).c_str(), "wb");
        if (!file) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        std::fclose(file);
    }

  private:
    std::filesystem::path root;
};

// A message of the fatal path must be one legible line of reasonable length, whatever the file
// held.
inline void CheckLegible(const std::string& message) {
    if (message.empty() || message.size() > 600) std::abort();
    for (char c : message)
        if (c < 32 || c > 126) std::abort();
}
