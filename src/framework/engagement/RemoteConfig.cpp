// RemoteConfig.cpp: the service choice and the typed lookups with defaults.
#include "framework/engagement/RemoteConfig.h"

#include <exception>

#include "framework/core/ILoadable.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/NextFrameCall.h"
#include "framework/engagement/ConfigService.h"
#include "framework/engagement/InvalidService.h"
#include "framework/engagement/RemoteConfigLoadable.h"

namespace Kelda {
namespace {

struct State {
    // Null until the first GetService or a SetService call.
    std::unique_ptr<RemoteConfig::IService> service;
    // Empty means the settings' address is used.
    std::string address;

    // A fetch may still run when the program ends; its worker posts to the next-frame queue
    // until the service stops it. Touching the queue first makes it outlive this state (statics
    // end in the reverse order of their start), whichever of the two the program used first.
    State() { NextFrameCall::QueuedCount(); }
};

State& S() {
    static State s;
    return s;
}

// GetService runs inside the try as well, and any exception counts as a missing value, not only
// KeyNotFoundError. With no address set, GetInt("lives", 3) finds no key and returns 3; with
// throwOnNotFound the caller gets the exception instead.
template <class T, class Get>
T Lookup(T defaultValue, bool throwOnNotFound, Get get) {
    try {
        return get(RemoteConfig::GetService());
    } catch (...) {
        // A bare throw passes on the original exception with its type intact, so callers can still
        // catch KeyNotFoundError.
        if (throwOnNotFound) throw;
        return defaultValue;
    }
}

}  // namespace

// The first call fixes the choice of service, and later calls return the same object until
// SetService or ResetForTests replaces it. The reference is valid only that long, so don't keep it
// across either call.
RemoteConfig::IService& RemoteConfig::GetService() {
    if (S().service) return *S().service;
    std::string address =
        S().address.empty() ? KeldaSettings::Get().remote_config_url : S().address;
    try {
        if (!address.empty()) {
            ConfigService::Options options;
            options.address = address;
            // If construction throws, the assignment never happens and the pointer stays null,
            // which leads to the fallback below.
            S().service = std::make_unique<ConfigService>(std::move(options));
        }
    } catch (...) {
        KeldaDebugExtensions::Exception(KeldaDebug::Game, "RemoteConfig", std::current_exception());
    }
    // Reached with a null pointer when there is no address or the creation failed. Filling it here
    // keeps the dereference below valid and stops each later lookup from trying again.
    if (!S().service) S().service = std::make_unique<InvalidService>();
    return *S().service;
}

// Reads the pointer directly instead of through GetService, so asking never creates a service;
// before first use the answer is false.
bool RemoteConfig::IsUpdated() {
    return S().service && S().service->isDone();
}

void RemoteConfig::Update(Action callback) {
    // An empty callback returns before GetService, so it doesn't create the service either.
    if (!callback) return;
    IService& service = GetService();
    if (!service.isDone())
        service.AddOnUpdated(std::move(callback));
    else
        callback();
}

// A service that is already done adds nothing to the registry, so the next transition has nothing
// to wait for.
void RemoteConfig::UpdateWhileSceneLoading() {
    if (GetService().isDone()) return;
    LoadableRegistry::Add(RemoteConfigLoadable::Shared());
}

std::string RemoteConfig::GetString(const std::string& key, std::string defaultValue,
                                    bool throwOnNotFound) {
    return Lookup<std::string>(std::move(defaultValue), throwOnNotFound,
                               [&](IService& s) { return s.GetString(key); });
}

int64_t RemoteConfig::GetInt(const std::string& key, int64_t defaultValue, bool throwOnNotFound) {
    return Lookup<int64_t>(defaultValue, throwOnNotFound,
                           [&](IService& s) { return s.GetInt(key); });
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound) {
    return Lookup<bool>(defaultValue, throwOnNotFound, [&](IService& s) { return s.GetBool(key); });
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue, bool throwOnNotFound) {
    return Lookup<double>(defaultValue, throwOnNotFound,
                          [&](IService& s) { return s.GetDouble(key); });
}

RemoteDictionary RemoteConfig::GetDictionary(const std::string& key, RemoteDictionary defaultValue,
                                             bool throwOnNotFound) {
    return Lookup<RemoteDictionary>(std::move(defaultValue), throwOnNotFound,
                                    [&](IService& s) { return s.GetDictionary(key); });
}

// Only stores the text. It has to be called before the first lookup, because an existing service
// keeps the address it was created with.
void RemoteConfig::SetAddress(std::string address) {
    S().address = std::move(address);
}

// Takes ownership and destroys the previous service. Passing null makes the next GetService choose
// afresh from the address.
void RemoteConfig::SetService(std::unique_ptr<IService> service) {
    S().service = std::move(service);
}

void RemoteConfig::ResetForTests() {
    S().service.reset();
    S().address.clear();
    RemoteConfigLoadable::ResetForTests();
}

}  // namespace Kelda
