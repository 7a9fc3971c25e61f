// Routine.h: stepwise routines resumed by the engine per frame or after a wait.
//
// A routine is either a C++20 coroutine returning `Routine`, or any hand-written IEnumerator.
// It yields one of:
//   co_yield nullptr;                            resume next frame
//   co_yield WaitForSeconds{1.5f};               scaled game time (never under timeScale 0)
//   co_yield WaitForSecondsRealtime{1.5f};       real time
//   co_yield WaitForEndOfFrame{};                after this frame's rendering
//   co_yield WaitForFixedUpdate{};               after the next fixed step
//   co_yield WaitUntil{[&] { return done; }};    checked each frame after Update
//   co_yield WaitWhile{[&] { return busy; }};
//   co_yield customWait;                         a std::shared_ptr<CustomYieldInstruction>
//   co_yield asyncOperation;                     a std::shared_ptr<AsyncOperation>
//   co_yield OtherRoutine();                     runs the nested routine to its end first
//   co_yield std::make_unique<MyEnumerator>();   same, for an IEnumerator
//   co_yield handle;                             waits for another started Coroutine to end
// An exception escaping a routine is logged and stops that routine only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

class IEnumerator;
class Routine;
struct RoutineState;

struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// A wait with its own condition: the routine resumes once keepWaiting() answers false.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

// An operation that finishes over several frames (scene loads).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // When false, a scene load stops at progress 0.9 and does not activate.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void set_allowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    int priority = 0;
    // Runs once when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // For the code that drives the operation.
    void SetProgress(float p) { progress_ = p; }
    void Complete();

private:
    float progress_ = 0;
    bool isDone_ = false;
    bool allowSceneActivation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

// Handle to a started routine; empty when starting failed. Copies refer to the same routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsValid() const { return state_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool IsRunning() const;
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// What a routine yielded.
struct Yield {
    using Nested = std::unique_ptr<IEnumerator>;
    std::variant<std::nullptr_t, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
                 WaitForFixedUpdate, WaitUntil, WaitWhile, std::shared_ptr<CustomYieldInstruction>,
                 std::shared_ptr<AsyncOperation>, Nested, Coroutine>
        value;

    Yield() : value(nullptr) {}
    Yield(std::nullptr_t) : value(nullptr) {}
    Yield(WaitForSeconds w) : value(w) {}
    Yield(WaitForSecondsRealtime w) : value(w) {}
    Yield(WaitForEndOfFrame w) : value(w) {}
    Yield(WaitForFixedUpdate w) : value(w) {}
    Yield(WaitUntil w) : value(std::move(w)) {}
    Yield(WaitWhile w) : value(std::move(w)) {}
    template <class C>
        requires std::is_base_of_v<CustomYieldInstruction, C>
    Yield(std::shared_ptr<C> c) : value(std::shared_ptr<CustomYieldInstruction>(std::move(c))) {}
    template <class A>
        requires std::is_base_of_v<AsyncOperation, A>
    Yield(std::shared_ptr<A> a) : value(std::shared_ptr<AsyncOperation>(std::move(a))) {}
    Yield(Nested n) : value(std::move(n)) {}
    Yield(Routine r);
    Yield(Coroutine c) : value(std::move(c)) {}
};

// A hand-written routine: MoveNext advances to the next yield and answers false at the end;
// Current gives (and may hand over) what was yielded.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual Yield& Current() = 0;
};

// The return type of coroutine routines. Lazily started: nothing runs until it is started
// with StartCoroutine or yielded from another routine.
class Routine : public IEnumerator {
public:
    struct promise_type {
        Yield current;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Yield y) {
            current = std::move(y);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine() override;

    bool MoveNext() override;  // rethrows an exception that escaped the coroutine
    Yield& Current() override;
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

inline Yield::Yield(Routine r) : value(Nested(std::make_unique<Routine>(std::move(r)))) {}

}  // namespace Platform
