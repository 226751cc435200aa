#pragma once
// Base of everything that lives in a scene (game objects and components):
// an instance id and a life token that handles watch. Owned by its scene or
// parent; everyone else keeps a Handle.

#include <memory>

namespace Engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused; 0 is never handed out.
    int GetInstanceID() const { return _instanceId; }
    // True from the Destroy() call until the object is freed at the end of the frame.
    bool IsDestroying() const { return _destroying; }

    // Expires when the object is freed. For Handle; rarely needed directly.
    std::weak_ptr<const void> LifeToken() const { return _life; }

    // Which of the two kinds it is, for hot paths that would otherwise ask
    // with a dynamic_cast (killing an object's tweens walks every tween).
    bool IsGameObject() const { return _kind == Kind::GameObject; }
    bool IsComponent() const { return _kind == Kind::Component; }

protected:
    enum class Kind : unsigned char { Other, GameObject, Component };
    explicit Object(Kind kind);
    bool _destroying = false;

private:
    friend class Runtime;
    std::shared_ptr<const char> _life;
    int _instanceId;
    Kind _kind = Kind::Other;
};

}  // namespace Engine
