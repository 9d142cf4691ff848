#pragma once
/// @brief Small timing helpers the benchmark programs share.

#include <algorithm>
#include <vector>

namespace dosario::bench {

/// The middle value of the samples (the upper middle for an even count); 0 for none.
[[nodiscard]] inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace dosario::bench
