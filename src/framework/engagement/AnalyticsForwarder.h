// AnalyticsForwarder.h: the OnLogEvent listener that sends the manager's events to the
// analytics service, sampling screen views: with the remote value "СuttingScreenViewEvent"
// (its first letter is the Cyrillic Es, U+0421) = n, a run sends screen views when n <= 1 or a
// draw from 1..n gives 1; by default (n = 10) one run in ten does.
//
// Connection: KeldaStartup runs Startup, which subscribes (once) and, unless the composition
// gave a service, makes the game's own AnalyticsService from the settings: the event log in the
// data folder, and the collector when analytics_collector_url (or SetCollectorAddress) is set.
// Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/engagement/AnalyticsEvents.h"
#include "framework/engagement/AnalyticsService.h"

namespace Kelda {

class AnalyticsForwarder {
public:
    static constexpr const char* kSamplingKey = "\xD0\xA1uttingScreenViewEvent";
    static constexpr const char* kScreenClass = "game.scene";
    static constexpr size_t kValueLimit = 100;

    static int32_t screenViewReduceFactor;
    static bool collectScreenView;

    static void Startup();
    static void RefreshCollectScreenViewEvent();
    // The sampling draws from a stream of its own, so whether a run reports its screen views
    // never changes the game's random numbers (a level's letters, a prize). Seeded from the
    // system at first use; tests seed it.
    static void SeedSampling(uint64_t seed);
    // The OnLogEvent listener.
    static void Log(const std::string& event_name, const AnalyticsFields& fields);
    // A field value as the service takes it.
    static AnalyticsParameter::Value Convert(const AnalyticsValue& value);

    // The service events go to (the forwarder owns it); null until Startup or SetService.
    static IAnalyticsService* service();
    static void SetService(std::unique_ptr<IAnalyticsService> service);
    // Overrides the settings' collector address for the service Startup makes.
    static void SetCollectorAddress(std::string url);
    // The game's own service: the event log in `folder`, and the collector when `collectorUrl`
    // is an https address.
    static std::unique_ptr<AnalyticsService> MakeService(const std::string& folder,
                                                         const std::string& collectorUrl,
                                                         int64_t logMaxBytes);

    static void ResetForTests();
};

}  // namespace Kelda
