/*
 * Plays each seed in a forked child and collects the records through pipes. RunSeeds keeps up to
 * `jobs` workers going: Spawn starts one, poll tells which pipes are ready, and at the end of a
 * pipe Finish reaps the process and turns the gathered text into a record. Each record goes to the
 * slot of its seed, so the order of finishing does not matter.
 */
#include "Workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Nimbra::Sim {

namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::size_t slot = 0;  // index into the seeds
    std::string text;
};

// The worker's whole life: play, write the record, leave without running
// the parent's exit handlers.
[[noreturn]] void WorkerMain(const PlayerPolicy& policy, const std::filesystem::path& assets,
                             std::uint32_t seed, int fd) {
    Engine::Log::SetStderrEnabled(false);
    const std::string text = nlohmann::json(PlaySeed(policy, assets, seed)).dump();
    std::size_t done = 0;
    // A write may take only part of the text, so the loop goes on from what was accepted.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(1);
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    _exit(0);
}

bool Spawn(const PlayerPolicy& policy, const std::filesystem::path& assets, std::uint32_t seed,
           std::size_t slot, Worker& w) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Without this the child would hold a copy of pending stdio output and could print it again.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        WorkerMain(policy, assets, seed, fds[1]);
    }
    // The parent must drop its write end, or it would never see end of file on this pipe. Doing so
    // before the next fork also keeps later workers from inheriting it.
    close(fds[1]);
    w = {pid, fds[0], slot, {}};
    return true;
}

// Waits until the process is gone. The exit status is judged before the text, since a worker that
// died may have sent only part of a record.
RunRecord Finish(Worker& w, std::uint32_t seed) {
    close(w.fd);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    RunRecord r;
    r.seed = seed;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.error = WIFSIGNALED(status) ? fmt::format("worker died (signal {})", WTERMSIG(status))
                                      : "worker failed";
        return r;
    }
    auto json = nlohmann::json::parse(w.text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        r.error = "worker sent no readable record";
        return r;
    }
    try {
        json.get_to(r);
    } catch (const nlohmann::json::exception& e) {
        // Drops fields that get_to may have filled before it threw.
        r = {};
        r.seed = seed;
        r.error = fmt::format("worker record unreadable: {}", e.what());
    }
    return r;
}

}  // namespace

std::vector<RunRecord> RunSeeds(const PlayerPolicy& policy, const std::filesystem::path& assets,
                                const std::vector<std::uint32_t>& seeds, int jobs) {
    std::vector<RunRecord> records(seeds.size());
    std::vector<Worker> running;
    std::size_t next = 0;
    jobs = std::max(1, jobs);
    char buffer[1 << 16];
    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && static_cast<int>(running.size()) < jobs) {
            Worker w;
            if (!Spawn(policy, assets, seeds[next], next, w)) {
                records[next].seed = seeds[next];
                records[next].error = "cannot start a worker";
            } else {
                running.push_back(std::move(w));
            }
            ++next;
        }
        // With no descriptors and no timeout, poll would wait forever.
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        // Goes backwards because erase shifts the later workers down, while the indexes still to
        // visit keep matching fds.
        for (std::size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = running[i];
            // Reads while the worker is still running, since its write blocks once the pipe is
            // full.
            const ssize_t n = read(w.fd, buffer, sizeof buffer);
            if (n > 0) {
                w.text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            records[w.slot] = Finish(w, seeds[w.slot]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return records;
}

}  // namespace Nimbra::Sim
