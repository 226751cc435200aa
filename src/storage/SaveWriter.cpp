#include "storage/SaveWriter.h"

#include <algorithm>
#include <utility>

namespace Nimbra {

SaveWriter::SaveWriter() {
    // Room for as many waiting records as the game has keys, before the thread runs.
    constexpr std::size_t kTypicalJobs = 8;
    _queue.reserve(kTypicalJobs);
    _spare.reserve(kTypicalJobs + 1);
    _views.reserve(kTypicalJobs);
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
    const KeyText record{key, text};
    Add(userId, {}, &record, 1);
}

void SaveWriter::EnqueueEvent(const UserId& userId, std::string_view event,
                              const std::vector<KeyText>& records) {
    if (!records.empty()) Add(userId, event, records.data(), records.size());
}

void SaveWriter::Assign(std::string& to, std::string_view text) {
    // Entries carry records of every key in turn: one that must grow grows
    // to twice the longest record seen, so entries stop growing once each
    // has done so once.
    _longest = std::max(_longest, text.size());
    if (to.capacity() < text.size()) to.reserve(2 * _longest);
    to.assign(text);
}

SaveWriter::Record* SaveWriter::Find(Job& job, std::string_view key) {
    for (std::size_t i = 0; i < job.count; ++i)
        if (job.records[i].key == key) return &job.records[i];
    return nullptr;
}

SaveWriter::Record& SaveWriter::Append(Job& job) {
    if (job.count == job.records.size()) job.records.emplace_back();
    return job.records[job.count++];
}

void SaveWriter::Add(const UserId& userId, std::string_view event, const KeyText* records,
                     std::size_t count) {
    {
        std::lock_guard lock(_mutex);
        // The oldest waiting job of the user that shares a key with this one.
        std::size_t target = _queue.size();
        for (std::size_t i = 0; i < _queue.size() && target == _queue.size(); ++i) {
            Job& job = _queue[i];
            if (job.userId != userId) continue;
            for (std::size_t r = 0; r < count; ++r)
                if (Find(job, records[r].key)) target = i;
        }
        auto put = [this](Job& into, std::string_view key, std::string_view text) {
            if (Record* same = Find(into, key)) {
                Assign(same->text, text);
                ++_replaced;
                return;
            }
            Record& added = Append(into);
            added.key.assign(key);
            Assign(added.text, text);
        };
        const bool fresh = target == _queue.size();
        if (fresh) {
            if (_spare.empty()) _spare.emplace_back();
            _queue.push_back(std::move(_spare.back()));
            _spare.pop_back();
            Job& job = _queue.back();
            job.userId = userId;
            job.event.assign(event);
            job.count = 0;
        } else {
            // Every later job of the user joins the target, in order, so the
            // target becomes one event holding the newest state of them all.
            Job& into = _queue[target];
            for (std::size_t i = target + 1; i < _queue.size();) {
                Job& later = _queue[i];
                if (later.userId != userId) {
                    ++i;
                    continue;
                }
                for (std::size_t r = 0; r < later.count; ++r)
                    put(into, later.records[r].key, later.records[r].text);
                if (!later.event.empty()) into.event.assign(later.event);
                later.count = 0;
                _spare.push_back(std::move(later));
                _queue.erase(_queue.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (!event.empty()) into.event.assign(event);
        }
        Job& job = fresh ? _queue.back() : _queue[target];
        for (std::size_t r = 0; r < count; ++r) put(job, records[r].key, records[r].text);
    }
    _wake.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(_mutex);
    if (_hold) _hold = false;
    const std::uint64_t triesBefore = _tries;
    _retryNow = true;  // a waiting job is tried at once, once per flush
    _wake.notify_all();
    _idle.wait(lock, [this, triesBefore] {
        return (_queue.empty() && !_busy) || (_failing && !_busy && _tries > triesBefore);
    });
}

bool SaveWriter::TakeFailure() {
    return _failed.exchange(false);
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

void SaveWriter::SetRetryDelayForTests(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _retryDelay = delay;
}

void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return (!_queue.empty() && !_hold) || _stop; });
        if (_queue.empty()) {
            if (_stop) return;
            continue;
        }
        if (_failing) {
            // The disk refused the front job: wait a little before trying
            // again, unless someone flushes or the game stops.
            _wake.wait_for(lock, _retryDelay, [this] { return _stop || _retryNow; });
            _retryNow = false;
        }
        // The front job trades places with the one written last, whose entry
        // and buffers go back to the spares: no entry is freed or made anew.
        std::swap(_current, _queue.front());
        std::rotate(_queue.begin(), _queue.begin() + 1, _queue.end());
        _spare.push_back(std::move(_queue.back()));
        _queue.pop_back();
        _spare.back().count = 0;
        _busy = true;
        lock.unlock();
        _views.clear();
        for (std::size_t r = 0; r < _current.count; ++r)
            _views.push_back({_current.records[r].key, _current.records[r].text});
        // Failures are logged there; the records stay in the save cache.
        const bool written = StorageManager::WriteEvent(_current.userId, _current.event, _views);
        lock.lock();
        _busy = false;
        ++_tries;
        if (written) {
            _writes += _current.count;
            _failing = false;
        } else {
            _failed = true;
            if (_stop) {
                _failing = false;  // nothing more can be done: logged there
            } else {
                // Back to the front, older than everything queued meanwhile.
                _failing = true;
                if (_spare.empty()) _spare.emplace_back();
                _queue.insert(_queue.begin(), std::move(_spare.back()));
                _spare.pop_back();
                std::swap(_queue.front(), _current);
            }
        }
        _idle.notify_all();
    }
}

}  // namespace Nimbra
