#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/util/Exceptions.h"

namespace Pelmora2D {

// A callable that compares by what it calls, so that events, the scheduler, tweens and the back
// key can remove a callback "by equality":
//  - a member function bound to an object (Bind<&T::Method>(obj)) equals every other binding of
//    the same method to the same object;
//  - a plain function, or a lambda without captures, equals every delegate of the same function;
//  - any other callable (a capturing lambda) equals only the copies of the delegate made from it.
// An empty delegate equals only empty delegates; calling it is an invalid-operation failure.
template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
    using Thunk = R (*)(const Delegate&, Args...);
    using Function = R (*)(Args...);

public:
    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

    // Lambdas and function objects. Those without state become plain functions, so two delegates
    // made from the same capture-less lambda compare equal.
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& callable) {  // NOLINT(google-explicit-constructor)
        using Stored = std::remove_cvref_t<F>;
        if constexpr (std::is_convertible_v<Stored, Function>) {
            function_ = static_cast<Function>(callable);
            thunk_ = &CallFunction;
        } else {
            auto owned = std::make_shared<Stored>(std::forward<F>(callable));
            target_ = owned.get();
            owner_ = std::move(owned);
            thunk_ = &CallObject<Stored>;
        }
    }

    // A member function bound to a non-owning object pointer.
    template <auto Method, class T>
    static Delegate Bind(T* target) {
        Delegate d;
        d.target_ = const_cast<std::remove_const_t<T>*>(target);
        d.thunk_ = &CallMember<Method, T>;
        return d;
    }

    // A member function bound to a shared object, which the delegate keeps alive.
    template <auto Method, class T>
    static Delegate Bind(std::shared_ptr<T> target) {
        Delegate d = Bind<Method>(target.get());
        d.owner_ = std::move(target);
        return d;
    }

    explicit operator bool() const noexcept { return thunk_ != nullptr; }

    R operator()(Args... args) const {
        if (thunk_ == nullptr) {
            throw InvalidOperationException("Object reference not set to an instance of an object.");
        }
        return thunk_(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        return a.thunk_ == b.thunk_ && a.target_ == b.target_ && a.function_ == b.function_;
    }

private:
    static R CallFunction(const Delegate& self, Args... args) {
        return self.function_(std::forward<Args>(args)...);
    }

    template <class F>
    static R CallObject(const Delegate& self, Args... args) {
        return (*static_cast<F*>(self.target_))(std::forward<Args>(args)...);
    }

    template <auto Method, class T>
    static R CallMember(const Delegate& self, Args... args) {
        return (static_cast<T*>(self.target_)->*Method)(std::forward<Args>(args)...);
    }

    std::shared_ptr<void> owner_;
    void* target_ = nullptr;
    Function function_ = nullptr;
    Thunk thunk_ = nullptr;
};

using Action = Delegate<void()>;
template <class T>
using ActionOf = Delegate<void(T)>;

}  // namespace Pelmora2D
