// Resources.h: read-only game content by path below the content folder (text now; images,
// audio clips and prefabs are registered by the subsystems that load them).
//
// Paths are relative and use "/" ("levels/en/pack1/level_1"); a path may leave out the file
// extension. Paths that would leave the content folder ("..", absolute) are refused.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Resources {
public:
    // The content folder; defaults to the source tree's content/.
    static void SetContentRoot(std::string path);
    static const std::string& contentRoot();

    // The file's text, or nothing (with a warning) when it is missing or the path is refused.
    // Without an extension, ".json" then ".txt" are tried too.
    static std::optional<std::string> LoadText(std::string_view path);
    // The full file path for a content path, or nothing when refused or missing.
    static std::optional<std::string> Resolve(std::string_view path,
                                              std::initializer_list<const char*> extensions = {".json", ".txt"});
    static bool IsSafePath(std::string_view path);

    // Other asset kinds: a subsystem registers a loader for its type, and callers ask by type.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& contentPath)>;
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        loaders<T>() = std::move(loader);
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if (!IsSafePath(path) || !loaders<T>()) return nullptr;
        return loaders<T>()(std::string(path));
    }

private:
    template <class T>
    static Loader<T>& loaders() {
        static Loader<T> loader;
        return loader;
    }
};

}  // namespace Platform
