// OrderedViewsManager.cpp: the registry's entries, the visibility walk, adding and removing.
#include "framework/core/OrderedViewsManager.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "framework/core/FullScreenAdVisibility.h"
#include "framework/core/KeldaDebugExtensions.h"
#include "platform/services/Debug.h"

namespace Kelda {
namespace {

// Keeps a sorted list of registered views and tells them when to show or hide. AddView, RemoveView
// and SetVisibility change the shared state and rely on Refresh, which works out which entries
// should be visible and calls the views through Notify. Those calls can re-enter the registry, so
// the generation counter is compared around them and the walk restarts if the list moved. The list
// does not own its views: a weak liveness token shows when a raw pointer has gone stale.
struct Entry {
    IOrderedView* view;         // valid only while `alive` has not expired
    std::weak_ptr<void> alive;  // the view's liveness token
    int32_t order;
    bool visible;
    bool Lost() const { return alive.expired(); }
};

struct State {
    bool initialised = false;
    bool globalVisible = true;
    std::vector<Entry> entries;  // highest order first; later-added first among equal orders
    uint64_t generation = 0;     // bumped on every change of the list
};

State& S() {
    static State s;
    return s;
}

// A plain function rather than a lambda, so ResetForTests can pass the same pointer to Remove.
void OnAdVisibility(bool adVisible) {
    OrderedViewsManager::SetVisibility(!adVisible);
}

// Type initialisation: follow the full-screen advertisement's visibility.
State& Init() {
    State& s = S();
    if (!s.initialised) {
        s.initialised = true;
        s.globalVisible = true;
        FullScreenAdVisibility::OnChanged().Add(&OnAdVisibility);
    }
    return s;
}

void WarnLost(const Entry& e) {
    Platform::Debug::LogWarning("Ordered Views: The view with order " + std::to_string(e.order) +
                                " was removed from memory before `this.RemoveView()` was "
                                "called.\nPlease check if you forgot to call "
                                "`this.RemoveView()` in the view's life cycle.");
}

void Erase(State& s, size_t i) {
    s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
    ++s.generation;
}

// Drops every lost entry with its warning; true if any was dropped.
bool DropLost(State& s) {
    bool dropped = false;
    // The index moves on only when nothing was erased, because an erase slides the next entry into
    // the current slot.
    for (size_t i = 0; i < s.entries.size();) {
        if (s.entries[i].Lost()) {
            WarnLost(s.entries[i]);
            Erase(s, i);
            dropped = true;
        } else {
            ++i;
        }
    }
    return dropped;
}

// Lost entries are skipped even when the pointer matches, since a new view may have been allocated
// at a dead view's address.
int Find(const State& s, const IOrderedView* view) {
    for (size_t i = 0; i < s.entries.size(); ++i)
        if (!s.entries[i].Lost() && s.entries[i].view == view) return static_cast<int>(i);
    return -1;
}

// Tells the view; a view that throws is logged and its entry removed.
void Notify(State& s, IOrderedView* view, bool visible) {
    try {
        view->OnVisibilityChanged(visible);
        return;
    } catch (...) {
        KeldaDebugExtensions::LogException(std::current_exception(), "Ordered View");
    }
    // The notification may have changed the list: find the entry again.
    if (const int now = Find(s, view); now >= 0) Erase(s, static_cast<size_t>(now));
}

}  // namespace

void OrderedViewsManager::Refresh(bool simple) {
    State& s = Init();
    // A notification may add or remove views; the walk then starts again from the new top. The
    // bound keeps a view that re-registers on every notification from looping for ever.
    for (int pass = 0; pass < 64; ++pass) {
        // The top order is read from the front entry, so lost entries there must go first or a
        // dead view would keep live ones hidden.
        while (!s.entries.empty() && s.entries.front().Lost()) {
            WarnLost(s.entries.front());
            Erase(s, 0);
        }
        if (s.entries.empty()) return;
        const int32_t top = s.entries.front().order;
        bool restart = false;
        bool hidBelow = false;
        int32_t hiddenOrder = 0;
        for (size_t i = 0; i < s.entries.size();) {
            Entry& e = s.entries[i];
            if (e.Lost()) {
                WarnLost(e);
                Erase(s, i);
                if (i == 0) {
                    restart = true;
                    break;
                }
                continue;
            }
            // With visible orders 4, 4 and 3 under a new top of 5, the simple walk hides both 4s
            // and stops on reaching 3.
            if (simple && hidBelow && e.order != hiddenOrder) break;
            const bool visible = s.globalVisible && e.order == top;
            if (e.visible == visible) {
                ++i;
                continue;
            }
            // Recorded before the view is told, so a nested or restarted walk sees the new state
            // and does not notify it a second time.
            e.visible = visible;
            if (!visible && e.order < top) {
                hidBelow = true;
                hiddenOrder = e.order;
            }
            const uint64_t before = s.generation;
            Notify(s, e.view, visible);  // `e` may be gone after this
            // An insert or erase during the call invalidates both the reference and the index, so
            // the walk cannot simply continue.
            if (s.generation != before) {
                restart = true;
                break;
            }
            ++i;
        }
        if (!restart) return;
    }
}

void OrderedViewsManager::AddView(IOrderedView* view, int32_t order) {
    State& s = Init();
    if (!view) {
        Platform::Debug::LogError("Ordered Views: You trying add is NULL");
        return;
    }
    if (s.entries.empty()) {
        // Order 0 has no top to build on here and becomes 1, the same value GetNextOrder gives for
        // an empty registry.
        s.entries.push_back({view, view->liveness(), order == 0 ? 1 : order, false});
        ++s.generation;
        Refresh();
        return;
    }
    const bool dropped = DropLost(s);
    // Purging may have emptied the list; the second call then takes the empty-registry branch
    // instead of reading a missing front entry.
    if (s.entries.empty()) return AddView(view, order);
    const int32_t top = s.entries.front().order;
    const int32_t effective = order == 0 ? top + 1 : order;
    if (int existing = Find(s, view); existing >= 0) {
        const int32_t current = s.entries[static_cast<size_t>(existing)].order;
        // Order 0 from a view already at the top order changes nothing: with top 3, effective is 4
        // and current is 3, so the view stays at 3 instead of climbing on each repeated call.
        if (current == effective || (order == 0 && current == effective - 1)) {
            if (dropped) Refresh();
            return;
        }
        // The old entry goes first so that the repeated call measures order 0 against the other
        // views and cannot find this one again.
        Erase(s, static_cast<size_t>(existing));
        AddView(view, order);
        return;
    }
    size_t at = s.entries.size();
    // Stopping at the first order not above the new one puts a newcomer ahead of its equals:
    // adding 3 to 5, 3, 3 inserts at index 1.
    for (size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].order <= effective) {
            at = i;
            break;
        }
    s.entries.insert(s.entries.begin() + static_cast<std::ptrdiff_t>(at),
                     {view, view->liveness(), effective, false});
    ++s.generation;
    // A new front entry either raises the top order or joins it. Refresh shows it and, if the top
    // rose, hides the views that were showing.
    if (at == 0) {
        Refresh();
        return;
    }
    if (dropped) Refresh();
    // The refresh above may have run callbacks that removed this view or emptied the list, so both
    // are checked before the front entry is read.
    if (s.entries.empty() || Find(s, view) < 0) return;
    const Entry& topEntry = s.entries.front();
    Platform::Debug::Log(
        "Ordered Views: You added new View with low order and call hide.\nYour order: " +
        std::to_string(effective) + " < top order: " + std::to_string(topEntry.order) + " of " +
        TypeName(typeid(*topEntry.view)));
    // Told even though its flag is already false, so a view that starts shown hides now.
    Notify(s, view, false);
}

void OrderedViewsManager::RemoveView(IOrderedView* view) {
    State& s = Init();
    if (!view) {
        Platform::Debug::LogError("Ordered Views: You trying remove is NULL view");
        return;
    }
    // Purging comes before the lookup because it shifts indexes. The removed view itself is not
    // notified; the walk is needed only if the front entry went or lost entries were dropped.
    const bool dropped = DropLost(s);
    const int index = Find(s, view);
    if (index >= 0) Erase(s, static_cast<size_t>(index));
    if (index == 0 || dropped) Refresh();
}

// Nothing is purged here, so a lost entry still at the front counts towards the result.
int32_t OrderedViewsManager::GetNextOrder() {
    State& s = Init();
    return s.entries.empty() ? 1 : s.entries.front().order + 1;
}

bool OrderedViewsManager::IsVisibilityAny() {
    State& s = Init();
    return s.globalVisible && !s.entries.empty();
}

void OrderedViewsManager::SetVisibility(bool visible) {
    State& s = Init();
    if (s.globalVisible == visible) return;
    s.globalVisible = visible;
    // Turning visibility off hides every entry that is showing; turning it on shows only those at
    // the top order.
    Refresh();
}

bool OrderedViewsManager::globalVisible() {
    return Init().globalVisible;
}

bool OrderedViewsManager::Contains(const IOrderedView* view) {
    return Find(Init(), view) >= 0;
}

int32_t OrderedViewsManager::OrderOf(const IOrderedView* view) {
    State& s = Init();
    const int i = Find(s, view);
    return i < 0 ? 0 : s.entries[static_cast<size_t>(i)].order;
}

bool OrderedViewsManager::IsShown(const IOrderedView* view) {
    State& s = Init();
    const int i = Find(s, view);
    return i >= 0 && s.entries[static_cast<size_t>(i)].visible;
}

size_t OrderedViewsManager::Count() {
    return Init().entries.size();
}

void OrderedViewsManager::ResetForTests() {
    // Unsubscribing must accompany the reset: the fresh state is uninitialised, so the next use
    // subscribes again and would otherwise leave two handlers.
    FullScreenAdVisibility::OnChanged().Remove(&OnAdVisibility);
    S() = State{};
}

}  // namespace Kelda
