// RemoteConfig.h: the framework's front to remotely configured values: typed lookups with
// defaults over one service, created on first use.
//
// The service is a ConfigService when a remote-config address is set (the settings'
// remote_config_url, or SetAddress from the command line), else the InvalidService, which is
// always done and knows no key. Values are read on the main thread; fetches run on the
// service's own thread and reach the main thread through the next-frame queue.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "framework/core/Delegate.h"

namespace Kelda {

// A value inside a remote dictionary: numbers are 64-bit integers or doubles.
using RemoteValue = std::variant<std::monostate, bool, int64_t, double, std::string>;
using RemoteDictionary = std::map<std::string, RemoteValue>;

// Raised by a service that has no value for the key (the message names the key).
class KeyNotFoundError : public std::runtime_error {
public:
    explicit KeyNotFoundError(const std::string& key)
        : std::runtime_error("The key \"" + key + "\" was not found in the remote configuration") {}
};

class RemoteConfig {
public:
    class IService {
    public:
        virtual ~IService() = default;
        virtual void AddOnUpdated(Action action) = 0;
        virtual void RemoveOnUpdated(const Action& action) = 0;
        virtual std::string GetString(const std::string& key) = 0;
        virtual int64_t GetInt(const std::string& key) = 0;
        virtual bool GetBool(const std::string& key) = 0;
        virtual double GetDouble(const std::string& key) = 0;
        virtual RemoteDictionary GetDictionary(const std::string& key) = 0;

        // As a loadable and a wait object: a name, done after the first fetch, progress 0 or 1.
        virtual std::string identifier() const = 0;
        virtual bool isDone() const = 0;
        float progress() const { return isDone() ? 1.0f : 0.0f; }
        bool keepWaiting() const { return !isDone(); }
    };

    // True when the service exists and is done.
    static bool IsUpdated();
    // Runs `callback` at once when the service is done, else once on a later frame after it.
    static void Update(Action callback);
    // Makes the next scene transition wait (within the loader's time limit) while the first
    // fetch runs; nothing when it has finished.
    static void UpdateWhileSceneLoading();

    static std::string GetString(const std::string& key, std::string defaultValue,
                                 bool throwOnNotFound = false);
    static int64_t GetInt(const std::string& key, int64_t defaultValue,
                          bool throwOnNotFound = false);
    static bool GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound = false);
    static double GetDouble(const std::string& key, double defaultValue,
                            bool throwOnNotFound = false);
    static RemoteDictionary GetDictionary(const std::string& key, RemoteDictionary defaultValue,
                                          bool throwOnNotFound = false);

    // The service, created on first use.
    static IService& GetService();
    // The address the next created service fetches from ("" = the settings' address). An
    // https:// address, or a local file path for offline builds.
    static void SetAddress(std::string address);
    // Uses this service from now on (tests, and the composition's own choice).
    static void SetService(std::unique_ptr<IService> service);
    static void ResetForTests();
};

}  // namespace Kelda
