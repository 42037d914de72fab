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
