// Resources.h: read-only game content by path below the content folder: text assets here, and
// a registry through which the subsystems that own images, audio clips and prefabs plug in
// their loaders.
//
// Content paths are relative and use "/" ("levels/pack1/1"); a path may leave out the file's
// extension. Paths that could leave the content folder (absolute, a ".." part, a backslash or a
// NUL byte) are refused with a warning, as is anything missing: the caller gets nothing and
// carries on. Safe to call from any thread (the dictionary loads on a worker).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Debug.h"

namespace Platform {

class Resources {
public:
    // The content folder; defaults to the source tree's content/.
    static void SetContentRoot(std::string path);
    static std::string contentRoot();

    // The file's text, or nothing (with a warning) when it is missing or the path is refused.
    // The path as given is tried first, then with ".json", then with ".txt".
    static std::optional<std::string> LoadText(std::string_view path);

    // The file-system path of a content path: as given, else with each extension in turn.
    // Nothing when refused or missing (no log line; callers say what was missing).
    static std::optional<std::string> Resolve(std::string_view path,
                                              std::initializer_list<const char*> extensions = {
                                                  ".json", ".txt"});
    // Content paths of the files directly inside a content folder, sorted (for loading every
    // clip of a folder). Empty when the folder is missing or refused.
    static std::vector<std::string> List(std::string_view folder);
    static bool IsSafePath(std::string_view path);

    // --- Other asset kinds ---
    // The subsystem that owns a kind (images, audio clips, prefabs) registers one loader for
    // its type at start-up, typically finding the file through Resolve or answering from
    // factories registered in code. A loader answers null for a missing asset without logging;
    // Load logs it. Registering again replaces the loader (tests install fakes this way).
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& contentPath)>;

    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        LoaderSlot<T>() = std::move(loader);
    }
    template <class T>
    static bool HasLoader() {
        return static_cast<bool>(LoaderSlot<T>());
    }
    // The asset, or null (with a warning) when the path is refused, no loader exists for T, or
    // the loader found nothing.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if (!CheckPath(path)) return nullptr;
        const Loader<T>& loader = LoaderSlot<T>();
        if (!loader) {
            Debug::LogWarning("[Resources] No loader for this kind of asset: " + std::string(path));
            return nullptr;
        }
        std::shared_ptr<T> asset = loader(std::string(path));
        if (!asset) Debug::LogWarning("[Resources] No asset at " + std::string(path));
        return asset;
    }

private:
    // IsSafePath, logging a refusal.
    static bool CheckPath(std::string_view path);

    template <class T>
    static Loader<T>& LoaderSlot() {
        static Loader<T> loader;
        return loader;
    }
};

}  // namespace Platform
