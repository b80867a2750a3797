#!/usr/bin/env bash
# Copies into FOLDER every DLL that its programs, modules and plugins import, from Qt's bin
# folder and MinGW's runtime, and what those DLLs import in turn. The system's own DLLs stay.
# Usage: copy-dlls.sh FOLDER QT_BIN
set -euo pipefail
folder=$1
search=("$2" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
queue=()
while IFS= read -r -d '' file; do queue+=("$file"); done < <(find "$folder" \( -name '*.exe' -o -name '*.dll' \) -print0)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        [ -f "$folder/$dll" ] && continue
        for dir in "${search[@]}"; do
            if [ -f "$dir/$dll" ]; then
                cp "$dir/$dll" "$folder/$dll"
                queue+=("$folder/$dll")
                break
            fi
        done
    done
done
