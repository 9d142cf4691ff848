#include "gui/handlers/registration_rows.hpp"

#include <algorithm>
#include <cstdio>

#include "model/drug.hpp"

namespace dosario::gui::handlers {
namespace {

// A full pack's expiry as the registration reads it back: two-digit year, month, day.
std::string yymmdd(const std::chrono::year_month_day& date) {
    const int year = static_cast<int>(date.year());
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02u%02u", ((year % 100) + 100) % 100,
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

bool is_index(const std::vector<RegistrationItem>& rows, std::int32_t row) {
    return row >= 0 && static_cast<std::size_t>(row) < rows.size();
}

}  // namespace

Result<ScannedPack> read_scanned_code(std::string_view code) {
    if (auto pack = model::parse_drug_item(code)) {
        return ScannedPack{pack->drug.national_number, yymmdd(pack->expire_at), false};
    }
    auto product = model::ProductCode::parse(code);
    if (!product) return Error{"error-invalid-barcode"};
    auto national = model::national_code_from_gtin(*product);
    if (!national) return Error{"error-no-spanish-prefix"};
    return ScannedPack{std::move(*national), "", true};
}

std::string expiry_display_text(std::string_view expiry) {
    if (expiry.size() != 6) return std::string(expiry);
    std::string out;
    out.reserve(10);
    out.append(expiry.substr(4, 2)).append("/").append(expiry.substr(2, 2)).append("/20");
    out.append(expiry.substr(0, 2));
    return out;
}

std::int32_t registration_item_count(const std::vector<RegistrationItem>& rows) {
    std::uint32_t sum = 0;
    for (const auto& r : rows) sum += static_cast<std::uint32_t>(r.quantity);
    return static_cast<std::int32_t>(sum);
}

void add_scanned_pack(std::vector<RegistrationItem>& rows, const ScannedPack& pack,
                      std::string name) {
    auto same = std::find_if(rows.begin(), rows.end(), [&](const RegistrationItem& r) {
        return r.national_code == pack.national_code;
    });
    if (same != rows.end()) {
        same->quantity = static_cast<std::int32_t>(static_cast<std::uint32_t>(same->quantity) + 1u);
        return;
    }
    RegistrationItem item;
    item.expiry = pack.expiry;
    item.expiry_text = expiry_display_text(pack.expiry);
    item.national_code = pack.national_code;
    item.name = std::move(name);
    item.quantity = 1;
    item.simple_code = pack.simple_code;
    rows.insert(rows.begin(), std::move(item));
}

bool set_row_quantity(std::vector<RegistrationItem>& rows, std::int32_t row,
                      std::int32_t quantity) {
    if (!is_index(rows, row)) return false;
    if (quantity < 1) {
        rows.erase(rows.begin() + row);
    } else {
        rows[static_cast<std::size_t>(row)].quantity = quantity;
    }
    return true;
}

bool set_row_expiry(std::vector<RegistrationItem>& rows, std::int32_t row, std::string_view date) {
    if (!is_index(rows, row)) return false;
    auto& item = rows[static_cast<std::size_t>(row)];
    item.expiry = std::string(date);
    item.expiry_text = expiry_display_text(date);
    return true;
}

bool remove_row(std::vector<RegistrationItem>& rows, std::int32_t row) {
    if (!is_index(rows, row)) return false;
    rows.erase(rows.begin() + row);
    return true;
}

SentPacks sent_packs(const std::vector<RegistrationItem>& rows) {
    SentPacks out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.emplace_back(r.national_code, r.quantity);
    return out;
}

void remove_sent_packs(std::vector<RegistrationItem>& rows, const SentPacks& sent) {
    for (const auto& one : sent) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const RegistrationItem& r) {
            return r.national_code == one.first;
        });
        if (row == rows.end()) continue;
        const std::int64_t left = static_cast<std::int64_t>(row->quantity) - one.second;
        if (left < 1) {
            rows.erase(row);
        } else {
            row->quantity = static_cast<std::int32_t>(left);
        }
    }
}

}  // namespace dosario::gui::handlers
