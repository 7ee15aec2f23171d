// The tool's worker threads: started and joined in one place, indices
// handed out, and tasks run as the tasks they wait for end.
#include "judging/schedule.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <thread>
#include <utility>

namespace judge {

// Threads come from onWorkers, which catches exceptions inside each thread, since one escaping a
// std::thread would end the program, and rethrows after the joins. parallelFor shares out indices
// through an atomic counter. A Schedule is filled by add, then drained by run, whose workers share
// one mutex: each pops a ready task, works unlocked, and lets finish release its dependents.
void onWorkers(int workers, const std::function<void(int worker)>& work) {
  std::exception_ptr failure;
  std::mutex failureMutex;
  std::vector<std::thread> threads;
  for (int worker = 0; worker < workers; worker++) {
    threads.emplace_back([&, worker] {
      try {
        work(worker);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

void parallelFor(int count, int jobs, const std::function<void(int)>& body) {
  std::atomic<int> next{0};
  onWorkers(std::min(jobs, count), [&](int) {
    for (int i; (i = next++) < count;) {
      try {
        body(i);
      } catch (...) {
        // Moves the counter to the end so that the other threads find no index left; bodies
        // already running still complete.
        next = count;
        throw;
      }
    }
  });
}

Schedule::Task Schedule::add(std::function<void()> work, const std::vector<Task>& after) {
  Task task = static_cast<Task>(nodes_.size());
  // A task listed twice in `after` is counted twice here and entered twice in `then`, so the count
  // still reaches zero.
  nodes_.push_back({std::move(work), static_cast<int>(after.size()), {}});
  for (Task before : after) {
    assert(before >= 0 && before < task);
    nodes_[before].then.push_back(task);
  }
  return task;
}

void Schedule::run(int jobs, const std::function<void(int done, int total)>& progress) {
  unfinished_ = static_cast<int>(nodes_.size());
  for (Task task = 0; task < unfinished_; task++) {
    if (nodes_[task].waitingFor == 0) ready_.push(task);
  }
  onWorkers(std::min(jobs, unfinished_), [&](int) { work(progress); });
  nodes_.clear();
  ready_ = {};
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void Schedule::work(const std::function<void(int, int)>& progress) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return !ready_.empty() || unfinished_ == 0 || failure_; });
    // A failure ends the worker even when tasks are ready.
    if (unfinished_ == 0 || failure_) return;
    Task task = ready_.top();
    ready_.pop();
    lock.unlock();
    try {
      nodes_[task].work();
      lock.lock();
      finish(task);
      if (progress) progress(static_cast<int>(nodes_.size()) - unfinished_, static_cast<int>(nodes_.size()));
    } catch (...) {
      lock.lock();
      if (!failure_) failure_ = std::current_exception();
    }
    changed_.notify_all();
  }
}

void Schedule::finish(Task task) {
  unfinished_--;
  for (Task next : nodes_[task].then) {
    // A task waiting for two others goes from 2 to 1 to 0 and is queued by whichever ends last.
    // The caller holds the mutex, so no decrement is lost.
    if (--nodes_[next].waitingFor == 0) ready_.push(next);
  }
}

}  // namespace judge
