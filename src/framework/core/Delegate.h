// Delegate.h: a callable with an identity, so that events and queues can find "an equal
// listener" (the same free function, the same method on the same object, or a copy of the same
// wrapped lambda) the way the framework's add-once and remove rules need.
//
// Identity rules:
//   Delegate(&FreeFunction)              equal to every delegate of the same function
//   Delegate::Bind(object, &Class::M)    equal to every binding of M on that same object
//   Delegate(lambda)                     a fresh identity; copies of this delegate are equal to it
//   Delegate(owner, tag, lambda)         equal to every delegate made with the same owner and tag
// An empty delegate (default-constructed, or from an empty function) holds nothing and is what
// the framework refuses or ignores. Copying never allocates for captures of up to two pointers.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Kelda {

// Who a delegate is: a target object and a method (or a unique number for wrapped lambdas).
struct DelegateKey {
    const void* target = nullptr;
    uintptr_t method[2] = {0, 0};
    bool operator==(const DelegateKey&) const = default;
};

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function: its address is its identity.
    Delegate(R (*function)(Args...)) : fn_(function), type_(&typeid(function)) {
        if (function)
            key_.method[0] = reinterpret_cast<uintptr_t>(function);
        else
            fn_ = nullptr;
    }

    // Any other callable (lambdas, std::function): a fresh identity shared by copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_function_v<std::remove_reference_t<F>> &&
             std::is_invocable_r_v<R, F&, Args...>) Delegate(F&& callable)
        : fn_(std::forward<F>(callable)), type_(&typeid(std::decay_t<F>)) {
        if (fn_) {
            key_.method[0] = NextUniqueId();
            key_.method[1] = 2;  // marks a wrapped callable: never equal to a free function
        }
    }

    // A callable whose identity is (owner, tag): re-adding it with the same pair finds it again.
    template <class F>
    Delegate(const void* owner, uintptr_t tag, F&& callable)
        : fn_(std::forward<F>(callable)), type_(&typeid(std::decay_t<F>)) {
        key_.target = owner;
        key_.method[0] = tag;
        key_.method[1] = 1;  // never equal to a free function or a wrapped lambda
    }

    // A method bound to an object: the pair (object, method) is its identity.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    static Delegate Bind(C* object, M method) {
        Delegate d;
        if (!object || !method) return d;
        d.fn_ = [object, method](Args... args) -> R {
            return (object->*method)(std::forward<Args>(args)...);
        };
        d.type_ = &typeid(C);
        d.key_.target = object;
        static_assert(sizeof(M) <= sizeof(d.key_.method), "method pointer wider than the key");
        std::memcpy(d.key_.method, &method, sizeof(M));
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool IsEmpty() const { return !fn_; }
    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    bool operator==(const Delegate& other) const { return fn_ && other.fn_ && key_ == other.key_; }
    const DelegateKey& key() const { return key_; }
    // The type of the wrapped callable or of the bound object, for debug lines.
    const std::type_info* type() const { return type_; }

private:
    // Each thread takes ids in blocks, so threads making delegates at once do not fight over
    // one counter.
    static uintptr_t NextUniqueId() {
        static std::atomic<uintptr_t> blocks{1};
        constexpr uintptr_t kBlock = 1024;
        thread_local uintptr_t next = 0, end = 0;
        if (next == end) {
            next = blocks.fetch_add(1, std::memory_order_relaxed) * kBlock;
            end = next + kBlock;
        }
        return next++;
    }

    Function fn_;
    DelegateKey key_;
    const std::type_info* type_ = nullptr;
};

// The framework's plain action.
using Action = Delegate<void()>;

}  // namespace Kelda
