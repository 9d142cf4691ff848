#pragma once
/// @brief Imports the program's static QML modules; included once, by the file of main().

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Dosario_CorePlugin)
Q_IMPORT_QML_PLUGIN(Dosario_StatePlugin)
Q_IMPORT_QML_PLUGIN(Dosario_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_OrdersPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_ProposalsPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_ProductsPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_PerformancePlugin)
Q_IMPORT_QML_PLUGIN(Dosario_DrugsPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_RegistrationPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_InvoicesPlugin)
Q_IMPORT_QML_PLUGIN(Dosario_ShellPlugin)
