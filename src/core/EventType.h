#pragma once
// The key an event is published and subscribed under: the static type the
// caller names (EventType::Of<T>()), never the run-time class of the object.
// One address per type, and a small dense index handed out on first use, so
// a bus finds a type's subscribers by indexing an array.

#include <cstddef>
#include <string>
#include <typeinfo>

namespace Nimbra {

class EventType {
public:
    template <class T>
    static EventType Of() {
        return EventType(&Tag<T>::s_id, &typeid(T), Tag<T>::Index());
    }

    const void* Id() const { return _id; }
    // 0, 1, 2, … in the order the types were first named; stable for the run.
    std::size_t Index() const { return _index; }
    // Readable name of the type, for messages.
    std::string Name() const;

    friend bool operator==(const EventType& a, const EventType& b) { return a._id == b._id; }

private:
    template <class T>
    struct Tag {
        static constexpr char s_id = 0;
        static std::size_t Index() {
            static const std::size_t s_index = NextIndex();
            return s_index;
        }
    };
    static std::size_t NextIndex();

    EventType(const void* id, const std::type_info* info, std::size_t index)
        : _id(id), _info(info), _index(index) {}

    const void* _id;
    const std::type_info* _info;
    std::size_t _index;
};

}  // namespace Nimbra
