#include "host/HostMessageQueue.h"

#include <iterator>
#include <utility>

namespace Nimbra {

void HostMessageQueue::Post(HostMessage message) {
    std::lock_guard lock(_mutex);
    _messages.push_back(std::move(message));
}

std::vector<HostMessage> HostMessageQueue::TakeAll() {
    std::deque<HostMessage> taken;
    {
        std::lock_guard lock(_mutex);
        taken.swap(_messages);
    }
    return {std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end())};
}

bool HostMessageQueue::Empty() const {
    std::lock_guard lock(_mutex);
    return _messages.empty();
}

void HostMessageQueue::Clear() {
    std::lock_guard lock(_mutex);
    _messages.clear();
}

}  // namespace Nimbra
