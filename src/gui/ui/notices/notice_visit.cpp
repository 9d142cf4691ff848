#include "gui/ui/notices/notice_visit.hpp"

#include "gui/ui/notices/notice_report.hpp"

namespace dosario::gui {

void NoticeVisit::enter(QQuickItem* screen) const {
    NoticeReport::enter(screen);
}

}  // namespace dosario::gui
