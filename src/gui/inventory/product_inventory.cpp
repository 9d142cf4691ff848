/*
 * Supplies sample product records and turns them into the rows, pages and totals of an inventory
 * list. build_sample_inventory varies five base products into fifteen records; inventory_page
 * filters them by a search text, sums all matches and copies out one page; product_rows formats
 * records as display text. Search keys hold lower-cased texts prepared in advance and belong to
 * records by position, so both lists must keep the same order. Decoding JPEG pictures into RGBA
 * pixels stands apart from this flow.
 */
#include "gui/inventory/product_inventory.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include <turbojpeg.h>

#include "gui/lists/page_buttons.hpp"
#include "model/unicode_lower.hpp"

namespace dosario::gui::inventory {
namespace {

struct BaseProduct {
    const char* date;
    const char* cn;
    const char* name;
    const char* description;
    double cost;
    double compare_price;
    double cost_value;
    double sale_value;
    double subtotal;
    double retention;
    double total;
    std::int32_t stock;
    // A record's rotation is start + step * i, with `i` counting through all records and not
    // restarting per lot. The third product at i = 12 gets 8.5 - 0.3 * 12 = 4.9.
    double rotation_start;
    double rotation_step;
    std::int32_t optimal_offset;
};

// The position of an entry is also the picture index that its records carry, so reordering the
// entries means reordering the pictures.
const std::array<BaseProduct, kSamplePhotos> kBases{{
    {"01/06/2026 10:30", "712345", "Paracetamol Normon 1g", "40 comprimidos", 1.2, 2.5, 144, 300,
     260, 10, 270, 120, 1.5, 0.2, 20},
    {"01/06/2026 11:15", "654321", "Ibuprofeno Kern Pharma 600mg", "30 sobres", 1.9, 3.8, 161.5,
     323, 290, 12, 302, 85, 4.2, 0.1, -10},
    {"31/05/2026 09:00", "800123", "Amoxicilina Sandoz 500mg", "20 cápsulas", 2.5, 4.95, 112.5,
     222.75, 200, 8, 208, 45, 8.5, -0.3, 40},
    {"30/05/2026 16:45", "755432", "Omeprazol Alter 20mg", "28 cápsulas duras", 0.8, 1.85, 160, 370,
     330, 15, 345, 200, 2.1, 0.15, -30},
    {"29/05/2026 12:20", "911223", "Lorazepam Normon 1mg", "25 comprimidos", 0.95, 2.1, 142.5, 315,
     280, 11, 291, 150, 5.0, -0.1, 5},
}};

// Three rounds through the five base products; the lot suffixes in build_sample_inventory change
// at records 5 and 10 to match.
constexpr int kSampleRecords = 15;

// The base code read as a decimal number (0 when it is not one) plus `add`, zero-padded to 6.
std::string shifted_code(std::string_view base, long long add) {
    long long value = 0;
    for (char c : base) {
        if (c < '0' || c > '9') {
            value = 0;
            break;
        }
        value = value * 10 + (c - '0');
    }
    std::string digits = std::to_string(value + add);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

// Compares bytes with no case folding; both sides must already be in the same case.
bool contains(std::string_view text, std::string_view search) {
    return text.find(search) != std::string_view::npos;
}

}  // namespace

std::vector<ProductRecord> build_sample_inventory() {
    std::vector<ProductRecord> records;
    records.reserve(kSampleRecords);
    for (int i = 0; i < kSampleRecords; ++i) {
        // The 5 is the number of entries in kBases and has to change together with it.
        const auto b = static_cast<std::size_t>(i % 5);
        const BaseProduct& base = kBases[b];
        const double k = i;
        ProductRecord r;
        r.date = base.date;
        // Keeps the codes of a repeated product apart: the first product has 712345 at i = 0,
        // 712400 at i = 5 and 712455 at i = 10.
        r.cn = shifted_code(base.cn, 11LL * i);
        r.name = base.name;
        if (i >= 10) {
            r.name += " [Lote 3]";
        } else if (i >= 5) {
            r.name += " [Lote 2]";
        }
        r.description = base.description;
        r.image = b;
        r.cost = base.cost;
        r.compare_price = base.compare_price;
        // The amounts grow by fixed steps and are not computed from cost and stock, so they need
        // not agree. At i = 6 the stock is 115 and the cost 1.9, a product of 218.5, while
        // cost_value is 161.5 + 60 = 221.5.
        r.cost_value = base.cost_value + 10 * k;
        r.sale_value = base.sale_value + 20 * k;
        r.subtotal = base.subtotal + 15 * k;
        r.retention = base.retention + 0.5 * k;
        r.total = base.total + 15.5 * k;
        r.rotation = base.rotation_start + base.rotation_step * k;
        r.stock = base.stock + 5 * i;
        // Starts from the base stock, not from the raised one: the first product keeps 140 in all
        // three lots while its stock goes 120, 145, 170.
        r.optimal_stock = base.stock + base.optimal_offset;
        records.push_back(std::move(r));
    }
    return records;
}

Result<RgbaImage> decode_product_image(std::span<const std::uint8_t> bytes) {
    // The deleter releases the decoder on every return path, the error returns included.
    std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
    if (!tj) return Error{"Failed to decode image: cannot start the JPEG decoder"};
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    const auto size = static_cast<unsigned long>(bytes.size());
    // The empty check runs before the library sees the pointer. The message below repeats it
    // because the decoder has no error text of its own when it was not called.
    if (bytes.empty() || tjDecompressHeader3(tj.get(), bytes.data(), size, &width, &height,
                                             &subsampling, &colourspace) != 0) {
        return Error{std::string("Failed to decode image: ") +
                     (bytes.empty() ? "no picture data" : tjGetErrorStr2(tj.get()))};
    }
    RgbaImage image{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), {}};
    // Four bytes per pixel. Widening before multiplying keeps a large picture from overflowing
    // int.
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Pitch 0 means rows without padding, width * 4 bytes each, which matches the buffer size
    // above. A non-zero result alone is not a failure: on a mere warning, as for damaged picture
    // data, the pixels decoded so far are kept.
    if (tjDecompress2(tj.get(), bytes.data(), size, image.pixels.data(), width, 0, height,
                      TJPF_RGBA, 0) != 0 &&
        tjGetErrorCode(tj.get()) == TJERR_FATAL) {
        return Error{std::string("Failed to decode image: ") + tjGetErrorStr2(tj.get())};
    }
    return image;
}

std::string format_euro_amount(double value) {
    // printf rounds the exact binary value; a tie (exactly representable) goes to even.
    char buffer[64];
    // 1234.5 ends up as "1234,50 €", without a thousands separator. 0.125 is an exact tie and
    // gives "0,12 €".
    const int n = std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    std::replace(text.begin(), text.end(), '.', ',');
    return text + " €";
}

// The name and description are lower-cased but `search` is not, so the caller must pass it in
// lower case: "Normon" finds nothing by name, "normon" does. The code is compared as it stands.
bool product_matches(const ProductRecord& record, std::string_view search) {
    if (search.empty()) return true;
    return contains(model::to_lower_full(record.name), search) ||
           contains(model::to_lower_full(record.description), search) ||
           contains(record.cn, search);
}

// Entry i belongs to records[i], so the keys must be built again whenever the records change or
// move.
std::vector<SearchKeys> search_keys(std::span<const ProductRecord> records) {
    std::vector<SearchKeys> keys;
    keys.reserve(records.size());
    for (const auto& r : records) {
        keys.push_back({model::to_lower_full(r.name), model::to_lower_full(r.description)});
    }
    return keys;
}

bool product_matches(const ProductRecord& record, const SearchKeys& keys, std::string_view search) {
    if (search.empty()) return true;
    return contains(keys.name, search) || contains(keys.description, search) ||
           contains(record.cn, search);
}

std::vector<ProductRecord> matching_products(const std::vector<ProductRecord>& records,
                                             std::string_view search) {
    std::vector<ProductRecord> out;
    for (const auto& r : records) {
        if (product_matches(r, search)) out.push_back(r);
    }
    return out;
}

std::vector<ProductRow> product_rows(std::span<const ProductRecord> records,
                                     const std::array<std::string, kSamplePhotos>& images) {
    std::vector<ProductRow> rows;
    rows.reserve(records.size());
    for (const auto& r : records) {
        ProductRow row;
        // A picture index beyond the array gives an empty string instead of reading out of range.
        row.image = r.image < images.size() ? images[r.image] : std::string();
        row.cn = r.cn;
        row.compare_price = format_euro_amount(r.compare_price);
        row.cost = format_euro_amount(r.cost);
        row.cost_value = format_euro_amount(r.cost_value);
        row.date = r.date;
        row.description = r.description;
        row.name = r.name;
        row.retention = format_euro_amount(r.retention);
        row.sale_value = format_euro_amount(r.sale_value);
        row.subtotal = format_euro_amount(r.subtotal);
        row.total = format_euro_amount(r.total);
        // The float fields are for use as numbers; the texts above are formatted from the doubles,
        // so they do not suffer from the lower precision.
        row.cost_amount = static_cast<float>(r.cost);
        row.optimal_stock = r.optimal_stock;
        row.compare_price_amount = static_cast<float>(r.compare_price);
        row.stock = r.stock;
        row.rotation = static_cast<float>(r.rotation);
        rows.push_back(std::move(row));
    }
    return rows;
}

InventoryPage inventory_page(const std::vector<ProductRecord>& records, std::string_view search,
                             std::int32_t page, std::int32_t rows_per_page) {
    // Lower-cases every record on each call. A caller that searches the same records repeatedly
    // can keep the keys and use the other overload.
    return inventory_page(records, search_keys(records), search, page, rows_per_page);
}

InventoryPage inventory_page(const std::vector<ProductRecord>& records,
                             const std::vector<SearchKeys>& keys, std::string_view search,
                             std::int32_t page, std::int32_t rows_per_page) {
    // Holds pointers so that only the records of the chosen page are copied; they stay valid
    // because `records` does not change during the call.
    std::vector<const ProductRecord*> matching;
    matching.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Records beyond the end of `keys` are lower-cased on the spot. Outdated keys of the right
        // length are not noticed and give wrong matches.
        const bool match = i < keys.size() ? product_matches(records[i], keys[i], search)
                                           : product_matches(records[i], search);
        if (match) matching.push_back(&records[i]);
    }
    InventoryPage out;
    long long stock = 0;
    double cost_value = 0, sale_value = 0, subtotal = 0, retention = 0, total = 0;
    // The totals cover every match, not just the page, so they stay the same while paging.
    for (const ProductRecord* r : matching) {
        stock += r->stock;
        cost_value += r->cost_value;
        sale_value += r->sale_value;
        subtotal += r->subtotal;
        retention += r->retention;
        total += r->total;
    }
    // The sum is kept in 64 bits and limited here, so a huge stock stops at the int32 bounds
    // instead of wrapping.
    out.total_stock = static_cast<std::int32_t>(std::clamp<long long>(
        stock, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    out.total_cost_value = format_euro_amount(cost_value);
    out.total_sale_value = format_euro_amount(sale_value);
    out.total_subtotal = format_euro_amount(subtotal);
    out.total_retention = format_euro_amount(retention);
    out.total_value = format_euro_amount(total);

    // Zero or negative rows per page count as 1, which keeps the page arithmetic below valid.
    const std::int32_t size = std::max(rows_per_page, 1);
    out.total_count = static_cast<std::int32_t>(matching.size());
    out.total_pages = page_count(static_cast<std::int64_t>(matching.size()), size);
    // The lower limit is applied last, so the page is at least 1 even if there are no pages;
    // std::clamp would be undefined with its bounds reversed like that.
    out.current_page = std::max(std::min(page, out.total_pages), 1);
    out.buttons = page_buttons(out.total_pages, out.current_page);
    // With 15 matches, 6 per page and page 3, first is 12 and last is min(18, 15) = 15, so three
    // records are copied. Without matches both are 0 and the page is empty.
    const auto first =
        std::min(static_cast<std::size_t>(out.current_page - 1) * size, matching.size());
    const auto last = std::min(first + static_cast<std::size_t>(size), matching.size());
    out.records.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) out.records.push_back(*matching[i]);
    return out;
}

}  // namespace dosario::gui::inventory
