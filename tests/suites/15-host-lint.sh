#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over the host's sources (src/ and context/), one by
# one, with the main build's options; any finding fails. The compile commands come from a tree of
# its own, configured without the unity build (which compiles several sources as one), and not built.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=build-lint
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_WERROR=ON -DQUILLO_UNITY_BUILD=OFF >/dev/null
mapfile -t files < <(python3 - "$build_dir/compile_commands.json" "$PWD" <<'PY'
import json, sys
database, root = sys.argv[1], sys.argv[2]
wanted = (f"{root}/src/", f"{root}/context/")
print("\n".join(sorted({entry["file"] for entry in json.load(open(database)) if entry["file"].startswith(wanted)})))
PY
)
echo "clang-tidy over ${#files[@]} files"
# xargs answers 123 when any clang-tidy run reported a finding.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 2 -P "$(nproc)" clang-tidy -p "$build_dir" --quiet --warnings-as-errors='*' 2> >(grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2)
