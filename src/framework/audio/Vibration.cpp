// Vibration.cpp: the switch, its stored value and the calls into the engine's vibrator.
#include "framework/audio/Vibration.h"

#include <exception>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/NextFrameCall.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Vibrator.h"

namespace Kelda::Audio {
namespace {

// Holds the vibration state for the whole run and lets device calls through only while it is
// enabled. The state is read from the store at first need, and device calls go through NativeCall,
// which can turn it invalid. SetEnabled changes it directly and then tells the listeners.
int g_state = Vibration::code_unknown;

void ReadState() {
    // Only the unknown state reads the store, so later calls keep the value in memory. An absent
    // key counts as 1, enabled.
    if (g_state == Vibration::code_unknown)
        g_state = Platform::PlayerPrefs::GetInt(Vibration::kPrefsKey, 1) == 1
                      ? Vibration::code_enabled
                      : Vibration::code_disabled;
}

// Runs one call on the vibrator when vibration is on; no device (or a refused call) switches
// vibration off for this run, with one log line.
template <class F>
void NativeCall(const char* what, F&& call) {
    ReadState();
    // A disabled or invalid state returns before the device is looked for, so the log line below
    // appears once per run.
    if (g_state != Vibration::code_enabled) return;
    if (!Platform::Vibrator::HasDevice()) {
        Platform::Debug::Log("Vibration: there is no vibration device here; vibration stays off.");
        g_state = Vibration::code_invalid;
        return;
    }
    if (!call()) {
        Platform::Debug::LogError(std::string("Vibration: the device refused ") + what +
                                  "; vibration stays off.");
        g_state = Vibration::code_invalid;
    }
}

}  // namespace

bool Vibration::IsAllowPlatform(Platform::RuntimePlatform) {
    // The answer depends on the device alone; the platform argument is not used.
    return Platform::Vibrator::HasDevice();
}

bool Vibration::IsEnabled() {
    ReadState();
    return g_state == code_enabled;
}

void Vibration::SetEnabled(bool enabled, bool save_settings) {
    if (save_settings) {
        Platform::PlayerPrefs::SetInt(kPrefsKey, enabled ? 1 : 0);
        NextFrameCall::SavePrefs();
    }
    // Invalid stays for the run, though a requested save has already been written for the next
    // one. Setting a state that is still unknown also keeps ReadState from replacing it with the
    // stored value.
    if (g_state != code_invalid) g_state = enabled ? code_enabled : code_disabled;
    for (const auto& listener : OnVibroEnabled().GetInvocationList()) {
        try {
            listener(enabled);
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "Vibration");
        }
    }
}

void Vibration::Vibrate(int64_t milliseconds) {
    NativeCall("Vibrate", [&] { return Platform::Vibrator::Vibrate(milliseconds); });
}

void Vibration::VibratePattern(const std::vector<int64_t>& pattern) {
    NativeCall("VibratePattern", [&] { return Platform::Vibrator::VibratePattern(pattern); });
}

void Vibration::Cancel() {
    // The stop call gives no result to test, so the lambda reports success and cannot make the
    // state invalid.
    NativeCall("Stop", [] {
        Platform::Vibrator::Stop();
        return true;
    });
}

SafeEvent<void(bool)>& Vibration::OnVibroEnabled() {
    static SafeEvent<void(bool)> event;
    return event;
}

int Vibration::valid_state() {
    return g_state;
}

void Vibration::ResetForTests() {
    // The next use reads the store again; the stored preference itself is not cleared.
    g_state = code_unknown;
    OnVibroEnabled().Clear();
}

}  // namespace Kelda::Audio
