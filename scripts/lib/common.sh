# Shared by the scripts: project name, dependency cache, job count, locale,
# target architectures and the way a script reports a failed step.
PROJECT=mirrorsetup
REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS_DIR=${DEPS_DIR:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/${PROJECT}-deps}
JOBS=${JOBS:-$(nproc)}
SCRIPT_NAME=$(basename "$0")

# 7zz reads file names in the locale's character set: UTF-8, whatever the
# caller's environment says. Wine gets a locale of its own (wine-env.sh).
export LC_ALL=C.UTF-8

# Any command that fails outside a named step still says where it stopped.
set -E
trap 'echo "$SCRIPT_NAME: stopped at line $LINENO (exit $?): $BASH_COMMAND" >&2' ERR

log() { printf '[%s %s] %s\n' "$SCRIPT_NAME" "$(date +%T)" "$*"; }

die() {
  echo "$SCRIPT_NAME: $*" >&2
  exit 1
}

# run_step NAME LOG COMMAND...: runs COMMAND with its output in LOG; when it
# fails, names the step, shows the end of LOG and says where the rest is.
# COMMAND runs as a job of its own, so that a shell function stops at its
# first failing command (errexit is off anywhere inside "a || b").
run_step() {
  local name=$1 log_file=$2 status=0
  shift 2
  mkdir -p "$(dirname "$log_file")"
  "$@" >"$log_file" 2>&1 &
  wait $! || status=$?
  [ "$status" = 0 ] && return 0
  {
    echo "$SCRIPT_NAME: step '$name' failed (exit $status). The end of its output:"
    tail -n 40 "$log_file" | sed 's/^/    /'
    echo "$SCRIPT_NAME: the whole output is in $log_file"
  } >&2
  exit "$status"
}

# The shipped build is i686; x86_64 is the same sources for hosts that run
# 64-bit code only.
ALL_ARCHS="i686 x86_64"

check_arch() {
  case $1 in
    i686 | x86_64) ;;
    *) die "unknown architecture '$1' (TARGET_ARCH takes i686 or x86_64)" ;;
  esac
}

# The MinGW target triple of an architecture.
mingw_triple() { echo "$1-w64-mingw32"; }

# Whether this host runs 32-bit x86 user code: a 32-bit ELF program of a few
# bytes that only calls exit(0) is started, once; the answer goes to the
# scripts started after it in HOST_IA32 (yes or no) and the reason for a no
# in HOST_IA32_REASON. HOST_IA32=no set by hand makes the answer no, to try
# the path of hosts without IA-32 emulation.
host_runs_32bit() {
  if [ -z "${HOST_IA32:-}" ]; then
    probe_ia32
  elif [ "$HOST_IA32" = no ]; then
    HOST_IA32_REASON=${HOST_IA32_REASON:-"HOST_IA32=no hides 32-bit support from the probe"}
  fi
  export HOST_IA32 HOST_IA32_REASON
  [ "$HOST_IA32" = yes ]
}

probe_ia32() {
  local probe status=0 output
  # Beside the dependencies, where the scripts run programs anyway (OpenSSL's
  # Configure): a temporary folder may be mounted noexec.
  mkdir -p "$DEPS_DIR"
  probe=$(mktemp "$DEPS_DIR/ia32-probe.XXXXXX")
  printf '%b' "$(ia32_probe_bytes)" >"$probe"
  chmod +x "$probe"
  output=$("$probe" 2>&1) || status=$?
  rm -f "$probe"
  HOST_IA32=yes
  HOST_IA32_REASON=
  [ "$status" = 0 ] && return 0
  HOST_IA32=no
  HOST_IA32_REASON="a 32-bit probe program failed: ${output:-exit $status}"
}

# ELF header, one loadable segment, then: xor ebx,ebx; xor eax,eax; inc eax;
# int 0x80 (exit with status 0).
ia32_probe_bytes() {
  local hex=7f454c46010101000000000000000000020003000100000054800408340000000000000000000000
  hex+=340020000100000000000000010000000000000000800408008004085b0000005b00000005000000
  hex+=0010000031db31c040cd80
  sed 's/../\\x&/g' <<<"$hex"
}

# One line saying what the host can run.
describe_host() {
  if host_runs_32bit; then
    log "host: runs 32-bit and 64-bit x86 code; both builds can be run"
  else
    log "host: runs 64-bit x86 code only ($HOST_IA32_REASON)"
  fi
}

# Sets TARGET_ARCH to the build that a script runs when the caller did not
# choose one: the shipped i686 where the host can run it, else x86_64.
choose_run_arch() {
  describe_host
  if [ -z "${TARGET_ARCH:-}" ]; then
    TARGET_ARCH=x86_64
    host_runs_32bit && TARGET_ARCH=i686
  elif [ "$TARGET_ARCH" = i686 ] && ! host_runs_32bit; then
    die "this host cannot run the 32-bit build ($HOST_IA32_REASON); TARGET_ARCH=x86_64 runs the 64-bit one"
  fi
  check_arch "$TARGET_ARCH"
  export TARGET_ARCH
}
