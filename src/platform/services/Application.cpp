// Application.cpp: folders from the environment, the settable platform kind and reachability,
// the quit request, and opening web pages without a shell.
#include "platform/services/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/Debug.h"
#include "platform/services/Files.h"

// Keeps process-wide facts about the application in one shared state object and starts web pages
// in an outside program. Strings and the opener are read and written under one mutex, while the
// platform kind, reachability and quit flag are atomics read without it. A folder getter works out
// its path from the environment when none is stored, keeps it, then creates the folder after
// releasing the lock. OpenURL checks the address, then hands it to the installed opener or, with
// none set, to xdg-open through a double fork.
extern char** environ;

namespace Platform {
namespace {

constexpr const char* kDefaultVersion = "1.0.0";
constexpr const char* kDefaultIdentifier = "com.wordwheel.game";

// ResetForTests puts these same starting values back field by field, so a field added here needs a
// line there or its value carries over between tests.
struct AppState {
    std::mutex mutex;  // guards the strings and the opener
    std::string dataPath, cachePath;
    std::string version = kDefaultVersion;
    std::string identifier = kDefaultIdentifier;
    Application::UrlOpener opener;
    std::atomic<RuntimePlatform> platform{RuntimePlatform::Desktop};
    std::atomic<NetworkReachability> reachability{
        NetworkReachability::ReachableViaLocalAreaNetwork};
    std::atomic<bool> quit{false};
};

AppState& A() {
    static AppState s;
    return s;
}

// Tries HOME, then the user's password entry, then /tmp, so the result is never empty.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A zero result with found still null means the user has no entry. The strings in pw point
    // into buffer, so the return must copy the path before buffer goes away.
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return "/tmp";
}

// $VAR/wordwheel when VAR holds an absolute path (relative ones are ignored, as the XDG base
// directory rules say), else ~ + fallback.
std::string FromXdg(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && v[0] == '/') return Files::Join(v, "wordwheel");
    return HomeFolder() + fallback;
}

// Runs on every getter call, so a folder deleted while the program runs is made again at the next
// request.
std::string Ensure(const std::string& path) {
    Files::CreateDirectories(path);
    return path;
}

// Finds an executable on PATH before forking, since the child may only make calls that are
// safe after fork in a threaded program.
std::string FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        // For "/a:/b" the first pass takes "/a" and leaves "/b"; the second finds no colon, takes
        // all of "/b" and leaves nothing, which ends the loop.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty PATH entry traditionally means the current folder; here it is not searched.
        if (dir.empty()) continue;
        std::string candidate = Files::Join(dir, name);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Starts xdg-open with the address as its only argument. The intermediate child exits at once
// so the opener is adopted by init and never lingers as a zombie of ours.
bool OpenWithXdgOpen(const std::string& url) {
    const std::string program = FindOnPath("xdg-open");
    if (program.empty()) {
        Debug::LogWarning("[Application] OpenURL: xdg-open was not found; cannot open " + url);
        return false;
    }
    // Built before the fork because allocating memory in the child of a threaded program can
    // deadlock. The pointers borrow from program and url, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                            nullptr};
    // If this fails the opener simply inherits our streams. The dup2 copies lose the close-on-exec
    // flag, so they survive execve while this descriptor does not.
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t child = ::fork();
    if (child < 0) {
        if (devNull >= 0) ::close(devNull);
        Debug::LogWarning("[Application] OpenURL: could not start xdg-open for " + url);
        return false;
    }
    if (child == 0) {
        // The grandchild becomes xdg-open. The child, or a grandchild whose execve failed, leaves
        // through _exit, which skips exit handlers and does not flush stdio buffers copied from
        // the parent.
        if (::fork() == 0) {
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            ::execve(argv[0], argv.data(), environ);
        }
        ::_exit(0);
    }
    if (devNull >= 0) ::close(devNull);
    int status = 0;
    // Reaps the intermediate child, retrying when a signal interrupts the wait. It does not wait
    // for the opener itself.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace

std::string Application::persistentDataPath() {
    std::string path;
    {
        std::lock_guard lock(A().mutex);
        // Empty means not resolved yet, so setting an empty path makes the next call read the
        // environment again.
        if (A().dataPath.empty())
            A().dataPath = FromXdg("XDG_DATA_HOME", "/.local/share/wordwheel");
        path = A().dataPath;
    }
    // Outside the lock, so slow disk work does not hold up other threads.
    return Ensure(path);
}

void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(A().mutex);
    A().dataPath = std::move(path);
}

std::string Application::temporaryCachePath() {
    std::string path;
    {
        std::lock_guard lock(A().mutex);
        if (A().cachePath.empty()) A().cachePath = FromXdg("XDG_CACHE_HOME", "/.cache/wordwheel");
        path = A().cachePath;
    }
    return Ensure(path);
}

void Application::SetTemporaryCachePath(std::string path) {
    std::lock_guard lock(A().mutex);
    A().cachePath = std::move(path);
}

std::string Application::version() {
    std::lock_guard lock(A().mutex);
    return A().version;
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(A().mutex);
    A().version = std::move(version);
}

std::string Application::identifier() {
    std::lock_guard lock(A().mutex);
    return A().identifier;
}

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(A().mutex);
    A().identifier = std::move(identifier);
}

RuntimePlatform Application::platform() {
    return A().platform.load();
}
void Application::SetPlatform(RuntimePlatform platform) {
    A().platform.store(platform);
}
bool Application::isMobilePlatform() {
    // Loaded once so both comparisons judge the same value even if another thread sets the
    // platform in between.
    const RuntimePlatform p = A().platform.load();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IOS;
}
bool Application::isEditor() {
    return A().platform.load() == RuntimePlatform::Editor;
}

NetworkReachability Application::internetReachability() {
    return A().reachability.load();
}
void Application::SetInternetReachability(NetworkReachability r) {
    A().reachability.store(r);
}

void Application::Quit() {
    // Stored first, so the request is remembered even when no engine is current.
    A().quit.store(true);
    if (Engine* engine = Engine::Current()) engine->Quit();
}

bool Application::quitRequested() {
    return A().quit.load();
}

bool Application::IsWebAddress(const std::string& url) {
    // Only the address is folded to lower case, so prefix must already be lower case.
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    size_t hostStart = 0;
    if (startsWithNoCase("https://"))
        hostStart = 8;
    else if (startsWithNoCase("http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;  // no host
    // Unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would fail the 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("[Application] OpenURL refused an address that is not http or https: " +
                          url);
        return false;
    }
    UrlOpener opener;
    {
        std::lock_guard lock(A().mutex);
        // Copied out and called without the lock, so an opener may itself call Application without
        // deadlocking on the mutex.
        opener = A().opener;
    }
    return opener ? opener(url) : OpenWithXdgOpen(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    std::lock_guard lock(A().mutex);
    A().opener = std::move(opener);
}

void Application::ResetForTests() {
    std::lock_guard lock(A().mutex);
    A().dataPath.clear();
    A().cachePath.clear();
    A().version = kDefaultVersion;
    A().identifier = kDefaultIdentifier;
    A().opener = nullptr;
    A().platform.store(RuntimePlatform::Desktop);
    A().reachability.store(NetworkReachability::ReachableViaLocalAreaNetwork);
    A().quit.store(false);
}

}  // namespace Platform
