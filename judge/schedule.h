// One pool of workers for all the work of a package run: each unit of work
// (make a test, validate it, a run of a solution) is a task that waits for
// the tasks it needs, and whatever is ready runs, across problems. Of the
// tasks ready at once, the one added first runs first, so that problems
// finish in about the order they were added.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <queue>
#include <vector>

namespace judge {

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
