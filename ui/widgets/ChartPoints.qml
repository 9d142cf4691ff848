pragma Singleton
import QtQuick

// Picking a chart's data point under the pointer.
QtObject {
    // The index, among the first `count` entries of `xs` (at most six), whose x is nearest to `x`
    // (all in the same units, compared in double precision); the lowest index on a tie, 0 for
    // fewer than two points. The y positions play no part.
    function nearest(xs: var, count: int, x: real): int {
        const n = Math.min(count, 6, xs.length)
        if (n < 2)
            return 0
        let best = 0
        for (let k = 1; k < n; ++k) {
            if (Math.abs(xs[k] - x) < Math.abs(xs[best] - x))
                best = k
        }
        return best
    }
}
