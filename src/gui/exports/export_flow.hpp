#pragma once
// The flow every download follows: check there is something to write, ask where to save it,
// write the file and report the outcome in the screen's notice line.

#include <functional>
#include <optional>
#include <string>

namespace dosario::gui::exports {

/// @brief The texts and names that set one download apart from the others.
struct ExportKind {
    const char* no_match_message;
    const char* dialog_title;
    const char* default_file_name;
    const char* filter_name;
    const char* filter_extension;
    const char* success_prefix;
    const char* log_prefix;
    const char* log_target;
};

extern const ExportKind kProposalPdf;
extern const ExportKind kProposalCsv;
extern const ExportKind kInventoryPdf;
extern const ExportKind kInventoryCsv;

/// @brief What the save dialog is opened with.
struct SaveRequest {
    std::string title;
    std::string default_file_name;
    std::string filter_name;
    std::string filter_extension;
};

/// @brief Asks the user for a file to save to; `done` gets the chosen path, or nothing when
/// the user cancels. `done` may run later (the dialog does not block).
class SaveDialog {
  public:
    virtual ~SaveDialog() = default;
    virtual void ask(const SaveRequest& request,
                     std::function<void(std::optional<std::string> path)> done) = 0;
};

/// @brief Shows a notice: the text and whether it reports an error.
using NoticeSink = std::function<void(const std::string& text, bool error)>;

/// @brief Builds the file's bytes from the rows copied before the dialog opened.
using DocumentBuilder = std::function<std::string()>;

/// @brief Runs one download: without rows, the error notice (and its log record) and no
/// dialog; else the dialog, then "Descarga cancelada" or the written file's notice.
void run_export(const ExportKind& kind, bool has_rows, DocumentBuilder build, SaveDialog& dialog,
                NoticeSink notice);

/// @brief The end of a download once the path is known (or nothing, for a cancelled dialog).
void finish_export(const ExportKind& kind, const std::optional<std::string>& path,
                   const DocumentBuilder& build, const NoticeSink& notice);

/// @brief The name the success notice shows: the path's last component, else the default.
[[nodiscard]] std::string shown_file_name(const std::string& path, const ExportKind& kind);

}  // namespace dosario::gui::exports
