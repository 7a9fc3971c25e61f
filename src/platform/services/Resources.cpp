// Resources.cpp: safe content paths, text loading and folder listings.
#include "platform/services/Resources.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/services/Files.h"

#ifndef WW_SOURCE_DIR
// Turns content paths into files below one configurable root, then reads or lists them. A path has
// to pass a purely textual check before it is joined to the root. Text loading goes through that
// check, the search for a matching extension and the read, in that order; listing covers a single
// folder level. The root is shared between threads and guarded by a mutex.
#define WW_SOURCE_DIR "."
#endif

namespace Platform {
namespace {

struct RootState {
    std::mutex mutex;
    std::string root = std::string(WW_SOURCE_DIR) + "/content";
};

RootState& R() {
    // Built on first use, so a call made during another file's static initialisation finds it
    // ready.
    static RootState s;
    return s;
}

}  // namespace

void Resources::SetContentRoot(std::string path) {
    std::lock_guard lock(R().mutex);
    R().root = std::move(path);
}

std::string Resources::contentRoot() {
    std::lock_guard lock(R().mutex);
    // Answers a copy made under the lock, so a later SetContentRoot cannot change the string a
    // caller is using.
    return R().root;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool Resources::CheckPath(std::string_view path) {
    if (IsSafePath(path)) return true;
    Debug::LogWarning("[Resources] Refused the path " + std::string(path) +
                      " (it leaves the content folder).");
    return false;
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<const char*> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    const std::string base = Files::Join(contentRoot(), path);
    if (Files::IsFile(base)) return base;
    for (const char* ext : extensions) {
        // The extension is appended, not swapped: "levels/1.5" tries "levels/1.5.json".
        std::string candidate = base + ext;
        if (Files::IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Checked here as well as in Resolve, which is silent, so that a refused path and a missing
    // file log different warnings.
    if (!CheckPath(path)) return std::nullopt;
    const auto file = Resolve(path);
    if (!file) {
        Debug::LogWarning("[Resources] No text asset at " + std::string(path));
        return std::nullopt;
    }
    auto text = Files::ReadAllText(*file);  // a read failure is logged there
    return text;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // An empty prefix means the root itself, which IsSafePath would refuse, so it skips the check.
    if (!prefix.empty() && !CheckPath(prefix)) return out;
    const std::string dir = prefix.empty() ? contentRoot() : Files::Join(contentRoot(), prefix);
    std::error_code ec;
    // The error_code forms do not throw for a missing folder: ec is set and the loop ends before
    // its first pass.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        out.push_back(prefix.empty() ? name : prefix + "/" + name);
    }
    // Directory iteration has no specified order; sorting gives callers a repeatable one.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace Platform
