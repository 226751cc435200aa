#include "storage/SaveWriter.h"

#include <utility>

#include "storage/StorageManager.h"

namespace Nimbra {

SaveWriter::SaveWriter() : _thread([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _hold = false;
    }
    _wake.notify_all();
    _thread.join();
}

void SaveWriter::Enqueue(const UserId& userId, const std::string& key, std::string text) {
    {
        std::lock_guard lock(_mutex);
        bool merged = false;
        for (Job& job : _queue) {
            if (job.key == key && job.userId == userId) {
                job.text = std::move(text);
                ++_replaced;
                merged = true;
                break;
            }
        }
        if (!merged) _queue.push_back(Job{userId, key, std::move(text)});
    }
    _wake.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(_mutex);
    if (_hold) {
        _hold = false;
        _wake.notify_all();
    }
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

std::size_t SaveWriter::writes() const {
    std::lock_guard lock(_mutex);
    return _writes;
}

std::size_t SaveWriter::replaced() const {
    std::lock_guard lock(_mutex);
    return _replaced;
}

void SaveWriter::Hold(bool hold) {
    {
        std::lock_guard lock(_mutex);
        _hold = hold;
    }
    _wake.notify_all();
}

void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return (!_queue.empty() && !_hold) || _stop; });
        if (_queue.empty()) {
            if (_stop) return;
            continue;
        }
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        // Failures are logged there; the record stays in the save cache and
        // the next save of the key tries again.
        StorageManager::WriteRecord(job.userId, job.key, job.text, /*keepBackup=*/true);
        lock.lock();
        _busy = false;
        ++_writes;
        if (_queue.empty()) _idle.notify_all();
    }
}

}  // namespace Nimbra
