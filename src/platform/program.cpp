// The program folder and the running flag.
#include "platform/program.h"

#include "platform/backend.h"

#include <filesystem>
#include <system_error>

// Holds the program-wide state and forwards system services to the backend; the program folder is
// worked out at the first request unless SetProgramFolder gave one before, and then kept.
bool programRunning = true;
int exitStatus = 0;
WindowModeOverride windowModeOverride = WindowModeOverride::None;

namespace {
std::string programFolder;
}

const std::string& ProgramFolder() {
    if (programFolder.empty()) {
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        // If the link cannot be read, paths are taken relative to the current directory.
        programFolder = error ? std::string(".") : exe.parent_path().string();
    }
    return programFolder;
}

void SetProgramFolder(const std::string& folder) {
    programFolder = folder;
    while (programFolder.size() > 1 && programFolder.back() == '/') programFolder.pop_back();
}

std::string ProgramPath(const std::string& relative) {
    return FolderPath(ProgramFolder(), relative);
}

// No separator is added, so relative must bring its own: "/opt/game" and "\graphics\menu.bmp" give
// "/opt/game/graphics/menu.bmp".
std::string FolderPath(const std::string& folder, const std::string& relative) {
    std::string path = folder;
    for (char c : relative) path += (c == '\\') ? '/' : c;
    return path;
}

std::uint64_t RandomSeed() {
    return backend::RandomSeed();
}

void DoEvents() {
    backend::PumpEvents();
}

void ShowMessageBox(const std::string& title, const std::string& text) {
    backend::ShowMessage(title, text);
}

void Beep() {
    backend::Beep();
}

void TerminateProcess() {
    backend::Terminate(exitStatus);
}
