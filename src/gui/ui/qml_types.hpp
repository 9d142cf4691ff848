#pragma once
// Registration of the C++ QML types (layout, row models) in the `Dosario` module.

namespace dosario::gui {

/// @brief Registers the C++ types under `import Dosario`; once per process, before any engine.
void register_qml_types();

}  // namespace dosario::gui
