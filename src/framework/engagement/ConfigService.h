// ConfigService.h: the remote-config service: fetches one JSON object of values from an https
// address (or reads a local file in offline builds) on its own thread, keeps the last good
// document in a cache file, and completes on the main thread.
//
// On creation the worker reads the cached document (values fetched by an earlier run), then
// fetches the new one. A document that is not a JSON object, a timeout or any other failure is
// logged and leaves the cached values (or, without a cache, every lookup's default) in use. The
// cache is replaced atomically only by a good document. Completion - the values, `isDone` and
// the OnUpdated actions, each run once then cleared - is handed to the main thread through the
// next-frame queue, so the worker never touches what the main thread reads and no callback added
// before completion is lost.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/core/SafeEvent.h"
#include "framework/engagement/HttpsRequest.h"
#include "framework/engagement/RemoteConfig.h"

namespace Kelda {

class ConfigService : public RemoteConfig::IService {
public:
    struct Options {
        std::string address;    // https://... or a local file path
        std::string cachePath;  // "" = the data folder's "remote_config.json"
        HttpsOptions https;
    };

    explicit ConfigService(Options options);
    ~ConfigService() override;  // waits for the worker

    void AddOnUpdated(Action action) override;
    void RemoveOnUpdated(const Action& action) override;
    std::string GetString(const std::string& key) override;
    int64_t GetInt(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    double GetDouble(const std::string& key) override;
    RemoteDictionary GetDictionary(const std::string& key) override;
    std::string identifier() const override { return "Remote Config update"; }
    bool isDone() const override;

    // Where the values in use came from: "none", "cache" or "remote".
    std::string source() const;

private:
    struct Main;  // main-thread state, shared with the completion queued by the worker
    const nlohmann::json& Value(const std::string& key) const;

    std::shared_ptr<Main> main_;
    std::shared_ptr<std::atomic<bool>> cancel_;  // set when the service goes away mid-fetch
    std::thread worker_;
};

}  // namespace Kelda
