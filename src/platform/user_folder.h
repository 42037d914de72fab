// Where each user's own files live (the settings and high scores under TSys/, and whatever else a
// player keeps). A program folder that the game may write, the build's or a portable copy, keeps
// them itself. An installed program folder is shared by every user and never written, whoever
// runs the game, root included: the install rule marks it with the file kInstalledMarker, and
// each user's files then live in $XDG_DATA_HOME/brixella (by default ~/.local/share/brixella),
// seeded on the first run with copies of the program folder's TSys/.
#pragma once

#include <string>

inline constexpr const char* kInstalledMarker = "installed";

// True when the program folder holds the marker file.
bool InstalledProgramFolder();

// The folder of the user's own files, without a trailing slash: the program folder, or for an
// installed one the per-user folder ("" when neither XDG_DATA_HOME nor HOME is set).
std::string UserDataFolder();

// UserDataFolder() + a relative path written with backslashes ("\TSys\hs.inf").
std::string UserDataPath(const std::string& relative);

// Called once at start-up, before the display opens. For an installed program folder it creates
// the per-user folder when missing and, when it holds no TSys/ yet, fills TSys/ with copies of
// the program folder's files, all at once (a first run cut short leaves no half folder). The
// user's files are never touched again, so a later install never overwrites them. A folder that
// cannot be made shows a message and ends the program with status 1.
void PrepareUserDataFolder();

// An XDG base folder: the variable's value when it is an absolute path, else $HOME/fallback;
// "" when neither is set.
std::string XdgBaseFolder(const char* variable, const char* fallbackUnderHome);
