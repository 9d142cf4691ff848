// The export files: the PDF reports (structure, cross-reference table, rows, folding, euro
// sign), the CSV files (layout and the spreadsheet guard) and the safe replacement of a file.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "gui/exports/file_output.hpp"
#include "gui/exports/reports.hpp"
#include "gui/exports/text_table_pdf.hpp"
#include "support/temp_dir.hpp"

namespace dosario::gui::exports {
namespace {

using inventory::build_sample_inventory;
using proposals::build_sample_proposal;
using proposals::ProposalLine;

constexpr CalendarDate kMay31{2026, 5, 31};
constexpr CalendarDate kJune1{2026, 6, 1};

std::vector<ProposalLine> proposal_lines(std::size_t n) {
    auto lines = build_sample_proposal().lines;
    lines.resize(n);
    return lines;
}

/// The object numbers in the order their "N 0 obj" lines stand in the file.
std::vector<int> object_order(const std::string& pdf) {
    std::vector<int> out;
    static const std::regex obj("(^|\n)([0-9]+) 0 obj\n");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), obj); it != std::sregex_iterator();
         ++it) {
        out.push_back(std::stoi((*it)[2]));
    }
    return out;
}

/// Checks the cross-reference table and the trailer against the file; gives the entry count.
std::size_t check_xref(const std::string& pdf) {
    const auto xref = pdf.rfind("\nxref\n") + 1;
    EXPECT_NE(xref, std::string::npos);
    const auto start = pdf.find("startxref\n", xref);
    EXPECT_EQ(std::stoul(pdf.substr(start + 10)), xref);
    std::size_t pos = xref + 5;
    EXPECT_EQ(pdf.substr(pos, 2), "0 ");
    const std::size_t count = std::stoul(pdf.substr(pos + 2));
    pos = pdf.find('\n', pos) + 1;
    EXPECT_EQ(pdf.substr(pos, 20), "0000000000 65535 f \n");
    for (std::size_t n = 1; n < count; ++n) {
        const std::string entry = pdf.substr(pos + 20 * n, 20);
        EXPECT_EQ(entry.substr(10), " 00000 n \n") << n;
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        EXPECT_EQ(pdf.substr(offset, std::to_string(n).size() + 6), std::to_string(n) + " 0 obj")
            << n;
    }
    EXPECT_EQ(pdf.substr(pos + 20 * count, 8), "trailer\n");
    EXPECT_NE(pdf.find("<< /Size " + std::to_string(count) + " /Root 1 0 R >>"), std::string::npos);
    return count;
}

/// The text lines ("(...) Tj") of the content streams, in order.
std::vector<std::string> shown_lines(const std::string& pdf) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while ((pos = pdf.find("\n(", pos)) != std::string::npos) {
        const auto end = pdf.find(") Tj\n", pos);
        out.push_back(pdf.substr(pos + 2, end - pos - 2));
        pos = end;
    }
    return out;
}

bool has_tool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(ExportPdf, ProposalOfTwoPages) {
    const std::string pdf = proposal_pdf(proposal_lines(33), kMay31);
    EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0U);
    EXPECT_NE(pdf.find("<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>"), std::string::npos);
    EXPECT_EQ(object_order(pdf), (std::vector<int>{1, 2, 3, 5, 4, 6, 7}));
    EXPECT_EQ(check_xref(pdf), 8U);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    EXPECT_NE(pdf.find("3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] /Contents 4 "
                       "0 R /Resources << /Font << /F1 7 0 R >> >> >>\nendobj\n"),
              std::string::npos);
    EXPECT_NE(pdf.find("7 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding "
                       "/WinAnsiEncoding >>\nendobj\n"),
              std::string::npos);
    const auto lines = shown_lines(pdf);
    // Title, date, header and rule on each page: 32 rows, then one.
    ASSERT_EQ(lines.size(), 4U + 32U + 4U + 1U);
    EXPECT_EQ(lines[0], "PROPUESTA DE PEDIDO DETALLADA - PROP-001  |  Pagina 1 de 2");
    EXPECT_EQ(lines[1], "Fecha de Generacion: 2026-05-31");
    EXPECT_EQ(lines[2],
              "CN      Descripcion                              Equiv/Sustituto    Uds   Stock   "
              "Total Equiv  Mejor Venta     Mayor Margen    Cliente");
    EXPECT_EQ(lines[3], std::string(134, '-'));
    EXPECT_EQ(lines[36], "PROPUESTA DE PEDIDO DETALLADA - PROP-001  |  Pagina 2 de 2");
    // Row 1: every column under its header label; texts folded and cut, the last one filled up.
    const std::string& row = lines[4];
    const std::pair<std::size_t, std::string> cells[] = {
        {0, "712345 "},
        {8, "Paracetamol 1g Comprimidos [Lote 1]     "},
        {49, "Efferalgan 1g     "},
        {68, "5    "},
        {74, "0      "},
        {82, "8           "},
        {95, "Efferalgan 1g  "},
        {111, "Gelocatil 1g   "},
        {127, "Sra. Martine"},
    };
    for (const auto& [column, text] : cells) EXPECT_EQ(row.substr(column, text.size()), text);
    EXPECT_EQ(row.size(), 139U);
    // Each stream's length is its content's, through "ET".
    const std::regex stream("<< /Length ([0-9]+) >>\nstream\n");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream);
         it != std::sregex_iterator(); ++it) {
        const auto begin = static_cast<std::size_t>(it->position() + it->length());
        const auto length = std::stoul((*it)[1]);
        EXPECT_EQ(pdf.substr(begin + length, 11), "\nendstream\n");
        EXPECT_EQ(pdf.substr(begin + length - 2, 2), "ET");
    }
    // Exactly 32 lines make one page.
    EXPECT_EQ(object_order(proposal_pdf(proposal_lines(32), kMay31)),
              (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ExportPdf, InventoryPage) {
    const std::string pdf = inventory_pdf(build_sample_inventory(), kJune1);
    EXPECT_EQ(object_order(pdf), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(check_xref(pdf), 6U);
    EXPECT_EQ(pdf.substr(pdf.size() - 5), "%%EOF");  // no line feed after it
    const auto lines = shown_lines(pdf);
    ASSERT_EQ(lines.size(), 4U + 15U);
    EXPECT_EQ(lines[0], "INVENTARIO DE PRODUCTOS  |  Pagina 1 de 1");
    EXPECT_EQ(lines[1], "Fecha de Generacion: 2026-06-01");
    EXPECT_EQ(lines[2],
              "CN      Nombre                          Descripcion          Stock   Coste   Val. "
              "Coste  Val. Venta  Total");
    EXPECT_EQ(lines[3], std::string(118, '-'));
    // Amounts end in the WinAnsi euro byte, one column wide; from Descripcion on each value
    // stands one column left of its label.
    const std::string& row = lines[4];
    const std::pair<std::size_t, std::string> cells[] = {
        {0, "712345  "},         {8, "Paracetamol Normon 1g          "},
        {39, "40 comprimidos "}, {60, "120     "},
        {68, "1,20 \x80  "},     {76, "144,00 \x80    "},
        {88, "300,00 \x80    "}, {100, "270,00 \x80 "},
    };
    for (const auto& [column, text] : cells) EXPECT_EQ(row.substr(column, text.size()), text);
    EXPECT_EQ(row.size(), 109U);
    // Rows at y 472 down to 262: 540 - 20 - 25 - 8 - 15 per row.
    EXPECT_EQ(pdf.find("0 -12 Td"), std::string::npos);
    std::size_t steps = 0;
    for (auto p = pdf.find("0 -15 Td\n"); p != std::string::npos; p = pdf.find("0 -15 Td\n", p + 1))
        ++steps;
    EXPECT_EQ(steps, 15U);
    EXPECT_EQ(540 - 20 - 25 - 8 - 15, 472);
    EXPECT_EQ(540 - 20 - 25 - 8 - 15 * 15, 262);

    auto records = build_sample_inventory();
    records.resize(22);
    for (std::size_t i = 15; i < 22; ++i) records[i] = records[i - 15];
    EXPECT_EQ(check_xref(inventory_pdf(records, kJune1)), 6U);
    records.push_back(records[0]);
    const std::string two = inventory_pdf(records, kJune1);
    EXPECT_EQ(object_order(two), (std::vector<int>{1, 2, 4, 6, 3, 5, 7}));
    EXPECT_EQ(check_xref(two), 8U);
}

// Every page of both reports is dated with the day it is made; nothing else of the file moves.
TEST(ExportPdf, GenerationLineCarriesTheDay) {
    const std::vector<std::string> kinds{"proposal", "inventory"};
    const auto make = [](const std::string& kind, const CalendarDate& day) {
        return kind == "proposal" ? proposal_pdf(proposal_lines(33), day)
                                  : inventory_pdf(build_sample_inventory(), day);
    };
    const std::pair<CalendarDate, const char*> days[] = {
        {{2026, 5, 31}, "2026-05-31"},
        {{2027, 1, 9}, "2027-01-09"},
        {{2030, 12, 25}, "2030-12-25"},
    };
    for (const auto& kind : kinds) {
        const std::string base = make(kind, kJune1);
        for (const auto& [day, text] : days) {
            const std::string pdf = make(kind, day);
            const auto lines = shown_lines(pdf);
            std::size_t dated = 0;
            for (std::size_t i = 1; i < lines.size(); ++i) {
                if (lines[i - 1].find("  |  Pagina ") == std::string::npos) continue;
                EXPECT_EQ(lines[i], std::string("Fecha de Generacion: ") + text) << kind;
                ++dated;
            }
            EXPECT_EQ(dated, kind == "proposal" ? 2U : 1U) << kind;
            // The same bytes as the file of another day, but for the date itself.
            std::string moved = pdf;
            for (auto p = moved.find(text); p != std::string::npos; p = moved.find(text, p + 1))
                moved.replace(p, 10, "2026-06-01");
            EXPECT_EQ(moved, base) << kind << " " << text;
        }
    }
}

TEST(ExportPdf, RowTexts) {
    EXPECT_EQ(fold_accents("Ácido fólico ñ"), "Acido folico n");
    EXPECT_EQ(fold_accents("ÉÍÑÓÚÜ éíóúü ªº"), "EINOUU eiouu ao");
    EXPECT_EQ(fold_accents("çà€x"), "   x");

    ProposalLine line = proposal_lines(1)[0];
    line.description = std::string(45, 'd');
    line.customer_taking = "Sr. (Pçrez)\\";
    const std::string pdf = proposal_pdf({line}, kMay31);
    const auto lines = shown_lines(pdf);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_NE(lines[4].find(std::string(40, 'd') + " "), std::string::npos);
    EXPECT_EQ(lines[4].find(std::string(41, 'd')), std::string::npos);
    // Escaped after the columns were filled: the 12 columns hold "Sr. (P rez)\" as written.
    EXPECT_EQ(lines[4].substr(lines[4].size() - 15), "Sr. \\(P rez\\)\\\\");
    EXPECT_EQ(check_xref(pdf), 6U);

    // A long amount pushes the following columns to the right.
    inventory::ProductRecord wide{.cn = "1", .name = "n", .description = "d", .cost = 123.4};
    const auto row = shown_lines(inventory_pdf({wide}, kJune1))[4];
    EXPECT_EQ(row.substr(68, 9), "123,40 \x80 ");
}

TEST(ExportPdf, ReadableByAPdfReader) {
    if (!has_tool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    test::TempDir dir;
    test::write_file(dir / "inventario.pdf", inventory_pdf(build_sample_inventory(), kJune1));
    test::write_file(dir / "propuesta.pdf", proposal_pdf(proposal_lines(33), kMay31));
    for (const char* name : {"inventario", "propuesta"}) {
        const auto pdf = (dir / (std::string(name) + ".pdf")).string();
        const auto txt = (dir / (std::string(name) + ".txt")).string();
        ASSERT_EQ(
            std::system(("pdftotext -layout '" + pdf + "' '" + txt + "' 2>/dev/null").c_str()), 0);
    }
    const std::string inventory = test::read_file(dir / "inventario.txt");
    EXPECT_NE(inventory.find("144,00 €"), std::string::npos);
    EXPECT_NE(inventory.find("Pagina 1 de 1"), std::string::npos);
    const std::string proposal = test::read_file(dir / "propuesta.txt");
    EXPECT_NE(proposal.find("Pagina 2 de 2"), std::string::npos);
    EXPECT_NE(proposal.find("Sra. Martine"), std::string::npos);
}

TEST(ExportCsv, ProposalAndInventoryFiles) {
    auto lines = proposal_lines(2);
    lines[1].description = std::string(45, 'd');
    const std::string csv = proposal_csv(lines);
    EXPECT_EQ(
        csv,
        "\xEF\xBB\xBF"
        "CN;Descripción;Equivalente/Sustituto;Unidades Pedidas;Stock;Total Equivalentes;Mejor "
        "Venta;Mayor Margen;Cliente\n"
        "712345;Paracetamol 1g Comprimidos [Lote 1];Efferalgan 1g;5;0;8;Efferalgan 1g;"
        "Gelocatil 1g;Sra. Martínez\n"
        "698719;" +
            std::string(45, 'd') + ";Espidifen 600;4;1;6;Espidifen 600;Saetil 600;Sr. Gómez\n");

    const std::string inv = inventory_csv(build_sample_inventory());
    EXPECT_EQ(inv.rfind("\xEF\xBB\xBF"
                        "Fecha de Alta;CN;Nombre;Descripción;Stock;Coste;Precio compara;Valor "
                        "coste;Valor venta;Subtotal;Retención;Total\n"
                        "01/06/2026 10:30;712345;Paracetamol Normon 1g;40 comprimidos;120;1,20 "
                        "€;2,50 €;144,00 €;300,00 €;260,00 €;10,00 €;270,00 €\n",
                        0),
              0U);
    EXPECT_EQ(std::count(inv.begin(), inv.end(), '\n'), 16);
    EXPECT_EQ(inv.back(), '\n');
}

TEST(ExportCsv, SpreadsheetGuard) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=1+1", "'=1+1"},
        {"+34", "'+34"},
        {"-x", "'-x"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"=a;b", "\"'=a;b\""},
        {"", ""},
        {"x=1", "x=1"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(csv_text_field(text), field) << text;

    ProposalLine line{.code = "1", .description = "=HYPERLINK(\"x\";\"y\")", .units_to_order = -3};
    EXPECT_NE(proposal_csv({line}).find("\n1;\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";;-3;0;0;;;\n"),
              std::string::npos);
}

TEST(ExportFile, ReplacesWholeOrLeavesTheOldFile) {
    test::TempDir dir;
    const auto target = dir / "informe.csv";
    ASSERT_TRUE(replace_file(target, "first").ok());
    EXPECT_EQ(test::read_file(target), "first");
    ASSERT_TRUE(replace_file(target, "second, longer").ok());
    EXPECT_EQ(test::read_file(target), "second, longer");

    // A write that fails half-way (the file size limit) leaves the earlier file as it was and
    // no temporary file behind.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto failed = replace_file(target, std::string(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "File too large");
    EXPECT_EQ(test::read_file(target), "second, longer");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    auto missing = replace_file(dir / "no-such-folder" / "x.csv", "x");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "No such file or directory");
    std::filesystem::create_directory(dir / "taken");
    auto folder = replace_file(dir / "taken", "x");
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().message, "Is a directory");
}

}  // namespace dosario::gui::exports
