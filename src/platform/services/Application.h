// Application.h: facts about the running application (folders, version, identifier, platform
// kind, network reachability) and the requests it makes of its host (quit, open a web page).
//
// Static state, safe to read from any thread. The program sets the data folder from its
// --data-dir option; tests set the platform kind and reachability to run the mobile-only and
// editor-only paths, and call ResetForTests between cases.
#pragma once

#include <functional>
#include <string>

namespace Platform {

enum class RuntimePlatform { Desktop, Android, IOS, Editor };
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Application {
public:
    // Where progress and preferences live: the path set by the program (--data-dir), else
    // $XDG_DATA_HOME/wordwheel, else ~/.local/share/wordwheel. Created when asked for (a
    // failure is logged and the path is still answered). An empty path restores the default.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Files that may be thrown away: the path set, else $XDG_CACHE_HOME/wordwheel, else
    // ~/.cache/wordwheel. Created when asked for, like the data folder.
    static std::string temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    // "1.0.0" and "com.wordwheel.game" unless the program says otherwise.
    static std::string version();
    static void SetVersion(std::string version);
    static std::string identifier();
    static void SetIdentifier(std::string identifier);
    static std::string productName() { return "Wordwheel"; }

    // The kind of device the game believes it runs on (Desktop unless set).
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();  // Android or IOS
    static bool isEditor();

    // ReachableViaLocalAreaNetwork unless set.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Asks the engine to stop: the running engine sends its quit notifications and ends its
    // loop after this frame. quitRequested stays true until ResetForTests.
    static void Quit();
    static bool quitRequested();

    // Opens an http or https address in the system browser (xdg-open, started without a shell
    // so the address is never interpreted). Anything else is refused with a warning. True when
    // the opener was started.
    static bool OpenURL(const std::string& url);
    // Replaces the system opener (backends, and tests that must not start a browser); an empty
    // function restores xdg-open. Only addresses that passed the check reach it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
    // True for an absolute http/https address without spaces or control characters.
    static bool IsWebAddress(const std::string& url);

    static void ResetForTests();
};

}  // namespace Platform
