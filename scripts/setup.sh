#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing.
# Used by both quick-start commands, so a fresh Debian 12 machine needs nothing else.
# `setup.sh web` installs the browser build's list, scripts/web-packages.txt, instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list="$here/packages.txt"
[[ "${1:-}" == web ]] && list="$here/web-packages.txt"

# What the installed packages provide counts as installed: another vendor's nodejs, say,
# brings npm inside it and conflicts with Debian's own npm package.
provided=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
  awk '$1 == "ii" { $1 = ""; print }' | tr ',' '\n' | sed -E 's/\(.*\)//; s/:any//; s/ //g' |
  sort -u | tr '\n' ' ') "
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" &&
    [[ "$provided" != *" $pkg "* ]]; then
    missing+=("$pkg")
  fi
done <"$list"

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${#missing[@]} Debian packages from ${list#"$here/../"} with what they need:" >&2
echo "setup:   ${missing[*]}" >&2
echo "setup: on a fresh machine this takes several minutes, and apt-get may upgrade some" >&2
echo "setup: packages already installed when a new one needs a newer version" >&2
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >&2
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
