#!/usr/bin/python3
"""What a screen reader can ask of the text of the focused field of one application, via AT-SPI.

Usage: field_text.py APPLICATION

Run inside a screen reader session (screen_reader_session.py: its DISPLAY and
DBUS_SESSION_BUS_ADDRESS). Finds the object of the desktop's application named APPLICATION that
reports itself focused and has a text interface, and asks it, as screen readers do: its name and
description, its character count and caret, its whole text, and for every offset from -1 to the
count + 1 the character there, the attribute run there, and the text at, before and after it by
each boundary type; then its selections and the text of each. Prints one line per query, its
fields tab-separated:

    <query> <answer> <start> <end>

where <query> names the call and its arguments ("at 5 WORD_START", "attributes 0", "count"),
<answer> is the text answered ("\\", tab and newline written as "\\\\", "\\t" and "\\n"; for a
count or an offset, the number; for a character code that is no character, "#" and the code),
and <start> and <end> the range answered ("" where the call gives none). A query that gets no
answer within QUERY_LIMIT_MS ends the run: its line is "<query> !no answer: <why>" and nothing
more is asked, since a program that does not answer one query answers no other. Exits with
status 1, saying why, when there is no focused text object.
"""
import sys

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    import pyatspi
except (ImportError, ValueError) as e:
    print(f"field text: pyatspi cannot be loaded (Debian package python3-pyatspi): {e}")
    sys.exit(1)

# A query the program has not answered in this long is taken as one it never answers. It is far
# longer than any answer takes, so that a busy machine does not pass for a program that hangs.
QUERY_LIMIT_MS = 20000
MAX_DEPTH = 64

BOUNDARIES = [
    ("CHAR", pyatspi.TEXT_BOUNDARY_CHAR),
    ("WORD_START", pyatspi.TEXT_BOUNDARY_WORD_START),
    ("WORD_END", pyatspi.TEXT_BOUNDARY_WORD_END),
    ("SENTENCE_START", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
    ("SENTENCE_END", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
    ("LINE_START", pyatspi.TEXT_BOUNDARY_LINE_START),
    ("LINE_END", pyatspi.TEXT_BOUNDARY_LINE_END),
]


class NoAnswer(Exception):
    pass


def escaped(value):
    return str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def say(query, answer, start="", end=""):
    print("\t".join([query, escaped(answer), str(start), str(end)]), flush=True)


def ask(query, call):
    try:
        return call()
    except Exception as e:  # a D-Bus error or time-out: the program did not answer
        say(query, f"!no answer: {e}")
        raise NoAnswer() from e


def focused_text(node, depth=0):
    if node is None or depth > MAX_DEPTH:
        return None
    try:
        state = node.getState()
        if state.contains(pyatspi.STATE_FOCUSED):
            try:
                node.queryText()
                return node
            except NotImplementedError:
                pass
        if not state.contains(pyatspi.STATE_SHOWING) and depth > 0:
            return None
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away while it was read
        return None
    for child in children:
        found = focused_text(child, depth + 1)
        if found is not None:
            return found
    return None


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: field_text.py APPLICATION")
    Atspi.set_timeout(QUERY_LIMIT_MS, QUERY_LIMIT_MS)
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in desktop if a is not None and a.name == sys.argv[1]]
    if not apps:
        print(f"field text: no application {sys.argv[1]} on the desktop")
        sys.exit(1)
    field = None
    for app in apps:
        field = focused_text(app)
        if field is not None:
            break
    if field is None:
        print(f"field text: nothing of {sys.argv[1]} holds the focus with a text interface")
        sys.exit(1)
    try:
        say("role", ask("role", field.getRoleName))
        say("name", ask("name", lambda: field.name))
        say("description", ask("description", lambda: field.description))
        text = ask("text interface", field.queryText)
        count = ask("count", lambda: text.characterCount)
        say("count", count)
        say("caret", ask("caret", lambda: text.caretOffset))
        say("text", ask("text", lambda: text.getText(0, -1)))
        for offset in range(-1, count + 2):
            query = f"char {offset}"
            char = ask(query, lambda: text.getCharacterAtOffset(offset))
            say(query, chr(char) if 0 < char <= 0x10FFFF else "" if char == 0 else f"#{char}")
            query = f"attributes {offset}"
            attrs, start, end = ask(query, lambda: text.getAttributeRun(offset, False))
            say(query, ";".join(attrs), start, end)
            for name, boundary in BOUNDARIES:
                for kind, call in (("at", text.getTextAtOffset),
                                   ("before", text.getTextBeforeOffset),
                                   ("after", text.getTextAfterOffset)):
                    query = f"{kind} {offset} {name}"
                    answer, start, end = ask(query, lambda: call(offset, boundary))
                    say(query, answer, start, end)
        selections = ask("selections", text.getNSelections)
        say("selections", selections)
        for i in range(selections):
            query = f"selection {i}"
            start, end = ask(query, lambda: text.getSelection(i))
            say(query, ask(query, lambda: text.getText(start, end)), start, end)
    except NoAnswer:
        pass


if __name__ == "__main__":
    main()
