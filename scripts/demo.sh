#!/usr/bin/env bash
# The main job on the embedded default: installs what is needed, builds what
# the job runs (the host, the module, its helper libraries and the server;
# not the tests), creates a demo store, runs one real request (log in,
# company, dates, selection, groups, preview) and writes the preview as PDF
# and the .xls.  Outputs go to demo-output/ (or the folder given as the
# first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh mnmdorva_runtime
folder="${1:-demo-output}"
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
# Keep the demo's registry, registrations and launch token inside its folder.
export MORVEX_REGISTRY="$folder/servers.json"
export MORVEX_HKCU="$folder/hkcu.json"
export MORVEX_RUNTIME_DIR="$folder/run"
./build/bin/mnmdorva demo --folder "$folder"
