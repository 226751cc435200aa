#include "storage/SaveWriter.h"

#include <algorithm>
#include <utility>

#include "storage/StorageManager.h"

namespace Nimbra {

SaveWriter::SaveWriter() {
    // Room for as many waiting records as the game has keys, before the thread runs.
    constexpr std::size_t kTypicalJobs = 8;
    _queue.reserve(kTypicalJobs);
    _spare.reserve(kTypicalJobs + 1);
    _thread = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _hold = false;
    }
    _wake.notify_all();
    _thread.join();
}

void SaveWriter::Enqueue(const UserId& userId, std::string_view key, std::string_view text) {
    {
        std::lock_guard lock(_mutex);
        // Entries carry records of every key in turn: one that must grow
        // grows to twice the longest record seen, so entries stop growing
        // once each has done so once.
        _longest = std::max(_longest, text.size());
        auto assign = [this, text](std::string& to) {
            if (to.capacity() < text.size()) to.reserve(2 * _longest);
            to.assign(text);
        };
        bool merged = false;
        for (Job& job : _queue) {
            if (job.key == key && job.userId == userId) {
                assign(job.text);
                ++_replaced;
                merged = true;
                break;
            }
        }
        if (!merged) {
            if (_spare.empty()) _spare.emplace_back();
            _queue.push_back(std::move(_spare.back()));
            _spare.pop_back();
            Job& job = _queue.back();
            job.userId = userId;
            job.key.assign(key);
            assign(job.text);
        }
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
        // The front job trades places with the one written last, whose entry
        // and buffers go back to the spares: no entry is freed or made anew.
        std::swap(_current, _queue.front());
        std::rotate(_queue.begin(), _queue.begin() + 1, _queue.end());
        _spare.push_back(std::move(_queue.back()));
        _queue.pop_back();
        _busy = true;
        lock.unlock();
        // Failures are logged there; the record stays in the save cache and
        // the next save of the key tries again.
        StorageManager::WriteRecord(_current.userId, _current.key, _current.text,
                                    /*keepBackup=*/true);
        lock.lock();
        _busy = false;
        ++_writes;
        if (_queue.empty()) _idle.notify_all();
    }
}

}  // namespace Nimbra
