# SPDX-License-Identifier: GPL-3.0-or-later
# The progress and failure lines of ./dev and the scripts it runs, sourced
# by each of them so that every step reads alike:
#   ==> configuring into build/
#   dev: FAILED at step: cmake configure (build)
# STEPS_WHO names the script in the failure line (dev by default);
# STEPS_LOG, when set to a file that is not empty, has its last lines shown
# under the failure.

step() { printf '==> %s\n' "$*"; }

fail() {
  printf '%s: FAILED at step: %s\n' "${STEPS_WHO:-dev}" "$*" >&2
  if [ -n "${STEPS_LOG:-}" ] && [ -s "$STEPS_LOG" ]; then
    echo "--- last lines of $STEPS_LOG:" >&2
    tail -n 30 "$STEPS_LOG" >&2
  fi
  exit 1
}
