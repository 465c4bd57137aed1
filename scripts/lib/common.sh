# Shared by the scripts: project name, dependency cache and build tree.
PROJECT=mirrorsetup
REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS_DIR=${DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/${PROJECT}-deps}
JOBS=${JOBS:-$(nproc)}
