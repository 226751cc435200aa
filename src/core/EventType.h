#pragma once
// The key an event is published and subscribed under: the static type the
// caller names (EventType::Of<T>()), never the run-time class of the object.
// One address per type, so a lookup hashes a pointer and allocates nothing.

#include <string>
#include <typeinfo>

namespace Nimbra {

class EventType {
public:
    template <class T>
    static EventType Of() {
        return EventType(&Tag<T>::s_id, &typeid(T));
    }

    const void* Id() const { return _id; }
    // Readable name of the type, for messages.
    std::string Name() const;

    friend bool operator==(const EventType& a, const EventType& b) { return a._id == b._id; }

private:
    template <class T>
    struct Tag {
        static constexpr char s_id = 0;
    };

    EventType(const void* id, const std::type_info* info) : _id(id), _info(info) {}

    const void* _id;
    const std::type_info* _info;
};

}  // namespace Nimbra
