// Qt Quick Test entry: the Dosario module compiled in, reachable by `import Dosario`, and the
// test helpers under `import Dosario.Testing`.

#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>

#include "gui/ui/qml_window_host.hpp"
#include "support/accessible_tree.hpp"

Q_IMPORT_QML_PLUGIN(DosarioPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_CorePlugin)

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
