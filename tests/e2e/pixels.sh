# Reading the main window's picture in a screenshot, for the end-to-end tests to source.

# Number of pixels of a colour class in a box of a screenshot.
#   count_class FILE red|blue|ink|dark|pale X Y W H
# red and blue: Sunday's and Saturday's digits; ink: any caption, light or dark, but not the
# green ground; dark: captions drawn near black; pale: the light grey of the sign.
count_class() {
    local file=$1 class=$2 x=$3 y=$4 w=$5 h=$6
    convert "$file" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
        awk -v class="$class" '
            match($0, /\([0-9]+,[0-9]+,[0-9]+/) {
                split(substr($0, RSTART + 1, RLENGTH - 1), c, ",")
                r = c[1] + 0; g = c[2] + 0; b = c[3] + 0
                if (class == "red" && r > 150 && g < 100 && b < 100) n++
                if (class == "blue" && b > 150 && r < 100 && g < 100) n++
                if (class == "ink" && r + g + b < 600 && !(g > r + 60 && g > b + 60)) n++
                if (class == "dark" && r + g + b < 200 && !(g > r + 60 && g > b + 60)) n++
                if (class == "pale" && r >= 200 && r < 250 && (r - g) ^ 2 < 256 && (g - b) ^ 2 < 256) n++
            }
            END { print n + 0 }'
}

# Day cell i of the grid in the client area: 25 x 25 pixels at (24 + 48 * column,
# 96 + 32 * row).
cell_box() { echo "$((24 + 48 * ($1 % 7))) $((96 + 32 * ($1 / 7))) 25 25"; }
