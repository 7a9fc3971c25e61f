// InvalidService.h: the remote-config service used when no address is set: always done, ignores
// subscriptions, and knows no key (every lookup raises KeyNotFoundError naming it).
#pragma once

#include "framework/engagement/RemoteConfig.h"

namespace Kelda {

class InvalidService : public RemoteConfig::IService {
public:
    void AddOnUpdated(Action) override {}
    void RemoveOnUpdated(const Action&) override {}
    std::string GetString(const std::string& key) override { throw KeyNotFoundError(key); }
    int64_t GetInt(const std::string& key) override { throw KeyNotFoundError(key); }
    bool GetBool(const std::string& key) override { throw KeyNotFoundError(key); }
    double GetDouble(const std::string& key) override { throw KeyNotFoundError(key); }
    RemoteDictionary GetDictionary(const std::string& key) override { throw KeyNotFoundError(key); }
    std::string identifier() const override { return "RemoteConfig update"; }
    bool isDone() const override { return true; }
};

}  // namespace Kelda
