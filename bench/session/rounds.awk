# The median over rounds of every figure of every row. Input: the RESULT
# lines of all runs, "RESULT NAME KEY=VALUE ...", rounds in any order.
# Output: one line a row, in the order the rows first came,
#
#   MEDIAN NAME rounds=N KEY=MEDIAN ... total_cpu_min=A total_cpu_max=B
#
# with two figures drawn from each run before the median: allocations per
# frame made while making frames (work_allocations / frames) and over whole
# frame cycles (cycle_allocations / frames).
function median(list, count,    sorted, i, j, x) {
    for (i = 1; i <= count; ++i) sorted[i] = list[i] + 0
    # Insertion sort: a handful of rounds.
    for (i = 2; i <= count; ++i) {
        x = sorted[i]
        for (j = i - 1; j >= 1 && sorted[j] > x; --j) sorted[j + 1] = sorted[j]
        sorted[j + 1] = x
    }
    if (count % 2 == 1) return sorted[(count + 1) / 2]
    return (sorted[count / 2] + sorted[count / 2 + 1]) / 2
}
$1 == "RESULT" && NF >= 3 {
    row = $2
    if (!(row in rounds)) order[++rows] = row
    r = ++rounds[row]
    delete seen
    for (i = 3; i <= NF; ++i) {
        at = index($i, "=")
        if (at == 0) continue
        key = substr($i, 1, at - 1)
        if (!((row, key) in known)) { known[row, key] = 1; keys[row] = keys[row] " " key }
        value[row, key, r] = substr($i, at + 1)
        seen[key] = substr($i, at + 1)
    }
    if (("frames" in seen) && seen["frames"] > 0) {
        extra["alloc_per_frame"] = seen["work_allocations"] / seen["frames"]
        extra["cycle_alloc_per_frame"] = seen["cycle_allocations"] / seen["frames"]
        for (key in extra) {
            if (!((row, key) in known)) { known[row, key] = 1; keys[row] = keys[row] " " key }
            value[row, key, r] = extra[key]
        }
    }
}
END {
    for (o = 1; o <= rows; ++o) {
        row = order[o]
        line = "MEDIAN " row " rounds=" rounds[row]
        count = split(substr(keys[row], 2), list, " ")
        for (k = 1; k <= count; ++k) {
            key = list[k]
            n = 0
            delete figures
            for (r = 1; r <= rounds[row]; ++r) if ((row, key, r) in value) figures[++n] = value[row, key, r]
            if (n == 0) continue
            line = line sprintf(" %s=%.4f", key, median(figures, n))
            if (key == "total_cpu") {
                low = figures[1] + 0; high = figures[1] + 0
                for (i = 2; i <= n; ++i) { if (figures[i] + 0 < low) low = figures[i] + 0; if (figures[i] + 0 > high) high = figures[i] + 0 }
                line = line sprintf(" total_cpu_min=%.4f total_cpu_max=%.4f", low, high)
            }
        }
        print line
    }
}
