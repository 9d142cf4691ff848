#include "gui/exports/text_table_pdf.hpp"

#include <algorithm>
#include <cstdio>

#include "model/utf8.hpp"

namespace dosario::gui::exports {
namespace {

constexpr char32_t kEuro = 0x20AC;
constexpr char kWinAnsiEuro = '\x80';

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

std::size_t char_count(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A row line as the string of a text operator: "€" as its WinAnsi byte, any other non-ASCII
// character folded, then backslashes and parentheses escaped.
std::string pdf_string(std::string_view line) {
    std::string encoded;
    encoded.reserve(line.size());
    for (std::size_t pos = 0; pos < line.size();) {
        const auto ch = model::decode_utf8_at(line, pos);
        encoded.push_back(ch.code_point == kEuro ? kWinAnsiEuro : fold(ch.code_point));
        pos += ch.length;
    }
    std::string out;
    out.reserve(encoded.size() + 8);
    for (char c : encoded) {
        if (c == '\\' || c == '(' || c == ')') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

void append_number(std::string& out, std::size_t n) {
    out += std::to_string(n);
}

void text_line(std::string& out, int step, std::string_view text) {
    out += "0 -";
    out += std::to_string(step);
    out += " Td\n(";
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

std::string fixed_width_line(const std::vector<std::pair<std::string, std::size_t>>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line.push_back(' ');
        const auto& [value, width] = cells[i];
        line += value;
        const std::size_t n = char_count(value);
        if (n < width) line.append(width - n, ' ');
    }
    return line;
}

std::string labels_at(const std::vector<std::pair<std::size_t, std::string_view>>& labels) {
    std::string line;
    for (const auto& [column, label] : labels) {
        if (line.size() < column) line.append(column - line.size(), ' ');
        line += label;
    }
    return line;
}

std::string build_text_table_pdf(const TextTablePdfLayout& layout,
                                 const std::vector<std::string>& rows) {
    const std::size_t per_page = std::max<std::size_t>(layout.rows_per_page, 1);
    const std::size_t pages = std::max<std::size_t>((rows.size() + per_page - 1) / per_page, 1);
    const std::size_t font = 2 * pages + 3;
    const std::size_t objects = 2 * pages + 4;
    const std::string separator(layout.separator_width, '-');

    std::vector<std::string> streams(pages), page_objects(pages);
    for (std::size_t i = 0; i < pages; ++i) {
        std::string content = "BT\n/F1 12 Tf\n50 540 Td\n(";
        content += layout.title_prefix;
        append_number(content, i + 1);
        content += " de ";
        append_number(content, pages);
        content += ") Tj\nT*\n/F1 9 Tf\n";
        text_line(content, 20, layout.generation);
        text_line(content, 25, layout.header);
        text_line(content, 8, separator);
        const std::size_t first = i * per_page;
        const std::size_t last = std::min(first + per_page, rows.size());
        for (std::size_t r = first; r < last; ++r) {
            text_line(content, layout.row_step, pdf_string(rows[r]));
        }
        content += "ET";

        std::string& stream = streams[i];
        append_number(stream, 2 * i + 4);
        stream += " 0 obj\n<< /Length ";
        append_number(stream, content.size());
        stream += " >>\nstream\n";
        stream += content;
        stream += "\nendstream\nendobj\n";

        std::string& page = page_objects[i];
        append_number(page, 2 * i + 3);
        page += " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] /Contents ";
        append_number(page, 2 * i + 4);
        page += " 0 R /Resources << /Font << /F1 ";
        append_number(page, font);
        page += " 0 R >> >> >>\nendobj\n";
    }

    std::vector<std::size_t> offsets(objects, 0);
    std::string pdf = "%PDF-1.4\n";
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
    const auto put_all = [&](std::vector<std::string>& objs, std::size_t first_number) {
        for (std::size_t i = 0; i < pages; ++i) {
            offsets[2 * i + first_number] = pdf.size();
            pdf += objs[i];
        }
    };
    if (layout.streams_before_pages) {
        put_all(streams, 4);
        put_all(page_objects, 3);
    } else {
        put_all(page_objects, 3);
        put_all(streams, 4);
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
