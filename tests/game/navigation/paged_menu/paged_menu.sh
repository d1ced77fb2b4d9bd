#!/usr/bin/env bash
# The shipped level menu on a build of 30 levels or more: the check accepts the
# build and the scenario pages through the menu; and on a build of one page
# (make_short_build.sh), which shows no page control.
# Usage: paged_menu.sh WRAPLINE CONTENT
set -euo pipefail
wrapline=$1 content=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/make_long_build.sh" "$content" "$work/content"
"$wrapline" check --content "$work/content"
"$wrapline" run "$here"/*.scn --content "$work/content" --data-dir "$work/data"
bash "$here/make_short_build.sh" "$content" "$work/short"
"$wrapline" check --content "$work/short"
"$wrapline" run "$here"/one_page/*.scn --content "$work/short" --data-dir "$work/short_data"
