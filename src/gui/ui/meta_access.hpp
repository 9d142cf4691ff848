#pragma once
// Checked access to a QML object's properties and methods by name: a missing name is reported.

#include <QVariant>
#include <QVariantList>

class QObject;

namespace dosario::gui {

/// @brief Writes a property; a missing, read-only or refused property is a bridge failure.
bool write_property(QObject* object, const char* name, const QVariant& value);
/// @brief Reads a property; a missing one is a bridge failure and reads as an invalid QVariant.
[[nodiscard]] QVariant read_property(const QObject* object, const char* name);
/// @brief Calls a method or emits a signal by name with as many arguments as given (converted to
/// the parameter types); a missing one is a bridge failure. Returns the method's result.
QVariant invoke_by_name(QObject* object, const char* name, const QVariantList& args);

}  // namespace dosario::gui
