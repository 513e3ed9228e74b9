#!/bin/sh
# The digit-arrow click of event_to_screen_bench with a screen reader's side
# of the desktop: on an X server (the AT-SPI bridge is not made on the
# offscreen platform), on a session bus with the accessibility bus, the
# window's bridge off and then on, first with nothing listening on the
# accessibility bus, then with a listener registered for the events a screen
# reader such as Orca listens to (text, property, state and value changes,
# announcements).
#
#   dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
#       bench/event_screen_reader.sh build/default/bench/event_to_screen_bench
#
# Needs at-spi2-core (the bus launcher) and python3-pyatspi. Prints the
# benchmark's medians for each of the four cases and the number of events the
# listener received. A measurement, not a test.
set -eu
bench=${1:?usage: $0 path/to/event_to_screen_bench}
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=$(command -v at-spi-bus-launcher)
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
count=$(mktemp)
listener=
trap 'kill $bus $listener 2>/dev/null; rm -f "$count"' EXIT
sleep 1.5

run() {
    for bridge in off on; do
        echo "== $1, bridge $bridge"
        on=
        [ $bridge = on ] && on=1
        env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON ${on:+QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1} \
            QT_QPA_PLATFORM=xcb "$bench" --benchmark_filter=DigitArrowClick \
            --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
            --benchmark_report_aggregates_only=true 2>&1 | grep -E 'median|rror'
    done
}

run "nothing listening"

# The system's own python3, which has pyatspi.
/usr/bin/python3 - "$count" <<'EOF' &
import sys, threading
import pyatspi
received = [0]
def count(event):
    received[0] += 1
def write():
    with open(sys.argv[1], "w") as f:
        f.write(str(received[0]))
    threading.Timer(1, write).start()
pyatspi.Registry.registerEventListener(
    count, "object:text-changed", "object:property-change", "object:state-changed",
    "object:value-changed", "object:announcement", "window")
write()
pyatspi.Registry.start()
EOF
listener=$!
sleep 2
run "a screen reader's listener"
sleep 1.5
echo "events the listener received: $(cat "$count")"
