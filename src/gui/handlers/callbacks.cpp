#include "gui/handlers/callbacks.hpp"

#include <QPointer>

#include "gui/pane_navigation.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/models/row_models.hpp"
#include "gui/ui/weak_window.hpp"
#include "gui/ui/wizard_window.hpp"
#include "gui/utf8.hpp"
#include "model/log.hpp"

namespace dosario::gui::handlers {
namespace {

/// The most characters of a failed save's reason that the wizard shows. The reason names the
/// settings path, which may be thousands of characters long: its middle gives way, so that the
/// error line stays a few lines high and the save button below it stays in view.
constexpr std::size_t kShownReasonChars = 160;

}  // namespace

void wizard_save(const std::weak_ptr<WizardWindow>& window, const Sender<Settings>& tx,
                 const std::string& pharmacy_id_text) {
    auto w = window.lock();
    if (!w) return;
    auto id = Uuid::parse(pharmacy_id_text);
    if (!id) {
        w->set_error_message("ID de Farmacia inválido. Debe ser un UUID válido.");
        return;
    }
    Settings settings;
    settings.application.url = DOSARIO_DEFAULT_SERVER_URL;
    settings.application.pharmacy_id = *id;
    settings.application.request_timeout_millis = std::chrono::milliseconds(5000);
    settings.application.prescription_db_path = default_prescription_db_path();
    if (auto saved = save_settings(settings); !saved) {
        DLOG_ERROR(log::get("dosario_gui::handlers::callbacks"), "Failed to save the settings: {}",
                   saved.error().message);
        w->set_error_message("Error guardando configuración: " +
                             elide_middle(saved.error().message, kShownReasonChars));
        return;
    }
    (void)tx.send(settings);  // a receiver that is gone no longer needs them
    w->hide();
}

void register_exit_handler(AppWindow& window) {
    std::weak_ptr<AppWindow> weak = window.weak();
    window.on_exit_requested([weak] {
        if (auto w = weak.lock()) w->hide();
    });
}

namespace {

// A pane's list of open pages as the navigation rules see it: the model the UI shows, edited in
// place so that every change shows at once.
class PageList {
  public:
    explicit PageList(StringListModel* model) : model_(model) {}
    [[nodiscard]] std::size_t size() const {
        return model_ ? static_cast<std::size_t>(model_->count()) : 0;
    }
    [[nodiscard]] std::string at(std::size_t i) const {
        return model_->values().at(static_cast<qsizetype>(i)).value(0).toString().toStdString();
    }
    void append(const std::string& page) {
        if (model_) model_->append_row({QString::fromStdString(page)});
    }
    void remove_at(std::size_t i) {
        if (model_) model_->remove_row(static_cast<int>(i));
    }
    void clear() {
        if (model_) model_->clear();
    }

  private:
    QPointer<StringListModel> model_;
};

// The shown pages and the split flag, read and written through the window's PaneState.
class PaneKeys {
  public:
    explicit PaneKeys(PaneStateFacade pane) : pane_(std::move(pane)) {}
    [[nodiscard]] bool split() const { return pane_.get_split(); }
    void set_split(bool v) { pane_.set_split(v); }
    [[nodiscard]] std::string left_page() const { return pane_.get_left_page(); }
    void set_left_page(const std::string& v) { pane_.set_left_page(v); }
    [[nodiscard]] std::string right_page() const { return pane_.get_right_page(); }
    void set_right_page(const std::string& v) { pane_.set_right_page(v); }

  private:
    PaneStateFacade pane_;
};

}  // namespace

void register_pane_handlers(AppWindow& window) {
    auto pane = window.pane_state();
    auto lists = std::make_shared<std::pair<PageList, PageList>>(
        PageList(pane.left_pages_model()), PageList(pane.right_pages_model()));
    lists->first.clear();
    lists->second.clear();
    const WeakWindow<AppWindow> weak(window.shared_from_this());

    pane.on_open_page([weak, lists](const std::string& side, const std::string& page) {
        auto w = weak.upgrade();
        if (!w) return;
        PaneKeys keys(w->pane_state());
        open_pane_page(lists->first, lists->second, keys, side, page);
    });
    pane.on_close_page([weak, lists](const std::string& side, const std::string& page) {
        auto w = weak.upgrade();
        if (!w) return;
        PaneKeys keys(w->pane_state());
        close_pane_page(lists->first, lists->second, keys, side, page);
    });
}

}  // namespace dosario::gui::handlers
