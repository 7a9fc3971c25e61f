// PlayerPrefs.h: the key-value preference store (ints, floats, strings) kept in one file in the
// persistent data folder.
//
// File format ("prefs.txt"): a first line "wordwheel-prefs 1", then one entry per line:
// kind (i, f or s), a tab, the key, a tab, the value; backslash, tab and line breaks in keys and
// values are escaped as \\, \t, \n and \r. Saving replaces the file atomically. A file that
// cannot be read is kept aside as "prefs.txt.unreadable" and the store starts empty.
#pragma once

#include <string>

namespace Platform {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store if it changed. The engine also saves at quit.
    static void Save();

    static std::string FilePath();
    // Forgets the loaded values so the next use reads the file again (tests, data folder change).
    static void Reload();
};

}  // namespace Platform
