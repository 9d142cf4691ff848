#pragma once
// A call queued to another thread's Qt event loop that shows Qt's hand-overs to ThreadSanitizer.

#include <memory>
#include <type_traits>
#include <utility>

#include <QObject>

#if defined(__SANITIZE_THREAD__)
#define DOSARIO_TSAN_HAND_OVER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DOSARIO_TSAN_HAND_OVER 1
#endif
#endif
#ifdef DOSARIO_TSAN_HAND_OVER
#include <sanitizer/tsan_interface.h>

// Under the tool, Qt's pool threads are left out of its view but for our own code (see
// tests/sanitizers/qt_threads.cpp, linked into every program of such a build).
extern "C" {
void dosario_tsan_own_code_begin(void);
void dosario_tsan_own_code_end(void);
// The tool's per-thread switch for leaving memory accesses out.
void __tsan_ignore_thread_begin(void);
void __tsan_ignore_thread_end(void);
}
#endif

namespace dosario::gui {
namespace detail {

/// @brief Declares to ThreadSanitizer the hand-overs of a queued call that happen inside Qt,
/// which the tool cannot see because Qt is not built for it: the call is queued and taken under
/// a lock, and freed by whichever thread drops the last of Qt's references to it (the poster's
/// own reference may outlive the run). One address stands for all of them: putting the call in
/// place and finishing its run release it; running and freeing the call acquire it. Without the
/// tool it is an empty type.
struct HandOver {
    HandOver() { release(); }
    HandOver(const HandOver&) { release(); }
    HandOver(HandOver&&) noexcept { release(); }
    HandOver& operator=(const HandOver&) = delete;
    HandOver& operator=(HandOver&&) = delete;
    ~HandOver() = default;

    static void release() {
#ifdef DOSARIO_TSAN_HAND_OVER
        __tsan_release(&lock);
#endif
    }
    static void acquire() {
#ifdef DOSARIO_TSAN_HAND_OVER
        __tsan_acquire(&lock);
#endif
    }

  private:
    static inline char lock = 0;
};

/// @brief Our code running on a thread that the tool otherwise leaves out (Qt's thread pools):
/// brought back into view from `begin` to `end`; elsewhere, and without the tool, nothing.
struct OwnCode {
    static void begin() {
#ifdef DOSARIO_TSAN_HAND_OVER
        dosario_tsan_own_code_begin();
#endif
    }
    static void end() {
#ifdef DOSARIO_TSAN_HAND_OVER
        dosario_tsan_own_code_end();
#endif
    }
};

/// @brief Ends what a queued call's run or destructor began, when destroyed: releases the
/// hand-over, then ends the stretch of our own code.
struct FinishWhenGone {
    FinishWhenGone() = default;
    FinishWhenGone(const FinishWhenGone&) = default;
    FinishWhenGone(FinishWhenGone&&) noexcept = default;
    FinishWhenGone& operator=(const FinishWhenGone&) = delete;
    FinishWhenGone& operator=(FinishWhenGone&&) = delete;
    ~FinishWhenGone() {
        HandOver::release();
        OwnCode::end();
    }
};

/// @brief Qt's own work on this thread, left out of the tool's view while it lives (locks and
/// hand-overs stay in view); without the tool, nothing.
struct QtOwnWork {
    QtOwnWork() {
#ifdef DOSARIO_TSAN_HAND_OVER
        __tsan_ignore_thread_begin();
#endif
    }
    QtOwnWork(const QtOwnWork&) = delete;
    QtOwnWork& operator=(const QtOwnWork&) = delete;
    ~QtOwnWork() {
#ifdef DOSARIO_TSAN_HAND_OVER
        __tsan_ignore_thread_end();
#endif
    }
};

}  // namespace detail

/// @brief `fn` on its way to another thread through Qt (`QMetaObject::invokeMethod`,
/// `QThreadPool::start`); hand this, not a bare closure, to Qt when a call changes threads.
template <class F>
class QueuedCall {
  public:
    explicit QueuedCall(F f) : fn_(std::move(f)) {}
    QueuedCall(const QueuedCall&) = default;
    QueuedCall(QueuedCall&&) noexcept = default;
    QueuedCall& operator=(const QueuedCall&) = delete;
    QueuedCall& operator=(QueuedCall&&) = delete;
    // Freed after its run, or unrun when the receiver goes first, on either thread; what the
    // call holds is ours down to the last member.
    ~QueuedCall() {
        detail::OwnCode::begin();
        detail::HandOver::acquire();
    }

    void operator()() {
        detail::OwnCode::begin();
        detail::HandOver::acquire();
        const detail::FinishWhenGone done;
        fn_();
    }

  private:
    // First, so that it goes once the rest of the call is gone, on whichever thread frees it.
    detail::FinishWhenGone gone_;
    F fn_;
    // Last, so that it is made once the rest of the call is in place in Qt's event.
    detail::HandOver hand_over_;
};

/// @brief Declares to ThreadSanitizer that the queued calls Qt has finished with (run and freed)
/// happened before this point. For right after Qt's own wait for them (`QThreadPool::
/// waitForDone`): the tool does not see that wait, which takes Qt's lock without waiting when
/// the calls ended before it.
inline void queued_calls_done() {
    detail::HandOver::acquire();
}

/// @brief Wraps `fn` for a call that Qt runs on another thread.
template <class F>
[[nodiscard]] QueuedCall<std::decay_t<F>> queued_call(F&& fn) {
    return QueuedCall<std::decay_t<F>>(std::forward<F>(fn));
}

/// @brief Queues `call` to the thread of `receiver`, to run there unless `receiver` is destroyed
/// first; from any thread. Under the tool, Qt's queueing is left out of its view: Qt makes its
/// event and adds it to the receiving thread's list of posted events under a lock of its own,
/// which the tool cannot see, while that thread adds its own events to the same list, so the
/// tool took Qt's moving of that list within its buffer for a race. The call itself is made in
/// view first, and Qt is handed only a pointer to it.
template <class F>
void post_queued_call(QObject* receiver, QueuedCall<F> call) {
#ifdef DOSARIO_TSAN_HAND_OVER
    auto held = std::make_unique<QueuedCall<F>>(std::move(call));
    const detail::QtOwnWork qt_only;
    QMetaObject::invokeMethod(
        receiver, [held = std::move(held)] { (*held)(); }, Qt::QueuedConnection);
#else
    QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
#endif
}

}  // namespace dosario::gui
