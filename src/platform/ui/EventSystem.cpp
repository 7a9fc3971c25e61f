// EventSystem.cpp: raycasting, the press/drag/release/click sequence per pointer, hover,
// scrolling and selection, and the input-phase system that runs it each frame.
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {

struct EventSystem::Pointer {
    PointerEventData data;
    bool pressed = false;
    std::vector<Ref<GameObject>> hovered;  // objects that got PointerEnter, innermost first
};

namespace {

constexpr float kDoubleClickSeconds = 0.3f;

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;  // enabled ones, in enabling order
    return systems;
}

Engine*& HookedEngine() {
    static Engine* engine = nullptr;
    return engine;
}

// Owned by the engine's system list, so a new engine gets the system installed afresh.
struct Lease {
    explicit Lease(Engine* e) : engine(e) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
        if (HookedEngine() == engine) HookedEngine() = nullptr;
    }
    Engine* engine;
};

void EnsureHooked() {
    Engine* engine = Engine::Current();
    if (!engine || HookedEngine() == engine) return;
    HookedEngine() = engine;
    auto lease = std::make_shared<Lease>(engine);
    engine->AddSystem(FramePhase::Input, [lease] {
        Input::BeginFrame();
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
}

void SetPointerPress(PointerEventData& d, GameObject* go) {
    if (d.pointerPress.get() == go) return;
    d.lastPress = d.pointerPress;
    d.pointerPress = go;
}

GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

struct EventSystem::RaycastScratch {
    std::vector<GraphicEntry> entries;
    std::vector<RaycastResult> hits;
};

EventSystem::EventSystem() : scratch_(std::make_unique<RaycastScratch>()) {}

EventSystem::~EventSystem() {
    std::erase(Systems(), this);
}

EventSystem* EventSystem::current() {
    auto& systems = Systems();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::OnEnable() {
    EnsureHooked();
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end())
        Systems().push_back(this);
}

void EventSystem::OnDisable() {
    CancelAllPointers();
    SetSelectedGameObject(nullptr);
    std::erase(Systems(), this);
}

// --- Selection ---

void EventSystem::SetSelectedGameObject(GameObject* go, PointerEventData* eventData) {
    if (alreadySelecting_) {
        Debug::LogError("Attempting to select " + (go ? go->name() : std::string("nothing")) +
                        " while already selecting an object.");
        return;
    }
    if (selected_.get() == go) return;
    alreadySelecting_ = true;
    GameObject* old = selected_.get();
    selected_ = go;
    ExecuteEvents::Execute<IDeselectHandler>(old,
                                             [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(eventData); });
    alreadySelecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over, PointerEventData& data) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr, &data);
}

// --- Raycasts ---

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    UIRenderer* renderer = UIRenderer::Get();
    if (!renderer) return;
    std::vector<GraphicEntry>& entries = scratch_->entries;
    entries.clear();
    renderer->CollectGraphics(entries);
    for (const GraphicEntry& e : entries) {
        if (!e.graphic->raycastTarget() || !e.group.blocksRaycasts) continue;
        if (!e.Contains(screenPosition) || !e.graphic->Raycast(screenPosition, e.eventCamera))
            continue;
        RaycastResult r;
        r.gameObject = e.graphic->gameObject();
        r.graphic = e.graphic;
        r.canvas = e.canvas;
        r.eventCamera = e.eventCamera;
        r.screenPosition = screenPosition;
        r.sortingOrder = e.canvas ? e.canvas->sortingOrder() : 0;
        r.depth = e.order;
        r.index = static_cast<int>(results.size());
        results.push_back(r);
    }
}

RaycastResult EventSystem::RaycastFirst(Vector2 screenPosition) const {
    std::vector<RaycastResult>& hits = scratch_->hits;
    RaycastAll(screenPosition, hits);
    RaycastResult first = hits.empty() ? RaycastResult{} : hits.front();
    hits.clear();  // holds no references to objects between frames
    return first;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

// --- Pointers ---

EventSystem::Pointer& EventSystem::GetPointer(int pointerId, bool& created) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) {
            created = false;
            return *p;
        }
    created = true;
    auto p = std::make_unique<Pointer>();
    p->data.pointerId = pointerId;
    p->data.button = pointerId == Input::kMouseRight    ? PointerEventData::InputButton::Right
                     : pointerId == Input::kMouseMiddle ? PointerEventData::InputButton::Middle
                                                        : PointerEventData::InputButton::Left;
    pointers_.push_back(std::move(p));
    return *pointers_.back();
}

void EventSystem::RemovePointer(int pointerId) {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) retired_.push_back(std::move(p));
    std::erase(pointers_, nullptr);
}

void EventSystem::Process() {
    // A handler may disable this event system; the rest of the frame's input is then dropped.
    Ref<EventSystem> self(this);
    retired_.clear();
    for (const PointerInput& input : Input::pointerEvents()) {
        if (!self || !isActiveAndEnabled()) return;
        ProcessPointer(input);
    }
    Vector2 scroll = Input::mouseScrollDelta();
    if (self && isActiveAndEnabled() && scroll.sqrMagnitude() > 0) ProcessScroll(scroll);
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    bool created = false;
    Pointer& p = GetPointer(input.pointerId, created);
    PointerEventData& d = p.data;
    d.Reset();
    d.delta =
        created || input.kind == PointerEventKind::Down ? Vector2{} : input.position - d.position;
    d.position = input.position;
    d.scrollDelta = {};
    d.pointerCurrentRaycast = RaycastFirst(input.position);
    GameObject* over = d.pointerCurrentRaycast.gameObject.get();

    switch (input.kind) {
        case PointerEventKind::Down:
            if (p.pressed) ProcessRelease(p, over);  // a lost release: finish the old press first
            HandlePointerExitAndEnter(p, over);
            ProcessPress(p, over);
            break;
        case PointerEventKind::Move:
            HandlePointerExitAndEnter(p, over);
            if (p.pressed) ProcessDrag(p);
            break;
        case PointerEventKind::Up:
            if (p.pressed) {
                // The release point may differ from the last move: drag there first.
                if (d.IsPointerMoving()) ProcessDrag(p);
                ProcessRelease(p, over);
            }
            if (input.pointerId >= 0) {
                HandlePointerExitAndEnter(p, nullptr);  // a lifted finger hovers over nothing
                RemovePointer(input.pointerId);
            } else {
                HandlePointerExitAndEnter(p, over);
            }
            break;
    }
}

void EventSystem::ProcessPress(Pointer& p, GameObject* over) {
    PointerEventData& d = p.data;
    p.pressed = true;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, d);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    float now = Time::unscaledTime();
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    SetPointerPress(d, pressed);
    d.rawPointerPress = over;

    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessDrag(Pointer& p) {
    PointerEventData& d = p.data;
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold_);
        bool far = (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
        if (!d.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        // Something else (a scroll view round a button) is dragged: the press is cancelled.
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        SetPointerPress(d, nullptr);
        d.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(),
                                         [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(Pointer& p, GameObject* over) {
    PointerEventData& d = p.data;
    p.pressed = false;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.eligibleForClick = false;
    SetPointerPress(d, nullptr);
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void EventSystem::HandlePointerExitAndEnter(Pointer& p, GameObject* newEnter) {
    PointerEventData& d = p.data;
    GameObject* oldEnter = d.pointerEnter.get();
    if (!newEnter || !oldEnter) {
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.pointerEnter = nullptr;
        if (!newEnter) return;
        oldEnter = nullptr;
    }
    if (oldEnter == newEnter) return;
    GameObject* common = FindCommonRoot(oldEnter, newEnter);
    for (GameObject* t = oldEnter; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            t, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase_if(p.hovered, [t](const Ref<GameObject>& r) { return r.get() == t || !r; });
    }
    d.pointerEnter = newEnter;
    std::vector<GameObject*> entering;
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) entering.push_back(t);
    for (GameObject* t : entering) {
        p.hovered.emplace_back(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    }
}

void EventSystem::ProcessScroll(Vector2 delta) {
    bool created = false;
    Pointer& p = GetPointer(Input::kMouseLeft, created);
    PointerEventData& d = p.data;
    Vector3 mouse = Input::mousePosition();
    d.Reset();
    d.position = {mouse.x, mouse.y};
    d.delta = {};
    d.scrollDelta = delta;
    d.pointerCurrentRaycast = RaycastFirst(d.position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::CancelAllPointers() {
    // Presses and drags are dropped without release events; hovered objects are told the
    // pointer left.
    size_t first = retired_.size();
    for (auto& p : pointers_) retired_.push_back(std::move(p));
    pointers_.clear();
    for (size_t i = first; i < retired_.size(); ++i) {
        Pointer& p = *retired_[i];
        p.pressed = false;
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p.data); });
    }
}

}  // namespace Platform
