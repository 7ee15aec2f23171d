// Gives the main work of every program a 256 MiB stack (stack-size.h),
// whatever `ulimit -s` the caller has, and keeps the program single-threaded: a second thread
// would take the C library off its single-thread fast paths (every stream
// read locks, every allocation takes the arena path).
//
// Linux sizes the main thread's stack from RLIMIT_STACK when the program
// starts and ignores any reserve recorded by the linker. The build links
// every program with --wrap=main, so that start-up calls __wrap_main below:
// - where the hard limit allows it, it raises the soft limit and starts the
//   same program again, once (the second start finds the limit raised);
// - where it does not, it runs the program's own main on a region of its
//   own in the same thread, switching stacks with a few instructions, and
//   tells AddressSanitizer about the switch.
// Arguments, environment, the standard streams and the exit code pass
// through unchanged.
#include "stack-size.h"

#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int __real_main(int argc, char** argv, char** envp);

namespace {

bool largeEnough(rlim_t limit) { return limit == RLIM_INFINITY || limit >= mainStackBytes; }

// The program's main on a stack of its own, in the same thread.
struct MainCall {
  int argc;
  char** argv;
  char** envp;
  int result;
  const void* callerBottom;
  size_t callerSize;
};

void runMain(MainCall* call) {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(nullptr, &call->callerBottom, &call->callerSize);
#endif
  call->result = __real_main(call->argc, call->argv, call->envp);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_start_switch_fiber(nullptr, call->callerBottom, call->callerSize);  // this stack is done with
#endif
}

// Calls function(call) with the stack pointer at `top` and comes back to the
// caller's stack when it returns. A few lines of x86-64 (the package's
// platform) instead of the C library's context calls, which
// AddressSanitizer only half supports and warns about. `top` is 16-byte
// aligned, so that the callee finds the stack as the ABI says; the pointer
// goes in as the first argument (rdi), which the callee may change.
static_assert(sizeof(void*) == 8, "the stack switch is written for x86-64");
__attribute__((noinline)) void callOnStack(void* top, void (*function)(MainCall*), MainCall* call) {
  asm volatile(
      "mov %%rsp, %%rbx\n\t"
      "mov %[top], %%rsp\n\t"
      "call *%[function]\n\t"
      "mov %%rbx, %%rsp\n\t"
      : "+D"(call)
      : [top] "r"(top), [function] "r"(function)
      : "rbx", "rax", "rcx", "rdx", "rsi", "r8", "r9", "r10", "r11", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5",
        "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "memory", "cc");
}

int runOnOwnStack(int argc, char** argv, char** envp) {
  // A page without access below the stack: an overflow ends the program
  // with SIGSEGV instead of writing over whatever lies below.
  const size_t guard = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* region = mmap(nullptr, mainStackBytes + guard, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (region == MAP_FAILED || mprotect(region, guard, PROT_NONE) != 0) {
    return __real_main(argc, argv, envp);  // no such stack here: the program still runs, on the one it has
  }
  char* bottom = static_cast<char*>(region) + guard;
  MainCall call{argc, argv, envp, 0, nullptr, 0};
#if defined(__SANITIZE_ADDRESS__)
  void* fakeStack = nullptr;
  __sanitizer_start_switch_fiber(&fakeStack, bottom, mainStackBytes);
#endif
  callOnStack(bottom + mainStackBytes, runMain, &call);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
  return call.result;
}

}  // namespace

extern "C" int __wrap_main(int argc, char** argv, char** envp) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || largeEnough(limit.rlim_cur)) return __real_main(argc, argv, envp);
  if (largeEnough(limit.rlim_max)) {
    raiseSoftStackLimit();
    execve("/proc/self/exe", argv, envp);
    setrlimit(RLIMIT_STACK, &limit);  // not started again: as it was
  }
  return runOnOwnStack(argc, argv, envp);
}
