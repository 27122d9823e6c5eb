#!/usr/bin/env bash
# Zips FOLDER (a flat folder in the working directory) as ZIP, the same bytes from every build of
# one commit: entries in a fixed order, each dated SOURCE_DATE_EPOCH, with fixed permissions and
# none of the extra fields that hold the builder's user and the files' own times.
#   SOURCE_DATE_EPOCH=... zip_folder.sh FOLDER ZIP
set -euo pipefail
folder=$1
zip=$2
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH is not set}"
command -v zip >/dev/null || { echo "zip is not installed (Debian package zip)" >&2; exit 1; }

# Whatever the umask: the folder and the exe 755 (runnable where the zip is unpacked on Linux),
# the rest 644.
chmod 755 "$folder"
find "$folder" -mindepth 1 -type f -exec chmod 644 {} +
find "$folder" -mindepth 1 -type f -name '*.exe' -exec chmod 755 {} +
touch -d "@$SOURCE_DATE_EPOCH" "$folder" "$folder"/*

rm -f "$zip"
# zip writes local time (DOS time has no zone), so the zone is fixed; the folder comes first as
# an entry of its own, so that unpacking makes it even where a tool skips implied folders.
{
    echo "$folder/"
    find "$folder" -mindepth 1 -type f | LC_ALL=C sort
} | TZ=UTC LC_ALL=C zip -q -X -@ "$zip"
