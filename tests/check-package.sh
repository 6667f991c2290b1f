#!/usr/bin/env bash
# The packages as ./dev package makes them: two runs from scratch (the second
# under umask 0002, as on systems that give each user a group) give the same
# bytes, lintian --pedantic has nothing to say, the executables are hardened
# and stripped as Debian's own are, each changelog speaks of its own package,
# the board's unit passes systemd-analyze verify where it is installed, and
# the packaged board serves its site and is ready with what its package holds.
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
packages=(zelbydog zelbydog-board)

for run in 1 2; do
  rm -rf build-package build-package-web
  if ! ( [ "$run" = 2 ] && umask 0002; ./dev package ) >"$scratch/run$run.log" 2>&1; then
    cat "$scratch/run$run.log" >&2
    exit 1
  fi
  for package in "${packages[@]}"; do
    cp build-package/"${package}"_*.deb "$scratch/$package.run$run.deb"
  done
done
for package in "${packages[@]}"; do
  if ! cmp "$scratch/$package.run1.deb" "$scratch/$package.run2.deb"; then
    echo "two ./dev package runs made different $package packages (the second under umask 0002)" >&2
    exit 1
  fi
  said=$(lintian --pedantic --display-info --display-experimental "$scratch/$package.run1.deb" 2>&1 |
         grep -v '^running with root privileges' || true)
  if [ -n "$said" ]; then
    echo "lintian --pedantic on $package:" >&2
    echo "$said" >&2
    exit 1
  fi
  dpkg-deb -x "$scratch/$package.run1.deb" "$scratch/$package"
done

problems=()
for program in zelbydog/usr/games/zelbydog zelbydog-board/usr/games/zelbydog-board \
               zelbydog-board/usr/games/zelbydog-headless; do
  file="$scratch/$program"
  # Each tool's output whole: grep -q would stop a pipe early.
  header=$(readelf -h "$file")
  dynamic=$(readelf -d "$file")
  segments=$(readelf -l "$file")
  symbols=$(nm -D "$file")
  sections=$(readelf -S -W "$file")
  name=${program#*/}
  grep -q 'Type: *DYN' <<<"$header" || problems+=("$name: not a position-independent executable")
  grep -q 'BIND_NOW' <<<"$dynamic" || problems+=("$name: no BIND_NOW")
  grep -q 'GNU_RELRO' <<<"$segments" || problems+=("$name: no RELRO")
  grep -q '__stack_chk_fail' <<<"$symbols" || problems+=("$name: no stack protector")
  grep -q '_chk@' <<<"$symbols" || problems+=("$name: no fortified calls")
  for section in .comment .symtab .debug_info; do
    if grep -qF " $section " <<<"$sections"; then problems+=("$name: a $section section"); fi
  done
done

# What each package ships, and what its changelog says it ships.
board="$scratch/zelbydog-board"
for file in usr/share/zelbydog-board/site/index.html usr/share/zelbydog-board/site/zelbydog.wasm \
            usr/share/zelbydog-board/game-data/Graph/font.tga usr/share/man/man1/zelbydog-board.1.gz \
            usr/share/man/man6/zelbydog-headless.6.gz usr/share/doc/zelbydog-board/README.Debian \
            etc/default/zelbydog-board etc/nginx/sites-available/zelbydog-board; do
  [ -f "$board/$file" ] || problems+=("zelbydog-board has no $file")
done
for file in usr/games/zelbydog-board usr/games/zelbydog-headless usr/share/zelbydog-board; do
  [ ! -e "$scratch/zelbydog/$file" ] || problems+=("zelbydog holds the board's $file")
done
conffiles=$(dpkg-deb --ctrl-tarfile "$scratch/zelbydog-board.run1.deb" | tar -xO ./conffiles)
[ "$conffiles" = $'/etc/default/zelbydog-board\n/etc/nginx/sites-available/zelbydog-board' ] ||
  problems+=("zelbydog-board's conffiles are: $conffiles")
# Installed disabled: nothing enables it, no script starts it.
if dpkg-deb --ctrl-tarfile "$scratch/zelbydog-board.run1.deb" | tar -t | grep -qE 'postinst|prerm'; then
  problems+=("zelbydog-board has maintainer scripts")
fi
[ ! -e "$board/etc/systemd" ] || problems+=("zelbydog-board enables its unit")
grep -q 'remote_addr' "$board/etc/nginx/sites-available/zelbydog-board" &&
  ! grep -qE '^log_format[^;]*remote_addr' "$board/etc/nginx/sites-available/zelbydog-board" ||
  problems+=("the nginx site's log format is not the one without addresses")
for pair in "zelbydog:world board" "zelbydog:browser" "zelbydog-board:resize"; do
  package=${pair%%:*} words=${pair#*:}
  if gzip -dc "$scratch/$package/usr/share/doc/$package/changelog.gz" | grep -qi "$words"; then
    problems+=("$package's changelog speaks of \"$words\", which it does not ship")
  fi
done

# The unit as systemd reads it, installed among systemd's own units (the
# commands it names, its man page and every setting checked).
if command -v systemd-analyze >/dev/null 2>&1; then
  cp -rn /lib/systemd/system/. "$board/lib/systemd/system/"
  if ! said=$(MANPATH="$board/usr/share/man" systemd-analyze verify --root="$board" \
                "$board/lib/systemd/system/zelbydog-board.service" 2>&1); then
    problems+=("systemd-analyze verify: $said")
  fi
else
  problems+=("systemd-analyze is missing (apt-get install systemd)")
fi

# The packaged board serves its packaged site and is ready with its packaged
# runner and data (the paths the unit gives it, inside the unpacked tree).
"$board/usr/games/zelbydog-board" --listen 127.0.0.1:0 --database "$scratch/board.sqlite" \
  --web "$board/usr/share/zelbydog-board/site" --headless "$board/usr/games/zelbydog-headless" \
  --game-data "$board/usr/share/zelbydog-board/game-data" --quiet >"$scratch/board.out" 2>"$scratch/board.err" &
board_pid=$!
port=
for _ in $(seq 1 100); do
  port=$(grep -o '127\.0\.0\.1:[0-9]*' "$scratch/board.out" | cut -d: -f2 || true)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  problems+=("the packaged board did not start: $(cat "$scratch/board.err")")
else
  cmp -s <(curl -s --max-time 10 "http://127.0.0.1:$port/") "$board/usr/share/zelbydog-board/site/index.html" ||
    problems+=("the packaged board does not serve its site's page")
  ready=$(curl -s --max-time 10 "http://127.0.0.1:$port/api/v1/health")
  grep -q '"ready":true' <<<"$ready" || problems+=("the packaged board is not ready: $ready")
fi
kill "$board_pid" 2>/dev/null || true
wait "$board_pid" 2>/dev/null || true

if [ ${#problems[@]} -gt 0 ]; then
  printf '%s\n' "${problems[@]}" >&2
  exit 1
fi
