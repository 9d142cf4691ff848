// Qt Quick Test entry: the Dosario modules compiled in, each reachable by its own import
// (`import Dosario.Widgets`, `import Dosario.Products`, …), and the test helpers under
// `import Dosario.Testing`.

#include <QtQml/qqml.h>
#include <QQmlEngine>
#include <QtQuickTest>

#include "gui/ui/qml_modules.hpp"
#include "gui/ui/qml_window_host.hpp"
#include "support/accessible_tree.hpp"

class Setup : public QObject {
    Q_OBJECT
  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        dosario::gui::apply_ui_defaults();
        // Test helpers: `import Dosario.Testing`.
        static const bool registered = [] {
            qmlRegisterTypesAndRevisions<dosario::test::AccessibleTree>("Dosario.Testing", 1);
            return true;
        }();
        (void)registered;
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(dosario_qml, Setup)

#include "qml_test_main.moc"
