# Wine environment for one prefix and one architecture: a 64-bit prefix
# (WoW64), quiet, no Mono or Gecko prompts, a Chinese Windows as the
# product's users have, and the skins' CJK font mapped to one installed.
#   source wine-env.sh PREFIX ARCH
# Programs of ARCH are started with wine_run, through the loader of that
# architecture: with wine32 installed, the `wine` command always picks the
# 32-bit loader, which hosts without IA-32 emulation cannot start.
export WINEPREFIX=$1
WINE_ARCH=$2
check_arch "$WINE_ARCH"
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
case $WINE_ARCH in
  i686) WINE_LOADER=/usr/lib/wine/wine ;;
  x86_64) WINE_LOADER=/usr/lib/wine/wine64 ;;
esac
# Wine starts further programs of this architecture with the same loader.
export WINELOADER=$WINE_LOADER
# Code page 936 for ANSI and OEM text, as on Chinese Windows; a test may ask
# for another locale (C.UTF-8 gives 1252 and 437).
WINE_LOCALE=${WINE_LOCALE:-zh_CN.UTF-8}

wine_run() { LC_ALL=$WINE_LOCALE "$WINE_LOADER" "$@"; }

check_wine() {
  [ -x "$WINE_LOADER" ] || die "no Wine loader for $WINE_ARCH at $WINE_LOADER: run scripts/bootstrap"
  grep -qix "${WINE_LOCALE/UTF-8/utf8}" <<<"$(locale -a 2>/dev/null)" ||
    die "the locale $WINE_LOCALE is not on this machine: run scripts/bootstrap"
}

# Prefix settings, imported as a UTF-16 .reg file so that the CJK face name
# does not depend on the shell's locale (the 32-bit view links to this key).
# Unmanaged X11 windows: with no window manager on the display, Wine would
# otherwise wait on every framed window it shows.
prefix_settings_reg() {
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
  printf '"微软雅黑"="WenQuanYi Micro Hei"\r\n'
  printf '"Microsoft YaHei"="WenQuanYi Micro Hei"\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n'
  printf '"Managed"="N"\r\n'
}

make_wine_prefix() {
  mkdir -p "$WINEPREFIX"
  local logs=$WINEPREFIX.logs
  run_step "making the Wine prefix $WINEPREFIX" "$logs/wineboot.log" wine_run wineboot -i
  local reg="$WINEPREFIX/prefix-settings.reg"
  { printf '\xff\xfe'; prefix_settings_reg | iconv -f UTF-8 -t UTF-16LE; } >"$reg"
  run_step "importing the prefix settings" "$logs/reg.log" \
    wine_run reg import "$(wine_run winepath -w "$reg")"
  wineserver -w
  touch "$WINEPREFIX/.ready"
}

# Made once per prefix; concurrent callers wait for the first.
ensure_wine_prefix() {
  check_wine
  [ -f "$WINEPREFIX/.ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [ -f "$WINEPREFIX/.ready" ] || make_wine_prefix
  ) 9>"$WINEPREFIX.lock"
}

# One server for a whole run, with Wine's services and its desktop process
# started now: started by a test instead, they would hold that test's output
# pipe open until the server ends, and ctest would wait for it.
start_wine_services() {
  stop_wine  # a server left by an interrupted run would refuse -p
  wineserver -p
  run_step "starting Wine's services" "$WINEPREFIX.logs/services.log" wine_run wineboot
  wine_run explorer.exe /desktop </dev/null >/dev/null 2>&1 &
}

stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
