#!/usr/bin/env bash
# Installs the pinned npm packages of the package.json in the folder given,
# unless exactly those versions are already in its node_modules.
set -euo pipefail
cd "$1"
wanted=$(node -e 'const d=require("./package.json").dependencies; console.log(Object.entries(d).map(([k,v])=>k+"@"+v).join(" "))')
for package in $wanted; do
  name=${package%@*}; version=${package##*@}
  have=$(node -e "try{console.log(require('./node_modules/$name/package.json').version)}catch(e){}" 2>/dev/null || true)
  if [ "$have" != "$version" ]; then
    npm install --no-package-lock --no-audit --no-fund --silent
    exit 0
  fi
done
