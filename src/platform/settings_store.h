// The per-user settings store: an INI file, $XDG_CONFIG_HOME/brixella/settings.ini (or
// ~/.config/...), of "[section]" headers and "key=value" lines; ";" or "#" starts a comment line.
// Keys compare without regard to case, section names exactly.
//  - One section per program folder and settings section, "[<program folder>\<section>]": the
//    music volume of that folder ([<folder>\Settings] MusicVolume). Only ever read.
//  - Sections that apply to every program folder, such as [Keys], [Game] and [Display]: read
//    through the typed readers below, which report a value they cannot use on standard error as
//    "path:line: reason" and go on with the default; written only through StoreSetting.
#pragma once

#include <string>
#include <vector>

std::string SettingsStorePath(); // "" when neither XDG_CONFIG_HOME nor HOME is set

// The value of the key, or defaultValue when the store, the section or the key is missing.
std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue);

// The leading decimal number of a text ("250abc" is 250, "abc" is 0), as a settings value is
// read.
double LeadingNumber(const std::string& text);

// A key of a shared section as the file holds it: its trimmed value and its line (from 1), or
// found false when the store, the section or the key is missing. The first of repeated keys
// counts.
struct SettingEntry {
    bool found = false;
    std::string value;
    int line = 0;
};
SettingEntry FindSetting(const std::string& section, const std::string& key);

// A whole number within lowest..highest; a switch, 0 or 1; a comma-separated list of words
// (empty words dropped). Missing: the default, silently. Present but unusable: the default, and
// one line on standard error naming the file, the line and the reason.
int IntSetting(const std::string& section, const std::string& key, int defaultValue, int lowest,
               int highest);
bool SwitchSetting(const std::string& section, const std::string& key, bool defaultValue);
std::vector<std::string> ListSetting(const std::string& section, const std::string& key,
                                     const std::vector<std::string>& defaultValue);
// Reports a value of the key that its reader could not use (for readers of the callers' own).
void ReportSetting(const SettingEntry& entry, const std::string& key, const std::string& reason);

// Remembers a value: replaces the key's value where the key stands, or adds the key at the end of
// its section (and the section at the end of the file) when missing. Every other line, comment
// and unknown key stays as it is; the file (and its folder) is created when missing and replaced
// atomically. False with the cause on failure.
bool StoreSetting(const std::string& section, const std::string& key, const std::string& value,
                  std::string& error);
