# shellcheck shell=bash
# For the start-up benchmarks to source: the median of one column of the rows of $results, a file
# of lines "NAME VALUE...".
#   median NAME COLUMN
median() {
    awk -v name="$1" -v col="$2" '$1 == name { print $col }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
