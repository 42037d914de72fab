// Reading and replacing the settings and high-score files.
#include "menus/data_file.h"

#include "platform/fatal.h"
#include "platform/file_replace.h"
#include "platform/user_folder.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

DataFile ReadDataFile(const std::string& relative) {
    DataFile file;
    file.path = UserDataPath(relative);
    std::ifstream in(file.path, std::ios::binary);
    if (!in) Fatal(file.path + ": cannot open: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) Fatal(file.path + ": cannot read");
    const std::string all = text.str();
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        file.lines.push_back(line);
        start = end + 1;
    }
    return file;
}

void DataFileError(const DataFile& file, std::size_t line, const std::string& reason) {
    Fatal(file.path + ":" + std::to_string(line) + ": " + reason);
}

std::int64_t DataNumber(const DataFile& file, std::size_t line, const char* what,
                        std::int64_t lowest, std::int64_t highest) {
    if (line < 1 || line > file.lines.size())
        DataFileError(file, line,
                      std::string("missing line (") + what + "); the file has only " +
                          std::to_string(file.lines.size()) + " lines");
    const std::string& text = file.lines[line - 1];
    std::size_t first = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        DataFileError(file, line, std::string(what) + ": empty line where a number belongs");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // A plus sign may lead, but only right before a digit: "+-5" is no number.
    if (*begin == '+' && end - begin > 1 && std::isdigit(static_cast<unsigned char>(begin[1])))
        ++begin;
    std::int64_t value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range)
        DataFileError(file, line, std::string(what) + ": " + text + " is far out of range");
    if (error != std::errc() || stop != end)
        DataFileError(file, line, std::string(what) + ": \"" + text + "\" is not a whole number");
    if (value < lowest || value > highest)
        DataFileError(file, line,
                      std::string(what) + ": " + std::to_string(value) + " is outside " +
                          std::to_string(lowest) + ".." + std::to_string(highest));
    return value;
}

void WriteDataFile(const std::string& relative, const std::vector<std::string>& lines) {
    const std::string path = UserDataPath(relative);
    std::string contents;
    for (const std::string& line : lines) contents += line + "\r\n";
    std::string error;
    if (!ReplaceFile(path, contents, error)) Fatal(error);
}
