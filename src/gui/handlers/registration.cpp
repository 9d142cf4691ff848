#include "gui/handlers/registration.hpp"

#include <deque>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "common/prescription_db.hpp"
#include "gui/api/stock_registration.hpp"
#include "gui/app_state.hpp"
#include "gui/handlers/registration_rows.hpp"
#include "gui/i18n.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/post_to_ui.hpp"
#include "model/log.hpp"

namespace dosario::gui::handlers {
namespace {

const std::shared_ptr<spdlog::logger>& logger() {
    static const auto log = dosario::log::get("dosario_gui::handlers::registration");
    return log;
}

// One scanned code on its way to the list: the pack to look up, or the message key of why the
// code was refused, with the session it was scanned in.
struct PendingScan {
    Result<ScannedPack> pack;
    RequestTicket session;
};

// A looked-up pack (or a refusal) as the UI thread applies it.
struct ScanResult {
    Result<ScannedPack> pack;
    std::string name;
    RequestTicket session;
};

// Scanned codes waiting for their lookup, and looked-up ones waiting for the UI thread. One
// drain at a time looks the codes up in scan order, so that no scan overtakes another; it hands
// over what it has looked up each time the waiting codes are done, and the results wait in
// `ready` for the one add-row job that is posted at a time, so that a burst of scans reaches the
// list in a few jobs rather than one job each.
struct ScanQueue {
    std::mutex mutex;
    std::deque<PendingScan> pending;
    bool draining = false;
    std::vector<ScanResult> ready;
    bool job_posted = false;
};

// What the handlers of one window share on the UI thread.
struct RegistrationContext {
    WeakWindow<AppWindow> window;
    std::shared_ptr<AppState> state;
    std::shared_ptr<ScanQueue> scans = std::make_shared<ScanQueue>();
    // Registrations started and not yet reported back.
    int in_flight = 0;
    // Advanced by "Cancelar": a registration that ends after it takes nothing off the list.
    std::uint64_t clears = 0;
};

// Sets the item count to the packs of all rows of the list just shown.
void recount_registration_items(RegistrationStateFacade& registration,
                                const std::vector<RegistrationItem>& rows) {
    registration.set_item_count(registration_item_count(rows));
}

// Shows `text` in the screen's status line, marked as a failure or not.
void show_status(RegistrationStateFacade& registration, const std::string& text, bool error) {
    registration.set_status_is_error(error);
    registration.set_status_text(text);
}

// What the status line says when nothing went wrong: that a registration is running, or that
// the screen is ready for the next pack.
void show_idle_status(RegistrationStateFacade& registration) {
    show_status(registration,
                translate(registration.get_processing() ? "status-registering" : "status-ready"),
                false);
}

void set_rows(RegistrationStateFacade& registration, const std::vector<RegistrationItem>& rows) {
    registration.set_items(rows);
    recount_registration_items(registration, rows);
}

// The add-row job: the scans looked up so far go into the list in scan order, packs as rows or
// quantity steps, refusals into the status text; a pack after a refusal takes the refusal off
// the status line. Results of an ended session are dropped.
void add_registration_rows(AppWindow& window, ScanQueue& queue) {
    std::vector<ScanResult> results;
    {
        std::lock_guard lock(queue.mutex);
        results.swap(queue.ready);
        queue.job_posted = false;
    }
    auto registration = window.registration_state();
    std::vector<RegistrationItem> rows;
    bool read = false;
    bool changed = false;
    bool error_shown = registration.get_status_is_error();
    for (const auto& r : results) {
        if (!r.session.current()) continue;
        if (!r.pack) {
            show_status(registration, translate(r.pack.error().message), true);
            error_shown = true;
            continue;
        }
        if (error_shown) {
            show_idle_status(registration);
            error_shown = false;
        }
        if (!read) {
            rows = registration.get_items();
            read = true;
        }
        add_scanned_pack(rows, *r.pack, r.name);
        changed = true;
    }
    if (changed) set_rows(registration, rows);
}

// Looks the queued scans up until none is left; runs on the blocking pool.
void drain_scans(const std::shared_ptr<ScanQueue>& queue, const WeakWindow<AppWindow>& window,
                 const std::shared_ptr<common::PrescriptionDb>& db) {
    for (;;) {
        std::deque<PendingScan> batch;
        {
            std::lock_guard lock(queue->mutex);
            if (queue->pending.empty()) {
                queue->draining = false;
                return;
            }
            batch.swap(queue->pending);
        }
        std::vector<ScanResult> results;
        results.reserve(batch.size());
        for (auto& scan : batch) {
            std::string name;
            if (scan.pack && db) {
                name = common::lookup_prescription(*db, scan.pack->national_code).value_or("");
            }
            results.push_back({std::move(scan.pack), std::move(name), std::move(scan.session)});
        }
        bool post = false;
        {
            std::lock_guard lock(queue->mutex);
            std::move(results.begin(), results.end(), std::back_inserter(queue->ready));
            post = !queue->job_posted;
            queue->job_posted = true;
        }
        if (post) post_to_ui(window, [queue](AppWindow& w) { add_registration_rows(w, *queue); });
    }
}

void handle_barcode_scanned(const std::shared_ptr<RegistrationContext>& ctx,
                            const std::string& code) {
    DLOG_INFO(logger(), "Scanned barcode: {}", code);
    PendingScan scan{read_scanned_code(code), ctx->state->session_epoch->ticket()};
    bool start = false;
    {
        std::lock_guard lock(ctx->scans->mutex);
        ctx->scans->pending.push_back(std::move(scan));
        if (!ctx->scans->draining) {
            ctx->scans->draining = true;
            start = true;
        }
    }
    if (!start) return;
    ctx->state->runtime->spawn_blocking(
        [queue = ctx->scans, window = ctx->window, db = ctx->state->prescription_pool] {
            drain_scans(queue, window, db);
        });
}

// Runs `fn(registration, rows)` on the current list and shows the list it leaves.
template <class F>
void edit_rows(const std::shared_ptr<RegistrationContext>& ctx, F fn) {
    auto w = ctx->window.upgrade();
    if (!w) return;
    auto registration = w->registration_state();
    std::vector<RegistrationItem> rows = registration.get_items();
    fn(registration, rows);
}

void set_item_quantity(const std::shared_ptr<RegistrationContext>& ctx, std::int32_t row,
                       std::int32_t quantity) {
    edit_rows(ctx, [&](RegistrationStateFacade& registration, std::vector<RegistrationItem>& rows) {
        if (set_row_quantity(rows, row, quantity)) set_rows(registration, rows);
    });
}

void set_item_expiry(const std::shared_ptr<RegistrationContext>& ctx, std::int32_t row,
                     const std::string& date) {
    edit_rows(ctx, [&](RegistrationStateFacade& registration, std::vector<RegistrationItem>& rows) {
        if (set_row_expiry(rows, row, date)) registration.set_items(rows);
    });
}

void remove_registration_item(const std::shared_ptr<RegistrationContext>& ctx, std::int32_t row) {
    edit_rows(ctx, [&](RegistrationStateFacade& registration, std::vector<RegistrationItem>& rows) {
        (void)remove_row(rows, row);
        set_rows(registration, rows);
    });
}

void clear_registration(const std::shared_ptr<RegistrationContext>& ctx) {
    auto w = ctx->window.upgrade();
    if (!w) return;
    ++ctx->clears;
    auto registration = w->registration_state();
    registration.set_items({});
    registration.set_item_count(0);
    show_status(registration, translate("status-ready"), false);
    registration.set_processing(false);
}

// A registration has ended: `processing` follows the ones still running.
void registration_ended(RegistrationContext& ctx, RegistrationStateFacade& registration) {
    if (ctx.in_flight > 0) --ctx.in_flight;
    registration.set_processing(ctx.in_flight > 0);
}

void registration_build_failed(RegistrationContext& ctx, AppWindow& window,
                               const RequestTicket& session) {
    auto registration = window.registration_state();
    if (session.current()) show_status(registration, translate("error-build-items"), true);
    registration_ended(ctx, registration);
}

void registration_result_job(RegistrationContext& ctx, AppWindow& window,
                             const RequestTicket& session, std::uint64_t clears,
                             const SentPacks& sent, std::size_t count, bool success) {
    auto registration = window.registration_state();
    if (session.current()) {
        if (success) {
            show_status(
                registration,
                translate("registered-items", {{"count", static_cast<std::int64_t>(count)}}),
                false);
            if (clears == ctx.clears) {
                std::vector<RegistrationItem> rows = registration.get_items();
                remove_sent_packs(rows, sent);
                set_rows(registration, rows);
            }
        } else {
            show_status(registration, translate("error-register-items"), true);
        }
    }
    registration_ended(ctx, registration);
}

void request_register_all(const std::shared_ptr<RegistrationContext>& ctx) {
    auto w = ctx->window.upgrade();
    if (!w) return;
    auto registration = w->registration_state();
    const std::vector<RegistrationItem> items = registration.get_items();
    if (items.empty()) return;
    DLOG_INFO(logger(), "Registering {} items", items.size());

    std::vector<RegistrationRow> rows;
    rows.reserve(items.size());
    for (const auto& item : items) {
        rows.push_back({"0847000" + item.national_code, item.expiry, item.quantity});
    }
    auto sent = std::make_shared<const SentPacks>(sent_packs(items));
    const RequestTicket session = ctx->state->session_epoch->ticket();
    const std::uint64_t clears = ctx->clears;
    std::weak_ptr<RegistrationContext> weak_ctx = ctx;
    const WeakWindow<AppWindow> window = ctx->window;

    RegistrationSink sink;
    sink.build_error = [window, weak_ctx, session] {
        post_to_ui(window, [weak_ctx, session](AppWindow& w) {
            if (auto c = weak_ctx.lock()) registration_build_failed(*c, w, session);
        });
    };
    sink.result = [window, weak_ctx, session, clears, sent](std::size_t count, bool success,
                                                            std::size_t rows_sent) {
        // The packs of the rows the task took: all of them, as it took a copy of the list.
        SentPacks taken(sent->begin(),
                        sent->begin() + static_cast<std::ptrdiff_t>(
                                            std::min<std::size_t>(rows_sent, sent->size())));
        post_to_ui(window, [weak_ctx, session, clears, taken = std::move(taken), count,
                            success](AppWindow& w) {
            if (auto c = weak_ctx.lock()) {
                registration_result_job(*c, w, session, clears, taken, count, success);
            }
        });
    };
    if (!start_register_items(std::move(rows), ctx->state, std::move(sink))) return;
    ++ctx->in_flight;
    registration.set_processing(true);
    show_idle_status(registration);
}

}  // namespace

void register_registration_handlers(AppWindow& window, const std::shared_ptr<AppState>& state) {
    auto ctx = std::make_shared<RegistrationContext>();
    ctx->window = WeakWindow<AppWindow>(window.shared_from_this());
    ctx->state = state;

    auto registration = window.registration_state();
    registration.on_barcode_scanned(
        [ctx](const std::string& code) { handle_barcode_scanned(ctx, code); });
    registration.on_set_item_quantity(
        [ctx](std::int32_t row, std::int32_t quantity) { set_item_quantity(ctx, row, quantity); });
    registration.on_set_item_expiry(
        [ctx](std::int32_t row, const std::string& date) { set_item_expiry(ctx, row, date); });
    registration.on_remove_item([ctx](std::int32_t row) { remove_registration_item(ctx, row); });
    registration.on_clear_requested([ctx] { clear_registration(ctx); });
    registration.on_register_all_requested([ctx] { request_register_all(ctx); });
}

}  // namespace dosario::gui::handlers
