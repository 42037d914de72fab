// The per-user settings store: an INI file, $XDG_CONFIG_HOME/brixella/settings.ini (or
// ~/.config/...), with one section per program folder and settings section, written
// "[<program folder>\<section>]", and "key=value" lines. It is only ever read.
#pragma once

#include <string>

std::string SettingsStorePath();
// The value of the key, or defaultValue when the store, the section or the key is missing.
std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue);

// The leading decimal number of a text ("250abc" is 250, "abc" is 0), as a settings value is
// read.
double LeadingNumber(const std::string& text);
