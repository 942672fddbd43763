#!/usr/bin/env bash
# Runs a command against a throwaway print server whose default printer
# writes every byte it is sent into OUTFILE.
#
#   scripts/with-test-printer.sh [--driver] OUTFILE -- COMMAND [ARGUMENTS...]
#
# e.g. scripts/with-test-printer.sh /tmp/printed.txt -- build/bifola samples/nota.txt
#
# The default printer is a raw queue. With --driver it is a queue made from
# the Generic PDF Printer driver (cups-filters), as most printers are today:
# each job then reaches the device as a short PJL header and a PDF, and the
# PDF of job N (from "%PDF-" to the last "%%EOF") is also written to
# OUTFILE.N.pdf (OUTFILE.1.pdf, OUTFILE.2.pdf, ...; old ones are removed).
#
# The server (cupsd, from the cups-daemon package) listens only on a Unix
# socket in a temporary directory; the queue's socket backend delivers to a
# listener on 127.0.0.1. COMMAND runs in the foreground with CUPS_SERVER set
# to that socket. Once it ends and the server has delivered every job,
# everything this script started is stopped by its process id and the
# temporary directory is removed. The exit status is COMMAND's.
set -euo pipefail

usage() {
    echo "usage: $0 [--driver] OUTFILE -- COMMAND [ARGUMENTS...]" >&2
    exit 2
}
driver=""
if [ "${1:-}" = "--driver" ]; then
    driver=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
    shift
fi
[ $# -ge 3 ] && [ "$2" = "--" ] || usage
outfile=$1
shift 2
for tool in cupsd lpadmin lpstat python3; do
    command -v "$tool" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin:/sbin
    command -v "$tool" >/dev/null 2>&1 || { echo "$0: $tool not found (apt-get install cups-daemon cups-client cups python3)" >&2; exit 2; }
done
[ -z "$driver" ] || [ -r "$driver" ] || { echo "$0: $driver not found (apt-get install cups-filters)" >&2; exit 2; }
: >"$outfile"
outfile=$(cd "$(dirname "$outfile")" && pwd)/$(basename "$outfile")
pdf_prefix=""
if [ -n "$driver" ]; then
    pdf_prefix=$outfile
    rm -f "$outfile".[0-9]*.pdf
fi

# Under /tmp, not $TMPDIR: the socket path must stay short and the printer
# backend (user lp) must be able to reach the directory.
dir=$(mktemp -d /tmp/bifola-printer.XXXXXX)
recorder_pid=""
cupsd_pid=""

stop_pid() {
    local pid=$1 tries=0
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    stop_pid "$cupsd_pid"
    stop_pid "$recorder_pid"
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

fail() {
    echo "$0: $1" >&2
    [ -s "$dir/error_log" ] && tail -n 20 "$dir/error_log" >&2
    exit 1
}

# The printer: accepts one connection per job and appends what it reads;
# with a PDF prefix, also writes each job's PDF to PREFIX.N.pdf. Told to stop
# (TERM), it first takes every connection already made.
python3 -c '
import mmap, os, select, signal, socket, sys
outfile, portfile, countfile, pdf_prefix = sys.argv[1:5]
stopping = False
def stop(*_):
    global stopping
    stopping = True
signal.signal(signal.SIGTERM, stop)
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(8)
with open(portfile + ".new", "w") as f:
    f.write(str(listener.getsockname()[1]))
os.rename(portfile + ".new", portfile)
jobs = 0
def write_pdf(start, end, path):
    if end == start:
        return
    with open(outfile, "rb") as f, mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as data:
        first = data.find(b"%PDF-", start, end)
        last = data.rfind(b"%%EOF", start, end)
        if first < 0 or last < first:
            return
        last += 5
        while last < end and data[last] in b"\r\n":
            last += 1
        with open(path + ".new", "wb") as pdf:
            pdf.write(data[first:last])
    os.rename(path + ".new", path)
def record(connection):
    global jobs
    connection.setblocking(True)
    with connection, open(outfile, "ab") as out:
        start = out.tell()
        while True:
            data = connection.recv(65536)
            if not data:
                break
            out.write(data)
            out.flush()
        end = out.tell()
    jobs += 1
    if pdf_prefix:
        write_pdf(start, end, pdf_prefix + "." + str(jobs) + ".pdf")
    with open(countfile, "w") as f:
        f.write(str(jobs))
while not stopping:
    if select.select([listener], [], [], 0.2)[0]:
        record(listener.accept()[0])
listener.setblocking(False)
while True:
    try:
        connection = listener.accept()[0]
    except BlockingIOError:
        break
    record(connection)
' "$outfile" "$dir/port" "$dir/jobs" "$pdf_prefix" >"$dir/recorder.log" 2>&1 &
recorder_pid=$!
for _ in $(seq 100); do
    [ -s "$dir/port" ] && break
    kill -0 "$recorder_pid" 2>/dev/null || fail "the recording printer did not start: $(cat "$dir/recorder.log")"
    sleep 0.05
done
[ -s "$dir/port" ] || fail "the recording printer did not start"
port=$(cat "$dir/port")

socket_path=$dir/cups.sock
mkdir -p "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" "$dir/ppd"
run_as=""
if [ "$(id -u)" -eq 0 ]; then
    # cupsd refuses to run its jobs as root; they run as lp.
    run_as=$'User lp\nGroup lp\nSystemGroup root'
    chgrp lp "$dir" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" "$dir/ppd"
    chmod 0755 "$dir"
    chmod 0770 "$dir/spool" "$dir/cache" "$dir/state" "$dir/ppd"
    chmod 1770 "$dir/tmp"
fi
cat >"$dir/cups-files.conf" <<EOF
$run_as
ServerRoot $dir
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $dir/spool
TempDir $dir/tmp
AccessLog $dir/access_log
ErrorLog $dir/error_log
PageLog $dir/page_log
Printcap $dir/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
EOF
cat >"$dir/cupsd.conf" <<EOF
LogLevel warn
Listen $socket_path
Browsing Off
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/cupsd.log" 2>&1 &
cupsd_pid=$!
for _ in $(seq 200); do
    kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd ended at start: $(cat "$dir/cupsd.log")"
    lpstat -h "$socket_path" -r >/dev/null 2>&1 && break
    sleep 0.05
done
lpstat -h "$socket_path" -r >/dev/null 2>&1 || fail "cupsd does not answer on $socket_path"

# lpadmin, tried again when it could not connect at all: libcups 2.4.2
# sometimes fails a connection to a busy local socket with "Bad file
# descriptor" before anything is sent.
admin() {
    local try
    for try in 1 2 3 4 5; do
        lpadmin -h "$socket_path" "$@" >"$dir/lpadmin.log" 2>&1 && return 0
        grep -q "Unable to connect to server" "$dir/lpadmin.log" || break
        sleep 0.2
    done
    fail "lpadmin $*: $(cat "$dir/lpadmin.log")"
}

queue=bifola-test
if [ -n "$driver" ]; then
    # snmp=false: the backend does not spend seconds a job asking for the page count.
    admin -p "$queue" -E -v "socket://127.0.0.1:$port/?snmp=false" -P "$driver"
else
    admin -p "$queue" -E -v "socket://127.0.0.1:$port" -m raw
fi
admin -d "$queue"

status=0
env -u PRINTER -u LPDEST CUPS_SERVER="$socket_path" "$@" || status=$?

# Let the server hand every job to the printer before stopping it.
for _ in $(seq 600); do
    [ -z "$(lpstat -h "$socket_path" -o "$queue" 2>/dev/null)" ] && break
    sleep 0.1
done
pending=$(lpstat -h "$socket_path" -o "$queue" 2>/dev/null || true)
# The printer takes the connections already made, then ends.
stop_pid "$recorder_pid"
recorder_pid=""
jobs=$(cat "$dir/jobs" 2>/dev/null || echo 0)
echo "printed output: $outfile ($(wc -c <"$outfile") bytes in $jobs job(s))" >&2
if [ -n "$driver" ]; then
    for job in $(seq "$jobs"); do
        if [ -s "$outfile.$job.pdf" ]; then
            echo "job $job's PDF: $outfile.$job.pdf" >&2
        else
            echo "job $job: no PDF in what the printer received" >&2
        fi
    done
fi
[ -z "$pending" ] || echo "$0: jobs still queued when the server was stopped:"$'\n'"$pending" >&2
exit $status
