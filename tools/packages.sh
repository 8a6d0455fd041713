# Sourced by the top-level scripts and tools: installs Debian packages that are
# missing (with sudo when not run as root), and tells which version of one is
# installed.

# The name of a package for this machine's own architecture, or of its
# architecture-independent build. Asked by its bare name, dpkg answers for
# every architecture it is installed for, run together.
native_package() {
    local arch
    arch=$(dpkg --print-architecture)
    if dpkg-query -W "$1:$arch" >/dev/null 2>&1; then
        echo "$1:$arch"
    else
        echo "$1:all"
    fi
}

installed() {
    [ "$(dpkg-query -W -f='${Status}' "$(native_package "$1")" 2>/dev/null)" = "install ok installed" ]
}

# The version of the package installed for this machine's own architecture;
# fails, and says so, if there is none.
installed_version() {
    if ! installed "$1"; then
        echo "$1 is not installed for $(dpkg --print-architecture)." >&2
        return 1
    fi
    dpkg-query -W -f='${Version}' "$(native_package "$1")"
}

# Those of the packages named that are not installed, each once, on one line.
missing_packages() {
    local missing=() pkg
    local -A seen=()
    for pkg in "$@"; do
        [ -z "${seen[$pkg]:-}" ] || continue
        seen[$pkg]=1
        installed "$pkg" || missing+=("$pkg")
    done
    echo "${missing[*]}"
}

need_packages() {
    local missing
    read -r -a missing <<<"$(missing_packages "$@")"
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root or sudo." >&2; return 1; }
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libx11-dev libxtst-dev libpng-dev)
WINDOW_PACKAGES=(xvfb xauth libgl1-mesa-dri)
# The test suite's further needs: GoogleTest, Google Benchmark, SIMDe (the
# AVX-512 kernels' test on processors without it), the checkers, and what
# checks the installed files and the Debian package;
# Clang for its own build; the arm64 cross compiler, GoogleTest's sources to
# build for it, and qemu-user to run what it builds.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libsimde-dev valgrind clang-tidy cppcheck
               desktop-file-utils appstream lintian dpkg-dev file man-db)
CLANG_PACKAGES=(clang)
ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user googletest)
# Building for 64-bit Windows: MinGW-w64 (the posix-thread compilers, whose
# std::mutex GoogleTest needs), SDL2's source through apt (dpkg-dev unpacks
# it; libsdl2-dev says which version); Wine runs what is built.
WINDOWS_PACKAGES=(build-essential cmake libsdl2-dev dpkg-dev g++-mingw-w64-x86-64-posix)
WINE_PACKAGES=(wine wine64)
# Building for the browser: Emscripten (which brings node), SDL2's source
# through apt as above. The browser test runs the page in Chromium, Firefox
# and WebKitGTK (whose WebDriver brings its MiniBrowser); npm installs the
# drivers' clients.
WEB_PACKAGES=(build-essential cmake libsdl2-dev dpkg-dev emscripten)
BROWSER_PACKAGES=(chromium firefox-esr webkit2gtk-driver)
