// BackKeyDispatcher.cpp: the ordered back-key handlers and the consume-once walk.
#include "framework/core/BackKeyDispatcher.h"

#include <algorithm>
#include <vector>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeyListener.h"

namespace Kelda {
namespace {

// Keeps the back-key handlers in one sorted list and offers each Escape press to them until one
// returns true. Add stores an entry, sorts again and subscribes OnKeyPressed, which passes a press
// to Dispatch. Dispatch walks a snapshot of ids and looks each one up again, so handlers may
// change the list during the walk.
struct Entry {
    int id;
    int priority;
    uint64_t sequence;  // registration order: later first among equal priorities
    // Needed beside owner: an entry registered without an owner also holds a null Ref, yet must
    // not be dropped.
    bool owned;         // dropped once `owner` reads null
    Platform::Ref<Platform::Object> owner;
    BackKeyDispatcher::Handler handler;
};

struct State {
    std::vector<Entry> entries;  // highest priority first
    // Starts at 1 because 0 is the answer for a refused registration.
    int nextId = 1;
    uint64_t nextSequence = 1;
    std::vector<int> walk;  // ids of one dispatch, reused
};

State& S() {
    static State s;
    return s;
}

// Priorities 100, 300 and 300 registered in that order are walked third, second, first.
void Sort(State& s) {
    std::stable_sort(s.entries.begin(), s.entries.end(), [](const Entry& a, const Entry& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        return a.sequence > b.sequence;
    });
}

void OnKeyPressed(Platform::KeyCode key) {
    if (key == Platform::KeyCode::Escape) BackKeyDispatcher::Dispatch();
}

int Add(Platform::Object* owner, bool owned, int priority, BackKeyDispatcher::Handler handler) {
    if (!handler) return 0;
    State& s = S();
    const int id = s.nextId++;
    s.entries.push_back({id, priority, s.nextSequence++, owned,
                         Platform::Ref<Platform::Object>(owner), std::move(handler)});
    Sort(s);
    // The same free function each time: KeyListener keeps one subscription.
    KeyListener::AddKey(Platform::KeyCode::Escape, &OnKeyPressed);
    return id;
}

}  // namespace

int BackKeyDispatcher::Register(int priority, Handler handler) {
    return Add(nullptr, false, priority, std::move(handler));
}

int BackKeyDispatcher::Register(Platform::Object* owner, int priority, Handler handler) {
    // Refused here because an owned entry with a null owner would be erased by the next Dispatch.
    if (!owner) return 0;
    return Add(owner, true, priority, std::move(handler));
}

void BackKeyDispatcher::Unregister(int id) {
    std::erase_if(S().entries, [id](const Entry& e) { return e.id == id; });
}

void BackKeyDispatcher::SetPriority(int id, int priority) {
    State& s = S();
    for (Entry& e : s.entries)
        if (e.id == id) {
            e.priority = priority;
            // A fresh sequence puts the entry ahead of its equals, even when the priority stays
            // the same.
            e.sequence = s.nextSequence++;
        }
    Sort(s);
}

bool BackKeyDispatcher::Dispatch() {
    State& s = S();
    std::erase_if(s.entries, [](const Entry& e) { return e.owned && !e.owner; });
    // Handlers may register or unregister others; walk the ids taken before the first call.
    std::vector<int> walk;
    // Taking the buffer out of the state reuses its capacity between presses, and a handler that
    // calls Dispatch itself cannot clear the list being walked here.
    walk.swap(s.walk);
    walk.clear();
    for (const Entry& e : s.entries) walk.push_back(e.id);
    bool consumed = false;
    for (int id : walk) {
        auto it = std::find_if(s.entries.begin(), s.entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        // Skips a handler unregistered, or whose owner was destroyed, by an earlier handler of
        // this same press. One registered during the walk is not in the snapshot and waits for the
        // next press.
        if (it == s.entries.end() || (it->owned && !it->owner)) continue;
        Handler handler = it->handler;  // the handler may unregister itself
        try {
            consumed = handler();
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), "BackKeyDispatcher");
            // A handler that throws counts as not having consumed the press, so the next one is
            // still asked.
            consumed = false;
        }
        if (consumed) break;
    }
    s.walk.swap(walk);
    return consumed;
}

size_t BackKeyDispatcher::HandlerCount() {
    // Entries of destroyed owners are counted until the next Dispatch erases them.
    return S().entries.size();
}

void BackKeyDispatcher::ResetForTests() {
    State& s = S();
    s.entries.clear();
    KeyListener::RemoveOnKeyPressed(&OnKeyPressed);
}

}  // namespace Kelda
