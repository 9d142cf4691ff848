#pragma once
/// @brief Imports the program's static QML plugins; included once, by the file of main().
///
/// Only a module with C++ types has a plugin (Dosario.Core); the QML-only modules are found by
/// their qmldir among the resources.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Dosario_CorePlugin)
