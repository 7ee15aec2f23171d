// The tool's worker threads, in one place: onWorkers() starts and joins
// them and carries the first failure back; parallelFor() hands out indices
// to them; a Schedule runs tasks that wait for the tasks they need. For all
// the work of a package run (make a test, validate it, a run of a solution)
// whatever is ready runs, across problems; of the tasks ready at once, the
// one added first runs first, so that problems finish in about the order
// they were added.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <queue>
#include <vector>

namespace judge {

// Runs work(0) .. work(workers - 1), each on a thread of its own, and
// returns when all have ended; the first exception any of them threw is
// thrown again here.
void onWorkers(int workers, const std::function<void(int worker)>& work);

// Runs body(0) .. body(count - 1) on `jobs` threads; once a call throws, no
// other starts, and its exception is thrown again once all threads are done.
void parallelFor(int count, int jobs, const std::function<void(int)>& body);

class Schedule {
 public:
  using Task = int;

  // A task that runs once every task of `after` has run.
  Task add(std::function<void()> work, const std::vector<Task>& after = {});

  // Runs every task on `jobs` workers and returns when all have run;
  // `progress` hears of each task done. A task that throws stops the
  // schedule: the tasks running end, no other starts, and the exception is
  // thrown again here.
  void run(int jobs, const std::function<void(int done, int total)>& progress = {});

 private:
  struct Node {
    std::function<void()> work;
    int waitingFor = 0;
    std::vector<Task> then;
  };
  void work(const std::function<void(int, int)>& progress);
  void finish(Task task);

  std::vector<Node> nodes_;
  std::priority_queue<Task, std::vector<Task>, std::greater<>> ready_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int unfinished_ = 0;
  std::exception_ptr failure_;
};

}  // namespace judge
