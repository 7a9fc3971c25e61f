// ScreenFadeReceivers.h: the objects told when the screen begins to get dark for a scene
// transition and when it has become fully visible again; the transition's fade panel calls
// Notify*, every registered receiver hears it in registration order. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

namespace Kelda {

class IScreenFadeReceiver {
public:
    virtual ~IScreenFadeReceiver() = default;
    virtual void OnScreenBeganToGetDark() = 0;
    virtual void OnScreenBecameFullyVisible() = 0;
};

class ScreenFadeReceivers {
public:
    static void Add(IScreenFadeReceiver* r) {
        if (r && std::find(List().begin(), List().end(), r) == List().end()) List().push_back(r);
    }
    static void Remove(IScreenFadeReceiver* r) { std::erase(List(), r); }
    static bool Contains(const IScreenFadeReceiver* r) {
        return std::find(List().begin(), List().end(), r) != List().end();
    }
    static void NotifyBeganToGetDark() {
        for (IScreenFadeReceiver* r : std::vector<IScreenFadeReceiver*>(List()))
            if (Contains(r)) r->OnScreenBeganToGetDark();
    }
    static void NotifyBecameFullyVisible() {
        for (IScreenFadeReceiver* r : std::vector<IScreenFadeReceiver*>(List()))
            if (Contains(r)) r->OnScreenBecameFullyVisible();
    }
    static void ResetForTests() { List().clear(); }

private:
    static std::vector<IScreenFadeReceiver*>& List() {
        static std::vector<IScreenFadeReceiver*> list;
        return list;
    }
};

}  // namespace Kelda
