/*
 * Builds a complete PDF as one string from rows of fixed-width text. Callers pad cells with
 * append_pdf_row and header labels with labels_at, and build_text_table_pdf calls the row writer
 * while a page's text string is open. Object numbers are computed before anything is written, so
 * objects can refer to later ones. Byte offsets are noted as each object begins and feed the
 * cross-reference table, so nothing may be inserted ahead of an object already noted.
 */
#include "gui/exports/text_table_pdf.hpp"

#include <algorithm>
#include <cstdio>

#include "model/utf8.hpp"

namespace dosario::gui::exports {
namespace {

constexpr char32_t kEuro = 0x20AC;
constexpr char kWinAnsiEuro = '\x80';

// Gives exactly one byte for each code point, which keeps columns aligned: "Añó" becomes "Ano",
// and a character without a case here becomes a space.
char fold(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    switch (c) {
        case 0xAA:  // ª
        case 0xE1:  // á
            return 'a';
        case 0xBA:  // º
        case 0xF3:  // ó
            return 'o';
        case 0xC1:
            return 'A';
        case 0xC9:
            return 'E';
        case 0xCD:
            return 'I';
        case 0xD1:
            return 'N';
        case 0xD3:
            return 'O';
        case 0xDA:
        case 0xDC:
            return 'U';
        case 0xE9:
            return 'e';
        case 0xED:
            return 'i';
        case 0xF1:
            return 'n';
        case 0xFA:
        case 0xFC:
            return 'u';
        default:
            return ' ';
    }
}

void append_escaped(std::string& out, char c) {
    if (c == '\\' || c == '(' || c == ')') out.push_back('\\');
    out.push_back(c);
}

void append_number(std::string& out, std::size_t n) {
    char digits[24];
    const int len = std::snprintf(digits, sizeof digits, "%zu", n);
    out.append(digits, static_cast<std::size_t>(len));
}

// Moves down by step points from the start of the previous line and opens a string that the caller
// must close. The minus sign is literal text, so step must not be negative: the cast would make it
// a huge number.
void text_line_start(std::string& out, int step) {
    out += "0 -";
    append_number(out, static_cast<std::size_t>(step));
    out += " Td\n(";
}

// The text goes in as it is, so parentheses and backslashes in it must already be escaped. No
// leading is set, so T* moves nothing and the spacing comes from step alone.
void text_line(std::string& out, int step, std::string_view text) {
    text_line_start(out, step);
    out += text;
    out += ") Tj\nT*\n";
}

}  // namespace

std::string fold_accents(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto ch = model::decode_utf8_at(text, pos);
        out.push_back(fold(ch.code_point));
        pos += ch.length;
    }
    return out;
}

void append_pdf_row(std::string& out, std::initializer_list<PdfCell> cells) {
    bool first = true;
    for (const PdfCell& cell : cells) {
        if (!first) out.push_back(' ');
        first = false;
        // Folded texts are one byte per character, so cutting to the width cuts characters.
        std::size_t shown = 0;
        const std::string_view text = cell.text;
        for (std::size_t pos = 0; pos < text.size() && !(cell.folded && shown == cell.width);) {
            const auto byte = static_cast<unsigned char>(text[pos]);
            if (byte < 0x80) {
                append_escaped(out, static_cast<char>(byte));
                ++pos;
            } else {
                const auto ch = model::decode_utf8_at(text, pos);
                // 0x80 is the euro in WinAnsi, the encoding the font object declares; in a folded
                // cell the euro becomes a space.
                append_escaped(out, !cell.folded && ch.code_point == kEuro ? kWinAnsiEuro
                                                                           : fold(ch.code_point));
                pos += ch.length;
            }
            ++shown;
        }
        // Escaping backslashes are not counted in shown: "a(b" at width 5 is written as "a\(b" and
        // two spaces. An unfolded value longer than its width gets no padding and pushes later
        // columns right.
        if (shown < cell.width) out.append(cell.width - shown, ' ');
    }
}

// Columns count bytes from 0 and must ascend. A label that overruns the next column gets no gap
// after it.
std::string labels_at(const std::vector<std::pair<std::size_t, std::string_view>>& labels) {
    std::string line;
    for (const auto& [column, label] : labels) {
        if (line.size() < column) line.append(column - line.size(), ' ');
        line += label;
    }
    return line;
}

std::string build_text_table_pdf(const TextTablePdfLayout& layout, std::size_t rows,
                                 const PdfRowWriter& write_row) {
    const std::size_t per_page = std::max<std::size_t>(layout.rows_per_page, 1);
    // Rounds up, and an empty report still gets one page: 33 rows at 32 a page give (33 + 31) / 32
    // = 2.
    const std::size_t pages = std::max<std::size_t>((rows + per_page - 1) / per_page, 1);
    // Objects 1 and 2 are the catalog and page tree; page i takes 2i + 3 and its stream 2i + 4.
    // Two pages thus use 3 to 6, the font is 7, and the size is 8 because object 0 counts too.
    const std::size_t font = 2 * pages + 3;
    const std::size_t objects = 2 * pages + 4;
    const std::string separator(layout.separator_width, '-');

    std::vector<std::size_t> offsets(objects, 0);
    std::string pdf;
    pdf.reserve(rows * 200 + pages * 1024 + 1024);
    pdf += "%PDF-1.4\n";
    offsets[1] = pdf.size();
    pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    offsets[2] = pdf.size();
    pdf += "2 0 obj\n<< /Type /Pages /Kids [";
    for (std::size_t i = 0; i < pages; ++i) {
        if (i > 0) pdf.push_back(' ');
        append_number(pdf, 2 * i + 3);
        pdf += " 0 R";
    }
    pdf += "] /Count ";
    append_number(pdf, pages);
    pdf += " >>\nendobj\n";

    const auto put_pages = [&] {
        for (std::size_t i = 0; i < pages; ++i) {
            offsets[2 * i + 3] = pdf.size();
            append_number(pdf, 2 * i + 3);
            pdf += " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] /Contents ";
            append_number(pdf, 2 * i + 4);
            pdf += " 0 R /Resources << /Font << /F1 ";
            append_number(pdf, font);
            pdf += " 0 R >> >> >>\nendobj\n";
        }
    };
    std::string content;
    const auto put_streams = [&] {
        for (std::size_t i = 0; i < pages; ++i) {
            content.clear();
            content += "BT\n/F1 12 Tf\n50 540 Td\n(";
            content += layout.title_prefix;
            append_number(content, i + 1);
            content += " de ";
            append_number(content, pages);
            content += ") Tj\nT*\n/F1 9 Tf\n";
            text_line(content, 20, layout.generation);
            text_line(content, 25, layout.header);
            text_line(content, 8, separator);
            const std::size_t last = std::min((i + 1) * per_page, rows);
            for (std::size_t r = i * per_page; r < last; ++r) {
                text_line_start(content, layout.row_step);
                // write_row appends inside the open string, so it must escape its text and keep
                // what the buffer already holds.
                write_row(r, content);
                content += ") Tj\nT*\n";
            }
            content += "ET";

            offsets[2 * i + 4] = pdf.size();
            append_number(pdf, 2 * i + 4);
            pdf += " 0 obj\n<< /Length ";
            append_number(pdf, content.size());
            pdf += " >>\nstream\n";
            pdf += content;
            pdf += "\nendstream\nendobj\n";
        }
    };
    if (layout.streams_before_pages) {
        put_streams();
        put_pages();
    } else {
        put_pages();
        put_streams();
    }
    offsets[font] = pdf.size();
    append_number(pdf, font);
    pdf +=
        " 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding "
        ">>\nendobj\n";

    const std::size_t xref = pdf.size();
    pdf += "xref\n0 ";
    append_number(pdf, objects);
    pdf += "\n0000000000 65535 f \n";
    char entry[32];
    for (std::size_t n = 1; n < objects; ++n) {
        // Each entry must be exactly 20 bytes, since readers seek by entry number: 10 digits, a
        // space, 5 digits, a space, n, a space and a line feed.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[n]);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size ";
    append_number(pdf, objects);
    pdf += " /Root 1 0 R >>\nstartxref\n";
    append_number(pdf, xref);
    pdf += "\n%%EOF";
    if (layout.newline_after_eof) pdf.push_back('\n');
    return pdf;
}

}  // namespace dosario::gui::exports
