// EventSystemFixture.h: an interface test fixture with an event system, plain images to hit,
// a handler that records every event it gets, and pointer helpers that inject and step.
//
// The canvas is 1080 × 1920 at scale 1, so canvas units are screen pixels and a child at
// anchored position p (centre anchors) is centred at screen (540 + p.x, 960 + p.y).
#pragma once

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace TestSupport {

inline std::vector<std::string> g_events;

// Records "<object>.<event>" for every handler interface.
class EventRecorder : public Platform::Behaviour,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IPointerClickHandler,
                      public Platform::IInitializePotentialDragHandler,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler,
                      public Platform::IPointerEnterHandler,
                      public Platform::IPointerExitHandler,
                      public Platform::IScrollHandler {
public:
    Platform::PointerEventData last;
    void Note(const char* what, Platform::PointerEventData& d) {
        g_events.push_back(gameObject()->name() + "." + what);
        last = d;
    }
    void OnPointerDown(Platform::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(Platform::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(Platform::PointerEventData& d) override { Note("Click", d); }
    void OnInitializePotentialDrag(Platform::PointerEventData& d) override { Note("InitDrag", d); }
    void OnBeginDrag(Platform::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(Platform::PointerEventData& d) override { Note("Drag", d); }
    void OnEndDrag(Platform::PointerEventData& d) override { Note("EndDrag", d); }
    void OnPointerEnter(Platform::PointerEventData& d) override { Note("Enter", d); }
    void OnPointerExit(Platform::PointerEventData& d) override { Note("Exit", d); }
    void OnScroll(Platform::PointerEventData& d) override { Note("Scroll", d); }
};

class EventSystemFixture : public UiFixture {
protected:
    EventSystemFixture() {
        g_events.clear();
        events_ =
            Platform::GameObject::Create("EventSystem")->AddComponent<Platform::EventSystem>();
        canvas_ = MakeCanvas();
    }

    Platform::EventSystem& events() { return *events_; }
    Platform::GameObject* root() { return canvas_->gameObject(); }

    // A plain image (a raycast target) of that size centred at the anchored position.
    Platform::Image* MakeImage(Platform::GameObject* parent, const std::string& name,
                               Platform::Vector2 size, Platform::Vector2 position = {}) {
        return MakeRect(parent, name, size, position)
            ->gameObject()
            ->AddComponent<Platform::Image>();
    }

    static Platform::Vector2 Screen(Platform::Vector2 anchored) {
        return {540 + anchored.x, 960 + anchored.y};
    }

    // Each helper injects one pointer event and runs one frame.
    void Press(Platform::Vector2 screen, int id = Platform::Input::kMouseLeft) {
        Platform::Input::InjectPointer(Platform::PointerEventKind::Down, screen, id);
        engine().Step();
    }
    void MoveTo(Platform::Vector2 screen, int id = Platform::Input::kMouseLeft) {
        Platform::Input::InjectPointer(Platform::PointerEventKind::Move, screen, id);
        engine().Step();
    }
    void Release(Platform::Vector2 screen, int id = Platform::Input::kMouseLeft) {
        Platform::Input::InjectPointer(Platform::PointerEventKind::Up, screen, id);
        engine().Step();
    }
    void Tap(Platform::Vector2 screen) {
        Platform::Input::InjectTap(screen);
        engine().Step();
    }
    // Press, moves in `steps` equal parts (one frame each), release.
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }

    Platform::EventSystem* events_ = nullptr;
    Platform::Canvas* canvas_ = nullptr;
};

}  // namespace TestSupport
