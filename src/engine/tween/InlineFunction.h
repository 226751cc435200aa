#pragma once
// A move-only callable with room for its captures inside itself, so that
// storing a callback allocates nothing: what the tween library keeps for
// OnStart / OnComplete and the getters and setters of value tweens. A
// callable larger than the buffer (rare: captures of more than 80 bytes,
// three handles and more) still works and is kept on the heap. Empty when
// made from nothing, from nullptr or from an empty std::function; calling an
// empty one does nothing and returns a value-initialised result.

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 80>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: "no callback" reads naturally
    ~InlineFunction() { Reset(); }

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {  // NOLINT: built from a lambda at the call site
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_constructible_v<bool, const D&>) {
            // Function pointers and std::function may be empty: stay empty too.
            if (!static_cast<bool>(f)) return;
        }
        Emplace<D>(std::forward<F>(f));
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;

    explicit operator bool() const { return _ops != nullptr; }

    R operator()(Args... args) const {
        if (!_ops) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return _ops->call(Storage(), std::forward<Args>(args)...);
    }

    // Destroys the callable (and what it captured); empty afterwards.
    void Reset() {
        if (_ops) {
            _ops->destroy(Storage());
            _ops = nullptr;
        }
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to);  // move-constructs into `to`, destroys `from`
        void (*destroy)(void*);
    };

    template <class D>
    static constexpr bool kFitsInline =
        sizeof(D) <= Capacity &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <class D>
    struct Inline {
        static R Call(void* p, Args&&... args) {
            return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
        }
        static void Move(void* from, void* to) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        static constexpr Ops kOps{&Call, &Move, &Destroy};
    };

    // Too large for the buffer: the buffer holds a unique_ptr to it.
    template <class D>
    struct Boxed {
        using Box = std::unique_ptr<D>;
        static R Call(void* p, Args&&... args) {
            return std::invoke(**static_cast<Box*>(p), std::forward<Args>(args)...);
        }
        static void Move(void* from, void* to) {
            ::new (to) Box(std::move(*static_cast<Box*>(from)));
            static_cast<Box*>(from)->~Box();
        }
        static void Destroy(void* p) { static_cast<Box*>(p)->~Box(); }
        static constexpr Ops kOps{&Call, &Move, &Destroy};
    };

    template <class D, class F>
    void Emplace(F&& f) {
        if constexpr (kFitsInline<D>) {
            ::new (Storage()) D(std::forward<F>(f));
            _ops = &Inline<D>::kOps;
        } else {
            ::new (Storage()) typename Boxed<D>::Box(std::make_unique<D>(std::forward<F>(f)));
            _ops = &Boxed<D>::kOps;
        }
    }

    void MoveFrom(InlineFunction& other) noexcept {
        if (!other._ops) return;
        other._ops->move(other.Storage(), Storage());
        _ops = other._ops;
        other._ops = nullptr;
    }

    void* Storage() const { return const_cast<std::byte*>(_buffer); }

    alignas(std::max_align_t) std::byte _buffer[Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace Engine
