/*
 * Searches a level by sharing one ordered list of moves among a pool of threads and keeping the
 * win with the lowest index. The first trial probes the level on the calling thread, and that
 * probe feeds both move lists and each play. Worker `w` uses trial `w` and win slot `w` alone, so
 * these need no lock; the best index, the stop flags and the first error are shared. The random
 * sample runs after the search has ended, on the same trials, and an error in the search returns
 * before it.
 */
#include "app/solve/level_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/solve/move_order.h"
#include "app/solve/move_trial.h"

namespace wrapline {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Runs `work(worker, index)` for indices taken in order from 0 until
// `work` or `stop` says to end, on `threads` workers (each with its own
// runtime in turn); reports progress from the calling thread meanwhile.
// Returns how many were played.
long play_in_parallel(int threads, long count, const std::function<bool(int, long)>& work,
                      const std::function<bool()>& stop, const std::function<void(long)>& tick) {
    // Each index is handed out once by `next`, which may run past `count` as the workers find the
    // list used up; `done` counts only work that has returned.
    std::atomic<long> next{0};
    std::atomic<long> done{0};
    int running = threads;
    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::thread> pool;
    for (int w = 0; w < threads; ++w)
        pool.emplace_back([&, w] {
            for (;;) {
                // Asked before an index is taken: an index taken and then dropped would leave a
                // gap, and a lower win could be passed over.
                if (stop()) break;
                const long i = next.fetch_add(1);
                if (i >= count) break;
                const bool go_on = work(w, i);
                done.fetch_add(1);
                if (!go_on) break;
            }
            // `running` changes under the lock, so the caller cannot miss the last worker's end
            // between testing the count and starting to wait.
            std::lock_guard hold(lock);
            --running;
            ended.notify_all();
        });
    {
        std::unique_lock hold(lock);
        while (running > 0) {
            // Wakes at the end of a worker or after 200 ms, whichever is first; an early wake only
            // costs one more tick.
            ended.wait_for(hold, std::chrono::milliseconds(200));
            if (tick) tick(done.load());
        }
    }
    // The workers hold references to the locals above, and joining them also makes their plain
    // writes, such as the win slots, visible to the caller.
    for (auto& t : pool) t.join();
    return done.load();
}

}  // namespace

LevelSolution solve_level(const LevelRef& level, const SolveSettings& settings, const RunnerOptions& options,
                          const std::function<void(const SearchProgress&)>& progress) {
    const auto started = Clock::now();
    LevelSolution result;
    result.level = level;
    // A thread setting of zero or less means one worker per usable core.
    const int threads = std::max(1, settings.threads > 0 ? settings.threads : usable_cores());
    std::vector<std::unique_ptr<MoveTrial>> trials;
    for (int i = 0; i < threads; ++i) trials.push_back(std::make_unique<MoveTrial>(level, settings, options));

    std::optional<LevelProbe> probe = trials.front()->probe(result.error);
    if (!probe) {
        result.seconds = seconds_since(started);
        return result;
    }
    result.kind = probe->kind;
    const std::vector<CandidateMove> moves =
        ordered_moves(*probe, std::max(1, settings.max_waypoints), std::max(1L, settings.max_candidates));
    result.moves_in_reach = long(moves.size());

    // The lowest index that won; every index below it was taken earlier, so
    // once the workers end each of them has been played.
    std::atomic<long> best{LONG_MAX};
    std::atomic<bool> out_of_time{false};
    std::mutex error_lock;
    std::string error;
    std::atomic<bool> failed{false};
    std::vector<TrialOutcome> wins(static_cast<size_t>(threads));
    std::vector<long> win_index(size_t(threads), LONG_MAX);
    const long played = play_in_parallel(
        threads, long(moves.size()),
        [&](int w, long i) {
            // Indices only grow, so a worker past the best win has nothing left to improve. With a
            // win at 12, a worker that draws 15 ends, while one still playing 9 can yet lower the
            // best to 9.
            if (i > best.load()) return false;
            TrialOutcome t = trials[size_t(w)]->play(*probe, moves[size_t(i)]);
            if (!t.error.empty()) {
                std::lock_guard lock(error_lock);
                if (error.empty()) error = t.error;
                failed = true;
                return false;
            }
            if (t.won) {
                long seen = best.load();
                // A failed exchange reloads `seen`, so the loop ends once `i` is stored or a lower
                // win stands there.
                while (i < seen && !best.compare_exchange_weak(seen, i)) {
                }
                if (i < win_index[size_t(w)]) {
                    win_index[size_t(w)] = i;
                    wins[size_t(w)] = std::move(t);
                }
                return false;
            }
            return true;
        },
        [&] {
            // A move in play is not cut short by the time limit, so the search can end later by
            // the length of that move.
            if (seconds_since(started) > settings.max_seconds) out_of_time = true;
            return out_of_time.load() || failed.load();
        },
        [&](long done) {
            if (progress) progress({done, long(moves.size()), seconds_since(started), false});
        });
    // An error outranks a win: the level is reported as unsolved even if another worker had won.
    if (!error.empty()) {
        result.error = error;
        result.seconds = seconds_since(started);
        return result;
    }
    const long winner = best.load();
    if (winner != LONG_MAX) {
        for (size_t w = 0; w < wins.size(); ++w)
            if (win_index[w] == winner) result.script = wins[w].script;
        result.solved = true;
        result.move = moves[size_t(winner)];
        result.path_length = path_length(probe->grab, result.move);
        // Counts by place in the order, not by moves played: a win at index 41 gives 42, whatever
        // other workers played beyond it.
        result.candidates = winner + 1;
        // Index 0 is the drag straight to the target, the only move with one waypoint.
        result.straight_wins = winner == 0;
    } else {
        result.candidates = played;
        // A list that fills the limit counts as cut, since `ordered_moves` does not tell whether
        // more moves would have followed.
        result.out_of_budget = out_of_time.load() || long(moves.size()) >= settings.max_candidates;
    }

    const std::vector<CandidateMove> sample =
        random_moves(*probe, std::max(1, settings.max_waypoints), std::max(0, settings.random_sample), settings.seed);
    std::atomic<int> random_wins{0};
    play_in_parallel(
        threads, long(sample.size()),
        [&](int w, long i) {
            // A move that ends in an error has `won` false and counts as a loss here. Neither a
            // win nor the time limit stops the sample, so its full size is the number played.
            if (trials[size_t(w)]->play(*probe, sample[size_t(i)]).won) random_wins.fetch_add(1);
            return true;
        },
        [] { return false; },
        [&](long done) {
            if (progress) progress({done, long(sample.size()), seconds_since(started), true});
        });
    result.random_wins = random_wins.load();
    result.random_played = int(sample.size());
    result.seconds = seconds_since(started);
    return result;
}

}  // namespace wrapline
