// OrderedViewsManager.h: the ordered-views registry: panels register with an integer order; only
// the views of the highest order are visible, and none while a full-screen advertisement shows.
//
// Entries are sorted by order, highest first; among equal orders the later-added comes first.
// A view is told OnVisibilityChanged only when its visible flag changes; a view whose
// notification throws is logged ("Ordered View") and dropped. A view destroyed without
// RemoveView is dropped at the next walk with a warning. Main thread only.
//
// Connection: subscribes to FullScreenAdVisibility on first use (SetVisibility(not visible)).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/IOrderedView.h"

namespace Kelda {

class OrderedViewsManager {
public:
    // Registers or re-orders the view; order 0 means one above the current top.
    static void AddView(IOrderedView* view, int32_t order);
    // Removes the view's entry; the views that become top are shown.
    static void RemoveView(IOrderedView* view);
    // The top order + 1, or 1 when the registry is empty.
    static int32_t GetNextOrder();
    // True when the views may show (no full-screen advertisement) and the registry is not empty.
    static bool IsVisibilityAny();
    static void SetVisibility(bool visible);
    static bool globalVisible();
    // Re-applies the visibility rule; `simple` stops after the first order below the top that
    // it has hidden.
    static void Refresh(bool simple = false);

    // Inspection: whether the view is registered, its order and visible flag.
    static bool Contains(const IOrderedView* view);
    static int32_t OrderOf(const IOrderedView* view);  // 0 when not registered
    static bool IsShown(const IOrderedView* view);
    static size_t Count();

    // Forgets every entry and resets the visibility (tests).
    static void ResetForTests();
};

}  // namespace Kelda
