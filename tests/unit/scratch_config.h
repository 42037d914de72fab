// A per-user settings store of its own for a test: XDG_CONFIG_HOME points at a fresh folder while
// the object lives, and is put back afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// A settings store of its own for each test, in a fresh folder.
class ScratchConfig {
  public:
    ScratchConfig() {
        dir = std::filesystem::temp_directory_path() /
              ("brixella-config-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "brixella");
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) saved = old, hadSaved = true;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~ScratchConfig() {
        if (hadSaved)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& text) {
        std::ofstream(dir / "brixella" / "settings.ini", std::ios::binary) << text;
    }
    std::string Read() const {
        std::ifstream in(dir / "brixella" / "settings.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path dir;

  private:
    std::string saved;
    bool hadSaved = false;
};
