// FullScreenAdVisibility.cpp: the flag the ads manager sets and its change event.
#include "framework/core/FullScreenAdVisibility.h"

namespace Kelda {
namespace {

struct State {
    bool visible = false;
    SafeEvent<void(bool)> changed;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool FullScreenAdVisibility::IsVisible() {
    return S().visible;
}

void FullScreenAdVisibility::Set(bool visible) {
    // Every assignment is told, a repeated one too: the ads manager reports a close on every
    // path (an ad that never came up included), and whoever waits for the close must hear it.
    State& s = S();
    s.visible = visible;
    s.changed.Invoke(visible);
}

SafeEvent<void(bool)>& FullScreenAdVisibility::OnChanged() {
    return S().changed;
}

void FullScreenAdVisibility::ResetForTests() {
    S().visible = false;
    S().changed.Clear();
}

}  // namespace Kelda
