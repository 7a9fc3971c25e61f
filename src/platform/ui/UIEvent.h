// UIEvent.h: the multicast callback of interface controls (a button's click, a slider's new
// value): listeners run in the order added; one that throws is logged and the others still run.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Debug.h"

namespace Platform {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Listeners added or removed by a listener take effect from the next Invoke.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) {
            try {
                e.call(args...);
            } catch (const std::exception& ex) {
                Debug::LogException(std::string("Interface event listener failed: ") + ex.what());
            } catch (...) {
                Debug::LogException("Interface event listener failed.");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace Platform
