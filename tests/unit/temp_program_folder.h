// A program folder of its own for a test: created under the system's temporary folder with
// empty "TSys" and "graphics" folders and the built music, made the program folder, and
// removed again afterwards.
#pragma once

#include "platform/program.h"
#include "shell/tables.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// Writes a one-colour 24-bit bitmap file.
inline void WriteSolidBmp(const std::filesystem::path& path, int width, int height, std::uint8_t r,
                          std::uint8_t g, std::uint8_t b) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(rowBytes * height);
    std::string bytes(size, '\0');
    auto put = [&](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::size_t at = 54 + static_cast<std::size_t>(y * rowBytes + 3 * x);
            bytes[at] = static_cast<char>(b);
            bytes[at + 1] = static_cast<char>(g);
            bytes[at + 2] = static_cast<char>(r);
        }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Links the built music and sounds into a program folder and fills the track titles, so that
// music can play by its titles and sounds load.
inline void LinkBuiltAudio(const std::filesystem::path& folder) {
    for (const char* built : {"music", "sounds"})
        std::filesystem::create_directory_symlink(
            std::filesystem::path(BRIXELLA_PROGRAM_DIR) / built, folder / built);
    for (std::size_t i = 0; i < musicTitles.size(); ++i) musicTitles[i] = musicTitleTexts[i];
}

class TempProgramFolder {
  public:
    explicit TempProgramFolder(const std::string& tag)
        : root(std::filesystem::temp_directory_path() /
               ("brixella-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "TSys");
        std::filesystem::create_directories(root / "graphics");
        SetProgramFolder(root.string());
        LinkBuiltAudio(root);
    }
    ~TempProgramFolder() { std::filesystem::remove_all(root); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    std::filesystem::path Path(const std::string& relative) const { return root / relative; }

    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(Path(relative), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A one-colour 24-bit picture of the given size under "graphics/".
    void WritePicture(const std::string& name, int width, int height, std::uint8_t r,
                      std::uint8_t g, std::uint8_t b) const;

  private:
    std::filesystem::path root;
};

inline void TempProgramFolder::WritePicture(const std::string& name, int width, int height,
                                            std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
    WriteSolidBmp(Path("graphics/" + name), width, height, r, g, b);
}

// The file text of the given lines, each ended by CR LF.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
