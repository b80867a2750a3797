#!/usr/bin/env bash
# Makes the README's pictures of both windows in both languages:
#   docs/screenshot.png, docs/screenshot-en.png  the main window, offscreen, with the demo
#       picture loaded and filled automatically (the fill is random: every run differs a little);
#   docs/rovex.png, docs/rovex-en.png  Rovex on a real X server (Xvfb), on a local instruction
#       page, ready to download.
# Needs xvfb-run and python3 (bash tools/install-deps.sh --all).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
build_dir=${QUORVEL_BUILD_DIR:-build}
cmake --build "$build_dir" --target screen_grab >/dev/null
bin=$build_dir/bin
mkdir -p docs

for lang in ko en; do
    suffix=${lang/ko/}
    QT_QPA_PLATFORM=offscreen "$bin/Quorvel" --lang "$lang" --screenshot "docs/screenshot${suffix:+-$suffix}.png" \
        --picture "$bin/demo/demo-jungle-64.png"
done

# The instruction page, served on this machine only; the address it names is not fetched.
page=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$page"
}
trap cleanup EXIT
mkdir -p "$page/rovexadb"
cat >"$page/rovexadb/href.html" <<'HTML'
<html><body><p>DATA, 1.38, http://updates.quorvel.example/files/Quorvel-1.38</p>
<h3>Quorvel 1.38</h3><p>Quorvel 1.38 is ready. Press Download to fetch it.</p></body></html>
HTML
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$page" >"$page/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$page/server.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the page server did not start" >&2; exit 1; }

# Test-only settings for the embedded browser: no sandbox (root), no GPU.
for lang in ko en; do
    suffix=${lang/ko/}
    xvfb-run -a -s "-screen 0 800x600x24 -br -nolisten tcp" env QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1 \
        QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu ROVEX_PAGE_ADDRESS="http://127.0.0.1:$port/rovexadb/href.html" \
        bash -c '"$1" --lang "$2" Gravlen 1.37 "$3" 2>/dev/null & rovex=$!
                 sleep 3; "$4" "$5"; status=$?; kill $rovex; exit $status' \
        rovex "$bin/Rovex" "$lang" "$page/Quorvel" "$bin/screen_grab" "docs/rovex${suffix:+-$suffix}.png"
done
echo "Wrote docs/screenshot.png docs/screenshot-en.png docs/rovex.png docs/rovex-en.png"
