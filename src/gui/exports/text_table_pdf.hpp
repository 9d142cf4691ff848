#pragma once
// A PDF 1.4 report of fixed-width text lines: A4 landscape pages in Courier, one title, a
// generation line, a column header, a rule and a set number of rows per page.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dosario::gui::exports {

/// @brief How one kind of report lays out its pages.
struct TextTablePdfLayout {
    std::size_t rows_per_page = 32;
    int row_step = 12;                  ///< points between two rows
    std::string_view title_prefix;      ///< followed by "<page> de <pages>"
    std::string_view generation;        ///< the line that dates the report
    std::string header;                 ///< column header line
    std::size_t separator_width = 0;    ///< length of the rule of "-"
    bool streams_before_pages = false;  ///< content streams written before the page objects
    bool newline_after_eof = true;      ///< a line feed after "%%EOF"
};

/// @brief One ASCII character per character of `text`: Spanish accented letters and the
/// ordinal signs become their base letter, other non-ASCII characters a space.
[[nodiscard]] std::string fold_accents(std::string_view text);

/// @brief One column of a report row: its value, its width in characters, and whether it is a
/// text to fold to ASCII and cut to the width (else written whole, "€" as the WinAnsi byte).
struct PdfCell {
    std::string_view text;
    std::size_t width;
    bool folded;
};

/// @brief Appends one row as the string of a text operator: each value left-aligned and filled
/// with spaces to its width, single spaces between, backslashes and parentheses escaped.
void append_pdf_row(std::string& out, std::initializer_list<PdfCell> cells);

/// @brief A header line with each label starting at its column.
[[nodiscard]] std::string labels_at(
    const std::vector<std::pair<std::size_t, std::string_view>>& labels);

/// @brief Appends the text of row `index` (see append_pdf_row) to `out`.
using PdfRowWriter = std::function<void(std::size_t index, std::string& out)>;

/// @brief The whole PDF file for `rows` rows, each written by `write_row`.
[[nodiscard]] std::string build_text_table_pdf(const TextTablePdfLayout& layout, std::size_t rows,
                                               const PdfRowWriter& write_row);

}  // namespace dosario::gui::exports
