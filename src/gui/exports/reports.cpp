/*
 * Renders order proposals and the product inventory as the bytes of a PDF or CSV document,
 * returned as strings. The PDF functions take a shared layout, add the date line through `dated`
 * and pass a callback that appends the row for a given index. The CSV functions write a byte order
 * mark and a header, then one `CsvLine` chain per record. Column order is repeated in the headings
 * and in the rows, so both have to change together.
 */
#include "gui/exports/reports.hpp"

#include <charconv>

#include "gui/exports/text_table_pdf.hpp"

namespace dosario::gui::exports {
namespace {

using inventory::format_euro_amount;
using inventory::ProductRecord;
using proposals::ProposalLine;

// The UTF-8 byte order mark lets spreadsheet programs recognise the encoding, which accented
// headings such as "Descripción" depend on.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A 32-bit integer in decimal, without allocating.
class Digits {
  public:
    // Cannot run out of room: the longest value, -2147483648, takes 11 of the 12 bytes. No
    // terminating zero is written, so the text is bounded by `end_`.
    explicit Digits(std::int32_t value) {
        end_ = std::to_chars(buffer_, buffer_ + sizeof buffer_, value).ptr;
    }
    [[nodiscard]] std::string_view view() const {
        return {buffer_, static_cast<std::size_t>(end_ - buffer_)};
    }

  private:
    char buffer_[12];
    // Points into this object's own `buffer_`, so a view lasts no longer than the object, and a
    // copy would still refer to the original.
    char* end_;
};

const TextTablePdfLayout& proposal_layout() {
    // The label positions leave one column after each field, using the widths in `proposal_pdf`: 0
    // + 7 + 1 = 8, then 8 + 40 + 1 = 49. A width changed there moves the later labels here.
    static const TextTablePdfLayout layout{
        32,
        12,
        "PROPUESTA DE PEDIDO DETALLADA - PROP-001  |  Pagina ",
        {},
        labels_at({{0, "CN"},
                   {8, "Descripcion"},
                   {49, "Equiv/Sustituto"},
                   {68, "Uds"},
                   {74, "Stock"},
                   {82, "Total Equiv"},
                   {95, "Mejor Venta"},
                   {111, "Mayor Margen"},
                   {127, "Cliente"}}),
        134,
        false,
        true,
    };
    return layout;
}

const TextTablePdfLayout& inventory_layout() {
    static const TextTablePdfLayout layout{
        22,
        15,
        "INVENTARIO DE PRODUCTOS  |  Pagina ",
        {},
        labels_at({{0, "CN"},
                   {8, "Nombre"},
                   {40, "Descripcion"},
                   {61, "Stock"},
                   {69, "Coste"},
                   {77, "Val. Coste"},
                   {89, "Val. Venta"},
                   {101, "Total"}}),
        118,
        true,
        false,
    };
    return layout;
}

// The layout with the generation line of `date` ("Fecha de Generacion: 2026-06-01"), which
// `line` holds for as long as the layout is used.
TextTablePdfLayout dated(const TextTablePdfLayout& layout, const CalendarDate& date,
                         std::string& line) {
    line = "Fecha de Generacion: " + date.to_string();
    // Works on a copy, because the layout passed in is a static shared by later calls.
    TextTablePdfLayout out = layout;
    out.generation = line;
    return out;
}

// Spares ordinary texts the copy made by `csv_text_field`. It has to test for the same characters,
// or a text needing quotes would be written raw.
bool needs_guard(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' ||
           text.find_first_of(";\"\r\n") != std::string_view::npos;
}

// Appends fields separated by ";": texts (guarded as spreadsheets need), then numbers as given.
class CsvLine {
  public:
    explicit CsvLine(std::string& out) : out_(out) {}
    CsvLine& text(std::string_view value) {
        separate();
        if (needs_guard(value)) {
            out_ += csv_text_field(value);
        } else {
            out_ += value;
        }
        return *this;
    }
    // Skips the guard, so -5 stays a number instead of becoming the text '-5.
    CsvLine& number(std::int32_t value) {
        separate();
        out_ += Digits(value).view();
        return *this;
    }
    CsvLine& amount(double value) {
        separate();
        // Appended without quoting, so the formatted amount must not contain a ";".
        out_ += format_euro_amount(value);
        return *this;
    }
    void end() { out_.push_back('\n'); }

  private:
    void separate() {
        if (!first_) out_.push_back(';');
        first_ = false;
    }
    std::string& out_;
    bool first_ = true;
};

}  // namespace

std::string csv_text_field(std::string_view text) {
    std::string field(text);
    if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' ||
                           field[0] == '@' || field[0] == '\t' || field[0] == '\r')) {
        // The apostrophe makes a spreadsheet take the field as text, not as a formula. It goes in
        // before the quoting so that it lands inside the quotes: =A;B becomes "'=A;B".
        field.insert(field.begin(), '\'');
    }
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        // A quote inside the field is doubled: a"b becomes "a""b".
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string proposal_pdf(const std::vector<ProposalLine>& lines, const CalendarDate& date) {
    std::string generation;
    const TextTablePdfLayout layout = dated(proposal_layout(), date, generation);
    return build_text_table_pdf(layout, lines.size(), [&](std::size_t i, std::string& out) {
        const ProposalLine& l = lines[i];
        // Named objects, because the views passed to `append_pdf_row` point into them during the
        // call.
        const Digits units(l.units_to_order), stock(l.stock), equivalents(l.total_equivalents);
        append_pdf_row(out, {
                                {l.code, 7, false},
                                {l.description, 40, true},
                                {l.equivalent_substitute, 18, true},
                                {units.view(), 5, false},
                                {stock.view(), 7, false},
                                {equivalents.view(), 12, false},
                                {l.best_selling_equivalent, 15, true},
                                {l.highest_margin_equivalent, 15, true},
                                {l.customer_taking, 12, true},
                            });
    });
}

std::string inventory_pdf(const std::vector<ProductRecord>& records, const CalendarDate& date) {
    std::string generation;
    const TextTablePdfLayout layout = dated(inventory_layout(), date, generation);
    return build_text_table_pdf(layout, records.size(), [&](std::size_t i, std::string& out) {
        const ProductRecord& r = records[i];
        const Digits stock(r.stock);
        // Temporaries made by `format_euro_amount` last until the end of this whole statement, so
        // the row can use them during the call.
        append_pdf_row(out, {
                                {r.cn, 7, false},
                                {r.name, 30, true},
                                {r.description, 20, true},
                                {stock.view(), 7, false},
                                {format_euro_amount(r.cost), 7, false},
                                {format_euro_amount(r.cost_value), 11, false},
                                {format_euro_amount(r.sale_value), 11, false},
                                {format_euro_amount(r.total), 9, false},
                            });
    });
}

std::string proposal_csv(const std::vector<ProposalLine>& lines) {
    std::string out(kBom);
    // An estimate that saves reallocations: 10 lines reserve 1728 bytes. Longer rows just make the
    // string grow.
    out.reserve(lines.size() * 160 + 128);
    out +=
        "CN;Descripción;Equivalente/Sustituto;Unidades Pedidas;Stock;Total Equivalentes;Mejor "
        "Venta;Mayor Margen;Cliente\n";
    for (const auto& l : lines) {
        CsvLine(out)
            .text(l.code)
            .text(l.description)
            .text(l.equivalent_substitute)
            .number(l.units_to_order)
            .number(l.stock)
            .number(l.total_equivalents)
            .text(l.best_selling_equivalent)
            .text(l.highest_margin_equivalent)
            .text(l.customer_taking)
            .end();
    }
    return out;
}

std::string inventory_csv(const std::vector<ProductRecord>& records) {
    std::string out(kBom);
    out +=
        "Fecha de Alta;CN;Nombre;Descripción;Stock;Coste;Precio compara;Valor coste;Valor "
        "venta;Subtotal;Retención;Total\n";
    for (const auto& r : records) {
        // Twelve fields, in the order of the header above; an empty list gives just the mark and
        // the header.
        CsvLine(out)
            .text(r.date)
            .text(r.cn)
            .text(r.name)
            .text(r.description)
            .number(r.stock)
            .amount(r.cost)
            .amount(r.compare_price)
            .amount(r.cost_value)
            .amount(r.sale_value)
            .amount(r.subtotal)
            .amount(r.retention)
            .amount(r.total)
            .end();
    }
    return out;
}

}  // namespace dosario::gui::exports
