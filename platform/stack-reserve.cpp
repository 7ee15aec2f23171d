// Gives the main work of every program a 256 MiB stack, whatever `ulimit -s`
// the caller has. Linux sizes the main thread's stack from RLIMIT_STACK and
// ignores any reserve recorded by the linker, and a caller's `ulimit -s 8192`
// usually sets the hard limit too, so raising the limit is not always allowed.
// Instead the build links every program with --wrap=main: the start-up code
// then calls wrappedMain below, which runs the program's own main on a thread
// with a 256 MiB stack and waits for it. Arguments, environment, the standard
// streams and the exit code pass through unchanged; the main thread does
// nothing else.
#include <pthread.h>

extern "C" int __real_main(int argc, char** argv, char** envp);

namespace {

// AddressSanitizer puts guard zones around the locals of every frame, which
// makes frames about three times larger; the sanitizer build gets a stack to
// match, so that it recurses as deep as the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t stackBytes = size_t{1024} << 20;
#else
constexpr size_t stackBytes = size_t{256} << 20;
#endif

struct MainCall {
  int argc;
  char** argv;
  char** envp;
  int result;
};

void* runMain(void* data) {
  auto* call = static_cast<MainCall*>(data);
  call->result = __real_main(call->argc, call->argv, call->envp);
  return nullptr;
}

}  // namespace

extern "C" int __wrap_main(int argc, char** argv, char** envp) {
  MainCall call{argc, argv, envp, 0};
  pthread_attr_t attributes;
  pthread_t thread;
  bool started = pthread_attr_init(&attributes) == 0 &&
                 pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                 pthread_create(&thread, &attributes, runMain, &call) == 0;
  // Should no such stack be available (an address-space limit, say), the
  // program still runs, on the stack it was given.
  if (!started) return __real_main(argc, argv, envp);
  pthread_join(thread, nullptr);
  return call.result;
}
