#!/usr/bin/env bash
# The seam between the program and its modules: each module leaves nothing
# of the game's to resolve against the program and exports only its C entry,
# and the program exports none of the game's symbols.
# Usage: module_seam.sh WRAPLINE MODULE_DIR
set -euo pipefail
wrapline=$1 modules=$2
command -v nm >/dev/null || { echo "no nm"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
ours='^_Z(T[VIST])?N[KVRO]*8wrapline|^wrapline_'

declare -A entry=([window]=wrapline_window_module_entry [http]=wrapline_make_http_client
                  [video]=wrapline_make_video_decoder)
for name in window http video; do
  module="$modules/libwrapline_$name.so"
  [ -f "$module" ] || fail "no $module"
  # The game's code is in namespace wrapline (mangled _ZN8wrapline, _ZNK8wrapline,
  # _ZTVN8wrapline, ...); a standard template made for one of its types (a
  # deque's iterator of a job, say) is the standard library's, not the game's.
  wanted=$(nm -D --undefined-only "$module" | awk '{print $NF}' | grep -E "$ours" || true)
  [ -z "$wanted" ] || fail "$name module wants from the program: $(echo "$wanted" | c++filt | head -5)"
  offered=$(nm -D --defined-only "$module" | awk '{print $3}' | grep -E "$ours" || true)
  [ "$offered" = "${entry[$name]}" ] || fail "$name module exports $(echo "$offered" | head -5), not ${entry[$name]} alone"
done

exported=$(nm -D --defined-only "$wrapline" | awk '{print $3}' | grep -E "$ours" || true)
[ -z "$exported" ] || fail "the program exports $(echo "$exported" | wc -l) of the game's symbols, e.g. $(echo "$exported" | head -3 | c++filt)"
echo "module seam: ok"
