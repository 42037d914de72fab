// The one way this project replaces a file that must never be torn: the settings and the high
// scores, the per-user store, replays, and the files the build-time generators write. Depends on
// nothing but POSIX, so that the generators under tools/ compile it in too.
#pragma once

#include <string>

// Replaces the file at `path` with `contents`. The bytes go to `path` + ".new", are flushed to
// the disk, the temporary file is renamed over the old one, and the folder is flushed, so that a
// crash or a power cut leaves either the old file or the new one. SIGINT and SIGTERM wait until
// the replacement is over: a save is finished or not started. False with the cause on failure;
// the old file is then untouched and no temporary file is left behind.
bool ReplaceFile(const std::string& path, const std::string& contents, std::string& error);

// From now on SIGINT and SIGTERM end the process at once, from whatever it is doing (a message
// box, a load, a loop), by the signal's own default action, except while ReplaceFile writes: the
// end then waits for the replacement to be over, and no other starts. Call it before any thread
// is made: it holds both signals off in every thread but one of its own that waits for them, so
// that no thread of a library can take one in the middle of a save. A signal that the parent set
// to be ignored stays ignored.
void EndOnQuitSignals();
