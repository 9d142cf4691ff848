// When the notices (NoticeText) are told to assistive technology by their own rule
// (NoticeReport), and in which order: each report is the notice's object reported shown, which a
// screen reader speaks as a notification (the real bridge and listener are in
// tests/e2e/test_program_session.cpp). The notice's object is shown by this rule alone, so its
// reports are all that a screen reader hears of it (the e2e test holds that Qt reports none of its
// own, empty or as a screen is torn down).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include "gui/ui/notices/notice_report.hpp"
#include "gui/ui/notices/notice_serial.hpp"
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

/// How a screen reader reading the screen finds a notice: its role and its name.
struct Read {
    QString role;
    QString name;
    friend bool operator==(const Read&, const Read&) = default;
};

void PrintTo(const Read& r, std::ostream* os) {
    *os << "{" << r.role.toStdString() << ", \"" << r.name.toStdString() << "\"}";
}

// The orders card in small: a summary that names what a page holds, a status that says why a
// page failed (shown only then), and a notice made by a Loader while it has something to say.
constexpr char kNotices[] = R"(
import QtQuick
import Dosario.Core
import Dosario.Widgets
Item {
    id: root
    property string summary: "1 - 25 de 80 pedidos"
    property bool loading: false
    property string status: ""
    property string toast: ""
    property int toastSerial: 0
    property bool summaryShown: true
    width: 400; height: 400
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
        sourceComponent: NoticeText {
            objectName: "toast"; text: root.toast; serial: root.toastSerial
        }
    }
    // A sign-in panel: swapped out and in (shown only while it is the step), and made anew by a
    // Loader, with a notice of a failure bound to the state behind it.
    property string camera: ""
    property int cameraSerial: 0
    property bool panelShown: true
    property bool panelMade: true
    Loader {
        y: 120
        active: root.panelMade
        visible: root.panelShown
        sourceComponent: Item {
            width: 400; height: 60
            NoticeText {
                objectName: "camera"; text: root.camera; serial: root.cameraSerial; failure: true
            }
        }
    }
    // The sign-in screen: the user picker or the password panel, each made as it is shown, each
    // with the failure of the last sign-in in a line made while there is one.
    property bool picking: true
    property string signInError: ""
    property int signInSerial: 0
    Loader {
        y: 180
        active: root.picking
        sourceComponent: Loader {
            active: root.signInError !== ""
            sourceComponent: NoticeText {
                objectName: "picker-error"; failure: true
                text: root.signInError; serial: root.signInSerial
            }
        }
    }
    Loader {
        y: 180
        active: !root.picking
        sourceComponent: Item {
            width: 400; height: 40
            Loader {
                active: root.signInError !== ""
                sourceComponent: NoticeText {
                    objectName: "panel-error"; failure: true
                    text: root.signInError; serial: root.signInSerial
                }
            }
        }
    }
    // A screen made anew (after a sign-in) with the range its state still holds and the toast
    // of a file saved, entered by the user at each new visit (its host tells it so).
    property bool productsMade: true
    property string range: "Mostrando 1 - 5 de 15 productos"
    property bool rangeLoading: false
    property string saved: ""
    property int savedSerial: 0
    property int productsVisits: 0
    onProductsVisitsChanged: NoticeVisit.enter(products)
    Loader {
        id: products
        y: 220
        active: root.productsMade
        sourceComponent: Item {
            width: 400; height: 40
            NoticeText { objectName: "range"; text: root.range; settled: !root.rangeLoading }
            NoticeText { objectName: "saved"; x: 200; text: root.saved; serial: root.savedSerial }
        }
    }
    // The save dialog's line: why a name was refused, or the question before a replace.
    property string message: ""
    property int messageSerial: 0
    NoticeText {
        objectName: "message"; y: 260
        text: root.message; serial: root.messageSerial; failure: root.message !== ""
    }
    // The enrollment dialog's status, made with the dialog: an enrollment tells how it ended.
    property bool enrolmentShown: false
    property string enrolment: "Alinee su rostro con la cámara"
    property int enrolmentSerial: 0
    property bool enrolling: false
    Loader {
        y: 300
        active: root.enrolmentShown
        sourceComponent: NoticeText {
            objectName: "enrolment"; text: root.enrolment; serial: root.enrolmentSerial
            settled: !root.enrolling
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
        window.resize(400, 400);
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
            // A notice made later may take the place in memory of one gone.
            QObject::connect(n, &QObject::destroyed, root.get(), [this, n] { watched.remove(n); });
            QObject::connect(n, &NoticeReport::reportsChanged, root.get(), [this, n] {
                told.push_back({n->item()->parentItem()->objectName(), n->text()});
            });
        }
    }

    /// How a screen reader reading the screen finds the notice `name`: as a text or as a
    /// notification, by what it says ({"", ""} when it finds neither or both).
    Read read(const char* name) const {
        Read found;
        int shown = 0;
        for (const char* part : {"-label", "-notification"}) {
            // Of the notices made so far, those still on the window (a Loader deletes the ones it
            // let go of later).
            for (auto* item : root->findChildren<QQuickItem*>(QString::fromLatin1(name) + part)) {
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
                if (item->window() == nullptr || a == nullptr || a->state().invisible) continue;
                ++shown;
                found = {a->role() == QAccessible::Notification ? "notification" : "text",
                         a->text(QAccessible::Name)};
            }
        }
        return shown == 1 ? found : Read{};
    }

    QSet<QObject*> watched;
    QQuickWindow window;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    std::vector<Told> told;
};

using Tells = std::vector<Told>;

/// A serial for a new event, as a notice's producer takes one.
QVariant event() {
    return next_notice_serial();
}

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
    // A notice made for the event it tells, and one that tells a new event.
    EXPECT_EQ(after({{"toastSerial", event()}, {"toast", "✔ Excel guardado: pedidos.csv"}}),
              (Tells{{"toast", "✔ Excel guardado: pedidos.csv"}}));
    EXPECT_EQ(after({{"toastSerial", event()}, {"toast", "❌ Error: disco lleno"}}),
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
    EXPECT_EQ(after({{"cameraSerial", event()}, {"camera", "Iniciando cámara..."}}),
              (Tells{{"camera", "Iniciando cámara..."}}));
    EXPECT_EQ(after({{"cameraSerial", event()}, {"camera", "Error: Cámara no disponible"}}),
              (Tells{{"camera", "Error: Cámara no disponible"}}));
    // The panel swapped out and in, twice.
    EXPECT_EQ(after({{"panelShown", false}}), Tells{});
    EXPECT_EQ(after({{"panelShown", true}}), Tells{});
    EXPECT_EQ(after({{"panelShown", false}}), Tells{});
    EXPECT_EQ(after({{"panelShown", true}}), Tells{});
    // Hidden, then torn down; then made anew and shown with the failure told: nothing new.
    EXPECT_EQ(after({{"panelShown", false}}), Tells{});
    EXPECT_EQ(after({{"panelMade", false}}), Tells{});
    EXPECT_EQ(after({{"panelMade", true}, {"panelShown", true}}), Tells{});
    // Made anew for a new attempt that fails the same way: told as it appears.
    EXPECT_EQ(after({{"panelShown", false}}), Tells{});
    EXPECT_EQ(after({{"panelMade", false}}), Tells{});
    EXPECT_EQ(after({{"cameraSerial", event()}, {"panelMade", true}, {"panelShown", true}}),
              (Tells{{"camera", "Error: Cámara no disponible"}}));
    // Torn down while shown, its text emptied with it.
    EXPECT_EQ(after({{"panelMade", false}, {"camera", ""}}), Tells{});
    // A toast that goes as its text empties, either way round.
    EXPECT_EQ(after({{"toastSerial", event()}, {"toast", "✔ Excel guardado: pedidos.csv"}}),
              (Tells{{"toast", "✔ Excel guardado: pedidos.csv"}}));
    EXPECT_EQ(after({{"toast", ""}}), Tells{});
    // A failure arising again after it was gone is told again.
    EXPECT_EQ(after({{"status", "Página incompleta: 1 pedido no se pudo leer."}}),
              (Tells{{"status", "Página incompleta: 1 pedido no se pudo leer."}}));
    EXPECT_EQ(after({{"status", ""}}), Tells{});
    EXPECT_EQ(after({{"status", "Página incompleta: 1 pedido no se pudo leer."}}),
              (Tells{{"status", "Página incompleta: 1 pedido no se pudo leer."}}));
}

// Each event is told once, wherever it is shown and however often its screen is shown or made
// anew, and a new event is told even when it says what the last one said: a sign-in that timed
// out is told by the password panel and by neither face again; the same refusal of the save
// dialog twice is told twice; a screen made anew tells nothing of what its state still holds; an
// enrollment tells how it ended, once, not its steps.
TEST_F(NoticeReports, EachEventIsToldOnceWhereverItIsShown) {
    const QString timeout = QStringLiteral("Timeout esperando por una respuesta.");
    EXPECT_EQ(after({{"picking", false}}), Tells{});
    EXPECT_EQ(after({{"signInSerial", event()}, {"signInError", timeout}}),
              (Tells{{"panel-error", timeout}}));
    // "Volver" and the user picked again, twice: each face made anew with that failure.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(after({{"picking", true}}), Tells{}) << round;
        EXPECT_EQ(after({{"picking", false}}), Tells{}) << round;
    }
    // A new attempt (which empties the line) that times out again.
    EXPECT_EQ(after({{"signInError", ""}}), Tells{});
    EXPECT_EQ(after({{"signInSerial", event()}, {"signInError", timeout}}),
              (Tells{{"panel-error", timeout}}));
    // Failed while the picker shows (the server forgot the session): told there, not again by
    // the panel.
    EXPECT_EQ(after({{"picking", true}}), Tells{});
    EXPECT_EQ(after({{"signInSerial", event()},
                     {"signInError", QStringLiteral("Su sesión ha caducado.")}}),
              (Tells{{"picker-error", QStringLiteral("Su sesión ha caducado.")}}));
    EXPECT_EQ(after({{"picking", false}}), Tells{});

    // The same name refused twice: two failures, told twice, even with one text.
    const QString missing = QStringLiteral("La carpeta «/no/hay» no existe.");
    EXPECT_EQ(after({{"messageSerial", event()}, {"message", missing}}),
              (Tells{{"message", missing}}));
    EXPECT_EQ(after({{"messageSerial", event()}}), (Tells{{"message", missing}}));
    // One event's texts one after the other: its last, once; a later change of its text is
    // still that event, not told again.
    EXPECT_EQ(after({{"messageSerial", event()},
                     {"message", QStringLiteral("«a.csv» ya existe. ¿Desea reemplazarlo?")},
                     {"message", QStringLiteral("«b.csv» ya existe. ¿Desea reemplazarlo?")}}),
              (Tells{{"message", QStringLiteral("«b.csv» ya existe. ¿Desea reemplazarlo?")}}));
    EXPECT_EQ(after({{"message", QStringLiteral("«c.csv» ya existe. ¿Desea reemplazarlo?")}}),
              Tells{});

    // A screen made anew with the range it showed tells nothing, and a screen reader reads the
    // range there as a text; a new range is told, and read as the notification that told it.
    EXPECT_EQ(after({{"productsMade", false}}), Tells{});
    EXPECT_EQ(after({{"productsMade", true}}), Tells{});
    EXPECT_EQ(read("range"), (Read{"text", "Mostrando 1 - 5 de 15 productos"}));
    EXPECT_EQ(after({{"range", "Mostrando 6 - 10 de 15 productos"}}),
              (Tells{{"range", "Mostrando 6 - 10 de 15 productos"}}));
    EXPECT_EQ(read("range"), (Read{"notification", "Mostrando 6 - 10 de 15 productos"}));

    // The enrollment dialog opens with its instruction (nothing told); an enrollment's steps
    // wait, and how it ended is told once as it ends; opened again, it tells nothing.
    EXPECT_EQ(after({{"enrolmentShown", true}}), Tells{});
    EXPECT_EQ(after({{"enrolling", true},
                     {"enrolmentSerial", event()},
                     {"enrolment", QStringLiteral("Registrando passkey...")}}),
              Tells{});
    EXPECT_EQ(after({{"enrolmentSerial", event()},
                     {"enrolment", QStringLiteral("¡Passkey registrado con éxito!")},
                     {"enrolling", false}}),
              (Tells{{"enrolment", QStringLiteral("¡Passkey registrado con éxito!")}}));
    EXPECT_EQ(after({{"enrolmentShown", false}}), Tells{});
    EXPECT_EQ(after({{"enrolmentShown", true}}), Tells{});
}

// A screen's range (a notice that names no event of its own) is told when the user enters the
// screen, once for each visit, after the events of that moment and once what it tells has
// settled; a screen made where the user did not go tells nothing, and entering a screen tells
// neither a notice elsewhere nor an event already told on it.
TEST_F(NoticeReports, EnteringAScreenTellsItsRangeOnceAfterIt) {
    const QString first = QStringLiteral("Mostrando 1 - 5 de 15 productos");
    const QString second = QStringLiteral("Mostrando 6 - 10 de 15 productos");
    const QString saved = QStringLiteral("✔ Excel guardado: Inventario_Productos.csv");
    // Made anew at sign-in: quiet; the toast of a save tells its event.
    EXPECT_EQ(after({{"productsMade", false}}), Tells{});
    EXPECT_EQ(after({{"productsMade", true}}), Tells{});
    EXPECT_EQ(after({{"savedSerial", event()}, {"saved", saved}}), (Tells{{"saved", saved}}));
    // Entered: told after the moment that entered it, once; read as the notification that told
    // it.
    root->setProperty("productsVisits", 1);
    watch();
    EXPECT_EQ(told, Tells{});
    EXPECT_EQ(after({}), (Tells{{"range", first}}));
    EXPECT_EQ(read("range"), (Read{"notification", first}));
    // Entered again with the same range: a new visit, told again, once.
    EXPECT_EQ(after({{"productsVisits", 2}}), (Tells{{"range", first}}));
    // Left and entered again, made anew.
    EXPECT_EQ(after({{"productsMade", false}}), Tells{});
    EXPECT_EQ(after({{"productsMade", true}, {"productsVisits", 3}}), (Tells{{"range", first}}));
    // Entered as its range changes: the last range, once.
    EXPECT_EQ(after({{"productsVisits", 4}, {"range", second}}), (Tells{{"range", second}}));
    // Entered while its rows arrive: the range they end with, once.
    EXPECT_EQ(after({{"rangeLoading", true}, {"productsVisits", 5}}), Tells{});
    EXPECT_EQ(after({{"range", first}}), Tells{});
    EXPECT_EQ(after({{"rangeLoading", false}}), (Tells{{"range", first}}));
    // Entered with an empty range: nothing, and nothing left to tell once it is back.
    EXPECT_EQ(after({{"range", ""}, {"productsVisits", 6}}), Tells{});
    EXPECT_EQ(after({{"productsMade", false}, {"range", first}}), Tells{});
    EXPECT_EQ(after({{"productsMade", true}}), Tells{});
}

// A notice emptied while it is shown leaves no notification behind: its object is hidden at once,
// so a screen reader finds no notification with nothing to say (with a serial or without one).
TEST_F(NoticeReports, ANoticeEmptiedWhileShownLeavesNoNotification) {
    struct Case {
        const char* notice;
        std::vector<std::pair<const char*, QVariant>> tell;
        const char* empty;
    };
    const std::vector<Case> cases = {
        {"summary", {{"summary", "26 - 50 de 80 pedidos"}}, "summary"},
        {"message",
         {{"messageSerial", event()}, {"message", "La carpeta «/no/hay» no existe."}},
         "message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        for (const auto& [name, value] : c.tell) root->setProperty(name, value);
        watch();
        settle();
        ASSERT_EQ(told.size(), 1U);
        told.clear();
        auto* notification =
            root->findChild<QQuickItem*>(QString::fromLatin1(c.notice) + "-notification");
        ASSERT_NE(notification, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notification);
        ASSERT_NE(accessible, nullptr);
        ASSERT_TRUE(notification->isVisible());
        EXPECT_FALSE(accessible->state().invisible);

        EXPECT_EQ(after({{c.empty, QString()}}), Tells{});
        EXPECT_EQ(read(c.notice), Read{});
        EXPECT_FALSE(notification->isVisible());
        EXPECT_TRUE(accessible->state().invisible)
            << "reported as a notification named \""
            << accessible->text(QAccessible::Name).toStdString() << "\"";
    }
}

// An attempt (a sign-in, a save, a page load) empties its notice as it starts and sets it again as
// it ends, however quickly the next one starts: the empty notice is never told, each outcome is
// told as the rules say (the same failure again too), and a screen reader that comes to a report
// only once the next attempt has emptied the notice, or once the notice made for the failure is
// gone with it, hears what was told, never an empty notification.
TEST_F(NoticeReports, ANoticeEmptiedByTheNextAttemptIsNeverHeardEmpty) {
    struct Case {
        const char* notice;
        const char* text;
        const char* serial;   ///< the property that names each outcome's event, if any
        const char* running;  ///< the property that holds the notice unsettled meanwhile, if any
    };
    const Case cases[] = {
        {"panel-error", "signInError", "signInSerial", nullptr},
        {"message", "message", "messageSerial", nullptr},
        {"summary", "summary", nullptr, "loading"},
    };
    const QString wrong = QStringLiteral("Usuario o contraseña incorrectos");
    const QString timeout = QStringLiteral("Timeout esperando por una respuesta.");
    EXPECT_EQ(after({{"picking", false}}), Tells{});
    for (const auto& c : cases) {
        for (const QString& outcome : {wrong, wrong, timeout}) {
            SCOPED_TRACE(std::string(c.notice) + ", " + outcome.toStdString());
            // The attempt ends: its outcome is told.
            root->setProperty(c.text, outcome);
            if (c.serial != nullptr) root->setProperty(c.serial, event());
            if (c.running != nullptr) root->setProperty(c.running, false);
            EXPECT_EQ(after({}), (Tells{{c.notice, outcome}}));
            QPointer<QQuickItem> told;
            for (auto* item :
                 root->findChildren<QQuickItem*>(QString::fromLatin1(c.notice) + "-notification")) {
                if (item->isVisible()) told = item;
            }
            ASSERT_NE(told, nullptr);
            // The next one starts at once, before a screen reader has read that report, which
            // then asks what the notification says: once the notice has emptied, and again once
            // the notice made for the failure is gone.
            if (c.running != nullptr) root->setProperty(c.running, true);
            root->setProperty(c.text, QString());
            for (const char* moment : {"emptied", "gone"}) {
                SCOPED_TRACE(moment);
                QAccessibleInterface* heard =
                    told != nullptr ? QAccessible::queryAccessibleInterface(told) : nullptr;
                EXPECT_EQ(heard != nullptr ? heard->text(QAccessible::Name).toStdString()
                                           : "(no notification)",
                          outcome.toStdString());
                EXPECT_EQ(after({}), Tells{});
                EXPECT_EQ(read(c.notice), Read{});
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}

// A notice destroyed right after it was told leaves its notification a while longer for a screen
// reader still on its way to the report: there, hidden, saying what it told, until shortly before
// its time is up, and gone once it is.
TEST_F(NoticeReports, ANotificationOutlivesItsNoticeForItsTimeThenGoes) {
    struct Case {
        const char* notice;
        const char* text;
        const char* serial;
    };
    const Case cases[] = {
        {"panel-error", "signInError", "signInSerial"},
        {"toast", "toast", "toastSerial"},
    };
    const QString said = QStringLiteral("Usuario o contraseña incorrectos");
    EXPECT_EQ(after({{"picking", false}}), Tells{});
    for (const auto& c : cases) {
        root->setProperty(c.serial, event());
        root->setProperty(c.text, said);
    }
    EXPECT_EQ(after({}), (Tells{{"toast", said}, {"panel-error", said}}));
    struct Kept {
        const char* notice;
        QPointer<QQuickItem> notification;
        QPointer<QObject> owner;  ///< the notice the notification belonged to
    };
    std::vector<Kept> kept;
    for (const auto& c : cases) {
        auto* notification =
            root->findChild<QQuickItem*>(QString::fromLatin1(c.notice) + "-notification");
        ASSERT_NE(notification, nullptr) << c.notice;
        kept.push_back({c.notice, notification, notification->parent()});
    }
    // Runs what the event loop would: the events that have come, and the deletions they asked.
    const auto run_events = [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    // Started before the notices go, this clock runs at least as long as their notifications
    // have been kept, however late the loop comes round.
    QElapsedTimer since_gone;
    since_gone.start();
    for (const auto& c : cases) root->setProperty(c.text, QString());
    run_events();
    for (const auto& k : kept) EXPECT_EQ(k.owner, nullptr) << k.notice << ": its notice stayed";
    constexpr qint64 kShortlyBeforeItsTimeIsUp = 4500;  // of the 5 s a notification is kept
    while (since_gone.elapsed() < kShortlyBeforeItsTimeIsUp) {
        for (const auto& k : kept) {
            SCOPED_TRACE(std::string(k.notice) + ", " + std::to_string(since_gone.elapsed()) +
                         " ms after its notice went");
            ASSERT_NE(k.notification, nullptr);
            ASSERT_FALSE(k.notification->isVisible());
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(k.notification);
            ASSERT_NE(heard, nullptr);
            ASSERT_EQ(heard->text(QAccessible::Name).toStdString(), said.toStdString());
        }
        run_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(test::pump_until([&] {
        run_events();
        return std::all_of(kept.begin(), kept.end(),
                           [](const Kept& k) { return k.notification == nullptr; });
    })) << "a notification outlived its notice for good";
}

}  // namespace
}  // namespace dosario::gui
