/*
 * Guards one message buffer with a mutex, so threads can append while the main thread takes the
 * whole batch in one swap.
 */
#include "host/HostMessageQueue.h"

#include <utility>

namespace Nimbra {

void HostMessageQueue::Post(HostMessage message) {
    std::lock_guard lock(_mutex);
    _messages.push_back(std::move(message));
}

void HostMessageQueue::TakeAll(std::vector<HostMessage>& out) {
    // Emptied before the lock is taken, so freeing old texts does not hold up a thread that posts.
    out.clear();
    std::lock_guard lock(_mutex);
    out.swap(_messages);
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
