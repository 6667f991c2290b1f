#!/usr/bin/env bash
# withPostgres.sh COMMAND...: runs COMMAND against a throwaway PostgreSQL of
# its own (initdb in a scratch folder, reached by a Unix socket there, so runs
# at once never meet), with PGHOST, PGPORT, PGUSER and PGDATABASE set; the
# server is stopped and its folder removed afterwards, whatever COMMAND did.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "withPostgres: no PostgreSQL server installed (apt-get install postgresql)" >&2; exit 1; }
scratch=$(mktemp -d -t zelbydog-pg.XXXXXX)
# The server will not run as root: as root, hand it to the postgres user.
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$scratch"
  as=(runuser -u postgres --)
fi
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$scratch/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap stop EXIT
"${as[@]}" "$bin/initdb" -D "$scratch/data" -A trust -U postgres --no-sync >"$scratch/initdb.log" 2>&1 ||
  { cat "$scratch/initdb.log" >&2; exit 1; }
"${as[@]}" "$bin/pg_ctl" -D "$scratch/data" -l "$scratch/server.log" -w -t 60 \
  -o "-k $scratch -c listen_addresses= -c fsync=off -c synchronous_commit=off -c max_connections=200" start >/dev/null ||
  { cat "$scratch/server.log" >&2; exit 1; }
export PGHOST=$scratch PGPORT=5432 PGUSER=postgres PGDATABASE=postgres
status=0
"$@" || status=$?
exit $status
