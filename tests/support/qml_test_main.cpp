// Qt Quick Test entry: the Dosario module compiled in, reachable by `import Dosario`.

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>

#include "gui/ui/qml_window_host.hpp"

Q_IMPORT_QML_PLUGIN(DosarioPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_CorePlugin)

class Setup : public QObject {
    Q_OBJECT
  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        dosario::gui::apply_ui_defaults();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(dosario_qml, Setup)

#include "qml_test_main.moc"
