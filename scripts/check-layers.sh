#!/usr/bin/env bash
# Game rule code may include only the standard library and platform/ headers; the engine
# may never include game code. Prints each offending line and fails when there is one.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1
status=0
game_dirs=(core player weapons enemies abilities world lobby)
engine_libs='SDL|GL/|GLES|EGL|KHR/|bullet/|btBullet|Bullet[A-Z]|LinearMath|glm/|nlohmann/|stb|CLI/|benchmark/|gtest/'
existing=()
for d in "${game_dirs[@]}"; do [[ -d $d ]] && existing+=("$d"); done
if ((${#existing[@]})); then
  if hits=$(grep -rn -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($engine_libs)" "${existing[@]}" 2>/dev/null); then
    echo "game code must reach engine libraries through platform/ headers:" >&2
    echo "$hits" >&2
    status=1
  fi
fi
if ((${#existing[@]})); then
  if hits=$(grep -rn -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*<(filesystem|fstream)>|localtime" "${existing[@]}" 2>/dev/null); then
    echo "game code reaches files and the wall clock through platform/storage:" >&2
    echo "$hits" >&2
    status=1
  fi
fi
game_alt=$(IFS='|'; echo "${game_dirs[*]}|scenes|app")
if hits=$(grep -rn -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($game_alt)/" platform 2>/dev/null); then
  echo "the engine (platform/) must not include game code:" >&2
  echo "$hits" >&2
  status=1
fi
# SDL lives in platform/sdl alone (window, events, devices); GL calls in the GLES backend
# (and its benchmark, which waits for the GPU).
code_dirs=(platform app scenes tests "${existing[@]}")
present=()
for d in "${code_dirs[@]}"; do [[ -d $d ]] && present+=("$d"); done
if hits=$(grep -rn -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]SDL" "${present[@]}" 2>/dev/null |
          grep -v -E "^platform/sdl/"); then
  echo "SDL is included only in platform/sdl:" >&2
  echo "$hits" >&2
  status=1
fi
if hits=$(grep -rn -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](GL/|GLES|EGL|KHR/)" "${present[@]}" 2>/dev/null |
          grep -v -E "^(platform/render/gles3|tests/bench)/"); then
  echo "GL is included only in platform/render/gles3:" >&2
  echo "$hits" >&2
  status=1
fi
# The rules' transcendental functions come from platform/math/PortableMath.h: the C
# libraries round them differently, and a seeded battle must play the same on every build.
rule_dirs=("${existing[@]}" scenes app)
if hits=$(grep -rn -E "std::(sin|cos|tan|asin|acos|atan|atan2|exp|exp2|pow|log|log2|log10|hypot|sinh|cosh|tanh)f?\(|glm::(angleAxis|slerp|sin|cos|atan|acos|exp|pow|log)\(" \
          "${rule_dirs[@]}" platform/math platform/runtime platform/physics platform/animation platform/ui 2>/dev/null |
          grep -v -E "^platform/math/PortableMath"); then
  echo "rule code uses the portable maths (Math::Sin, Math::Atan2, ... in platform/math/PortableMath.h):" >&2
  echo "$hits" >&2
  status=1
fi
exit $status
