/*
 * Keeps the order proposal's model on the UI thread and ties it to the ordering state. Removing,
 * sorting, expanding, searching and paging change the model or the state's properties, and
 * refresh_proposal_rows then rebuilds the visible rows from both. Edited units go into the model
 * and straight into the one row shown. Exports skip the rows and collect their lines from the
 * model. The model is thread-local, so code running on another thread would find a different one.
 * Setup fills in the sample data before it installs the handlers.
 */
#include "gui/handlers/orders.hpp"

#include <array>
#include <utility>
#include <vector>

#include "gui/app_state.hpp"
#include "gui/exports/export_flow.hpp"
#include "gui/exports/reports.hpp"
#include "gui/handlers/callbacks.hpp"
#include "gui/handlers/device_tests.hpp"
#include "gui/handlers/notices.hpp"
#include "gui/handlers/orders_list.hpp"
#include "gui/handlers/save_dialog.hpp"
#include "gui/proposals/proposal_rows.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/ui_local.hpp"
#include "model/unicode_lower.hpp"

namespace dosario::gui::handlers {
namespace {

using proposals::ProposalLine;
using proposals::ProposalModel;

// The proposals of the screens; each use borrows them for one operation.
thread_local UiLocal<ProposalModel> g_proposals;

// Shown in the orders list (and kept as the received orders) until the first orders result of
// the server arrives.
const std::array<OrderRow, 5> kSampleOrders{{
    {"28/05/2026 14:30", "N", "PED-2026-001", "Normal", "Cofares S.A.", "Recibido", "1.250,00 €",
     true},
    {"27/05/2026 09:15", "S", "PED-2026-002", "Encargo", "Alliance Healthcare", "Recibido",
     "345,50 €", true},
    {"26/05/2026 11:00", "N", "PED-2026-003", "Normal", "Bidafarma", "Recibido", "780,25 €", true},
    {"25/05/2026 16:45", "N", "PED-2026-004", "Normal", "Cofares S.A.", "Recibido", "2.100,75 €",
     true},
    {"24/05/2026 08:00", "S", "PED-2026-005", "Encargo", "Fedefarma", "Recibido", "150,00 €", true},
}};

// Runs `fn(window)` when the handler's window is live (on the UI thread).
template <class F>
void with_window(const WeakWindow<AppWindow>& weak, F fn) {
    // The upgraded handle is held until `fn` returns, so the window cannot go away in the middle
    // of a change.
    if (auto w = weak.upgrade()) fn(*w);
}

void search_proposal(const WeakWindow<AppWindow>& weak, const std::string& text) {
    with_window(weak, [&](AppWindow& w) {
        auto ordering = w.ordering_state();
        ordering.set_proposal_search(text);
        // The page number belonged to the previous search's results, so a new text starts again at
        // the first page.
        ordering.set_proposal_page(1);
        refresh_proposal_rows(w);
    });
}

// The model's borrow ends with the removal, before the rebuild takes its own. The removal hands
// back the line's description for the notice; when that is empty, the notice names the code
// instead.
void remove_proposal_product(const WeakWindow<AppWindow>& weak, const std::string& code) {
    const std::string description =
        g_proposals.with([&](ProposalModel& m) { return m.remove_proposal_line(code); });
    with_window(weak, [&](AppWindow& w) { refresh_proposal_rows(w); });
    set_proposal_notice(weak,
                        description.empty() ? "✔ Producto " + code + " eliminado."
                                            : "✔ " + description + " eliminado.",
                        false);
}

void send_to_other_proposals(const WeakWindow<AppWindow>& weak, const std::string& code) {
    const std::string description =
        g_proposals.with([&](ProposalModel& m) { return m.find_line_description(code); });
    set_proposal_notice(weak,
                        description.empty() ? "✔ Producto " + code + " enviado a otras propuestas."
                                            : "✔ " + description + " enviado a otras propuestas.",
                        false);
}

// The edited units go into the model and, when the line is shown, into its row.
void set_units_to_order(const WeakWindow<AppWindow>& weak, const std::string& code,
                        std::int32_t index, const std::string& text) {
    // Parsed once, so that the model and the visible row receive the same number.
    const std::int32_t units = proposals::parse_units_text(text);
    g_proposals.with([&](ProposalModel& m) { m.set_line_units(index, code, units); });
    with_window(weak, [&](AppWindow& w) {
        auto ordering = w.ordering_state();
        auto rows = ordering.get_proposal_rows();
        const auto row = proposals::find_item_row(rows, index, code);
        // The line may not be among the rows shown, for example on another page; the model has its
        // new units by then, so nothing is left to do.
        if (!row) return;
        rows[*row].units_to_order = units;
        ordering.set_proposal_rows(rows);  // same length: the rows change in place
    });
}

void select_adjacent_item(const WeakWindow<AppWindow>& weak, const std::string& code,
                          std::int32_t index, bool forward) {
    with_window(weak, [&](AppWindow& w) {
        auto ordering = w.ordering_state();
        // The neighbour is looked up in the rows on screen rather than in the model, so the
        // selection moves through what the user sees. Without a neighbour it stays where it is.
        if (auto next =
                proposals::adjacent_item_code(ordering.get_proposal_rows(), code, index, forward)) {
            ordering.set_selected_item_code(*next);
        }
    });
}

void install_proposal_handlers(AppWindow& window) {
    // The callbacks capture this weak handle, so none of them prolongs the window's life. Taking
    // it needs a window already owned by a shared pointer, which rules out a call from the
    // window's constructor.
    const WeakWindow<AppWindow> weak(window.shared_from_this());
    auto ordering = window.ordering_state();
    // In the global's member order; the orders list's own handlers are in orders_list.
    ordering.on_remove_proposal_product(
        [weak](const std::string& code) { remove_proposal_product(weak, code); });
    // No path is passed here or for the PDF, so the save dialog asks for one.
    ordering.on_export_proposal_csv([weak] { export_proposal(weak, ExportFormat::Csv); });
    ordering.on_export_proposal_pdf([weak] { export_proposal(weak, ExportFormat::Pdf); });
    ordering.on_select_adjacent_item(
        [weak](const std::string& code, std::int32_t index, bool forward) {
            select_adjacent_item(weak, code, index, forward);
        });
    ordering.on_search_proposal([weak](const std::string& text) { search_proposal(weak, text); });
    ordering.on_send_to_other_proposals(
        [weak](const std::string& code) { send_to_other_proposals(weak, code); });
    // With another page size the same page number would stand for other lines, so the list goes
    // back to page 1 before the rebuild.
    ordering.on_set_proposal_page_size([weak](std::int32_t rows) {
        with_window(weak, [&](AppWindow& w) {
            w.ordering_state().set_proposal_page_size(rows);
            w.ordering_state().set_proposal_page(1);
            refresh_proposal_rows(w);
        });
    });
    ordering.on_go_to_proposal_page([weak](std::int32_t page) {
        with_window(weak, [&](AppWindow& w) {
            w.ordering_state().set_proposal_page(page);  // the rebuild brings it into range
            refresh_proposal_rows(w);
        });
    });
    // The sort changes the order kept in the model, so later rebuilds and exports start from it
    // too. The page number stays, unlike after a search or a new page size.
    ordering.on_sort_proposal_lines([weak](const std::string& key, bool ascending) {
        g_proposals.with([&](ProposalModel& m) { m.sort_proposal_lines(key, ascending); });
        with_window(weak, [](AppWindow& w) { refresh_proposal_rows(w); });
    });
    ordering.on_sort_proposal_groups([weak](const std::string& key, bool ascending) {
        g_proposals.with([&](ProposalModel& m) { m.sort_proposal_groups(key, ascending); });
        with_window(weak, [](AppWindow& w) { refresh_proposal_rows(w); });
    });
    ordering.on_toggle_proposal_group([weak](std::int32_t index) {
        g_proposals.with([&](ProposalModel& m) { m.toggle_expanded(index); });
        with_window(weak, [](AppWindow& w) { refresh_proposal_rows(w); });
    });
    ordering.on_set_proposal_search_active([weak](bool open) {
        with_window(weak, [&](AppWindow& w) {
            // Set before the rebuild, which reads this flag to choose between the plain and the
            // detailed form.
            w.ordering_state().set_proposal_search_active(open);
            refresh_proposal_rows(w);
        });
    });
    ordering.on_set_units_to_order(
        [weak](const std::string& code, std::int32_t index, const std::string& text) {
            set_units_to_order(weak, code, index, text);
        });
}

}  // namespace

// Takes its input from the state (form, search, page, page size) and from the model, so callers
// must store their change in either one before calling. It does not touch the selected item or the
// notice.
void refresh_proposal_rows(AppWindow& window) {
    auto ordering = window.ordering_state();
    const bool detailed = ordering.get_proposal_search_active();
    // The search text counts in the detailed form only; the plain form passes an empty one,
    // whatever was typed earlier. Lower case is what the model's search keys are compared with.
    const std::string search =
        detailed ? model::to_lower_full(ordering.get_proposal_search()) : std::string();
    // Goes in with the page and size asked for and comes back from the builder with the totals,
    // the page buttons and a page that exists.
    proposals::ProposalPaging paging;
    paging.page = ordering.get_proposal_page();
    paging.page_size = ordering.get_proposal_page_size();
    // Remembered because the builder may change the page: when page 9 is asked for and there are
    // only 3, the two differ and the state is corrected below.
    const std::int32_t asked = paging.page;
    auto rows = g_proposals.with([&](const ProposalModel& m) {
        return proposals::build_proposal_rows(m.groups(), m.search_keys(), detailed, search,
                                              paging);
    });
    // An unpaged build leaves the totals, page and buttons in the state as they were.
    if (paging.paged) {
        ordering.set_proposal_total_lines(paging.total_lines);
        ordering.set_proposal_total_pages(paging.total_pages);
        if (paging.page != asked) ordering.set_proposal_page(paging.page);
        ordering.set_proposal_pages(paging.buttons);
    }
    ordering.set_proposal_rows(rows);
}

// The page, the search and the chosen form survive the replacement; the rebuild applies them to
// the new groups.
void replace_proposals(AppWindow& window, std::vector<proposals::ProposalGroup> groups) {
    g_proposals.with([&](ProposalModel& m) { m.replace_proposal_groups(std::move(groups)); });
    refresh_proposal_rows(window);
}

void export_proposal(const WeakWindow<AppWindow>& window, ExportFormat format,
                     const std::optional<std::string>& path) {
    auto w = window.upgrade();
    if (!w) return;
    // The exports apply the proposal search whether or not the detailed view is open.
    const std::string search = model::to_lower_full(w->ordering_state().get_proposal_search());
    // The matching lines of all pages are gathered now into a vector that the builder shares, so
    // the document can be built after this function has returned, without borrowing the model
    // again.
    auto lines =
        std::make_shared<const std::vector<ProposalLine>>(g_proposals.with([&](ProposalModel& m) {
            return proposals::collect_matching_proposal_lines(m.groups(), m.search_keys(), search);
        }));
    const bool pdf = format == ExportFormat::Pdf;
    const auto& kind = pdf ? exports::kProposalPdf : exports::kProposalCsv;
    // The date of the PDF is read when the document is built, not when the lines are collected.
    exports::DocumentBuilder build = [lines, pdf] {
        return pdf ? exports::proposal_pdf(*lines, local_today()) : exports::proposal_csv(*lines);
    };
    exports::NoticeSink notice = [window](const std::string& text, bool error) {
        set_proposal_notice(window, text, error);
    };
    // A given path is written to directly, without a dialog. When no line matches, the path is
    // passed over and run_export is told through its second argument that there is nothing to
    // export.
    if (path && !lines->empty()) {
        exports::finish_export(kind, path, build, notice);
        return;
    }
    exports::run_export(kind, !lines->empty(), std::move(build), *WindowSaveDialog::of(*w),
                        std::move(notice));
}

void setup_ordering_state(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ordering = window.ordering_state();
    ordering.set_orders({});
    ordering.set_proposal_rows({});
    ordering.set_received_orders({});
    // load_orders reads this text as no provider filter, and load_providers puts it first again
    // when the real names replace the list, so the three must stay the same.
    ordering.set_provider_options({"Todos"});
    g_proposals.with(
        [](ProposalModel& m) { m.replace_proposal_groups({proposals::build_sample_proposal()}); });
    refresh_proposal_rows(window);
    const std::vector<OrderRow> samples(kSampleOrders.begin(), kSampleOrders.end());
    ordering.set_orders(samples);
    // Every sample is marked as received, so one vector serves both lists; a sample that is not
    // would have to be filtered out here.
    ordering.set_received_orders(samples);
    install_proposal_handlers(window);
    // Must follow the sample orders: it copies the orders then in the state as the page to return
    // to when a load fails before any other page has been shown.
    install_orders_list_handlers(window, state);
}

void register_order_handlers(AppWindow& window, const std::shared_ptr<AppState>& state) {
    register_exit_handler(window);
    register_device_handlers(window, state);
    register_pane_handlers(window);
    setup_ordering_state(window, state);
}

}  // namespace dosario::gui::handlers
