# Sourced by test scripts: missing_media MESSAGE ends the test as skipped
# (exit 77), or as failed when QEL_REQUIRE_MEDIA=1 (./run test sets it), as
# missing_media.h does for GoogleTest.
missing_media() {
  if [ "${QEL_REQUIRE_MEDIA:-}" = 1 ]; then
    echo "failed (QEL_REQUIRE_MEDIA=1): $*" >&2
    exit 1
  fi
  echo "skipped: $*" >&2
  exit 77
}
