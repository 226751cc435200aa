#pragma once
// A list of callbacks raised together: engine events the game subscribes to
// (quit, background) and the frame hooks other libraries fill (tweens,
// render). Connecting or disconnecting while it is being raised is safe: a
// slot added during Emit is first called on the next Emit. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct SignalCore {
    virtual ~SignalCore() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

// Names one subscription; Disconnect() is safe after the signal is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id)
        : _core(std::move(core)), _id(id) {}
    void Disconnect() {
        if (auto core = _core.lock()) core->Disconnect(_id);
        _core.reset();
    }
    bool connected() const { return !_core.expired() && _id != 0; }

private:
    std::weak_ptr<detail::SignalCore> _core;
    std::uint64_t _id = 0;
};

// Disconnects when it goes out of scope; keep one as a member so a
// subscription ends with its owner.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}  // NOLINT: made from Connect()
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::exchange(o._c, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.Disconnect();
            _c = std::exchange(o._c, {});
        }
        return *this;
    }
    ~ScopedConnection() { _c.Disconnect(); }
    void Disconnect() { _c.Disconnect(); }

private:
    Connection _c;
};

template <class... Args>
class Signal {
public:
    Signal() : _core(std::make_shared<Core>()) {}

    Connection Connect(std::function<void(Args...)> fn) {
        std::uint64_t id = ++_core->nextId;
        _core->slots.push_back({id, std::move(fn)});
        return Connection(_core, id);
    }
    // Calls every slot connected before this call, in connection order.
    void Emit(Args... args) {
        auto core = _core;  // a slot may destroy the signal's owner
        std::size_t n = core->slots.size();
        ++core->emitting;
        for (std::size_t i = 0; i < n && i < core->slots.size(); ++i)
            if (!core->slots[i].dead) core->slots[i].fn(args...);
        if (--core->emitting == 0 && core->dirty) core->Compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& s : _core->slots) n += s.dead ? 0 : 1;
        return n;
    }
    void DisconnectAll() {
        for (auto& s : _core->slots) s.dead = true;
        _core->dirty = true;
        if (_core->emitting == 0) _core->Compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        std::function<void(Args...)> fn;
        bool dead = false;
    };
    // A deque keeps a running slot in place when another is connected
    // meanwhile; a disconnected slot is only marked and dropped after Emit.
    struct Core : detail::SignalCore {
        std::deque<Slot> slots;
        std::uint64_t nextId = 0;
        int emitting = 0;
        bool dirty = false;
        void Disconnect(std::uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) s.dead = true;
            dirty = true;
            if (emitting == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return s.dead; });
            dirty = false;
        }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace Engine
