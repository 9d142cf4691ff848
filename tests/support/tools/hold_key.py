#!/usr/bin/python3
"""Holds a key down on the X server of a screen reader session, as a person holds one.

Usage: hold_key.py APPLICATION KEY SECONDS

Run inside a screen reader session (screen_reader_session.py: its DISPLAY and
DBUS_SESSION_BUS_ADDRESS). Puts the pointer over the window of the desktop's application named
APPLICATION (with no window manager, the X server gives the keys to the window under the pointer
unless a window took the focus), presses KEY (an X keysym name: "Return", "space") through the
XTEST extension, keeps it down for SECONDS while the X server repeats it as it repeats any held
key, and lets it go. Exits with status 1, saying why, when the application is not on the desktop
or the X server cannot be reached.
"""
import ctypes
import sys
import time

try:
    import pyatspi
except ImportError as e:
    print(f"hold key: pyatspi cannot be loaded (Debian package python3-pyatspi): {e}")
    sys.exit(1)


def fail(message):
    print(f"hold key: {message}")
    sys.exit(1)


def window_centre(application):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != application or app.childCount == 0:
            continue
        extents = app.getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2
    fail(f"no application {application} on the desktop")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: hold_key.py APPLICATION KEY SECONDS")
    x, y = window_centre(sys.argv[1])
    try:
        x11 = ctypes.CDLL("libX11.so.6")
        xtst = ctypes.CDLL("libXtst.so.6")  # libxtst6, which at-spi2-core depends on
    except OSError as e:
        fail(f"the X libraries cannot be loaded: {e}")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        fail("the X server cannot be reached")
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(sys.argv[2].encode()))
    if code == 0:
        fail(f"no key {sys.argv[2]} on the keyboard")
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    x11.XFlush(display)
    time.sleep(float(sys.argv[3]))
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
