/*
 * Turns a failing seed into something readable: the server is generated again from it, printed
 * with its list shortened in the middle, and walked again with walk_failures writing a trace.
 */
#include "orders_walk_report.hpp"

#include <sstream>
#include <string>

namespace dosario::test {

void print_walk(const GeneratedServer& g, std::ostream& out) {
    out << g.server.what << "\n";
    // Of a long list, the places its walks may show, from each end.
    const auto& list = g.server.list;
    const auto shown = static_cast<std::size_t>(walked_places(g));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // With 10 orders and shown at 3, i jumps from 3 to 7: orders 0 to 2 and 7 to 9 appear
        // around "4 more". With 6 orders nothing is cut.
        if (i == shown && list.size() - shown > shown) {
            out << "... " << list.size() - 2 * shown << " more ... ";
            i = list.size() - shown;
        }
        const ModelOrder& o = list[i];
        out << o.number.substr(4) << (o.readable ? "" : "x") << "@" << o.instant % 100000;
        if (o.nanos != 0) out << "." << o.nanos;
        out << " ";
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
