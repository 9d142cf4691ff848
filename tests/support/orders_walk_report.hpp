#pragma once
// What a generated server is and how each walk over it went, for reading a failure of the walk.

#include <cstdint>
#include <ostream>
#include <string>

#include "orders_server_model.hpp"

namespace dosario::test {

/// @brief Writes `g`'s ways of answering, its list (each order's number, "x" for one that cannot
/// be read, and its instant) and the trace of its walks, page by page.
void print_walk(const GeneratedServer& g, std::ostream& out);

/// @brief Writes what did not hold of the server drawn from `seed`, how to walk it alone, and
/// print_walk's account of it.
void print_walk_failure(std::uint64_t seed, const std::string& failures, std::ostream& out);

}  // namespace dosario::test
