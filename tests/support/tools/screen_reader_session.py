#!/usr/bin/python3
"""A desktop session with a screen reader listening, for end-to-end tests.

Usage: screen_reader_session.py FOLDER

Starts, each private to this run and kept in FOLDER: a virtual X server, a session bus, the
accessibility bus launcher (which starts the accessibility bus and its registry) and a listener
registered for "object:state-changed", "focus:", "object:text-caret-moved" and
"object:text-changed", as every screen reader is. Once the listener is registered it writes
FOLDER/environment (the DISPLAY and DBUS_SESSION_BUS_ADDRESS entries for a program to join the
session, one a line) and then prints "ready". Each event it receives is counted, by the name of
the application that sent it, in FOLDER/events ("<application> <count>" a line, rewritten after
every event). The focus, caret, text-change and "showing" events (an object shown or hidden: how
a screen reader hears a notification appear), in the order they arrive, are added to
FOLDER/heard, one a line of tab-separated fields: "<application> <event type> <detail1> <object>
<role> <name> <parent's role> <data>", where <data> is the text a text change inserted or deleted
("" for other events), and <object> is the object's path, which names it for as long as it
lives. The role, name and parent's role are asked of the program as the listener takes the
event, before anything else, and without waiting on the answers, so that it takes each event as
it comes however slowly the program answers; the program answers in the order it is asked, so
they are what the object said just after it sent the event ("" when it had gone even so), and a
line is written once its answers are in, still in the order the events came. It ends, with
everything it started, on SIGTERM or when its parent ends; when something cannot start it
prints why and exits with status 1.
"""
import collections
import ctypes
import os
import select
import signal
import subprocess
import sys
import time

LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
START_LIMIT = 20.0  # seconds for each piece to come up
ANSWER_LIMIT_MS = 60000  # for the program to answer what an event's object is
ROOT_PATH = "/org/a11y/atspi/accessible/root"
PR_SET_PDEATHSIG = 1

children = []


def fail(message):
    print(f"screen reader session: {message}", flush=True)
    stop()
    sys.exit(1)


def stop(*_):
    for child in reversed(children):
        if child.poll() is None:
            child.terminate()
    for child in reversed(children):
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def start(args, package, env, log, **kwargs):
    try:
        child = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                 preexec_fn=die_with_parent, **kwargs)
    except FileNotFoundError:
        fail(f"{args[0]} is not installed (Debian package {package})")
    children.append(child)
    return child


def read_line_from(fd, what, child):
    """The first line written to `fd` by `child`, within the start limit."""
    deadline = time.monotonic() + START_LIMIT
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or child.poll() is not None:
            fail(f"{what} did not start")
        ready, _, _ = select.select([fd], [], [], min(left, 0.1))
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                fail(f"{what} ended before it said where it is")
            data += chunk
    os.close(fd)
    return data.split(b"\n", 1)[0].decode().strip()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: screen_reader_session.py FOLDER")
    folder = sys.argv[1]
    signal.signal(signal.SIGTERM, lambda *_: (stop(), os._exit(0)))
    die_with_parent()
    log = open(os.path.join(folder, "session.log"), "ab", buffering=0)
    env = {"PATH": "/usr/bin:/bin", "HOME": folder, "XDG_RUNTIME_DIR": folder}

    # The X server: it names its display on the pipe once it listens.
    read_fd, write_fd = os.pipe()
    xvfb = start(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp"], "xvfb", env, log, pass_fds=[write_fd])
    os.close(write_fd)
    env["DISPLAY"] = ":" + read_line_from(read_fd, "the X server", xvfb)

    # The session bus, with no services of its own to start: the launcher is started below.
    config = os.path.join(folder, "session-bus.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
    read_fd, write_fd = os.pipe()
    bus = start(["dbus-daemon", "--nofork", "--config-file=" + config,
                 "--print-address=" + str(write_fd)], "dbus-daemon", env, log, pass_fds=[write_fd])
    os.close(write_fd)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(read_fd, "the session bus", bus)
    os.environ.update(env)

    launcher = next((p for p in LAUNCHERS if os.access(p, os.X_OK)), None)
    if launcher is None:
        fail("at-spi-bus-launcher is not installed (Debian package at-spi2-core)")
    start([launcher, "--launch-immediately", "--a11y=1", "--screen-reader=1"], "at-spi2-core", env,
          log)

    try:
        import gi
        gi.require_version("Gio", "2.0")
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, Gio, GLib
        import pyatspi
    except (ImportError, ValueError) as e:
        fail(f"pyatspi cannot be loaded (Debian package python3-pyatspi): {e}")

    # The accessibility bus is up once the launcher answers with its address.
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + START_LIMIT
    while True:
        try:
            address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                        "GetAddress", None, GLib.VariantType("(s)"),
                                        Gio.DBusCallFlags.NO_AUTO_START, 1000, None).unpack()[0]
            break
        except GLib.Error as e:
            if time.monotonic() > deadline:
                fail(f"the accessibility bus did not start: {e.message}")
            time.sleep(0.05)

    heard = open(os.path.join(folder, "heard"), "a", encoding="utf-8", buffering=1)
    events = os.path.join(folder, "events")
    counts = {}  # events by the bus name of the application that sent them
    app_names = {}  # bus name -> the application's name, once it has answered
    app_name_waiters = {}  # bus name -> what waits on that answer

    a11y = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def ask(bus, path, interface, method, arguments, answer):
        """Calls `method` of the object at `path` of `bus` without waiting: `answer` gets the
        reply's values, or None when the object has gone (or the program with it)."""
        def finished(connection, result):
            try:
                reply = connection.call_finish(result).unpack()
            except GLib.Error:
                reply = None
            answer(reply)
        a11y.call(bus, path, interface, method, arguments, None, Gio.DBusCallFlags.NO_AUTO_START,
                  ANSWER_LIMIT_MS, None, finished)

    def ask_property(bus, path, name, answer):
        ask(bus, path, "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", name)),
            lambda reply: answer(None if reply is None else reply[0]))

    def role_name(role):
        """The name a screen reader gives a role number, as pyatspi's getRoleName gives it."""
        try:
            return Atspi.role_get_name(Atspi.Role(role))
        except (TypeError, ValueError):  # a role this version of AT-SPI does not know
            return ""

    def ask_role(bus, path, answer):
        ask(bus, path, "org.a11y.atspi.Accessible", "GetRole", None,
            lambda reply: answer(None if reply is None else role_name(reply[0])))

    def write_counts():
        with open(events + ".new", "w", encoding="utf-8") as f:
            f.writelines(f"{app_names.get(bus) or '?'} {n}\n" for bus, n in counts.items())
        os.replace(events + ".new", events)

    def app_name(bus, answer):
        """The name of the application at `bus`, asked of its root object once."""
        if bus in app_names:
            answer(app_names[bus])
            return
        waiters = app_name_waiters.setdefault(bus, [])
        waiters.append(answer)
        if len(waiters) > 1:
            return

        def named(name):
            app_names[bus] = name if isinstance(name, str) else ""
            write_counts()
            for waiter in app_name_waiters.pop(bus):
                waiter(app_names[bus])
        ask_property(bus, ROOT_PATH, "Name", named)

    class Report:
        """One heard line whose answers are still on their way."""
        def __init__(self, fields, answers):
            self.fields = fields
            self.left = answers

    reports = collections.deque()  # in the order the events arrived

    def write_answered():
        while reports and reports[0].left == 0:
            line = reports.popleft().fields
            heard.write("\t".join(f.replace("\t", " ").replace("\n", " ") for f in line) + "\n")

    def fill(report, index):
        def answer(value):
            report.fields[index] = value if isinstance(value, str) else ""
            report.left -= 1
            write_answered()
        return answer

    def heard_kind(kind):
        return kind.startswith("focus") or kind.startswith("object:text-changed") or kind in (
            "object:state-changed:focused", "object:state-changed:showing",
            "object:text-caret-moved")

    received = os.path.join(folder, "received")
    heard_so_far = [0]

    def write_received():
        """How many heard events have arrived, written or not: the lines still waiting on
        answers are owed to whoever reads `heard` now."""
        with open(received + ".new", "w", encoding="utf-8") as f:
            f.write(f"{heard_so_far[0]}\n")
        os.replace(received + ".new", received)

    def on_event(event):
        # The event's object is asked about before anything else, and the answers are not waited
        # on: a listener that waits falls behind a busy program, and asks about objects gone.
        kind = event.type
        source = event.source
        bus = source.app.bus_name if source.app is not None else ""  # "": its sender has gone
        if heard_kind(kind):
            heard_so_far[0] += 1
            write_received()
            data = event.any_data if kind.startswith("object:text-changed") else ""
            report = Report(["?", kind, str(event.detail1), source.path, "", "", "",
                             data if isinstance(data, str) else ""], 4 if bus else 0)
            reports.append(report)
            if bus:
                ask_role(bus, source.path, fill(report, 4))
                ask_property(bus, source.path, "Name", fill(report, 5))
                parent_role = fill(report, 6)
                ask_property(bus, source.path, "Parent",
                             lambda parent: parent_role(None) if not parent
                             else ask_role(parent[0], parent[1], parent_role))
                app_name(bus, lambda name: fill(report, 0)(name or "?"))
            else:
                write_answered()
        counts[bus] = counts.get(bus, 0) + 1
        write_counts()

    for kind in ("object:state-changed", "focus:", "object:text-caret-moved",
                 "object:text-changed"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    with open(os.path.join(folder, "environment"), "w", encoding="utf-8") as f:
        f.write(f"DISPLAY={env['DISPLAY']}\nDBUS_SESSION_BUS_ADDRESS={env['DBUS_SESSION_BUS_ADDRESS']}\n")
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
