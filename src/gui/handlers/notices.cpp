/*
 * Writes a notice line to its screen's state at once and leaves the emptying to the runtime's
 * timer, which posts the change back to the UI thread.
 */
#include "gui/handlers/notices.hpp"

#include "gui/runtime.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/post_to_ui.hpp"

namespace dosario::gui::handlers {
namespace {

// The waiting job holds only the weak handle, so it does not keep the window alive. A timer is not
// tied to a text: a notice set two seconds after another is emptied one second later, by the first
// one's timer.
template <class Clear>
void clear_later(const WeakWindow<AppWindow>& window, Clear clear) {
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) return;  // shutting down: the notice goes with the window
    (void)runtime->after(kNoticeLifetime, [window, clear] { post_to_ui(window, clear); });
}

}  // namespace

void clear_proposal_status_later(const WeakWindow<AppWindow>& window) {
    clear_later(window, [](AppWindow& w) { w.ordering_state().set_notice_text(""); });
}

void clear_product_status_later(const WeakWindow<AppWindow>& window) {
    clear_later(window, [](AppWindow& w) { w.products_state().set_notice_text(""); });
}

void set_proposal_notice(const WeakWindow<AppWindow>& window, const std::string& text, bool error) {
    auto w = window.upgrade();
    if (!w) return;
    auto ordering = w->ordering_state();
    ordering.set_notice_is_error(error);
    ordering.set_notice_text(text);
    clear_proposal_status_later(window);
}

void set_product_notice(const WeakWindow<AppWindow>& window, const std::string& text, bool error) {
    auto w = window.upgrade();
    if (!w) return;
    auto products = w->products_state();
    products.set_notice_is_error(error);
    products.set_notice_text(text);
    clear_product_status_later(window);
}

}  // namespace dosario::gui::handlers
