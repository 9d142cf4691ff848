/*
 * Takes one download from the row check to the final notice. `run_export` refuses an empty list or
 * opens the save dialog; the dialog's callback calls `finish_export`, which builds the document,
 * has `replace_file` write it and shows the outcome. The `ExportKind` constants supply the texts,
 * so the flow itself is the same for each document.
 */
#include "gui/exports/export_flow.hpp"

#include <filesystem>

#include "gui/exports/file_output.hpp"
#include "model/log.hpp"
#include "model/utf8.hpp"

namespace dosario::gui::exports {

// The values are positional, in the order of the `ExportKind` fields. They are all plain strings,
// so two swapped ones would still compile.
const ExportKind kProposalPdf{"No hay propuestas detalladas disponibles para descargar.",
                              "Guardar propuesta de pedido (PDF)",
                              "PROP-001_Proposal.pdf",
                              "Documento PDF (*.pdf)",
                              "pdf",
                              "✔ PDF guardado: ",
                              "Failed to export PDF: ",
                              "dosario_gui::handlers::orders"};
const ExportKind kProposalCsv{"No hay propuestas detalladas disponibles para descargar.",
                              "Guardar propuesta de pedido (Excel/CSV)",
                              "PROP-001_Proposal.csv",
                              "Valores separados por punto y coma (*.csv)",
                              "csv",
                              "✔ Excel guardado: ",
                              "Failed to export Excel: ",
                              "dosario_gui::handlers::orders"};
const ExportKind kInventoryPdf{"No hay productos disponibles para descargar.",
                               "Guardar inventario de productos (PDF)",
                               "Inventario_Productos.pdf",
                               "Documento PDF (*.pdf)",
                               "pdf",
                               "✔ PDF guardado: ",
                               "Failed to export PDF: ",
                               "dosario_gui::handlers::products"};
const ExportKind kInventoryCsv{"No hay productos disponibles para descargar.",
                               "Guardar inventario de productos (Excel/CSV)",
                               "Inventario_Productos.csv",
                               "Valores separados por punto y coma (*.csv)",
                               "csv",
                               "✔ Excel guardado: ",
                               "Failed to export Excel: ",
                               "dosario_gui::handlers::products"};

namespace {

// The log gets the kind's own prefix, the screen a fixed one. A download without rows comes
// through here too, and counts as an error.
void report_failure(const ExportKind& kind, const std::string& message, const NoticeSink& notice) {
    DLOG_ERROR(log::get(kind.log_target), "{}{}", kind.log_prefix, message);
    notice("❌ Error: " + message, true);
}

}  // namespace

std::string shown_file_name(const std::string& path, const ExportKind& kind) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A path ending in "/" has no last component, and a file name may hold bytes that are not
    // UTF-8. Only the notice falls back to the default name; the file keeps its path.
    if (name.empty() || !model::is_valid_utf8(name)) return kind.default_file_name;
    return name;
}

void finish_export(const ExportKind& kind, const std::optional<std::string>& path,
                   const DocumentBuilder& build, const NoticeSink& notice) {
    if (!path) {
        notice("Descarga cancelada", false);
        return;
    }
    // The document is built only now, so a cancelled dialog costs no work.
    if (auto written = replace_file(*path, build()); !written) {
        report_failure(kind, written.error().message, notice);
        return;
    }
    notice(kind.success_prefix + shown_file_name(*path, kind), false);
}

void run_export(const ExportKind& kind, bool has_rows, DocumentBuilder build, SaveDialog& dialog,
                NoticeSink notice) {
    if (!has_rows) {
        report_failure(kind, kind.no_match_message, notice);
        return;
    }
    // The callback may run after this function has returned, so it owns `build` and `notice`. It
    // holds `kind` by reference, which must therefore outlive the dialog, as the constants above
    // do.
    dialog.ask({kind.dialog_title, kind.default_file_name, kind.filter_name, kind.filter_extension},
               [&kind, build = std::move(build), notice = std::move(notice)](
                   std::optional<std::string> path) { finish_export(kind, path, build, notice); });
}

}  // namespace dosario::gui::exports
