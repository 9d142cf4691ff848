// The proposal downloads and the detailed rows' search over 10,000 lines, each against a plain
// baseline measured in the same run: the row lines formatted with snprintf into one buffer and
// written, and a loop doing the same lower-casing and substring tests.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "gui/exports/file_output.hpp"
#include "gui/exports/reports.hpp"
#include "gui/proposals/proposal_rows.hpp"
#include "model/unicode_lower.hpp"

namespace {

using dosario::gui::proposals::ProposalGroup;
using dosario::gui::proposals::ProposalLine;
namespace exports = dosario::gui::exports;
namespace proposals = dosario::gui::proposals;

constexpr std::size_t kLines = 10000;

std::vector<ProposalLine> many_lines() {
    const auto sample = proposals::build_sample_proposal().lines;
    std::vector<ProposalLine> lines;
    lines.reserve(kLines);
    for (std::size_t i = 0; i < kLines; ++i) {
        ProposalLine l = sample[i % sample.size()];
        l.code = std::to_string(100000 + i);
        lines.push_back(std::move(l));
    }
    return lines;
}

/// The best of `runs` timings of `fn`, in seconds.
double best_of(int runs, const std::function<void()>& fn) {
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void write_buffer(const std::filesystem::path& path, const std::string& buffer) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
}

std::string snprintf_pdf_rows(const std::vector<ProposalLine>& lines) {
    std::string out;
    out.reserve(lines.size() * 160);
    char row[512];
    for (const auto& l : lines) {
        const int n = std::snprintf(row, sizeof row,
                                    "0 -12 Td\n(%-7s %-40.40s %-18.18s %-5d %-7d %-12d %-15.15s "
                                    "%-15.15s %-12.12s) Tj\nT*\n",
                                    l.code.c_str(), l.description.c_str(),
                                    l.equivalent_substitute.c_str(), l.units_to_order, l.stock,
                                    l.total_equivalents, l.best_selling_equivalent.c_str(),
                                    l.highest_margin_equivalent.c_str(), l.customer_taking.c_str());
        out.append(row, static_cast<std::size_t>(n));
    }
    return out;
}

std::string snprintf_csv_rows(const std::vector<ProposalLine>& lines) {
    std::string out;
    out.reserve(lines.size() * 160);
    char row[512];
    for (const auto& l : lines) {
        const int n =
            std::snprintf(row, sizeof row, "%s;%s;%s;%d;%d;%d;%s;%s;%s\n", l.code.c_str(),
                          l.description.c_str(), l.equivalent_substitute.c_str(), l.units_to_order,
                          l.stock, l.total_equivalents, l.best_selling_equivalent.c_str(),
                          l.highest_margin_equivalent.c_str(), l.customer_taking.c_str());
        out.append(row, static_cast<std::size_t>(n));
    }
    return out;
}

std::size_t plain_search(const std::vector<ProposalLine>& lines, const std::string& search) {
    std::size_t found = 0;
    for (const auto& l : lines) {
        for (const std::string* field :
             {&l.description, &l.code, &l.equivalent_substitute, &l.best_selling_equivalent,
              &l.highest_margin_equivalent, &l.customer_taking}) {
            if (dosario::model::to_lower_full(*field).find(search) != std::string::npos) {
                ++found;
                break;
            }
        }
    }
    return found;
}

void report(const char* target, double ours, double baseline, const char* against) {
    const double ratio = ours / baseline;
    std::printf("target %s: %.2f x %s (%.2f ms vs %.2f ms) (goal <= 1.5) %s\n", target, ratio,
                against, ours * 1e3, baseline * 1e3, ratio <= 1.5 ? "MET" : "MISSED");
}

}  // namespace

int main() {
    const auto lines = many_lines();
    const std::vector<ProposalGroup> groups{{"10:30:15 30/05/2026", "PROP-001", lines, true}};
    char dir_template[] = "/tmp/dosario-bench-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(dir_template);
    constexpr int kRuns = 15;

    const double pdf = best_of(kRuns, [&] {
        (void)exports::replace_file(dir / "ours.pdf",
                                    exports::proposal_pdf(lines, dosario::gui::local_today()));
    });
    const double pdf_base =
        best_of(kRuns, [&] { write_buffer(dir / "base.pdf", snprintf_pdf_rows(lines)); });
    const double csv = best_of(kRuns, [&] {
        (void)exports::replace_file(dir / "ours.csv", exports::proposal_csv(lines));
    });
    const double csv_base =
        best_of(kRuns, [&] { write_buffer(dir / "base.csv", snprintf_csv_rows(lines)); });

    std::size_t shown = 0, found = 0;
    std::int32_t matched = 0;
    const double rows = best_of(kRuns, [&] {
        proposals::ProposalPaging paging;
        shown = proposals::build_proposal_rows(groups, true, "kern", paging).size();
        matched = paging.total_lines;
    });
    const double rows_base = best_of(kRuns, [&] { found = plain_search(lines, "kern"); });

    std::filesystem::remove_all(dir);
    report("proposal_export_pdf", pdf, pdf_base, "baseline");
    report("proposal_export_csv", csv, csv_base, "baseline");
    // Both sides must have found the same lines, and some: a search that finds nothing
    // measures nothing.
    if (shown == 0 || found == 0 || static_cast<std::size_t>(matched) != found) {
        std::fprintf(stderr,
                     "the rows' search showed %zu rows of %d matching lines, the plain loop "
                     "found %zu\n",
                     shown, matched, found);
        std::printf(
            "target proposal_rows_search: none, the searches did not find the same "
            "lines (goal <= 1.5) MISSED\n");
        return 1;
    }
    report("proposal_rows_search", rows, rows_base, "plain loop");
    return 0;
}
