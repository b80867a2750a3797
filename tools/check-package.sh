#!/usr/bin/env bash
# Checks the Debian packages as Debian would: lintian at its most thorough (-I --pedantic)
# shows no tag that the package does not override, every override in packaging/lintian says
# why, and every program and module passes hardening-check. Builds the packages first unless
# their files are given.
#   check-package.sh [DEB...]
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
    echo "package check: FAIL: $*" >&2
    exit 1
}
[ -n "$(type -P lintian)" ] && [ -n "$(type -P hardening-check)" ] ||
    fail "lintian and hardening-check are needed (tools/install-deps.sh --all)"
debs=("$@")
if [ ${#debs[@]} -eq 0 ]; then
    built=$(bash tools/package.sh)
    mapfile -t debs <<<"$built"
fi

# An override without the comment above it that gives its reason is refused.
for overrides in packaging/lintian/*; do
    awk -v file="$overrides" '
        /^#/ { reason = 1; next }
        /^[[:space:]]*$/ { reason = 0; next }
        !reason { print file ":" NR ": an override without its reason: " $0; bad = 1 }
        END { exit bad }' "$overrides" || fail "overrides need a reason"
done

# Tags lintian shows at any level fail, overridden ones do not; the ones it would fail on are
# printed by lintian itself.
status=0
shown=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "${debs[@]}" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$shown" || true
[ "$status" -eq 0 ] || fail "lintian shows tags that are not overridden"

# Debian 12's build flags ask for no control-flow protection, so it is not required.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checked=0
for deb in "${debs[@]}"; do
    dpkg-deb -x "$deb" "$work/root"
done
while IFS= read -r -d '' file; do
    if file -b "$file" | grep -q '^ELF'; then
        hardening-check --nocfprotection --quiet "$file" || fail "hardening-check: $file"
        checked=$((checked + 1))
    fi
done < <(find "$work/root" -type f -print0)
[ "$checked" -ge 4 ] || fail "only $checked programs found in the packages"
echo "package check: lintian shows only overridden tags, $checked programs hardened: passed"
