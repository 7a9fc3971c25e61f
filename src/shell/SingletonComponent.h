// SingletonComponent.h: base of the game scene's single-instance components, with the global
// accessor that finds the instance in the loaded scenes on first use.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/services/Debug.h"

namespace Orlune {

// The class name as written, without namespaces ("SaveManager" for Orlune::SaveManager).
template <class T>
std::string SingletonTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Derive as `class SoundManager : public SingletonComponent<SoundManager>`. The instance is not
// owned here: the scene owns it, and the accessor holds a Ref, so a destroyed instance is looked
// up afresh on the next use.
template <class T>
class SingletonComponent : public Platform::Behaviour {
public:
    // The scene's instance (active objects only), or null with a warning when there is none.
    static T* Instance() {
        if (T* cached = instance_.get()) return cached;
        T* found = Platform::Object::FindObjectOfType<T>();
        if (!found) {
            Platform::Debug::LogWarning(
                "[SingletonComponent] Returning null instance for component of type " +
                SingletonTypeName<T>() + ".");
            return nullptr;
        }
        instance_ = Platform::Ref<T>(found);
        return found;
    }

protected:
    SingletonComponent() = default;

private:
    static inline Platform::Ref<T> instance_;
};

}  // namespace Orlune
