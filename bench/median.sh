# shellcheck shell=bash
# For the start-up benchmarks to source: the median of one column of the rows of $results, a file
# of lines "NAME VALUE...".
#   median NAME COLUMN
median() {
    awk -v name="$1" -v col="$2" '$1 == name { print $col }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# For rows "round A... B...": the median over the rounds of column $1 / column $2, and the 95 %
# interval of that median from the order statistics of the sorted ratios (ranks n/2 -+ 0.98 √n,
# the normal approximation to the binomial), as "MEDIAN LOW HIGH".
#   ratio_interval COLUMN_A COLUMN_B
ratio_interval() {
    awk -v a="$1" -v b="$2" '$1 == "round" { print $a / $b }' "$results" | sort -g | awk '
        { v[NR] = $1 }
        END {
            n = NR
            median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            low = int(n / 2 - 0.98 * sqrt(n)); if (low < 1) low = 1
            high = int(n / 2 + 1 + 0.98 * sqrt(n) + 0.999999); if (high > n) high = n
            printf "%.4f %.4f %.4f\n", median, v[low], v[high]
        }'
}
