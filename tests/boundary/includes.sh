#!/usr/bin/env bash
# Fails when a file includes a folder it may not use (docs/architecture.md): the GL-free folders
# include no GL header and nothing of render/, sky/ or app/, and no folder includes one above it.
# The link of the GL-free tests catches GL calls; this catches headers that would pull the GL side
# in without calling it yet.
#   includes.sh <repository root>
set -euo pipefail
cd "$1/src"
status=0

# check <files...> -- <folders the files may include>; $extra names single headers allowed too
extra=""
check() {
    local files=() allowed
    while [ "$1" != -- ]; do files+=("$1"); shift; done
    shift
    allowed="^($(IFS='|'; echo "$*"))/"
    for file in "${files[@]}"; do
        while IFS= read -r line; do
            header=${line#*\"}
            header=${header%%\"*}
            if [[ ! $header =~ $allowed && ! " $extra " == *" $header "* ]]; then
                echo "$file includes $header" >&2
                status=1
            fi
        done < <(grep -E '^#include "[a-z]+/' "$file" || true)
        if grep -qE '^#include <GL/' "$file" && [[ ! " $* " == *" render "* ]]; then
            echo "$file includes a GL header" >&2
            status=1
        fi
    done
}

mesher=(meshing/Quad.* meshing/PlantCross.* meshing/GreedyMesher.cpp meshing/DrawOrder.*
        meshing/FaceShade.h meshing/SectionLinks.*)
check blocks/* -- blocks
check $(find world -name '*.h' -o -name '*.cpp') -- blocks world
check "${mesher[@]}" -- blocks world meshing
check characters/*.h characters/*.cpp -- blocks world characters
check machines/*.h machines/*.cpp -- blocks world machines
# The drawing walk reads the chunks' section links, a header of plain data.
extra="world/SectionLinkBits.h"
check $(find render -name '*.h' -o -name '*.cpp') -- blocks characters render
extra=""
check sky/*.h sky/*.cpp -- characters render sky
exit "$status"
