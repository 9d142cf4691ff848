#pragma once
// Medicines catalogue handlers: the search of the prescription database, its results on the
// screen, re-sorting, the selected medicine with its picture, and the export requests.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/catalogue_search.hpp"
#include "gui/ui/models/rows.hpp"

namespace dosario::gui {
class AppWindow;
class DrugsStateFacade;
struct AppState;
}  // namespace dosario::gui

namespace dosario::gui::handlers {

/// The blocking catalogue search the handlers run off the UI thread (run_catalogue_search, or a
/// stand-in with the same signature in tests).
using CatalogueSearch = std::function<std::vector<common::DrugSearchResult>(
    const common::PrescriptionDb&, std::string_view)>;

/// @brief One compiled-in product picture: its encoded bytes.
struct EmbeddedPicture {
    std::span<const unsigned char> bytes;
};

/// The six sample product pictures, in the order voltaren, paracetamol, ibuprofen, amoxicillin,
/// omeprazole, lorazepam.
[[nodiscard]] std::array<EmbeddedPicture, 6> sample_drug_pictures();

/// @brief The product pictures of the catalogue, decoded once into a window's images; only the UI
/// thread reads it.
class DrugPictures final {
  public:
    /// Decodes `pictures` into the window's images; one that fails to decode is the empty image.
    [[nodiscard]] static DrugPictures load(DrugsStateFacade& drugs,
                                           std::span<const EmbeddedPicture> pictures);

    /// Source of the picture for a medicine, chosen by its lower-cased trade name and its code;
    /// "" for none.
    [[nodiscard]] std::string drug_picture_for(std::string_view lower_name,
                                               std::string_view national_code) const;

  private:
    std::vector<std::string> sources_;  // one per picture, "" when it did not decode
};

/// @brief Shows a search's rows: ordered by the current sort key, they replace the results and
/// close the detail panel; no rows empty the results. UI thread.
void drug_results_job(AppWindow& window, std::vector<DrugRow> rows);

/// @brief Installs the catalogue's five handlers (search, selection, sort, Excel and PDF export,
/// in this order), then searches once with the empty text. Only the newest search's rows are
/// shown; an older search that finishes later is dropped. Without `search` the prescription
/// database is searched; without `pictures` the sample pictures are used.
void register_drug_handlers(AppWindow& window, const std::shared_ptr<AppState>& state,
                            CatalogueSearch search = {},
                            std::span<const EmbeddedPicture> pictures = {});

}  // namespace dosario::gui::handlers
