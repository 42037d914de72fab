// Reading and replacing the settings and high-score files.
#include "menus/data_file.h"

#include "platform/fatal.h"
#include "platform/file_checks.h"
#include "platform/file_replace.h"
#include "platform/user_folder.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

DataFile ReadDataFile(const std::string& relative) {
    // Far more than a data file ever holds, yet a bad line of megabytes still reads and is
    // quoted in the complaint.
    constexpr std::size_t kMaxBytes = 64u << 20;
    DataFile file;
    file.path = UserDataPath(relative);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(file.path, kMaxBytes, bytes, error)) Fatal(file.path + ": " + error);
    const std::string all(bytes.begin(), bytes.end());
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

namespace {

// The line's text without the blanks around it; an empty line is fatal.
std::string NumberText(const DataFile& file, std::size_t line, const char* what) {
    if (line < 1 || line > file.lines.size())
        DataFileError(file, line,
                      std::string("missing line (") + what + "); the file has only " +
                          std::to_string(file.lines.size()) + " lines");
    const std::string& text = file.lines[line - 1];
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        DataFileError(file, line, std::string(what) + ": empty line where a number belongs");
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Where the digits of a number start: a plus sign may lead, but only right before a digit or a
// decimal point ("+-5" is no number).
const char* SkipPlus(const std::string& text) {
    const char* begin = text.data();
    if (text.size() > 1 && text[0] == '+' &&
        (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
        ++begin;
    return begin;
}

// A decimal real as a person writes it: digits with an optional fraction and exponent. No
// "inf", "nan" or hexadecimal, which from_chars would take.
bool IsDecimalReal(const char* p, const char* end) {
    const auto digits = [&] {
        const char* from = p;
        while (p != end && std::isdigit(static_cast<unsigned char>(*p))) ++p;
        return p != from;
    };
    if (p != end && *p == '-') ++p;
    bool mantissa = digits();
    if (p != end && *p == '.') {
        ++p;
        mantissa = digits() || mantissa;
    }
    if (!mantissa) return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (!digits()) return false;
    }
    return p == end;
}

} // namespace

std::int64_t DataNumber(const DataFile& file, std::size_t line, const char* what,
                        std::int64_t lowest, std::int64_t highest) {
    const std::string text = NumberText(file, line, what);
    const char* begin = SkipPlus(text);
    const char* end = text.data() + text.size();
    std::int64_t value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::invalid_argument || stop != end)
        DataFileError(file, line,
                      std::string(what) + ": " + Quoted(text) + " is not a whole number");
    if (error == std::errc::result_out_of_range)
        DataFileError(file, line, std::string(what) + ": " + Quoted(text) + " is far out of range");
    if (value < lowest || value > highest)
        DataFileError(file, line,
                      std::string(what) + ": " + std::to_string(value) + " is outside " +
                          std::to_string(lowest) + ".." + std::to_string(highest));
    return value;
}

std::int64_t DataRoundedReal(const DataFile& file, std::size_t line, const char* what,
                             std::int64_t lowest, std::int64_t highest) {
    const std::string text = NumberText(file, line, what);
    const char* begin = SkipPlus(text);
    const char* end = text.data() + text.size();
    if (!IsDecimalReal(begin, end))
        DataFileError(file, line, std::string(what) + ": " + Quoted(text) + " is not a number");
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Out of range both ways: a number too small for a double rounds to 0, one too large is
    // refused. strtod tells them apart (the text is plain decimal, which it reads alike).
    if (error == std::errc::result_out_of_range && std::fabs(std::strtod(begin, nullptr)) < 1)
        value = 0, error = std::errc();
    if (error == std::errc::result_out_of_range)
        DataFileError(file, line, std::string(what) + ": " + Quoted(text) + " is far out of range");
    if (error != std::errc() || stop != end)
        DataFileError(file, line, std::string(what) + ": " + Quoted(text) + " is not a number");
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(lowest) || rounded > static_cast<double>(highest))
        DataFileError(file, line,
                      std::string(what) + ": " + Quoted(text) + " is outside " +
                          std::to_string(lowest) + ".." + std::to_string(highest));
    return static_cast<std::int64_t>(rounded);
}

void WriteDataFile(const std::string& relative, const std::vector<std::string>& lines) {
    const std::string path = UserDataPath(relative);
    std::string contents;
    for (const std::string& line : lines) contents += line + "\r\n";
    std::string error;
    if (!ReplaceFile(path, contents, error)) Fatal(error);
}
