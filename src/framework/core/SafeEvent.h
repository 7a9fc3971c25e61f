// SafeEvent.h: the framework's multicast event, which survives a failing listener: a listener
// that throws is logged with the context "SafeEvent", dropped from the event, and the others
// still run.
//
// T is a function type (`SafeEvent<void(bool)>`); any other type compiles but fails on
// construction with the argument error "Supported Delegate types only.". An event with no
// listeners reads as false, so a default-constructed field is the "empty field" of the rules:
// `+=` fills it, `-=` on it does nothing.
//
// Raising walks the list in order. Listeners added during the walk are called in the same walk;
// listeners removed during it are skipped; the list is compacted once the outermost walk ends,
// so raising never allocates. Main thread only (as every framework event).
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/ArgumentError.h"
#include "framework/core/Delegate.h"
#include "framework/core/KeldaDebugExtensions.h"

namespace Kelda {

// Any T that is not a function type: refused when created.
template <class T>
class SafeEvent {
public:
    SafeEvent() { throw ArgumentError("Supported Delegate types only."); }
};

template <class R, class... Args>
class SafeEvent<R(Args...)> {
public:
    using Listener = Delegate<R(Args...)>;

    SafeEvent() = default;
    // A new event holding that one listener.
    SafeEvent(Listener listener) { Add(std::move(listener)); }
    SafeEvent(const SafeEvent&) = delete;
    SafeEvent& operator=(const SafeEvent&) = delete;

    // Appends the listener unless an equal one is already registered; an empty one is ignored.
    void Add(Listener listener) {
        if (!listener) return;
        if (Find(listener)) return;
        entries_.push_back(std::make_unique<Entry>(Entry{std::move(listener), false}));
        ++live_;
    }
    // Removes the first equal listener (nothing when there is none).
    void Remove(const Listener& listener) {
        if (!listener) return;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.dead || !(e.listener == listener)) continue;
            Kill(i);
            return;
        }
    }
    SafeEvent& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    SafeEvent& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

    explicit operator bool() const { return live_ > 0; }
    size_t Count() const { return live_; }
    bool Contains(const Listener& listener) const { return Find(listener) != nullptr; }

    // Calls every listener in order with the arguments.
    void Invoke(Args... args) {
        ++depth_;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry* e = entries_[i].get();  // heap entry: stays put when listeners add more
            if (e->dead) continue;
            if (!e->listener) {
                Kill(i);
                continue;
            }
            try {
                e->listener(args...);
            } catch (...) {
                KeldaDebugExtensions::LogException(std::current_exception(), "SafeEvent");
                Kill(i);
            }
        }
        EndWalk();
    }

    // Detaches the list, then calls each listener of the detached list. Listeners added by the
    // calls land in the event's new list and are not called now.
    void InvokeAndClear(Args... args) {
        if (live_ == 0) return;
        std::vector<std::unique_ptr<Entry>> detached = std::move(entries_);
        entries_.clear();
        live_ = 0;
        ++depth_;
        for (auto& owned : detached) {
            Entry* e = owned.get();
            if (e->dead || !e->listener) continue;
            try {
                e->listener(args...);
            } catch (...) {
                KeldaDebugExtensions::LogException(std::current_exception(), "SafeEvent");
            }
        }
        // An outer walk may still hold one of these entries.
        if (depth_ > 1)
            for (auto& owned : detached) graveyard_.push_back(std::move(owned));
        EndWalk();
    }

    void Clear() {
        if (depth_ == 0) {
            entries_.clear();
            live_ = 0;
            return;
        }
        for (size_t i = 0; i < entries_.size(); ++i) Kill(i);
    }
    // The listeners in order, as an array and as a copy of the list.
    std::vector<Listener> GetInvocationList() const {
        std::vector<Listener> out;
        out.reserve(live_);
        for (auto& e : entries_)
            if (!e->dead) out.push_back(e->listener);
        return out;
    }
    std::vector<Listener> CopyToList() const { return GetInvocationList(); }

private:
    struct Entry {
        Listener listener;
        bool dead;
    };

    const Entry* Find(const Listener& listener) const {
        if (!listener) return nullptr;
        for (auto& e : entries_)
            if (!e->dead && e->listener == listener) return e.get();
        return nullptr;
    }
    void Kill(size_t i) {
        Entry& e = *entries_[i];
        if (e.dead) return;
        e.dead = true;
        if (live_ > 0) --live_;
        if (depth_ == 0)
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            dirty_ = true;
    }
    void EndWalk() {
        if (--depth_ > 0) return;
        graveyard_.clear();
        if (!dirty_) return;
        dirty_ = false;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;    // the invocation list, in order
    std::vector<std::unique_ptr<Entry>> graveyard_;  // detached while a walk was running
    size_t live_ = 0;                                // entries not marked dead
    int depth_ = 0;                                  // nested raises in progress
    bool dirty_ = false;                             // dead entries wait for compaction
};

}  // namespace Kelda
