// Resources.cpp: safe content paths and text loading.
#include "platform/services/Resources.h"

#include <filesystem>

#include "platform/services/Debug.h"
#include "platform/services/Files.h"

#ifndef WW_SOURCE_DIR
#define WW_SOURCE_DIR "."
#endif

namespace Platform {
namespace {
std::string& Root() {
    static std::string root = std::string(WW_SOURCE_DIR) + "/content";
    return root;
}
}  // namespace

void Resources::SetContentRoot(std::string path) { Root() = std::move(path); }
const std::string& Resources::contentRoot() { return Root(); }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::Resolve(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    std::string base = Root() + "/" + std::string(path);
    if (Files::Exists(base)) return base;
    for (const char* ext : extensions)
        if (Files::Exists(base + ext)) return base + ext;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        Debug::LogWarning("Resources: refused the path " + std::string(path) + " (it leaves the content folder).");
        return std::nullopt;
    }
    auto file = Resolve(path);
    if (!file) {
        Debug::LogWarning("Resources: no text asset at " + std::string(path) + ".");
        return std::nullopt;
    }
    auto text = Files::ReadAllText(*file);
    if (!text) Debug::LogWarning("Resources: could not read " + *file + ".");
    return text;
}

}  // namespace Platform
