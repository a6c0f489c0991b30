#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: a cluster in a temporary
# folder, listening only on a Unix socket in that folder (no TCP port).
#   scripts/pgserver.sh start   prints the folder (the socket's "host")
#   scripts/pgserver.sh stop DIR
# The server refuses to run as root: under root it runs as `nobody`, the
# folder owned by it. Its administrator role is "wagemont", trusted on the
# socket; every other role logs in with its password.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "pgserver: no PostgreSQL server installed" >&2; exit 1; }
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}
case "${1:-}" in
  start)
    dir=$(mktemp -d /tmp/wm-pg.XXXXXX)
    [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
    chmod 700 "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U wagemont -E UTF8 --locale=C --auth-local=trust --auth-host=reject \
      >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    # Only the administrator is trusted; the instance's logins give passwords.
    printf 'local all wagemont trust\nlocal all all scram-sha-256\n' | as_owner tee "$dir/data/pg_hba.conf" >/dev/null
    as_owner tee -a "$dir/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 300
shared_buffers = 32MB
CONF
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null \
      || { cat "$dir/server.log" >&2; exit 1; }
    # The socket folder must be reachable by the tests' user.
    chmod 755 "$dir"
    echo "$dir"
    ;;
  stop)
    dir=${2:?folder}
    [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start | stop DIR" >&2
    exit 2
    ;;
esac
