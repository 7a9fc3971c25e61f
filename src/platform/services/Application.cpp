// Application.cpp: folders from the environment, the settable platform kind, quit and URLs.
#include "platform/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/services/Debug.h"
#include "platform/services/Files.h"

extern char** environ;

namespace Platform {
namespace {

struct AppState {
    std::mutex mutex;
    std::string dataPath;
    std::string cachePath;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quit = false;
};

AppState& A() {
    static AppState s;
    return s;
}

std::string FromXdg(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) return std::string(v) + "/wordwheel";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + fallback;
}

}  // namespace

std::string Application::persistentDataPath() {
    std::lock_guard lock(A().mutex);
    if (A().dataPath.empty()) A().dataPath = FromXdg("XDG_DATA_HOME", "/.local/share/wordwheel");
    Files::CreateDirectories(A().dataPath);
    return A().dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(A().mutex);
    A().dataPath = std::move(path);
}

std::string Application::temporaryCachePath() {
    std::lock_guard lock(A().mutex);
    if (A().cachePath.empty()) A().cachePath = FromXdg("XDG_CACHE_HOME", "/.cache/wordwheel");
    Files::CreateDirectories(A().cachePath);
    return A().cachePath;
}

void Application::SetTemporaryCachePath(std::string path) {
    std::lock_guard lock(A().mutex);
    A().cachePath = std::move(path);
}

RuntimePlatform Application::platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform platform) { A().platform = platform; }
bool Application::isMobilePlatform() {
    return A().platform == RuntimePlatform::Android || A().platform == RuntimePlatform::IOS;
}
bool Application::isEditor() { return A().platform == RuntimePlatform::Editor; }

NetworkReachability Application::internetReachability() { return A().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { A().reachability = r; }

void Application::Quit() {
    A().quit = true;
    if (Engine* engine = Engine::Current()) engine->Quit();
}

bool Application::quitRequested() { return A().quit; }

bool Application::OpenURL(const std::string& url) {
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        Debug::LogWarning("OpenURL refused a non-web address: " + url);
        return false;
    }
    // No shell: the address is one argument, whatever characters it holds.
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("OpenURL could not start xdg-open for " + url);
        return false;
    }
    return true;
}

void Application::ResetForTests() {
    std::lock_guard lock(A().mutex);
    A().dataPath.clear();
    A().cachePath.clear();
    A().platform = RuntimePlatform::Desktop;
    A().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    A().quit = false;
}

}  // namespace Platform
