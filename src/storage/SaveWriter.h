#pragma once
// The thread that puts save records on disk, so a save costs the main thread
// only its serialisation and a queue push. StorageHelper queues each record
// (or the records of one event, see SaveEvent) after caching it; the thread
// writes the queue's jobs in order, each through StorageManager::WriteEvent
// (one record: write, flush, rename, the same atomic path as a direct save;
// several: journaled, all or none).
//
// Coalescing: a job queued while older jobs of the same user still wait is
// folded into the oldest of them that shares a key with it, together with
// every job of that user queued after that one. The folded job is written as
// one event, so a burst of saves costs one write per key and the disk never
// holds a newer state of one key beside an older state of another key that a
// later event changed with it.
//
// A job that fails (a full disk) stays at the front and is tried again about
// once a second, while later saves fold into the queue; the first failure is
// reported once through TakeFailure. Flush waits until everything queued is
// on disk, or until each job has been tried once since the call; quit, going
// to the background and the quit signals call it. Queue entries are recycled
// with their buffers, so once every key has been saved a save allocates
// nothing here.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "storage/StorageManager.h"

namespace Nimbra {

class SaveWriter {
public:
    using UserId = std::optional<std::string>;
    using KeyText = StorageManager::KeyText;

    SaveWriter();
    ~SaveWriter();  // flushes, then joins the thread
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Enqueue(const UserId& userId, std::string_view key, std::string_view text);
    // The records of one event, written all or none.
    void EnqueueEvent(const UserId& userId, std::string_view event,
                      const std::vector<KeyText>& records);
    // Returns once every record queued before the call has been written, or
    // each waiting job has been tried (and its failure logged) since the call.
    void Flush();
    // True once after the first failed write of this writer (main thread
    // tells the player; the writer keeps retrying).
    bool TakeFailure();

    // For tests: records written and records replaced while queued.
    std::size_t writes() const;
    std::size_t replaced() const;
    // For tests: holds the thread before its next write until released, so
    // saves pile up in the queue.
    void Hold(bool hold);
    // For tests: how long a failed job waits before its next try.
    void SetRetryDelayForTests(std::chrono::milliseconds delay);

private:
    struct Record {
        std::string key;
        std::string text;
    };
    struct Job {
        UserId userId;
        std::string event;            // the name for the log; empty for a plain save
        std::vector<Record> records;  // the first `count` are in use; the rest keep buffers
        std::size_t count = 0;
    };
    void Add(const UserId& userId, std::string_view event, const KeyText* records,
             std::size_t count);
    void Assign(std::string& to, std::string_view text);
    static Record* Find(Job& job, std::string_view key);
    Record& Append(Job& job);
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // work queued, hold released, or stop
    std::condition_variable _idle;  // the queue ran empty, or a try ended
    std::vector<Job> _queue;        // oldest first
    std::vector<Job> _spare;        // written jobs, kept for their buffers
    Job _current;                   // the job being written (writer thread)
    std::vector<KeyText> _views;    // the current job's records (writer thread)
    std::size_t _longest = 0;       // longest record queued so far
    bool _busy = false;             // a job taken off the queue is being written
    bool _stop = false;
    bool _hold = false;
    bool _failing = false;     // the front job failed and waits for a retry
    std::uint64_t _tries = 0;  // write attempts finished
    bool _retryNow = false;    // a flush asks for a try without the wait
    std::chrono::milliseconds _retryDelay{1000};
    std::atomic<bool> _failed = false;  // a write failed and nobody was told yet
    std::size_t _writes = 0;
    std::size_t _replaced = 0;
    std::thread _thread;
};

}  // namespace Nimbra
