// EventSystem.h: turns the frame's pointer events into interface events: raycasts through the
// graphics of every canvas (top-most first), then press, release, click, drag, hover, scroll
// and selection, sent to the handler interfaces of EventSystemHandlers.h.
//
// A scene needs one enabled EventSystem for its interface to react; with several, the first
// enabled is `current`. Work happens in the frame's input phase, before Start and Update.
//
// Per pointer event, in the order injected (Input.h):
//   Down  the hit object's pointer-down handler (or, lacking one, its click handler) becomes
//         pointerPress; its drag handler becomes pointerDrag and gets InitializePotentialDrag;
//         a press outside the selected object's select handler clears the selection.
//   Move  hover enter/exit along the object's ancestors; while pressed, BeginDrag once the
//         pointer is `pixelDragThreshold` pixels from the press (at once when the drag handler
//         turned useDragThreshold off), then Drag on every move. When the drag handler is not
//         the press handler, the press is cancelled: PointerUp goes to it and no click follows.
//   Up    PointerUp to pointerPress; PointerClick when the release is over the same click
//         handler and the press was not cancelled; EndDrag after a drag. A touch then exits.
// Hits: graphics that are raycast targets, inside their clip, under canvas groups that block
// raycasts. Canvas-group opacity and interactability do not stop hits (Selectables read
// interactability themselves).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystemHandlers.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();

    // Pixels the pointer must move from the press before a drag starts.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void set_pixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    // --- Selection ---
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselect goes to the old object's handlers, then Select to the new one's.
    void SetSelectedGameObject(GameObject* go, PointerEventData* eventData = nullptr);
    bool alreadySelecting() const { return alreadySelecting_; }

    // --- Queries ---
    // Whether the pointer's last position was over an interface graphic that takes raycasts.
    bool IsPointerOverGameObject(int pointerId = Input::kMouseLeft) const;
    // Every hit under the screen point, top-most first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const;
    // The pointer's data, or null when the event system has not seen it (or the touch ended).
    const PointerEventData* GetPointerData(int pointerId) const;

    // --- For the engine ---
    // Handles this frame's pointer and scroll input (the input-phase system calls it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer;
    struct RaycastScratch;
    Pointer& GetPointer(int pointerId, bool& created);
    void RemovePointer(int pointerId);
    void ProcessPointer(const PointerInput& input);
    void ProcessPress(Pointer& p, GameObject* over);
    void ProcessRelease(Pointer& p, GameObject* over);
    void ProcessDrag(Pointer& p);
    void ProcessScroll(Vector2 delta);
    void HandlePointerExitAndEnter(Pointer& p, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over, PointerEventData& data);
    RaycastResult RaycastFirst(Vector2 screenPosition) const;
    void CancelAllPointers();

    int pixelDragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool alreadySelecting_ = false;
    std::vector<std::unique_ptr<Pointer>> pointers_;
    // Pointers dropped while a handler may still be using them; freed at the next Process.
    std::vector<std::unique_ptr<Pointer>> retired_;
    // The graphics and hits of a raycast, kept so a frame's raycasts allocate nothing.
    std::unique_ptr<RaycastScratch> scratch_;
};

}  // namespace Platform
