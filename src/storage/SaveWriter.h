#pragma once
// The thread that puts save records on disk, so a save costs the main thread
// only its serialisation and a queue push. StorageHelper queues each record
// after caching it; the thread writes them in order through
// StorageManager::WriteRecord (write, flush, rename: the same atomic path as
// a direct save). A record queued while an older one of the same user and
// key still waits replaces it in its place, so the latest record wins and a
// burst of saves costs one write. Flush waits until everything queued is on
// disk; quit, going to the background and the quit signals call it.
// Queue entries are recycled with their buffers, so once every key has been
// saved a save allocates nothing here.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Nimbra {

class SaveWriter {
public:
    using UserId = std::optional<std::string>;

    SaveWriter();
    ~SaveWriter();  // flushes, then joins the thread
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Enqueue(const UserId& userId, std::string_view key, std::string_view text);
    // Returns once every record queued before the call has been written (or
    // its failure logged).
    void Flush();

    // For tests: records written and records replaced while queued.
    std::size_t writes() const;
    std::size_t replaced() const;
    // For tests: holds the thread before its next write until released, so
    // saves pile up in the queue.
    void Hold(bool hold);

private:
    struct Job {
        UserId userId;
        std::string key;
        std::string text;
    };
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // work queued, hold released, or stop
    std::condition_variable _idle;  // the queue ran empty
    std::vector<Job> _queue;        // oldest first
    std::vector<Job> _spare;        // written jobs, kept for their buffers
    Job _current;                   // the job being written (writer thread)
    std::size_t _longest = 0;       // longest record queued so far
    bool _busy = false;             // a job taken off the queue is being written
    bool _stop = false;
    bool _hold = false;
    std::size_t _writes = 0;
    std::size_t _replaced = 0;
    std::thread _thread;
};

}  // namespace Nimbra
