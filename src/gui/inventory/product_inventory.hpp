#pragma once
// The product inventory of the products screen: records, the sample inventory, the search rule,
// amount texts and one page of the list with its totals.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gui/ui/models/rows.hpp"
#include "model/result.hpp"

namespace dosario::gui::inventory {

/// @brief A decoded picture: width × height × 4 bytes, R G B A per pixel (empty when none).
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
    [[nodiscard]] bool empty() const noexcept { return pixels.empty(); }
};

/// @brief One product of the inventory.
struct ProductRecord {
    std::string date{};  ///< "dd/mm/yyyy hh:mm" the product was added
    std::string cn{};    ///< national code, six digits
    std::string name{};
    std::string description{};  ///< presentation, e.g. the pack size
    std::size_t image = 0;      ///< index of the product photo (see build_sample_inventory)
    double cost = 0;
    double compare_price = 0;
    double cost_value = 0;
    double sale_value = 0;
    double subtotal = 0;
    double retention = 0;
    double total = 0;
    double rotation = 0;
    std::int32_t stock = 0;
    std::int32_t optimal_stock = 0;
};

/// @brief Number of sample product photos; record `image` fields index them.
inline constexpr std::size_t kSamplePhotos = 5;

/// @brief The 15 sample products (three batches of five base products); `image` of a record is
/// the photo of its base product, 0 to 4.
[[nodiscard]] std::vector<ProductRecord> build_sample_inventory();

/// @brief Decodes a JPEG picture into RGBA, or "Failed to decode image: …".
[[nodiscard]] Result<RgbaImage> decode_product_image(std::span<const std::uint8_t> bytes);

/// @brief The amount with two decimals (an exact tie to the even digit), a decimal comma, no
/// grouping, then " €": 1234.5 → "1234,50 €".
[[nodiscard]] std::string format_euro_amount(double value);

/// @brief Whether `record` matches `search` (already lower-cased): empty matches all; else a
/// substring of the lower-cased name, of the lower-cased description, or of the code as stored.
[[nodiscard]] bool product_matches(const ProductRecord& record, std::string_view search);

/// @brief The lower-cased name and description of one record, made once for repeated searches.
struct SearchKeys {
    std::string name;
    std::string description;
};

/// @brief The search keys of each record, in order.
[[nodiscard]] std::vector<SearchKeys> search_keys(std::span<const ProductRecord> records);

/// @brief `product_matches` with the record's lower-cased texts already at hand in `keys`.
[[nodiscard]] bool product_matches(const ProductRecord& record, const SearchKeys& keys,
                                   std::string_view search);

/// @brief Copies of the records, in order, that match `search` (lower-cased).
[[nodiscard]] std::vector<ProductRecord> matching_products(
    const std::vector<ProductRecord>& records, std::string_view search);

/// @brief The list rows of `records`; `images` gives each photo index its picture source.
[[nodiscard]] std::vector<ProductRow> product_rows(
    std::span<const ProductRecord> records,
    const std::array<std::string, kSamplePhotos>& images = {});

/// @brief What the product list shows for one search and page.
struct InventoryPage {
    std::int32_t total_count = 0;
    std::int32_t total_pages = 1;
    std::int32_t current_page = 1;  ///< the page asked for, brought into range
    std::int32_t total_stock = 0;
    std::string total_cost_value;
    std::string total_sale_value;
    std::string total_subtotal;
    std::string total_retention;
    std::string total_value;
    std::vector<PageButton> buttons;
    std::vector<ProductRecord> records;  ///< the records of the page shown
};

/// @brief Totals over every record matching `search` (lower-cased), the page count for
/// `rows_per_page` (below 1 counts as 1) and the records of page `page` (brought into range).
[[nodiscard]] InventoryPage inventory_page(const std::vector<ProductRecord>& records,
                                           std::string_view search, std::int32_t page,
                                           std::int32_t rows_per_page);

/// @brief `inventory_page` with the records' search keys (`keys[i]` of `records[i]`) made
/// beforehand; only the records of the page shown are copied.
[[nodiscard]] InventoryPage inventory_page(const std::vector<ProductRecord>& records,
                                           const std::vector<SearchKeys>& keys,
                                           std::string_view search, std::int32_t page,
                                           std::int32_t rows_per_page);

}  // namespace dosario::gui::inventory
