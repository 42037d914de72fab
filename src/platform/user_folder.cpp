// The per-user folder of an installed game, and the choice between it and the program folder.
#include "platform/user_folder.h"

#include "platform/file_replace.h"
#include "platform/program.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno when called, so it must follow the failed call before anything else can change
// errno.
std::string Cause(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Creates each missing folder of the path, readable by its owner only, as the XDG folders are.
bool MakeFolders(const std::string& path, std::string& error) {
    // The search starts at 1 to skip the leading slash, which would give an empty name.
    // "/home/ann/.local" yields "/home", "/home/ann" and, once find returns npos, the whole path.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        // EEXIST also comes back for a plain file of that name; the stat after the loop catches
        // this for the last folder.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            error = Cause("cannot create the folder", folder);
            return false;
        }
        if (end == std::string::npos) break;
    }
    struct stat status;
    const bool found = ::stat(path.c_str(), &status) == 0;
    if (found && S_ISDIR(status.st_mode)) return true;
    // stat succeeded and left no cause in errno, so one is set for Cause to print.
    if (found) errno = ENOTDIR;
    error = Cause("cannot use the folder", path);
    return false;
}

bool ReadWhole(const std::string& path, std::string& contents, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Only the input stream is tested: copying an empty file sets the fail bit on text, not on in,
    // so it reads as "".
    if (!in || in.bad()) {
        error = Cause("cannot read the shipped file", path);
        return false;
    }
    contents = text.str();
    return true;
}

// Fills a staging folder with copies of the program folder's TSys/ and renames it into place, so
// that the user's TSys/ appears whole or not at all. Two first runs at once each stage their own;
// the first rename wins and the other's copy is dropped.
bool SeedUserData(const std::string& folder, std::string& error) {
    const std::string target = folder + "/TSys";
    struct stat status;
    // lstat does not follow links, so even a dangling link named TSys counts as present and is
    // left alone.
    if (::lstat(target.c_str(), &status) == 0) return true; // the user's own, whatever it holds
    const std::string staging = folder + "/TSys.new-" + std::to_string(::getpid());
    std::error_code ignored;
    // A run cut short may have left a folder under the same process id, and mkdir would then fail.
    std::filesystem::remove_all(staging, ignored);
    if (::mkdir(staging.c_str(), 0700) != 0) {
        error = Cause("cannot create the folder", staging);
        return false;
    }
    std::error_code listing;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramPath("\\TSys"), listing)) {
        if (!entry.is_regular_file()) continue;
        std::string contents;
        const std::string name = entry.path().filename().string();
        if (!ReadWhole(entry.path().string(), contents, error) ||
            !ReplaceFile(staging + "/" + name, contents, error)) {
            std::filesystem::remove_all(staging, ignored);
            return false;
        }
    }
    // When the folder cannot be opened the loop runs zero times; without this test an empty TSys
    // would be renamed into place and later runs would take it as seeded.
    if (listing) {
        error =
            "cannot list the shipped folder " + ProgramPath("\\TSys") + ": " + listing.message();
        std::filesystem::remove_all(staging, ignored);
        return false;
    }
    // rename replaces an empty folder but fails on one with files, which is how a second first run
    // learns that another has finished. The result is taken from errno before remove_all can
    // change it.
    if (::rename(staging.c_str(), target.c_str()) != 0) {
        const bool lostTheRace = errno == EEXIST || errno == ENOTEMPTY;
        if (!lostTheRace) error = Cause("cannot create the folder", target);
        std::filesystem::remove_all(staging, ignored);
        return lostTheRace;
    }
    // Syncing the parent folder puts the rename itself on disk. This is best effort: a failure
    // here does not undo the seeding.
    const int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent >= 0) {
        ::fsync(parent);
        ::close(parent);
    }
    return true;
}

} // namespace

bool InstalledProgramFolder() {
    struct stat status;
    const std::string marker = ProgramFolder() + "/" + kInstalledMarker;
    return ::stat(marker.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string XdgBaseFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // An empty or relative value is ignored, and the folder under HOME is used instead.
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/" + fallbackUnderHome;
    return "";
}

// Trailing slashes are dropped before the name is added, so "/data//" gives "/data/brixella"; the
// size test keeps a bare "/" from becoming empty.
std::string UserDataFolder() {
    if (!InstalledProgramFolder()) return ProgramFolder();
    std::string base = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
    if (base.empty()) return "";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/brixella";
}

std::string UserDataPath(const std::string& relative) {
    return FolderPath(UserDataFolder(), relative);
}

// The text in error, not a return value, decides success here, so each failing path in MakeFolders
// and SeedUserData must fill it.
void PrepareUserDataFolder() {
    if (!InstalledProgramFolder()) return;
    const std::string folder = UserDataFolder();
    std::string error;
    if (folder.empty())
        error = "neither XDG_DATA_HOME nor HOME is set";
    else if (MakeFolders(folder, error))
        SeedUserData(folder, error);
    if (error.empty()) return;
    ShowMessageBox("Brixella: Error Preparing Your Folder",
                   "Brixella cannot prepare the folder for your settings and high scores (" +
                       error + "). This program will now terminate!");
    // Must be set before TerminateProcess, which takes no argument.
    exitStatus = 1;
    TerminateProcess();
}
