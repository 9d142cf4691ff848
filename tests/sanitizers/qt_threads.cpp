// Under ThreadSanitizer only, linked into every program of the build: the memory accesses that
// Qt's own threads make in Qt's own code are left out of the tool's view. Qt is not built for
// the tool, so it sees the C library calls Qt makes (malloc, free, memcpy) but not the locks Qt
// hands its data over with, and would report every such hand-over as a race:
// - the QML engine's loader thread runs nothing of ours (it reads and compiles QML): left out
//   for its whole life;
// - Qt's thread pools run our queued calls between their own bookkeeping: left out except while
//   a call of ours runs or is freed there (gui/ui/queued_call.hpp marks those stretches).
// Our threads, the rest of Qt's calls on them (copying our buffers included) and the main
// thread all stay in view.
//
// Qt names its threads with prctl(PR_SET_NAME) as they start, before they run anything; this
// definition comes first in the search order, tells the tool which thread to leave out, and
// hands every call on to the tool's own prctl, which keeps the name for its reports.

#include <linux/prctl.h>

#include <cstdarg>
#include <cstring>

extern "C" {

// The tool's own prctl (it names the thread in its reports, then calls the C library's), and its
// per-thread switch for leaving memory accesses out.
int __interceptor_prctl(int option, unsigned long arg2, unsigned long arg3, unsigned long arg4,
                        unsigned long arg5);
void __tsan_ignore_thread_begin(void);
void __tsan_ignore_thread_end(void);

}  // extern "C"

namespace {

// A thread left out comes back into view as it ends, which the tool requires of every thread.
struct LeftOut {
    bool on = false;
    bool pool = false;
    int own_code = 0;  // stretches of our code under way (they nest: a call frees another)
    LeftOut() = default;
    LeftOut(const LeftOut&) = delete;
    LeftOut& operator=(const LeftOut&) = delete;
    ~LeftOut() {
        if (on) __tsan_ignore_thread_end();
    }
    void begin(bool qt_pool) {
        if (on) return;
        on = true;
        pool = qt_pool;
        __tsan_ignore_thread_begin();
    }
};

thread_local LeftOut left_out;

}  // namespace

extern "C" {

int prctl(int option, ...) noexcept {
    va_list args;
    va_start(args, option);
    const unsigned long arg2 = va_arg(args, unsigned long);
    const unsigned long arg3 = va_arg(args, unsigned long);
    const unsigned long arg4 = va_arg(args, unsigned long);
    const unsigned long arg5 = va_arg(args, unsigned long);
    va_end(args);
    if (option == PR_SET_NAME && arg2 != 0) {
        const char* name = reinterpret_cast<const char*>(arg2);
        if (std::strcmp(name, "QQmlThread") == 0) {
            left_out.begin(false);
        } else if (std::strcmp(name, "Thread (pooled)") == 0) {
            left_out.begin(true);
        }
    }
    return __interceptor_prctl(option, arg2, arg3, arg4, arg5);
}

// Our code runs on this thread from here to the matching end: in view again on a pool thread.
void dosario_tsan_own_code_begin(void) {
    if (left_out.pool && left_out.own_code++ == 0) __tsan_ignore_thread_end();
}

void dosario_tsan_own_code_end(void) {
    if (left_out.pool && --left_out.own_code == 0) __tsan_ignore_thread_begin();
}

}  // extern "C"
