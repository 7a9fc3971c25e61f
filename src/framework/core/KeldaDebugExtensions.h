// KeldaDebugExtensions.h: the framework's logging: channels with the tag "Kelda " + channel +
// " ► ", ordinary lines only while the channel is enabled, warnings, errors and exceptions always,
// and the exception context line written for every error the framework catches.
//
// Channel enabling: a per-channel override (SetEnabled) wins; otherwise Audio follows the
// settings' audio_controller_debug, SceneLoader follows scene_loader_debug, Analytics follows the
// editor preference "analyticsdebugmodeeditro" (off outside the editor) and every other channel
// is on in debug builds only. In the editor the tag is coloured rich text instead.
//
// Exception context: LogException(e, prefix) writes prefix + " " + the exception's type name +
// " - " + its message, as an exception line. Safe from any thread (it only writes the log).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Kelda {

enum class KeldaDebug : uint8_t {
    Game = 0,
    ADS = 1,
    Audio = 2,
    Analytics = 3,
    AssetBundles = 4,
    // 5 is reserved
    SceneLoader = 6,
    Localization = 7,
};

// The type's name as written, with its namespaces ("Kelda::PauseManager").
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}
// The name without namespaces ("PauseManager").
std::string ShortTypeName(const std::type_info& type);

class KeldaDebugExtensions {
public:
    static constexpr int kChannelCount = 8;

    static void Log(KeldaDebug channel, std::string_view message);
    // The target's type name between the tag and the message.
    template <class T>
    static void Log(KeldaDebug channel, const T& target, std::string_view message) {
        if (!IsEnabled(channel)) return;
        LogWithType(channel, typeid(target), message);
    }
    static void Warning(KeldaDebug channel, std::string_view message);
    static void Error(KeldaDebug channel, std::string_view message);
    // The exception with the context tag + message as its prefix.
    static void Exception(KeldaDebug channel, std::string_view message, std::exception_ptr e);

    static bool IsEnabled(KeldaDebug channel);
    // Sets the channel's override to on (1) or off (2).
    static void SetEnabled(KeldaDebug channel, bool on);
    // Forgets every override (tests; a settings reload).
    static void ClearOverrides();

    // "Kelda " + name + " ► ", or the coloured form in the editor.
    static std::string Tag(KeldaDebug channel);
    static const char* ChannelName(KeldaDebug channel);

    // The exception context line: prefix + " " + type name + " - " + message.
    static std::string CatchedExceptionMessage(std::exception_ptr e, std::string_view prefix);
    static void LogException(std::exception_ptr e, std::string_view prefix);

private:
    static void LogWithType(KeldaDebug channel, const std::type_info& type,
                            std::string_view message);
};

}  // namespace Kelda
