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
lives; the role, name and parent's role are asked for when the listener comes to the event (""
when the object is gone by then; pyatspi keeps the name it first read, and a notification met
again is asked for its name anew, the one kept serving when it is gone or names nothing by
then). It ends, with everything it started, on SIGTERM or when its parent ends; when something
cannot start it prints why and exits with status 1.
"""
import ctypes
import os
import select
import signal
import subprocess
import sys
import time

LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
START_LIMIT = 20.0  # seconds for each piece to come up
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
        from gi.repository import Gio, GLib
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

    counts = {}
    events = os.path.join(folder, "events")

    heard = open(os.path.join(folder, "heard"), "a", encoding="utf-8", buffering=1)

    a11y = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    met = set()  # the notifications whose names have been read once

    def name_of(source, role):
        """The object's name. pyatspi keeps the one it first read, and, registered for no change
        of name, the bridge sends it none: a notification met again, heard by its name each time
        it is shown, is asked for what it says now; the name kept serves when it is gone, or says
        nothing, by the time the listener comes to the event."""
        kept = source.name or ""
        if role != "notification":
            return kept
        if source.path not in met:
            met.add(source.path)
            return kept
        try:
            reply = a11y.call_sync(
                source.app.bus_name, source.path, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
                GLib.VariantType("(v)"), Gio.DBusCallFlags.NONE, 1000, None)
            return reply.unpack()[0] or kept
        except Exception:  # the object has gone since the event
            return kept

    def about(source):
        """The path, role, name and parent's role of an event's object; "" for what is gone."""
        found = [source.path]
        for ask in (lambda: source.getRoleName(), lambda: name_of(source, found[1]),
                    lambda: source.parent.getRoleName()):
            try:
                found.append(ask())
            except Exception:  # the object has gone since the event
                found.append("")
        return found

    def on_event(event):
        try:
            app = event.host_application.name if event.host_application else ""
        except Exception:  # the sender may be gone already
            app = ""
        counts[app or "?"] = counts.get(app or "?", 0) + 1
        with open(events + ".new", "w", encoding="utf-8") as f:
            f.writelines(f"{name} {n}\n" for name, n in counts.items())
        os.replace(events + ".new", events)
        kind = event.type
        if kind.startswith("focus") or kind.startswith("object:text-changed") or kind in (
                "object:state-changed:focused", "object:state-changed:showing",
                "object:text-caret-moved"):
            data = event.any_data if kind.startswith("object:text-changed") else ""
            fields = [app or "?", kind, str(event.detail1), *about(event.source),
                      data if isinstance(data, str) else ""]
            heard.write("\t".join(f.replace("\t", " ").replace("\n", " ") for f in fields) + "\n")

    for kind in ("object:state-changed", "focus:", "object:text-caret-moved",
                 "object:text-changed"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    with open(os.path.join(folder, "environment"), "w", encoding="utf-8") as f:
        f.write(f"DISPLAY={env['DISPLAY']}\nDBUS_SESSION_BUS_ADDRESS={env['DBUS_SESSION_BUS_ADDRESS']}\n")
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
