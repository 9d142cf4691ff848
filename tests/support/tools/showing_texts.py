#!/usr/bin/python3
"""What a screen reader finds showing in one application, read through AT-SPI.

Usage: showing_texts.py APPLICATION [ROLE...]

Run inside a screen reader session (screen_reader_session.py: its DISPLAY and
DBUS_SESSION_BUS_ADDRESS). Walks the accessibility tree of the desktop's application named
APPLICATION, as a screen reader does, through every node that reports itself showing, and prints
the name of each showing text (role "label" or "static"; or, with ROLEs, each showing object of one
of those AT-SPI role names, such as "notification"), one a line, in tree order. Exits with
status 1, saying why, when the application is not on the desktop or the tree cannot be read.
"""
import sys

try:
    import pyatspi
except ImportError as e:
    print(f"showing texts: pyatspi cannot be loaded (Debian package python3-pyatspi): {e}")
    sys.exit(1)

TEXT_ROLES = {pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC}
MAX_DEPTH = 64


def walk(node, depth, wanted, out):
    if node is None or depth > MAX_DEPTH:
        return
    try:
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            return
        if wanted(node):
            out.append(node.name)
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while it was read
        return
    for child in children:
        walk(child, depth + 1, wanted, out)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: showing_texts.py APPLICATION [ROLE...]")
    roles = set(sys.argv[2:])
    if roles:
        def wanted(node):
            return node.getRoleName() in roles
    else:
        def wanted(node):
            return node.getRole() in TEXT_ROLES
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in desktop if a is not None and a.name == sys.argv[1]]
    if not apps:
        print(f"showing texts: no application {sys.argv[1]} on the desktop")
        sys.exit(1)
    out = []
    for app in apps:
        for i in range(app.childCount):
            walk(app.getChildAtIndex(i), 0, wanted, out)
    for name in out:
        print(name)


if __name__ == "__main__":
    main()
