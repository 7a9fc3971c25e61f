// InAppReview.h: the review step of the rating prompt. There is no store review flow on this
// system, so the step opens the game's store page in the system browser (through the engine's
// OpenURL, which takes only http and https addresses) when the settings name one
// (store_page_url), else logs that there is none; either way the callback runs exactly once,
// right after.
#pragma once

#include <functional>

namespace Kelda {

class InAppReview {
public:
    static void Launch(std::function<void()> callback);
};

}  // namespace Kelda
