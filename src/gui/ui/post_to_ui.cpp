#include "gui/ui/post_to_ui.hpp"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
#define DOSARIO_TSAN_HAND_OVER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DOSARIO_TSAN_HAND_OVER 1
#endif
#endif
#ifdef DOSARIO_TSAN_HAND_OVER
#include <sanitizer/tsan_interface.h>
#endif

namespace dosario::gui {
namespace {

/// @brief Declares to ThreadSanitizer the hand-overs of a posted call that happen inside Qt,
/// which the tool cannot see because Qt is not built for it: the call is queued and taken under
/// a lock, and freed by whichever thread drops the last of Qt's references to it (the poster's
/// own reference may outlive the run). One address stands for both: putting the call in place
/// and finishing its run release it; running and freeing the call acquire it. Without the tool
/// it is an empty type.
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

/// @brief A call on its way to the UI thread.
struct PostedCall {
    std::function<void()> fn;
    // Last, so that it is made once the rest of the call is in place in Qt's event.
    HandOver hand_over;

    PostedCall(const PostedCall&) = default;
    PostedCall(PostedCall&&) noexcept = default;
    PostedCall& operator=(const PostedCall&) = delete;
    PostedCall& operator=(PostedCall&&) = delete;
    explicit PostedCall(std::function<void()> f) : fn(std::move(f)) {}
    // Freed after its run, or unrun when the application goes first, on either thread.
    ~PostedCall() { HandOver::acquire(); }

    void operator()() {
        HandOver::acquire();
        struct Done {
            ~Done() { HandOver::release(); }
        } done;
        fn();
    }
};

}  // namespace

void post_to_ui_thread(std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) return;  // no UI any more: nothing to show the result in
    QMetaObject::invokeMethod(app, PostedCall(std::move(fn)), Qt::QueuedConnection);
}

bool on_ui_thread() {
    auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace dosario::gui
