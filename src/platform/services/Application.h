// Application.h: facts about the running application (folders, version, platform) and the
// requests it can make of its host (quit, open a web page).
#pragma once

#include <string>

namespace Platform {

enum class RuntimePlatform { Desktop, Android, IOS, Editor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Where progress and preferences live: the program's --data-dir, else
    // $XDG_DATA_HOME/wordwheel, else ~/.local/share/wordwheel. Created on first use.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Temporary files that may be thrown away: $XDG_CACHE_HOME/wordwheel or ~/.cache/wordwheel.
    static std::string temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    static std::string version() { return "1.0.0"; }
    static std::string identifier() { return "com.wordwheel.game"; }
    static std::string productName() { return "Wordwheel"; }

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();
    static bool isEditor();

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Asks the engine to end after this frame (the quit hooks run first).
    static void Quit();
    static bool quitRequested();

    // Opens an http(s) page in the system browser; other schemes are refused and logged.
    static bool OpenURL(const std::string& url);

    static void ResetForTests();
};

}  // namespace Platform
