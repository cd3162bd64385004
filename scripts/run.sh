#!/usr/bin/env bash
# Sets up, builds and starts Quillora from its program folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "${QUILLORA_BUILD_DIR:-$here/build}/program"
exec ./Quillora "$@"
