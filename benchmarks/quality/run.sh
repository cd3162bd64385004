#!/usr/bin/env bash
# The rewrite-quality benchmark: quality_benchmark generates and reads the
# articles, measure.js scores them. run.sh [program folder] [--passage FILE]...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${QUILLORA_BUILD_DIR:-$here/../../build}"
out="$(mktemp --suffix=.json)"
trap 'rm -f "$out"' EXIT
"$build/benchmarks/quality_benchmark" "$out" "$@"
node "$here/measure.js" "$out" 10
