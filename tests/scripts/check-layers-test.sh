#!/usr/bin/env bash
# scripts/check-layers on a copy of the sources: the tree as it is passes, and each upward include
# planted in it fails the check with the file and line named.
set -euo pipefail
repo=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo"/engine "$repo"/runtime "$repo"/components "$repo"/app "$repo"/game "$work"/
check="$repo/scripts/check-layers"

if ! out=$("$check" "$work"); then
    echo "FAIL: the unchanged copy does not pass:"
    echo "$out"
    exit 1
fi

# file to plant into | include planted | what the failure must say
cases=(
    'engine/core/Scene.cpp|"engine/player/Player.h"|engine/core -> engine/player'
    'engine/object/Object.cpp|"engine/EngineTypes.h"|engine/object -> the engine/ top level'
    'engine/log/Debug.cpp|"../core/Scene.h"|engine/log -> engine/core'
    'engine/math/Mathf.cpp|"engine/nowhere/Thing.h"|engine/nowhere is not in'
    'runtime/RuntimeTypes.cpp|"components/ComponentsTypes.h"|runtime -> components'
    'app/Core/Utils/Path.cpp|"components/ComponentsTypes.h"|app_utils -> components'
    'components/ComponentsTypes.cpp|<app/Core/GameApp.h>|components -> app'
    'game/GameTypes.cpp|"tests/support/TempFolder.h"|game -> tests'
)
failed=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file include expected <<<"$entry"
    cp "$work/$file" "$work/$file.orig"
    printf '#include %s\n' "$include" >>"$work/$file"
    line=$(wc -l <"$work/$file")
    if out=$("$check" "$work"); then
        echo "FAIL: $include in $file passed the check"
        failed=1
    elif ! grep -qF "$file:$line: #include $include points up: $expected" <<<"$out"; then
        echo "FAIL: $include in $file: expected '$file:$line: ... $expected', got:"
        echo "$out"
        failed=1
    fi
    mv "$work/$file.orig" "$work/$file"
done

# An allowed exception is reported and passes; once it no longer occurs it fails, so that its
# entry goes with it. Tried on a copy of the checker with an entry of its own.
sed 's|^ALLOWED = {$|&\n    ("engine/log/Debug.cpp", "engine/core/Scene.h"),|' "$check" >"$work/check-layers"
printf '#include "engine/core/Scene.h"\n' >>"$work/engine/log/Debug.cpp"
if ! out=$(python3 "$work/check-layers" "$work") || ! grep -qF 'allowed for now' <<<"$out"; then
    echo "FAIL: an allowed include was not let through:"
    echo "$out"
    failed=1
fi
cp "$repo/engine/log/Debug.cpp" "$work/engine/log/Debug.cpp"
if out=$(python3 "$work/check-layers" "$work") ||
    ! grep -qF 'engine/log/Debug.cpp: no longer includes engine/core/Scene.h' <<<"$out"; then
    echo "FAIL: a stale allowed exception was not reported:"
    echo "$out"
    failed=1
fi
exit $failed
