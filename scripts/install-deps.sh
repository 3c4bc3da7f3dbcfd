#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libgtest-dev libgmock-dev
    clang-format
    # Qt 6 Widgets with uic/moc, Qt Test and the platform plug-ins (offscreen for the tests).
    qt6-base-dev
    # zlib deflates the report's PNG plots; the report tests read its JSON with nlohmann-json.
    zlib1g-dev nlohmann-json3-dev
    # Liberation Sans: Arial's metrics, so the fixed layouts measure the same everywhere.
    fonts-liberation
    # The install test validates the desktop file and the AppStream metadata.
    desktop-file-utils appstream
    # A locale with a decimal comma, so the test that the program keeps its decimal point runs.
    locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# locale -a spells it de_DE.utf8; localedef only when it is not there yet.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "Generating the de_DE.UTF-8 locale"
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
