#!/usr/bin/env bash
# Builds the Debian package of bifola with debhelper, checks that it ships
# the catalogues and the manual pages, and checks it with lintian (an error
# or a warning fails). Leaves dist/bifola_VERSION_ARCH.deb, with its debug symbols
# package, .buildinfo and .changes beside it.
#
#   scripts/package.sh          (JOBS=N sets the build's parallel jobs)
#
# The build runs on a copy of the tree in a temporary folder, because
# dpkg-buildpackage writes its results to the parent folder and its work
# files into debian/; nothing is left behind but dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}

# What debian/control's Build-Depends name, the compilers, and lintian.
if ! command -v dpkg-checkbuilddeps >/dev/null 2>&1 || ! dpkg-checkbuilddeps >/dev/null 2>&1 ||
    ! command -v lintian >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "installing the package build's dependencies"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev lintian
    DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq ./
fi

# One version number: the package's must be project()'s.
version=$(sed -n 's/^project(bifola VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -S Version)
if [ -z "$version" ] || [ "$version" != "$changelog_version" ]; then
    echo "$0: debian/changelog says $changelog_version, CMakeLists.txt's project() says ${version:-nothing};" \
        "add a changelog entry (dch -v $version) or mend project()" >&2
    exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

work=$(mktemp -d "${TMPDIR:-/tmp}/bifola-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
source_dir=$work/bifola-$version
mkdir "$source_dir"
tar -C "$root" --exclude-vcs --exclude='./build*' --exclude=./dist --exclude='./obj-*' \
    --exclude=./debian/.debhelper --exclude=./debian/bifola --exclude=./debian/tmp \
    --exclude=./debian/files --exclude='./debian/*.substvars' --exclude='./debian/*.log' \
    --exclude=./debian/debhelper-build-stamp -cf - . | tar -C "$source_dir" -xf -

(cd "$source_dir" && dpkg-buildpackage -us -uc -b -J"$jobs")

# Only this build's files in dist/, so ./dist/bifola_*.deb names one package.
rm -f dist/bifola_*.deb dist/bifola-dbgsym_*.deb dist/bifola_*.buildinfo dist/bifola_*.changes
mkdir -p dist
for artifact in "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes; do
    [ -e "$artifact" ] && mv -f "$artifact" dist/
done
deb=dist/bifola_${version}_${arch}.deb
[ -f "$deb" ] || { echo "$0: the build made no $deb" >&2; exit 1; }

# What the package must ship besides the program: the catalogue of each
# language of po/LINGUAS and the manual pages, English and translated.
contents=$(dpkg-deb -c "$deb")
shipped=()
for language in $(grep -v '^#' po/LINGUAS); do
    shipped+=("./usr/share/locale/$language/LC_MESSAGES/bifola.mo")
done
shipped+=(./usr/share/man/man1/bifola.1.gz)
for language in $(sed -n 's/^\[po4a_langs\] *//p' man/po4a.cfg); do
    shipped+=("./usr/share/man/$language/man1/bifola.1.gz")
done
for file in "${shipped[@]}"; do
    grep -q " $file\$" <<<"$contents" || { echo "$0: $deb does not ship $file" >&2; exit 1; }
done

echo "== lintian $deb =="
status=0
lintian --fail-on error,warning --display-info "$deb" || status=$?
if [ $status -eq 0 ]; then
    echo "lintian: no errors, no warnings"
else
    echo "lintian: errors or warnings found (status $status)" >&2
fi
echo "built: $deb"
exit $status
