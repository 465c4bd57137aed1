# Shared by the scripts: project name, dependency cache, job count, locale.
PROJECT=mirrorsetup
REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS_DIR=${DEPS_DIR:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/${PROJECT}-deps}
JOBS=${JOBS:-$(nproc)}

# Wine maps Windows file names to the locale's character set and 7zz reads
# names in it: UTF-8, whatever the caller's environment says.
export LC_ALL=C.UTF-8
