// KeldaDebugExtensions.cpp: channel rules, tags and the exception context line of the framework
// log.
#include "framework/core/KeldaDebugExtensions.h"

#include <cxxabi.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>

#include "framework/core/KeldaSettings.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"

namespace Kelda {
namespace {

// One byte per channel: 0 not set, 1 on, 2 off. Atomic so that a worker's log line reads a
// consistent value while the main thread changes an override.
std::array<std::atomic<uint8_t>, KeldaDebugExtensions::kChannelCount>& Overrides() {
    // A function-local static is built on the first call, so code that runs during static
    // initialisation can log too. The braces zero the table, so each channel starts at 0 and
    // follows the settings until SetEnabled stores a rule.
    static std::array<std::atomic<uint8_t>, KeldaDebugExtensions::kChannelCount> table{};
    return table;
}

// Turns a channel into a table slot. A value of 8 or more, possible only through a cast, falls
// back to slot 0 and so shares Game's override instead of reading past the array.
size_t Index(KeldaDebug channel) {
    const size_t i = static_cast<size_t>(channel);
    return i < KeldaDebugExtensions::kChannelCount ? i : 0;
}

// Gives six hex digits without the leading #, which Tag puts in front. A value with no case of its
// own, such as the reserved 5, comes out white.
const char* Colour(KeldaDebug channel) {
    switch (channel) {
        case KeldaDebug::Game:
            return "02BD8E";
        case KeldaDebug::ADS:
            return "0CB307";
        case KeldaDebug::Audio:
            return "8604CC";
        case KeldaDebug::Analytics:
            return "CF5304";
        case KeldaDebug::AssetBundles:
            return "BD026C";
        case KeldaDebug::SceneLoader:
            return "00D1D0";
        case KeldaDebug::Localization:
            return "D13B08";
    }
    return "FFFFFF";
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The ABI call returns a buffer from malloc, so it must be released with free, not delete. The
    // unique_ptr does that even if building the string throws.
    std::unique_ptr<char, void (*)(void*)> out(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // When demangling fails the mangled name is returned, so callers get some name rather than an
    // empty one.
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    return Demangle(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    // Keep template arguments whole: cut at the last "::" before any '<'.
    const size_t angle = name.find('<');
    // In "Kelda::Box<Kelda::Item>" the angle is at 10, so the search backwards from there finds
    // the colons at 5 and the result is "Box<Kelda::Item>". Without that limit it would find the
    // colons inside the argument and return "Item>".
    const size_t colons = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

const char* KeldaDebugExtensions::ChannelName(KeldaDebug channel) {
    switch (channel) {
        case KeldaDebug::Game:
            return "Game";
        case KeldaDebug::ADS:
            return "ADS";
        case KeldaDebug::Audio:
            return "Audio";
        case KeldaDebug::Analytics:
            return "Analytics";
        case KeldaDebug::AssetBundles:
            return "AssetBundles";
        case KeldaDebug::SceneLoader:
            return "SceneLoader";
        case KeldaDebug::Localization:
            return "Localization";
    }
    return "Game";
}

std::string KeldaDebugExtensions::Tag(KeldaDebug channel) {
    if (!Platform::Application::isEditor())
        return std::string("Kelda ") + ChannelName(channel) + " ► ";
    // The editor's console shows rich text; the game channel names the scene it runs in.
    std::string name = channel == KeldaDebug::Game ? Platform::SceneManager::GetActiveScene().name()
                                                   : std::string("Kelda ") + ChannelName(channel);
    return std::string("<color=#") + Colour(channel) + "><b>" + name + " ► </b></color>";
}

bool KeldaDebugExtensions::IsEnabled(KeldaDebug channel) {
    // The override is read first, so a stored 2 silences a channel even when its setting asks for
    // output. Only 0 falls through to the rules below.
    const uint8_t rule = Overrides()[Index(channel)].load(std::memory_order_relaxed);
    if (rule == 1) return true;
    if (rule == 2) return false;
    switch (channel) {
        case KeldaDebug::Audio:
            return KeldaSettings::Get().audio_controller_debug;
        case KeldaDebug::SceneLoader:
            return KeldaSettings::Get().scene_loader_debug;
        case KeldaDebug::Analytics:
            // Outside the editor the && stops before the preference is read.
            return Platform::Application::isEditor() &&
                   Platform::PlayerPrefs::GetInt("analyticsdebugmodeeditro", 0) != 0;
        default:
#ifdef NDEBUG
            return false;
#else
            return true;
#endif
    }
}

void KeldaDebugExtensions::SetEnabled(KeldaDebug channel, bool on) {
    // Off is stored as 2 because 0 would hand the channel back to the settings. Relaxed order is
    // enough: each byte stands alone and publishes no other data.
    Overrides()[Index(channel)].store(on ? 1 : 2, std::memory_order_relaxed);
}

void KeldaDebugExtensions::ClearOverrides() {
    for (auto& rule : Overrides()) rule.store(0, std::memory_order_relaxed);
}

void KeldaDebugExtensions::Log(KeldaDebug channel, std::string_view message) {
    if (!IsEnabled(channel)) return;
    Platform::Debug::Log(Tag(channel) + std::string(message));
}

void KeldaDebugExtensions::LogWithType(KeldaDebug channel, const std::type_info& type,
                                       std::string_view message) {
    // The channel is not checked here. The Log template in the header does that before calling,
    // and any new caller must do the same.
    Platform::Debug::Log(Tag(channel) + ShortTypeName(type) + " " + std::string(message));
}

void KeldaDebugExtensions::Warning(KeldaDebug channel, std::string_view message) {
    Platform::Debug::LogWarning(Tag(channel) + std::string(message));
}

void KeldaDebugExtensions::Error(KeldaDebug channel, std::string_view message) {
    Platform::Debug::LogError(Tag(channel) + std::string(message));
}

void KeldaDebugExtensions::Exception(KeldaDebug channel, std::string_view message,
                                     std::exception_ptr e) {
    Platform::Debug::LogException(CatchedExceptionMessage(e, Tag(channel) + std::string(message)));
}

std::string KeldaDebugExtensions::CatchedExceptionMessage(std::exception_ptr e,
                                                          std::string_view prefix) {
    // These initial values serve a null pointer: with the prefix "Load" the line reads "Load
    // unknown exception - ".
    std::string type = "unknown exception";
    std::string what;
    if (e) {
        try {
            // An exception_ptr gives no access to its object, so it is thrown again and caught
            // here. A std::runtime_error holding "disk" with the prefix "Load" gives "Load
            // runtime_error - disk".
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            // Through a reference to a polymorphic class typeid gives the thrown type, not
            // std::exception.
            type = ShortTypeName(typeid(ex));
            what = ex.what();
        } catch (...) {
            // Something thrown that is not a std::exception, such as an int, still has a type name
            // but no message. If the runtime knows no type, the initial text stays.
            if (const std::type_info* t = abi::__cxa_current_exception_type())
                type = ShortTypeName(*t);
        }
    }
    return std::string(prefix) + " " + type + " - " + what;
}

void KeldaDebugExtensions::LogException(std::exception_ptr e, std::string_view prefix) {
    Platform::Debug::LogException(CatchedExceptionMessage(e, prefix));
}

}  // namespace Kelda
