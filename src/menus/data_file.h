// The two small text files under "\TSys\": reading them line by line with a precise complaint
// about the first bad line, and replacing them whole through a temporary file. They live in the
// user's folder (UserDataFolder: the program folder, or the per-user one of an installed game).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lines of a data file, CR LF or LF ended. A missing or unreadable file is fatal.
struct DataFile {
    std::string path; // as shown in complaints
    std::vector<std::string> lines;
};
DataFile ReadDataFile(const std::string& relative);

// A fatal error naming the file, the line (1-based) and the reason.
[[noreturn]] void DataFileError(const DataFile& file, std::size_t line, const std::string& reason);

// Line `line` (1-based) as a whole number within lowest..highest; anything else is fatal.
std::int64_t DataNumber(const DataFile& file, std::size_t line, const char* what,
                        std::int64_t lowest, std::int64_t highest);

// Line `line` as a decimal real ("3.0", "2.5", "3e0"), rounded to the nearest whole number
// (halves to even) and then within lowest..highest; what is not a number at all is fatal.
std::int64_t DataRoundedReal(const DataFile& file, std::size_t line, const char* what,
                             std::int64_t lowest, std::int64_t highest);

// Replaces the file with the lines, each ended by CR LF, through ReplaceFile, so a crash or a
// power cut leaves either the old file or the new one. Failure is fatal, with its cause.
void WriteDataFile(const std::string& relative, const std::vector<std::string>& lines);
