#include "orders_walk_report.hpp"

#include <sstream>
#include <string>

namespace dosario::test {

void print_walk(const GeneratedServer& g, std::ostream& out) {
    out << g.server.what << "\n";
    for (const auto& o : g.server.list) {
        out << o.number.substr(4) << (o.readable ? "" : "x") << "@" << o.instant % 100000 << " ";
    }
    out << "\n";
    std::ostringstream trace;
    (void)walk_failures(g, &trace);
    out << trace.str();
}

void print_walk_failure(std::uint64_t seed, const std::string& failures, std::ostream& out) {
    out << "orders walk: seed " << seed << ": " << failures << "\n"
        << "walked alone by DOSARIO_WALK_SEED=" << seed
        << " DOSARIO_WALK_SERVERS=1 and OrdersWalk.EveryGeneratedServerIsWalkedRight:\n";
    print_walk(generated_server(seed), out);
}

}  // namespace dosario::test
