#include "gui/ui/notices/notice_serial.hpp"

#include <atomic>

namespace dosario::gui {

int next_notice_serial() {
    static std::atomic<int> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace dosario::gui
