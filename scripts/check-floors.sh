#!/bin/sh
# The floors check: every #include of a folder of src/ ("board/Grid.h") must be of the
# folder's own, or of a floor its library links (directly or through the floors those
# link), and the folders' includes must form no circle. The floors are the link lines of
# src/CMakeLists.txt, which CMake writes to floors.txt in the build folder: one line a
# folder, "board: format rules util", the floors it links.
#
#   scripts/check-floors.sh SRC_DIR FLOORS_FILE
#
# Prints every include against the floors with its file and line, and every circle, and
# exits 1; exits 0 with a line of counts when there is none; 2 when it cannot check.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 SRC_DIR FLOORS_FILE" >&2
    exit 2
fi
src=$1
floors=$2
if [ ! -d "$src" ] || [ ! -r "$floors" ]; then
    echo "check-floors: no folder $src or no floors file $floors (configure the build first)" >&2
    exit 2
fi

folders=$(find "$src" -mindepth 1 -maxdepth 1 -type d -exec basename {} \; | sort)

# Every include line of a source under src/, as "file<TAB>line<TAB>included path".
includes=$(cd "$src" && find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) |
    sed 's|^\./||' | sort | while read -r file; do
        awk -v file="$file" '
            /^[ \t]*#[ \t]*include[ \t]*["<]/ {
                path = $0
                sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", path)
                sub(/[">].*$/, "", path)
                printf "%s\t%d\t%s\n", file, FNR, path
            }' "$file"
    done)

printf '%s\n' "$includes" | awk -F '\t' -v folderList="$folders" -v floorsFile="$floors" '
BEGIN {
    n = split(folderList, list, "\n")
    for (i = 1; i <= n; ++i) if (list[i] != "") isFolder[list[i]] = 1
    while ((getline line < floorsFile) > 0) {
        if (line ~ /^[ \t]*(#|$)/) continue
        split(line, parts, ":")
        folder = parts[1]
        gsub(/[ \t]/, "", folder)
        listed[folder] = 1
        m = split(parts[2], deps, " ")
        for (j = 1; j <= m; ++j) if (deps[j] != "") links[folder, deps[j]] = 1
    }
    close(floorsFile)
    failed = 0
    for (f in isFolder) {
        if (!(f in listed)) {
            printf "src/%s is no floor: give its library a skystack_floor() in %s\n", f,
                   "src/CMakeLists.txt"
            failed = 1
        }
    }
    # What each folder reaches through its links, the links of those, and so on.
    for (key in links) reach[key] = 1
    do {
        grew = 0
        for (key in reach) {
            split(key, ab, SUBSEP)
            for (c in listed) {
                if (((ab[2], c) in reach) && !((ab[1], c) in reach)) {
                    reach[ab[1], c] = 1
                    grew = 1
                }
            }
        }
    } while (grew)
    for (f in listed) {
        if ((f, f) in reach) {
            printf "the floors of %s link back to %s: floors.txt has a circle\n", f, f
            failed = 1
        }
    }
}
{
    file = $1; line = $2; path = $3
    split(file, fileParts, "/"); from = fileParts[1]
    if (index(path, "/") == 0) next
    split(path, pathParts, "/"); to = pathParts[1]
    if (!(to in isFolder) || to == from) next
    ++checked
    if (!((from, to) in edge)) { edge[from, to] = 1; where[from, to] = "src/" file ":" line }
    if (!((from, to) in reach)) {
        allowed = ""
        for (c in listed) if ((from, c) in links) allowed = allowed " " c
        printf "src/%s:%d: %s includes \"%s\", but %s links only:%s\n", file, line, from, path,
               from, (allowed == "" ? " nothing of the game" : allowed)
        failed = 1
    }
}
function visit(f,    key, parts, to, k, cycle) {
    state[f] = 1
    stack[++depth] = f
    for (key in edge) {
        split(key, parts, SUBSEP)
        if (parts[1] != f) continue
        to = parts[2]
        if (state[to] == 1) {
            cycle = ""
            for (k = depth; k >= 1; --k) {
                cycle = stack[k] (cycle == "" ? "" : " -> ") cycle
                if (stack[k] == to) break
            }
            printf "circle: %s -> %s\n", cycle, to
            for (k = k; k <= depth; ++k) {
                nextFolder = (k < depth) ? stack[k + 1] : to
                printf "  %s -> %s at %s\n", stack[k], nextFolder, where[stack[k], nextFolder]
            }
            failed = 1
        } else if (state[to] == 0) {
            visit(to)
        }
    }
    --depth
    state[f] = 2
}
END {
    for (f in isFolder) state[f] = 0
    depth = 0
    for (f in isFolder) if (state[f] == 0) visit(f)
    if (failed) exit 1
    folderCount = 0
    for (f in isFolder) ++folderCount
    printf "%d includes between the %d folders of src/ keep to their floors; no circle\n",
           checked, folderCount
}'
