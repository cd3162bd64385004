#!/usr/bin/env bash
# Installs the peer expander (node-spintax, pinned) into this folder for the
# auto-rewrite benchmark; returns at once when it is there already.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ -f "$here/node_modules/node-spintax/package.json" ] \
   && grep -q '"version": "1.0.4"' "$here/node_modules/node-spintax/package.json"; then
  exit 0
fi
cd "$here"
npm install --no-audit --no-fund --no-package-lock --loglevel=error
