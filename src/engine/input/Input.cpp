/*
 * Collects pointer events in a queue and turns them into touch and mouse state in one go. The
 * Queue functions only record; ApplyQueued, meant to run once per frame before the state is read,
 * replays the events in order, and the getters then give the same answers until its next call. The
 * mouse is finger 0 seen another way. All state sits in one shared object without locking.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine {

namespace {

enum class EventKind { Down, Move, Up };
struct Event {
    EventKind kind;
    Vector2 position;
    int finger;
};

struct Finger {
    Touch touch;
    bool downThisFrame = false;
    bool upThisFrame = false;
};

struct State {
    std::vector<Event> queue;
    std::vector<Event> work;
    std::vector<Finger> fingers;
    Vector2 mouse;
    int presses = 0;
    int releases = 0;
    Vector2 lastPress;
    Vector2 lastRelease;
    State() {
        queue.reserve(32);
        work.reserve(32);
        fingers.reserve(10);
    }
};

State& S() {
    static State s_state;
    return s_state;
}

// The pointer goes stale as soon as a finger is added or erased, so it must not be kept across
// events.
Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

}  // namespace

void Input::QueuePointerDown(Vector2 p, int finger) {
    S().queue.push_back({EventKind::Down, p, finger});
}
void Input::QueuePointerMove(Vector2 p, int finger) {
    S().queue.push_back({EventKind::Move, p, finger});
}
void Input::QueuePointerUp(Vector2 p, int finger) {
    S().queue.push_back({EventKind::Up, p, finger});
}

void Input::ApplyQueued() {
    State& s = S();
    // Fingers that ended in the last call stay listed until now, so that readers have a whole
    // frame to see the Ended phase.
    std::erase_if(s.fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
        f.downThisFrame = f.upThisFrame = false;
    }
    // Swapping leaves the queue empty for new events, and both vectors keep their capacity, so
    // steady input allocates nothing.
    s.work.swap(s.queue);
    for (const Event& e : s.work) {
        Finger* f = FindFinger(e.finger);
        switch (e.kind) {
            case EventKind::Down:
                // A finger lifted and pressed again within one batch still has its entry, which is
                // reused; its down and up flags are then both set.
                if (!f) {
                    s.fingers.push_back({});
                    f = &s.fingers.back();
                    f->touch.fingerId = e.finger;
                }
                f->touch.phase = TouchPhase::Began;
                f->touch.position = e.position;
                f->touch.deltaPosition = {};
                f->downThisFrame = true;
                if (e.finger == 0) {
                    ++s.presses;
                    s.lastPress = e.position;
                }
                break;
            case EventKind::Move:
                if (!f || f->touch.phase == TouchPhase::Ended) break;
                // Adds up all moves of the frame: from x = 10 to 14 and then 11 gives 4 - 3 = 1.
                f->touch.deltaPosition += e.position - f->touch.position;
                f->touch.position = e.position;
                // Began outlasts a move in the same frame, otherwise readers would miss the start
                // of the touch.
                if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
                break;
            case EventKind::Up:
                if (!f) break;
                f->touch.deltaPosition += e.position - f->touch.position;
                f->touch.position = e.position;
                // A quick tap can have Down and Up in one batch: the phase is then Ended,
                // GetMouseButtonDown and GetMouseButtonUp are both true, and GetMouseButton is
                // false.
                f->touch.phase = TouchPhase::Ended;
                f->upThisFrame = true;
                if (e.finger == 0) {
                    ++s.releases;
                    s.lastRelease = e.position;
                }
                break;
        }
        // Runs even when no finger is down, so the mouse position follows moves without a press.
        if (e.finger == 0) s.mouse = e.position;
    }
    s.work.clear();
}

// `work` needs no clearing, since ApplyQueued always leaves it empty.
void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.fingers.clear();
    s.mouse = {};
    s.presses = s.releases = 0;
    s.lastPress = s.lastRelease = {};
}

int Input::pressCount() {
    return S().presses;
}
int Input::releaseCount() {
    return S().releases;
}
Vector2 Input::lastPressPosition() {
    return S().lastPress;
}
Vector2 Input::lastReleasePosition() {
    return S().lastRelease;
}

// Only button 0 is backed by a finger; other buttons read as not pressed.
bool Input::GetMouseButtonDown(int button) {
    const Finger* f = button == 0 ? FindFinger(0) : nullptr;
    return f && f->downThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    const Finger* f = button == 0 ? FindFinger(0) : nullptr;
    return f && f->upThisFrame;
}

bool Input::GetMouseButton(int button) {
    const Finger* f = button == 0 ? FindFinger(0) : nullptr;
    return f && f->touch.phase != TouchPhase::Ended && f->touch.phase != TouchPhase::Canceled;
}

Vector3 Input::mousePosition() {
    return Vector3(S().mouse);
}

int Input::touchCount() {
    return static_cast<int>(S().fingers.size());
}

Touch Input::GetTouch(int index) {
    const auto& fingers = S().fingers;
    // An index out of range yields a default Touch instead of an error.
    if (index < 0 || index >= static_cast<int>(fingers.size())) return {};
    return fingers[index].touch;
}

}  // namespace Engine
