// The per-user settings store, read as an INI file.
#include "platform/settings_store.h"

#include "platform/fatal.h"
#include "platform/file_replace.h"
#include "platform/user_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

namespace {

// Looks up, checks and rewrites settings in an INI text file. There are two ways to read:
// GetSetting scans the file itself for a folder's section, while FindSetting goes through
// ReadLines and also notes the line number, which the typed readers need to report a bad value.
// StoreSetting edits the same list of lines and hands the whole text to ReplaceFile. Nothing is
// kept in memory between calls, so each lookup opens the file again and sees what was stored
// before it.
std::string Trim(const std::string& s) {
    std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, so a char above 127
               // has to become unsigned first.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string SettingsStorePath() {
    const std::string base = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    return base.empty() ? "" : base + "/brixella/settings.ini";
}

// The first matching key wins and the scan stops there. A section that appears twice is searched
// in both places, since each header line switches inSection anew.
std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue) {
    std::string path = SettingsStorePath();
    if (path.empty()) return defaultValue;
    std::ifstream file(path);
    if (!file) return defaultValue;
    // The header joins both names with one backslash: folder "abc" and section "Settings" are
    // looked up as [abc\Settings], compared with exact case.
    const std::string wanted = appName + "\\" + section;
    bool inSection = false;
    for (std::string line; std::getline(file, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            inSection = line.substr(1, line.size() - 2) == wanted;
            continue;
        }
        std::size_t equals = line.find('=');
        // Only the first equals sign divides the line, so "a=b=c" gives key "a" and value "b=c".
        if (inSection && equals != std::string::npos &&
            SameIgnoringCase(Trim(line.substr(0, equals)), key))
            return Trim(line.substr(equals + 1));
    }
    return defaultValue;
}

// Marks out the longest leading stretch that forms a number and converts just that, so trailing
// text does no harm: " +2.5e1x" gives 25. Text without a digit in its mantissa, such as "-" or
// ".", gives 0.
double LeadingNumber(const std::string& text) {
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    bool negativeExponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j] == '-', ++j;
        // An exponent counts only when a digit follows it. For "3em" i stays at the "e" and the
        // result is 3.
        if (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            i = j;
        }
    }
    const char* first = text.data() + start;
    // std::from_chars takes a minus sign but no plus sign. At least one digit was counted above,
    // so first points at a real character.
    if (*first == '+') ++first;
    double value = 0.0;
    auto [end, ec] = std::from_chars(first, text.data() + i, value);
    // from_chars leaves value untouched when out of range, so the result is chosen here by the
    // exponent's sign: "1e-999" gives 0 and "-1e999" gives minus infinity.
    if (ec == std::errc::result_out_of_range) {
        if (negativeExponent) return 0.0;
        return (*first == '-' ? -1.0 : 1.0) * std::numeric_limits<double>::infinity();
    }
    return ec == std::errc() ? value : 0.0;
}

namespace {

// The store's lines without their line ends; empty when there is no store.
std::vector<std::string> ReadLines(const std::string& path) {
    // A file that cannot be opened makes the first getline fail, so it looks the same as an empty
    // store.
    std::vector<std::string> lines;
    if (path.empty()) return lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsComment(const std::string& trimmed) {
    return trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#';
}

bool IsHeader(const std::string& trimmed) {
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

// The key of a "key=value" line, "" for any other line.
std::string KeyOf(const std::string& trimmed) {
    const std::size_t equals = trimmed.find('=');
    return equals == std::string::npos ? "" : Trim(trimmed.substr(0, equals));
}

} // namespace

// The key must not be empty: KeyOf gives "" for a line without an equals sign, and an empty key
// would match it.
SettingEntry FindSetting(const std::string& section, const std::string& key) {
    SettingEntry entry;
    const std::vector<std::string> lines = ReadLines(SettingsStorePath());
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        if (IsComment(line)) continue;
        if (IsHeader(line)) {
            inSection = line.substr(1, line.size() - 2) == section;
            continue;
        }
        if (inSection && SameIgnoringCase(KeyOf(line), key)) {
            entry.found = true;
            entry.value = Trim(line.substr(line.find('=') + 1));
            // Lines count from 1 for the report, while a missing entry keeps 0.
            entry.line = static_cast<int>(i + 1);
            return entry;
        }
    }
    return entry;
}

void ReportSetting(const SettingEntry& entry, const std::string& key, const std::string& reason) {
    std::cerr << SettingsStorePath() << ":" << entry.line << ": " << key << " "
              << Quoted(entry.value) << ": " << reason << "\n";
}

// The default is returned as it is, without a check against lowest and highest.
int IntSetting(const std::string& section, const std::string& key, int defaultValue, int lowest,
               int highest) {
    const SettingEntry entry = FindSetting(section, key);
    if (!entry.found) return defaultValue;
    const char* begin = entry.value.data();
    const char* end = begin + entry.value.size();
    // from_chars refuses a plus sign, so it is skipped, but only before a digit: "+5" is 5, while
    // "+-5" still fails.
    if (begin != end && *begin == '+' && end - begin > 1 &&
        std::isdigit(static_cast<unsigned char>(begin[1])))
        ++begin;
    int value = 0;
    auto [stop, failure] = std::from_chars(begin, end, value);
    const std::string fallback = "; using " + std::to_string(defaultValue);
    // The number has to fill the whole value, so "12px" is refused because stop halts at the "p".
    // An empty value and one too large for an int end up here too.
    if (failure != std::errc() || stop != end || begin == end) {
        ReportSetting(entry, key, "is not a whole number" + fallback);
        return defaultValue;
    }
    if (value < lowest || value > highest) {
        ReportSetting(entry, key,
                      "is outside " + std::to_string(lowest) + ".." + std::to_string(highest) +
                          fallback);
        return defaultValue;
    }
    return value;
}

bool SwitchSetting(const std::string& section, const std::string& key, bool defaultValue) {
    // Any value other than 0 or 1, "yes" or "2" for instance, is reported by IntSetting and leaves
    // the default.
    return IntSetting(section, key, defaultValue ? 1 : 0, 0, 1) == 1;
}

std::vector<std::string> ListSetting(const std::string& section, const std::string& key,
                                     const std::vector<std::string>& defaultValue) {
    const SettingEntry entry = FindSetting(section, key);
    // Only a missing key gives the default. A key that is present with nothing after the equals
    // sign gives an empty list, and "a, ,b" gives "a" and "b".
    if (!entry.found) return defaultValue;
    std::vector<std::string> words;
    std::stringstream text(entry.value);
    for (std::string word; std::getline(text, word, ',');)
        if (!Trim(word).empty()) words.push_back(Trim(word));
    return words;
}

bool StoreSetting(const std::string& section, const std::string& key, const std::string& value,
                  std::string& error) {
    const std::string path = SettingsStorePath();
    if (path.empty()) {
        error = "no settings store: neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    std::vector<std::string> lines = ReadLines(path);
    const std::string newLine = key + "=" + value;
    // Where the key stands, or where the section's last key/value line ends.
    std::size_t sectionEnd = lines.size();
    bool inSection = false, sectionFound = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        if (IsHeader(line)) {
            // The next header ends the search, so only the first section of that name is edited. A
            // key standing in a later repeat is left there, and the line added here comes before
            // it, so FindSetting finds the new value.
            if (inSection) break;
            inSection = line.substr(1, line.size() - 2) == section;
            if (inSection) sectionFound = true, sectionEnd = i + 1;
            continue;
        }
        if (!inSection || IsComment(line)) continue;
        if (SameIgnoringCase(KeyOf(line), key)) {
            lines[i] = newLine;
            // npos marks that the line was replaced in place and that nothing is to be inserted
            // below.
            sectionEnd = std::string::npos;
            break;
        }
        // Blank and comment lines do not move this mark, so a new key lands above them. With
        // "[Keys]", "left=a", "" and "[Game]" the mark ends at 2, and the new line goes between
        // "left=a" and the blank line.
        sectionEnd = i + 1;
    }
    if (sectionEnd != std::string::npos) {
        if (sectionFound) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), newLine);
        } else {
            // A blank line sets the new section apart, unless the file is empty or already ends in
            // one.
            if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
            lines.push_back("[" + section + "]");
            lines.push_back(newLine);
        }
    }
    std::string contents;
    // Each line gets a plain "\n". ReadLines dropped any "\r", so a store with CRLF line ends is
    // written back with LF.
    for (const std::string& line : lines) contents += line + "\n";
    std::error_code ignored;
    // A failure to make the folder is not reported from here; the result and the error text come
    // from ReplaceFile.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return ReplaceFile(path, contents, error);
}
