// The orders list walked against generated servers: each input names one server (its list and
// its ways of answering), walked forward, back and from the far end; what must hold of every
// page is the orders server model's. A server that fails is written out first: its seed, what
// did not hold, and the server and its walks page by page.

#include <cstdio>
#include <sstream>
#include <string>

#include "fuzz/fuzz_target.hpp"
#include "tests/support/orders_server_model.hpp"
#include "tests/support/orders_walk_report.hpp"

DOSARIO_FUZZ_TARGET(orders_walk) {
    std::uint64_t seed = 1469598103934665603ULL;  // FNV-1a over the input
    for (const char c : input) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    const std::string failures =
        dosario::test::walk_failures(dosario::test::generated_server(seed));
    if (!failures.empty()) {
        std::ostringstream report;
        dosario::test::print_walk_failure(seed, failures, report);
        std::fputs(report.str().c_str(), stderr);
        std::fflush(stderr);
    }
    FUZZ_CHECK(failures.empty());
}
