#!/usr/bin/env bash
# The shipped level menu on a build of 30 levels: the check accepts the build
# and the scenario pages through the menu.
# Usage: paged_menu.sh WRAPLINE CONTENT
set -euo pipefail
wrapline=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/make_long_build.sh" "$content" "$work/content"
"$wrapline" check --content "$work/content"
"$wrapline" run "$here"/*.scn --content "$work/content" --data-dir "$work/data"
