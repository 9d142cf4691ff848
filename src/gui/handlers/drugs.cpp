#include "gui/handlers/drugs.hpp"

#include <QImage>

#include "gui/app_state.hpp"
#include "gui/handlers/drug_rows.hpp"
#include "gui/handlers/drug_search.hpp"
#include "gui/handlers/login.hpp"
#include "gui/request_counter.hpp"
#include "gui/ui/app_window.hpp"
#include "gui/ui/post_to_ui.hpp"
#include "model/log.hpp"

extern const unsigned char dosario_drug_picture_voltaren[];
extern const std::size_t dosario_drug_picture_voltaren_size;
extern const unsigned char dosario_drug_picture_paracetamol[];
extern const std::size_t dosario_drug_picture_paracetamol_size;
extern const unsigned char dosario_drug_picture_ibuprofen[];
extern const std::size_t dosario_drug_picture_ibuprofen_size;
extern const unsigned char dosario_drug_picture_amoxicillin[];
extern const std::size_t dosario_drug_picture_amoxicillin_size;
extern const unsigned char dosario_drug_picture_omeprazole[];
extern const std::size_t dosario_drug_picture_omeprazole_size;
extern const unsigned char dosario_drug_picture_lorazepam[];
extern const std::size_t dosario_drug_picture_lorazepam_size;

namespace dosario::gui::handlers {

namespace {

const std::shared_ptr<spdlog::logger>& logger() {
    static const auto log = dosario::log::get("dosario_gui::handlers::drugs");
    return log;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Which picture shows a medicine (1 to 6), 0 for none; the first rule that holds wins.
std::size_t picture_number(std::string_view name, std::string_view code) {
    if (contains(name, "voltaren") || code == common::kSampleNationalCode) return 1;
    if (contains(name, "paracetamol")) return 2;
    if (contains(name, "ibuprofeno") || contains(name, "ibuprofen")) return 3;
    if (contains(name, "amoxicilina") || contains(name, "amoxicillin")) return 4;
    if (contains(name, "omeprazol") || contains(name, "omeprazole")) return 5;
    if (contains(name, "lorazepam")) return 6;
    return 0;
}

// The handlers of the catalogue's callbacks, in the order they are installed.

// Searches for the trimmed, lower-cased query off the UI thread; only the newest search's rows
// are shown.
void search_drugs(const WeakWindow<AppWindow>& window, const std::shared_ptr<AppState>& state,
                  const CatalogueSearch& search, RequestTicket ticket, const std::string& query) {
    auto db = state->prescription_pool;
    state->runtime->spawn_blocking([window, db, search, ticket, query = normalize_query(query)] {
        std::vector<DrugRow> rows;
        if (db) rows = drug_rows(search(*db, query));
        post_to_ui_if_current(
            window,
            [rows = std::move(rows)](AppWindow& w) mutable {
                drug_results_job(w, std::move(rows));
            },
            ticket);
    });
}

void select_drug(AppWindow& window, const DrugPictures& pictures, const DrugRow& row) {
    auto drugs = window.drugs_state();
    drugs.set_selected_drug(row);
    drugs.set_selected_drug_image(
        pictures.drug_picture_for(lower_case(row.trade_name), row.national_code));
    drugs.set_detail_open(true);
}

// Re-sorts the shown rows; the same rows replace the old ones in place.
void sort_drug_results(AppWindow& window, const std::string& key) {
    auto drugs = window.drugs_state();
    auto rows = drugs.get_results();
    sort_drug_rows(key, rows);
    drugs.set_results(rows);
}

void export_drugs_excel_requested() {
    DLOG_INFO(logger(), "Excel export triggered for medicamentos search results");
}

void export_drugs_pdf_requested() {
    DLOG_INFO(logger(), "PDF export triggered for medicamentos search results");
}

}  // namespace

std::array<EmbeddedPicture, 6> sample_drug_pictures() {
    return {{
        {{dosario_drug_picture_voltaren, dosario_drug_picture_voltaren_size}},
        {{dosario_drug_picture_paracetamol, dosario_drug_picture_paracetamol_size}},
        {{dosario_drug_picture_ibuprofen, dosario_drug_picture_ibuprofen_size}},
        {{dosario_drug_picture_amoxicillin, dosario_drug_picture_amoxicillin_size}},
        {{dosario_drug_picture_omeprazole, dosario_drug_picture_omeprazole_size}},
        {{dosario_drug_picture_lorazepam, dosario_drug_picture_lorazepam_size}},
    }};
}

DrugPictures DrugPictures::load(DrugsStateFacade& drugs,
                                std::span<const EmbeddedPicture> pictures) {
    DrugPictures out;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto image = decode_embedded_image(pictures[i].bytes);
        out.sources_.push_back(drugs.store_picture("drug-picture-" + std::to_string(i + 1),
                                                   image ? std::move(image).value() : QImage()));
    }
    return out;
}

std::string DrugPictures::drug_picture_for(std::string_view lower_name,
                                           std::string_view national_code) const {
    const std::size_t n = picture_number(lower_name, national_code);
    if (n == 0 || n > sources_.size()) return {};
    return sources_[n - 1];
}

void drug_results_job(AppWindow& window, std::vector<DrugRow> rows) {
    auto drugs = window.drugs_state();
    if (rows.empty()) {
        drugs.set_has_results(false);
        drugs.set_results({});
        return;
    }
    sort_drug_rows(drugs.get_sort_key(), rows);
    drugs.set_results(rows);
    drugs.set_detail_open(false);
    drugs.set_has_results(true);
}

void register_drug_handlers(AppWindow& window, const std::shared_ptr<AppState>& state,
                            CatalogueSearch search, std::span<const EmbeddedPicture> pictures) {
    if (!search) search = run_catalogue_search;
    const auto samples = sample_drug_pictures();
    if (pictures.empty()) pictures = samples;

    auto drugs = window.drugs_state();
    auto store = std::make_shared<const DrugPictures>(DrugPictures::load(drugs, pictures));
    const WeakWindow<AppWindow> weak_window(window.shared_from_this());
    const std::weak_ptr<AppState> weak_state = state;
    auto searches = RequestCounter::create();

    drugs.on_search_requested([weak_window, weak_state, search, searches](const std::string& q) {
        if (auto state = weak_state.lock()) {
            search_drugs(weak_window, state, search, searches->start(), q);
        }
    });
    drugs.on_drug_selected([weak_window, store](const DrugRow& row) {
        if (auto w = weak_window.upgrade()) select_drug(*w, *store, row);
    });
    drugs.on_sort_requested([weak_window](const std::string& key) {
        if (auto w = weak_window.upgrade()) sort_drug_results(*w, key);
    });
    drugs.on_export_excel_requested(export_drugs_excel_requested);
    drugs.on_export_pdf_requested(export_drugs_pdf_requested);

    drugs.invoke_search_requested("");
}

}  // namespace dosario::gui::handlers
