// When the notices (NoticeText) are told to assistive technology by their own rule
// (NoticeReport), and in which order: each report is the notice's object reported shown, which a
// screen reader speaks as a notification (the real bridge and listener are in
// tests/e2e/test_program_session.cpp). The notice's object is shown by this rule alone, so its
// reports are all that a screen reader hears of it (the e2e test holds that Qt reports none of its
// own, empty or as a screen is torn down).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include "gui/ui/notices/notice_report.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

/// One report of a notice: which notice and what it said then.
struct Told {
    QString notice;
    QString said;
    friend bool operator==(const Told&, const Told&) = default;
};

void PrintTo(const Told& t, std::ostream* os) {
    *os << "{" << t.notice.toStdString() << ", \"" << t.said.toStdString() << "\"}";
}

// The orders card in small: a summary that names what a page holds, a status that says why a
// page failed (shown only then), and a notice made by a Loader while it has something to say.
constexpr char kNotices[] = R"(
import QtQuick
import Dosario.Widgets
Item {
    id: root
    property string summary: "1 - 25 de 80 pedidos"
    property bool loading: false
    property string status: ""
    property string toast: ""
    property bool summaryShown: true
    width: 400; height: 300
    NoticeText {
        objectName: "summary"; y: 0
        visible: root.summaryShown
        text: root.summary
        settled: !root.loading
    }
    NoticeText {
        objectName: "status"; y: 40
        visible: root.status !== ""
        text: root.status
        settled: !root.loading
        failure: true
    }
    Loader {
        y: 80
        active: root.toast !== ""
        sourceComponent: NoticeText { objectName: "toast"; text: root.toast }
    }
    // A sign-in panel: swapped out and in (shown only while it is the step), and made anew by a
    // Loader, with a notice of a failure bound to the state behind it.
    property string camera: ""
    property bool panelShown: true
    property bool panelMade: true
    Loader {
        y: 120
        active: root.panelMade
        visible: root.panelShown
        sourceComponent: Item {
            width: 400; height: 60
            NoticeText { objectName: "camera"; text: root.camera; failure: true }
        }
    }
}
)";

class NoticeReports : public ::testing::Test {
  protected:
    void SetUp() override {
        apply_ui_defaults();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(kNotices, QUrl(QStringLiteral("qrc:/dosario-tests/Notices.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(test::pump_until([&] { return window.isExposed(); }));
        settle();
        told.clear();
    }

    /// Lets the queued reports go out.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    /// Sets properties of the component together, as one handler's results, then lets the
    /// reports go out; gives what was told and forgets it.
    std::vector<Told> after(std::initializer_list<std::pair<const char*, QVariant>> changes) {
        for (const auto& [name, value] : changes) root->setProperty(name, value);
        watch();
        settle();
        auto out = told;
        told.clear();
        return out;
    }

    // Hears each report, in order, of every notice made so far.
    void watch() {
        for (auto* n : root->findChildren<NoticeReport*>()) {
            if (watched.contains(n)) continue;
            watched.insert(n);
            QObject::connect(n, &NoticeReport::reportsChanged, root.get(), [this, n] {
                told.push_back({n->item()->parentItem()->objectName(), n->text()});
            });
        }
    }

    QSet<QObject*> watched;
    QQuickWindow window;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    std::vector<Told> told;
};

using Tells = std::vector<Told>;

// Each moment below is one handler's doing; what a screen reader is told of it, in order.
TEST_F(NoticeReports, EachNewNoticeIsToldOnceAndFailuresLast) {
    // A shown notice that says something new.
    EXPECT_EQ(after({{"summary", "26 - 50 de 80 pedidos"}}),
              (Tells{{"summary", "26 - 50 de 80 pedidos"}}));
    // While a page arrives its changes wait; its end tells the last of them, once.
    EXPECT_EQ(after({{"loading", true}}), Tells{});
    EXPECT_EQ(after({{"summary", "26 - 26 de 80 pedidos"}}), Tells{});
    EXPECT_EQ(after({{"summary", "26 - 40 de 80 pedidos"}}), Tells{});
    EXPECT_EQ(after({{"loading", false}}), (Tells{{"summary", "26 - 40 de 80 pedidos"}}));
    // A load that ends with the same page says it again: the user's action ended.
    EXPECT_EQ(after({{"loading", true}}), Tells{});
    EXPECT_EQ(after({{"loading", false}}), (Tells{{"summary", "26 - 40 de 80 pedidos"}}));
    // A failed load: the status appears with the page's end, and is told after the summary.
    EXPECT_EQ(after({{"loading", true}}), Tells{});
    EXPECT_EQ(after({{"status", "Página incompleta: 1 pedido no se pudo leer."},
                     {"summary", "0 - 0 de 0 pedidos"},
                     {"loading", false}}),
              (Tells{{"summary", "0 - 0 de 0 pedidos"},
                     {"status", "Página incompleta: 1 pedido no se pudo leer."}}));
    // The same failure again.
    EXPECT_EQ(after({{"loading", true}}), Tells{});
    EXPECT_EQ(after({{"loading", false}}),
              (Tells{{"summary", "0 - 0 de 0 pedidos"},
                     {"status", "Página incompleta: 1 pedido no se pudo leer."}}));
    // A notice made for what it says, and one that says something new.
    EXPECT_EQ(after({{"toast", "✔ Excel guardado: pedidos.csv"}}),
              (Tells{{"toast", "✔ Excel guardado: pedidos.csv"}}));
    EXPECT_EQ(after({{"toast", "❌ Error: disco lleno"}}),
              (Tells{{"toast", "❌ Error: disco lleno"}}));
    // Nothing is told of a notice that goes, of an empty one, nor of one not shown.
    EXPECT_EQ(after({{"toast", ""}, {"status", ""}}), Tells{});
    EXPECT_EQ(after({{"summaryShown", false}}), Tells{});
    EXPECT_EQ(after({{"summary", "1 - 25 de 80 pedidos"}}), Tells{});
    // Shown again, it tells what it says now, changed while it was hidden.
    EXPECT_EQ(after({{"summaryShown", true}}), (Tells{{"summary", "1 - 25 de 80 pedidos"}}));
    // Hidden and shown again with nothing new, it is not told again.
    EXPECT_EQ(after({{"summaryShown", false}}), Tells{});
    EXPECT_EQ(after({{"summaryShown", true}}), Tells{});
}

// A notice is told as it appears and as it changes, never again as its screen is swapped out and
// in with nothing new, and never while it is empty or leaving the screen: not as a toast goes, nor
// as a panel is hidden, swapped or torn down (Qt counts an item taken out of its parent as shown).
TEST_F(NoticeReports, ANoticeIsNotToldAgainWithItsScreenNorEmptyNorAsItGoes) {
    EXPECT_EQ(after({{"camera", "Iniciando cámara..."}}),
              (Tells{{"camera", "Iniciando cámara..."}}));
    EXPECT_EQ(after({{"camera", "Error: Cámara no disponible"}}),
              (Tells{{"camera", "Error: Cámara no disponible"}}));
    // The panel swapped out and in, twice.
    EXPECT_EQ(after({{"panelShown", false}}), Tells{});
    EXPECT_EQ(after({{"panelShown", true}}), Tells{});
    EXPECT_EQ(after({{"panelShown", false}}), Tells{});
    EXPECT_EQ(after({{"panelShown", true}}), Tells{});
    // Hidden, then torn down; then made anew and shown, for a new attempt: told as it appears.
    EXPECT_EQ(after({{"panelShown", false}}), Tells{});
    EXPECT_EQ(after({{"panelMade", false}}), Tells{});
    EXPECT_EQ(after({{"panelMade", true}, {"panelShown", true}}),
              (Tells{{"camera", "Error: Cámara no disponible"}}));
    // Torn down while shown, its text emptied with it.
    EXPECT_EQ(after({{"panelMade", false}, {"camera", ""}}), Tells{});
    // A toast that goes as its text empties, either way round.
    EXPECT_EQ(after({{"toast", "✔ Excel guardado: pedidos.csv"}}),
              (Tells{{"toast", "✔ Excel guardado: pedidos.csv"}}));
    EXPECT_EQ(after({{"toast", ""}}), Tells{});
    // A failure arising again after it was gone is told again.
    EXPECT_EQ(after({{"status", "Página incompleta: 1 pedido no se pudo leer."}}),
              (Tells{{"status", "Página incompleta: 1 pedido no se pudo leer."}}));
    EXPECT_EQ(after({{"status", ""}}), Tells{});
    EXPECT_EQ(after({{"status", "Página incompleta: 1 pedido no se pudo leer."}}),
              (Tells{{"status", "Página incompleta: 1 pedido no se pudo leer."}}));
}

}  // namespace
}  // namespace dosario::gui
