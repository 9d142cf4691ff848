#pragma once
// A PDF 1.4 report of fixed-width text lines: A4 landscape pages in Courier, one title, a fixed
// generation line, a column header, a rule and a set number of rows per page.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dosario::gui::exports {

/// @brief How one kind of report lays out its pages.
struct TextTablePdfLayout {
    std::size_t rows_per_page = 32;
    int row_step = 12;                  ///< points between two rows
    std::string_view title_prefix;      ///< followed by "<page> de <pages>"
    std::string_view generation;        ///< the fixed date line
    std::string header;                 ///< column header line
    std::size_t separator_width = 0;    ///< length of the rule of "-"
    bool streams_before_pages = false;  ///< content streams written before the page objects
    bool newline_after_eof = true;      ///< a line feed after "%%EOF"
};

/// @brief One ASCII character per character of `text`: Spanish accented letters and the
/// ordinal signs become their base letter, other non-ASCII characters a space.
[[nodiscard]] std::string fold_accents(std::string_view text);

/// @brief Fixed-width columns: each value left-aligned and padded with spaces to its width in
/// characters (longer values are written whole), joined by single spaces.
[[nodiscard]] std::string fixed_width_line(
    const std::vector<std::pair<std::string, std::size_t>>& cells);

/// @brief A header line with each label starting at its column.
[[nodiscard]] std::string labels_at(
    const std::vector<std::pair<std::size_t, std::string_view>>& labels);

/// @brief The whole PDF file for `rows` (UTF-8 row lines; only "€" may be non-ASCII, written as
/// the WinAnsi byte 0x80).
[[nodiscard]] std::string build_text_table_pdf(const TextTablePdfLayout& layout,
                                               const std::vector<std::string>& rows);

}  // namespace dosario::gui::exports
