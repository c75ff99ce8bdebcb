# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by test scripts, as missing_media.h is included by GoogleTest
# programs: QEL_REQUIRE_MEDIA=1 (./run test sets it) says that a missing
# ffmpeg CLI, shared sample or fuzz build fails the test.
media_required() { [ "${QEL_REQUIRE_MEDIA:-}" = 1 ]; }

# missing_media MESSAGE ends the test as skipped (exit 77), or as failed when
# media are required.
missing_media() {
  if media_required; then
    echo "failed (QEL_REQUIRE_MEDIA=1): $*" >&2
    exit 1
  fi
  echo "skipped: $*" >&2
  exit 77
}
