#include "gui/ui/qml_types.hpp"

#include <QtQml/qqml.h>

#include "gui/ui/layout/box_layout.hpp"
#include "gui/ui/models/row_models.hpp"

namespace dosario::gui {

void register_qml_types() {
    static const bool registered = [] {
        // `Dosario.Core` serves the module's own singletons, which cannot import `Dosario`
        // itself; every other component finds the same types under `import Dosario`.
        for (const char* uri : {"Dosario.Core", "Dosario"}) {
            qmlRegisterTypesAndRevisions<BoxLayout, BoxLayoutAttached, RowListModel, UserRowModel,
                                         OrderRowModel, PageButtonModel, ProposalRowModel,
                                         ProductRowModel, DrugRowModel, RegistrationItemModel,
                                         StringListModel>(uri, 1);
        }
        return true;
    }();
    (void)registered;
}

}  // namespace dosario::gui
