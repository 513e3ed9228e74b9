#!/bin/sh
# Runs the AT-SPI reader on a session bus and a virtual X screen of its own,
# so that neither the desktop it is started from nor another test running at
# the same time can hear or answer it. Arguments go to reader.py.
set -eu
here=$(dirname "$0")
python=${ATSPI_PYTHON:-/usr/bin/python3}
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$python" "$here/reader.py" "$@"
