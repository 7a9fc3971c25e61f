// InAppReview.cpp: the store page in the browser, then the callback.
#include "framework/engagement/InAppReview.h"

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"
#include "platform/services/Application.h"

namespace Kelda {

// The callback runs before Launch returns, whether or not the page opened, so a caller must expect
// its own state to have changed by then. A failure reaches only the log.
void InAppReview::Launch(std::function<void()> callback) {
    const std::string& url = KeldaSettings::Get().store_page_url;
    if (url.empty())
        KeldaDebugExtensions::Log(KeldaDebug::Game,
                                  "In-app review: no store page is configured (store_page_url)");
    else if (!Platform::Application::OpenURL(url))
        KeldaDebugExtensions::Warning(KeldaDebug::Game,
                                      "In-app review: the store page could not be opened");
    // RateApplication passes no callback, and calling an empty std::function would throw.
    if (callback) callback();
}

}  // namespace Kelda
