# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Sourced by the Wine test scripts: make_wine_prefix PREFIX_DIR makes a fresh
# 32-bit prefix (no display, no debugger, no crash dialog) and ends its own
# wineserver when the script exits; keep_wineserver keeps that server up
# until then; plant_foreign_servers plants what the registration tests
# register beside; run_wine_program runs a test program. Every Wine run has a
# time limit: a crashing program could otherwise wait in Wine's debugger for
# ever.
make_wine_prefix() {
  export WINEPREFIX=$1
  export WINEARCH=win32
  export WINEDEBUG=-all
  # No debugger on a crash, no desktop menu entries, no Mono or Gecko installers.
  export WINEDLLOVERRIDES="winedbg.exe=d;winemenubuilder.exe=d;mscoree=d;mshtml=d"
  unset DISPLAY WAYLAND_DISPLAY
  trap 'timeout 60 wineserver -k 2>/dev/null || true' EXIT

  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  echo "creating the Wine prefix $WINEPREFIX ($(wine --version))"
  timeout 300 wineboot -u >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; return 1; }
  timeout 300 wineserver -w
  # No crash dialog and no debugger for an unhandled exception.
  wine_reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 0 /f
  wine_reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f
  wine_reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
}

# keep_wineserver: the prefix's wineserver stays up until the script ends
# (the trap above ends it). On its own it ends 3 s after its last program,
# and a program that starts in that moment, as happens on a loaded machine,
# fails with "recvmsg: Connection reset by peer". Not for a script that waits
# for the server to end (wineserver -w). A server still up is waited for
# first: one cannot be told to stay once started.
keep_wineserver() { timeout 60 wineserver -w && timeout 60 wineserver -p; }

wine_reg() { timeout 120 wine reg "$@" >/dev/null 2>&1; }

# plant_foreign_servers SCREEN_ID SPEECH_ID: a foreign server (an expandable
# path, ThreadingModel Apartment) under the first class id, and under the
# second a server key with an empty default value and a value of its own.
plant_foreign_servers() {
  wine_reg add "HKCR\\CLSID\\$1\\InprocServer32" /ve /t REG_EXPAND_SZ /d '%SystemRoot%\system32\foreign.dll' /f
  wine_reg add "HKCR\\CLSID\\$1\\InprocServer32" /v ThreadingModel /t REG_SZ /d Apartment /f
  wine_reg add "HKCR\\CLSID\\$2\\InprocServer32" /ve /t REG_SZ /d '' /f
  wine_reg add "HKCR\\CLSID\\$2\\InprocServer32" /v Note /t REG_SZ /d 'kept as it is' /f
}

# run_wine_program EXE SECONDS [ARG...]: EXE under Wine, stopped after SECONDS;
# its exit status.
run_wine_program() {
  local exe=$1 limit=$2 status=0
  shift 2
  echo "running $(basename "$exe") under $(wine --version)"
  timeout "$limit" wine "$exe" "$@" || status=$?
  [ "$status" -eq 124 ] && echo "$(basename "$exe") did not finish within $limit s" >&2
  return "$status"
}
