# Wine environment for one prefix: 64-bit (WoW64), quiet, no Mono or Gecko
# prompts, and the skins' CJK font mapped to one that is installed.
#   source wine-env.sh PREFIX
export WINEPREFIX=$1
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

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
  wineboot -i >/dev/null 2>&1
  local reg="$WINEPREFIX/prefix-settings.reg"
  { printf '\xff\xfe'; prefix_settings_reg | iconv -f UTF-8 -t UTF-16LE; } > "$reg"
  wine reg import "$(winepath -w "$reg")" >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.ready"
}

# Made once per prefix; concurrent callers wait for the first.
ensure_wine_prefix() {
  [ -f "$WINEPREFIX/.ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [ -f "$WINEPREFIX/.ready" ] || make_wine_prefix
  ) 9>"$WINEPREFIX.lock"
}
