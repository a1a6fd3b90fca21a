#!/usr/bin/env bash
# pg-cluster.sh start [DIR] | stop DIR | down DIR | up DIR | restart DIR | url DIR
#   A throw-away PostgreSQL cluster for tests and benchmarks, never for real data: trust authentication,
#   fsync off, listening on 127.0.0.1 only, on a free port.
#   start    creates DIR (default: a new temporary directory outside the repository), runs initdb and
#            starts the server; prints DIR on the first line and the connection URL on the second
#            (postgresql://postgres@127.0.0.1:PORT/postgres)
#   stop     stops the server and removes DIR
#   down     stops the server (fast: open connections are cut) and keeps DIR
#   up       starts a server that is down again, on the same port
#   restart  down, then up
#   url      prints the connection URL of a started cluster
# Run as root, the server runs as the unprivileged user $QUORRIN_PG_USER (default nobody), since
# PostgreSQL refuses to run as root. The binaries come from /usr/lib/postgresql/<newest>/bin unless
# $QUORRIN_PG_BIN names another directory.
set -euo pipefail

die() { echo "pg-cluster.sh: $*" >&2; exit 1; }

bin=${QUORRIN_PG_BIN:-}
if [ -z "$bin" ]; then
    for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V); do bin=$d; done
fi
[ -n "$bin" ] && [ -x "$bin/initdb" ] && [ -x "$bin/pg_ctl" ] ||
    die "the PostgreSQL server programs are not installed (apt-get install postgresql)"

user=
if [ "$(id -u)" -eq 0 ]; then
    user=${QUORRIN_PG_USER:-nobody}
    id "$user" >/dev/null 2>&1 || die "no user $user to run the server as"
fi
as_user() {
    if [ -n "$user" ]; then
        # From /: the caller's directory (a clone under /root, say) may be closed to that user.
        (cd / && runuser -u "$user" -- "$@")
    else
        "$@"
    fi
}

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Starts the server in DIR on the port in DIR/port; false if it did not come up.
start_server() {
    local dir=$1 port
    port=$(cat "$dir/port")
    as_user "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 -s \
        -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir/socket" start >/dev/null
}

cmd=${1:-}
case "$cmd" in
start)
    dir=${2:-}
    if [ -z "$dir" ]; then
        dir=$(mktemp -d "${TMPDIR:-/tmp}/quorrin-pg-XXXXXX")
    else
        mkdir -p "$dir"
    fi
    mkdir -p "$dir/socket"
    dir=$(cd "$dir" && pwd)
    [ -n "$user" ] && chown -R "$user" "$dir"
    chmod 700 "$dir"
    as_user "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale --no-sync \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; die "initdb failed in $dir"; }
    cat >>"$dir/data/postgresql.conf" <<CONF
# Throw-away test cluster: speed over durability.
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 300
shared_buffers = 64MB
log_min_messages = warning
CONF
    # Retry on another port if the chosen one was taken between the check and the start.
    for _ in $(seq 10); do
        port=$((20000 + RANDOM % 40000))
        port_free "$port" || continue
        as_user sh -c "echo $port >'$dir/port'"
        if start_server "$dir"; then
            echo "$dir"
            echo "postgresql://postgres@127.0.0.1:$port/postgres"
            exit 0
        fi
    done
    cat "$dir/server.log" >&2 2>/dev/null || true
    die "the server did not start"
    ;;
stop)
    dir=$(cd "${2:?usage: pg-cluster.sh stop DIR}" && pwd)
    [ -d "$dir/data" ] || die "$dir is not a cluster of this script"
    as_user "$bin/pg_ctl" -D "$dir/data" -m immediate -w -s stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
down | up | restart)
    dir=$(cd "${2:?usage: pg-cluster.sh $cmd DIR}" && pwd)
    [ -d "$dir/data" ] || die "$dir is not a cluster of this script"
    if [ "$cmd" != up ]; then
        as_user "$bin/pg_ctl" -D "$dir/data" -m fast -w -s stop >/dev/null
    fi
    if [ "$cmd" != down ]; then
        start_server "$dir" || { cat "$dir/server.log" >&2; die "the server did not start again"; }
    fi
    ;;
url)
    dir=${2:?usage: pg-cluster.sh url DIR}
    echo "postgresql://postgres@127.0.0.1:$(cat "$dir/port")/postgres"
    ;;
*)
    echo "usage: $0 start [DIR] | stop DIR | down DIR | up DIR | restart DIR | url DIR" >&2
    exit 2
    ;;
esac
