// PlayerPrefs.h: the key-value preference store (ints, floats, strings) kept in one file in the
// persistent data folder.
//
// File format ("prefs.txt", UTF-8 text, "\n" line ends):
//   wordwheel-prefs 1
//   i<TAB>key<TAB>-12
//   f<TAB>key<TAB>0.25
//   s<TAB>key<TAB>any text
// The first line names the format; then one entry per line: its kind (i = 32-bit int, f =
// float, s = string), the key, the value. Backslash, tab, line feed and carriage return in keys
// and strings are written as \\, \t, \n and \r. Numbers use the C locale's shortest form that
// reads back to the same value ("inf" and "nan" included). Entries are sorted by key; a key
// repeated in a file keeps its last value.
//
// The file is read on first use and written only by Save (the engine saves at pause and at
// quit), atomically through Files::WriteAllTextAtomic. A file that does not follow the format
// is moved aside to "prefs.txt.unreadable" (replacing an older one), an error is logged and the
// store starts empty. When the file can be neither read nor moved aside, the store starts empty
// and refuses to save over it, so nothing the player had is overwritten.
//
// A key holds one kind at a time: setting another kind replaces it, and reading it as another
// kind answers the default. All functions are safe to call from any thread.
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
    // Writes the store when it changed since it was read or last saved. False when a write
    // was needed and failed (logged); the changes stay in memory for the next try.
    static bool Save();

    // The file in the current persistent data folder.
    static std::string FilePath();
    // Forgets the loaded values, unsaved changes included, so the next use reads the file in
    // the current data folder again (tests; a change of data folder).
    static void Reload();
};

}  // namespace Platform
