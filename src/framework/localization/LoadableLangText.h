// LoadableLangText.h: one load of one language's text table: where the table is (PathInfo),
// and the steps: a shipped table from the game's content; a table on a web server from the
// cache, else downloaded (on a worker, answered at a later frame) and cached; when neither
// serves, the shipped table of the same language if the game has one.
//
// Cache files live in the temporary cache folder + "/CachedText/", named by a hash of the full
// location and the application's version, so no location can name a file outside the folder
// and two servers' tables never share a file; each version downloads once. They are written
// whole or not at all (an atomic replace).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/localization/Languages.h"
#include "framework/localization/TextFormat.h"

namespace Kelda::Localization {

class LocalizationText;
class TextDownload;
struct TextDownloadResult;

// The localized_text_path setting: prefix + language name in lower case + postfix.
struct PathInfo {
    std::string prefix;
    std::string postfix;

    // Where the language's table is. A shipped language (localized_local_storage) keeps only the
    // root's last folder ("https://host/a/text/" -> "text/"); force_local does so for any.
    std::string PathResource(Language lang, bool allow_local_lang = true,
                             bool force_local = false) const;
};

class LoadableLangText : public std::enable_shared_from_this<LoadableLangText> {
public:
    using LoadResult = std::function<void(std::shared_ptr<LocalizationText> result,
                                          bool successfully, Language lang)>;
    static constexpr const char* cacheFolder = "/CachedText/";

    LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone,
                     Language targetLang);
    ~LoadableLangText();

    // The table's location.
    const std::string& identifier() const { return identifier_; }
    // Runs the loading steps; the answer comes now or, for a download, at a later frame.
    void Start();
    bool isDone() const { return done_; }

    bool LoadFromResources();
    bool LoadFromResources(const std::string& location);
    bool LoadFromCache(std::string* cachedPath = nullptr);
    // The cache file of a location (the folder is created); nothing when it cannot be made.
    static std::optional<std::string> GetCachePath(std::string_view url);
    // The cache file's name for a location and version: 16 hex digits, "-", version, ".t".
    static std::string CacheFileName(std::string_view url, std::string_view version);
    // True for an absolute https address that the downloader would fetch.
    static bool IsSecureWebAddress(std::string_view location);

private:
    void OnDownloaded(const TextDownloadResult& result);
    bool Parse(std::string_view content, LocalizationText& out, std::string_view from);
    void Finish(std::shared_ptr<LocalizationText> result, bool ok);

    std::string identifier_;
    std::string localName_;  // the shipped table to fall back on
    TextFormat format_ = TextFormat::none;
    LoadResult onDone_;
    Language targetLang_ = Language::None;
    std::shared_ptr<TextDownload> download_;
    bool done_ = false;
};

}  // namespace Kelda::Localization
