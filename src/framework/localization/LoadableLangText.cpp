// LoadableLangText.cpp: the locations, the loading steps and the cache of text tables.
#include "framework/localization/LoadableLangText.h"

#include <cctype>
#include <cstdint>
#include <exception>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/localization/TextDownload.h"
#include "platform/services/Application.h"
#include "platform/services/Culture.h"
#include "platform/services/Files.h"
#include "platform/services/Resources.h"

namespace Kelda::Localization {
namespace {

// Loads one language's text table and answers through a callback. Start chooses the route by the
// location: anything but a secure web address is read from the shipped resources, while a web
// address tries the cache and then a download. OnDownloaded caches a good body and otherwise falls
// back on the shipped table. The routes meet in Finish, where done_ lets only the first answer
// through.
void Log(const std::string& m) {
    KeldaDebugExtensions::Log(KeldaDebug::Localization, m);
}
void Warn(const std::string& m) {
    KeldaDebugExtensions::Warning(KeldaDebug::Localization, m);
}
void Error(const std::string& m) {
    KeldaDebugExtensions::Error(KeldaDebug::Localization, m);
}

// The root cut to the part after its second-to-last "/" ("a/b/text/" -> "text/").
std::string LastFolder(const std::string& root) {
    const size_t last = root.rfind('/');
    // A slash at position 0 has nothing before it, and last - 1 would wrap round to the largest
    // size. A root with a single slash, such as "text/", is returned whole.
    if (last == std::string::npos || last == 0) return root;
    const size_t before = root.rfind('/', last - 1);
    if (before == std::string::npos) return root;
    return root.substr(before + 1);
}

// 64-bit FNV-1a: the same name for the same location on every run and build.
uint64_t Fnv1a(std::string_view s) {
    // Cache file names depend on these constants and on the order of xor before multiply; changing
    // them would orphan the files already cached. The unsigned product wraps at 64 bits, as the
    // hash expects.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::string PathInfo::PathResource(Language lang, bool allow_local_lang, bool force_local) const {
    std::string root;
    if (prefix == "main")
        root = KeldaSettings::Get().global_bundle_storage_path;
    else
        root = prefix;
    if (force_local || (allow_local_lang && Languages::IsLocalStorage(lang)))
        root = LastFolder(root);
    return root + Platform::Culture::ToLower(Languages::Name(lang)) + postfix;
}

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone,
                                   Language targetLang)
    : identifier_(path.PathResource(targetLang)),
      localName_(path.PathResource(targetLang, true, true)),
      targetLang_(targetLang) {
    // A refused format leaves format_ at none and onDone_ empty, so Start then only marks the load
    // done.
    if (format == TextFormat::Obsolete || format == TextFormat::none) {
        Error("LoadableLangText are not supported text format " +
              std::string(TextFormatName(format)));
        return;
    }
    format_ = format;
    onDone_ = std::move(onDone);
}

LoadableLangText::~LoadableLangText() = default;

bool LoadableLangText::IsSecureWebAddress(std::string_view location) {
    return location.starts_with("https://") && location.size() > 8 &&
           Platform::Application::IsWebAddress(std::string(location));
}

void LoadableLangText::Finish(std::shared_ptr<LocalizationText> result, bool ok) {
    if (done_) return;
    // Set before the callback runs, so a call to Start or Finish from inside it does nothing.
    done_ = true;
    // The receiver may start the next load and drop this one while it answers.
    std::shared_ptr<LoadableLangText> self = weak_from_this().lock();
    LoadResult onDone = onDone_;
    if (onDone) onDone(std::move(result), ok, targetLang_);
}

void LoadableLangText::Start() {
    if (done_) return;
    if (format_ == TextFormat::none) {
        Finish(nullptr, false);
        return;
    }
    if (!IsSecureWebAddress(identifier_)) {
        if (!LoadFromResources()) Finish(nullptr, false);
        return;
    }
    // A true result means LoadFromCache has already called Finish.
    if (LoadFromCache()) return;
    const std::string url = identifier_ + LocalizationManager::FileExtension(format_);
    Log("LoadableLangText: downloading " + url);
    // The answer comes at a frame after the transfer; a load dropped before it hears nothing.
    download_ = TextDownload::Start(url, [this](const TextDownloadResult& r) { OnDownloaded(r); });
}

void LoadableLangText::OnDownloaded(const TextDownloadResult& r) {
    download_.reset();
    const std::string url = identifier_ + LocalizationManager::FileExtension(format_);
    if (r.ok && !r.body.empty()) {
        auto table = std::make_shared<LocalizationText>();
        if (Parse(r.body, *table, url)) {
            // The body is cached only once it has parsed, so a bad answer is not stored. A failed
            // write is logged and the table is still delivered.
            if (std::optional<std::string> path = GetCachePath(identifier_))
                if (!Platform::Files::WriteAllTextAtomic(*path, r.body))
                    Error("LoadableLangText: Write cache error: " + *path);
            Finish(std::move(table), true);
            return;
        }
    } else {
        Warn("LoadableLangText: download of " + url +
             " failed: " + (r.ok ? std::string("the body is empty") : r.reason));
    }
    // Offline or a bad answer: the table shipped with the game, when there is one.
    if (localName_ != identifier_ && LoadFromResources(localName_)) return;
    Finish(nullptr, false);
}

bool LoadableLangText::Parse(std::string_view content, LocalizationText& out,
                             std::string_view from) {
    std::string error;
    if (LocalizationText::TryParse(content, format_, out, Languages::Name(targetLang_), &error))
        return true;
    Error("LoadableLangText: " + std::string(from) + " is not a text table: " + error);
    return false;
}

bool LoadableLangText::LoadFromResources() {
    return LoadFromResources(identifier_);
}

// A missing, unreadable or unparsable file returns false without calling Finish, which leaves the
// caller free to try elsewhere or report failure.
bool LoadableLangText::LoadFromResources(const std::string& location) {
    try {
        const std::string ext = LocalizationManager::FileExtension(format_);
        std::optional<std::string> file =
            Platform::Resources::Resolve(location, {ext.c_str(), ".txt"});
        if (!file) return false;
        std::optional<std::string> text = Platform::Files::ReadAllText(*file);
        if (!text) return false;
        auto table = std::make_shared<LocalizationText>();
        if (!Parse(*text, *table, location)) return false;
        Finish(std::move(table), true);
        return true;
    } catch (...) {
        KeldaDebugExtensions::Exception(
            KeldaDebug::Localization,
            "LoadableLangText: could not read resources " + location + "\n",
            std::current_exception());
        return false;
    }
}

bool LoadableLangText::LoadFromCache(std::string* cachedPath) {
    std::optional<std::string> path = GetCachePath(identifier_);
    // With no file there is nothing to delete, so this returns before the clean-up below.
    if (!path || !Platform::Files::IsFile(*path)) return false;
    // Filled in as soon as the file is found, even if it then proves broken and is deleted.
    if (cachedPath) *cachedPath = *path;
    std::optional<std::string> text = Platform::Files::ReadAllText(*path);
    if (!text) Error("LoadableLangText: Read cache error: " + *path);
    auto table = std::make_shared<LocalizationText>();
    // An unreadable or empty file counts as broken, just like one that does not parse.
    if (text && !text->empty() && Parse(*text, *table, *path)) {
        Finish(std::move(table), true);
        return true;
    }
    // A broken entry gives way to a fresh download.
    if (!Platform::Files::Delete(*path)) Error("LoadableLangText: Delete cache error: " + *path);
    return false;
}

std::string LoadableLangText::CacheFileName(std::string_view url, std::string_view version) {
    static const char* kHex = "0123456789abcdef";
    const uint64_t h = Fnv1a(url);
    std::string name(16, '0');
    // The lowest four bits go to the last place, so the digits read from high to low and leading
    // zeros stay: 0x1f gives fourteen zeros, then "1f".
    for (int i = 0; i < 16; ++i) name[15 - i] = kHex[(h >> (4 * i)) & 0xF];
    name += '-';
    // The version is ours, but a file name takes only plain characters of it.
    for (char c : version)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
    return name + ".t";
}

std::optional<std::string> LoadableLangText::GetCachePath(std::string_view url) {
    const std::string folder = Platform::Application::temporaryCachePath() + cacheFolder;
    if (!Platform::Files::CreateDirectories(folder)) {
        Error("LoadableLangText: the cache folder " + folder + " cannot be made");
        return std::nullopt;
    }
    // The version is part of the name, so an updated game does not find the older version's file
    // and downloads again.
    return folder + CacheFileName(url, Platform::Application::version());
}

}  // namespace Kelda::Localization
