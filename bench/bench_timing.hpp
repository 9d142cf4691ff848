#pragma once
/// @brief Small timing helpers the benchmark programs share.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace dosario::bench {

/// The middle value of the samples (the upper middle for an even count); 0 for none.
[[nodiscard]] inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

/// The sample at share `p` (0 to 1) of the sorted samples, rounded to the nearest; 0 for none.
[[nodiscard]] inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace dosario::bench
