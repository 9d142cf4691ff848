"""The structure of a QML file's code, for the checks of ui/: its object declarations (types
with the import qualifiers taken off) and their property bindings, dotted and grouped alike, read
from the code with comments and string contents blanked out; and every way the file sets a
property of one of its objects (`File.settings`)."""

import pathlib
import re
from typing import NamedTuple

# An import with a qualifier (`import QtQuick as Q`, `import "parts" as Parts`).
QUALIFIED_IMPORT = re.compile(r'^[ \t]*import\s+(?:[\w.]+|"[^"\n]*")(?:\s+\d+(?:\.\d+)?)?\s+as\s+'
                              r"(\w+)", re.M)
NAME = re.compile(r"[A-Za-z_$][\w$]*(?:\s*\.\s*[A-Za-z_$][\w$]*)*")
# An operator that leaves an expression open at the end of a line or goes on with it at the
# start of the next one.
OPEN_END = set("&|+-*/%<>=!?:.,(~^[")
GOES_ON = set("&|+-*/%<>=?:.^(")


def clean(text: str) -> str:
    """The text with comments and string contents blanked out; offsets and lines kept."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'`":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + re.sub(r"[^\n]", " ", text[i + 1:j]) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Declaration:
    """An object declaration: its type as written and as meant (the import's qualifier taken
    off), what it is declared in, and its property bindings, dotted (`layer.enabled: …`) and
    grouped (`layer { enabled: … }`) alike under the dotted name."""

    def __init__(self, written: str, type_name: str, offset: int, on, parent):
        self.written = written
        self.type = type_name
        self.offset = offset
        # The property of its parent it is declared on (`Binding on layer.enabled {`), if any.
        self.on = on
        self.value_source = on is not None
        self.parent = parent
        # The name an inline component gives it (`component Icon: LayeredShape {`), if any.
        self.component = None
        # The property of its parent it is the value of (`delegate: Row {`, `states: [...]`), if
        # any; a declaration with none (and on none) goes to its parent's default property.
        self.bound_to = None
        self.children = []
        self.bindings = {}  # dotted name -> [(offset, Declaration or expression text)]
        # Its script: the expressions of its bindings and handlers, and its functions' bodies.
        self.scripts = []  # [(offset, code)]


class Parser:
    """Reads the structure of a QML file's code: its object declarations with their bindings."""

    def __init__(self, code: str, qualifiers: set):
        self.code = code
        self.qualifiers = qualifiers
        self.found = []

    def type_of(self, written: str) -> str:
        head, _, rest = written.partition(".")
        return rest if rest and head in self.qualifiers else written

    def space(self, i: int, lines: bool = True) -> int:
        n = len(self.code)
        while i < n and self.code[i] in (" \t\r\n" if lines else " \t\r"):
            i += 1
        return i

    def balanced(self, i: int) -> int:
        """The end of the bracketed text that opens at `i`."""
        depth = 0
        for j in range(i, len(self.code)):
            c = self.code[j]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
                if depth == 0:
                    return j + 1
        return len(self.code)

    def type_at(self, i: int):
        """A type name at `i` followed by `{` (or `on <property> {`): (written, end, property)."""
        m = NAME.match(self.code, i)
        if not m or not m.group().split(".")[-1].strip()[:1].isupper():
            return None
        j = self.space(m.end())
        on = re.compile(r"on\s+([\w.]+)\s*").match(self.code, j)
        if on:
            j = on.end()
        if j < len(self.code) and self.code[j] == "{":
            return re.sub(r"\s", "", m.group()), j, on.group(1) if on else None
        return None

    def root(self):
        for m in re.finditer(r"[A-Za-z_]", self.code):
            i = m.start()
            line_start = self.code.rfind("\n", 0, i) + 1
            if re.match(r"\s*(?:import|pragma)\b", self.code[line_start:]):
                continue
            t = self.type_at(i)
            if t:
                return self.declaration(t, i, None)
            return None
        return None

    def declaration(self, typed, offset: int, parent):
        written, brace, on = typed
        d = Declaration(written, self.type_of(written), offset, on, parent)
        if parent is not None:
            parent.children.append(d)
        self.found.append(d)
        d.end = self.members(brace + 1, d, "")
        return d

    def members(self, i: int, owner, prefix: str) -> int:
        """Reads the members of an object's (or a property group's) body from `i` to its `}`."""
        code = self.code
        n = len(code)
        while True:
            i = self.space(i)
            while i < n and code[i] in ";,":
                i = self.space(i + 1)
            if i >= n:
                return n
            if code[i] == "}":
                return i + 1
            m = NAME.match(code, i)
            if not m:
                i += 1
                continue
            word = m.group()
            after = self.space(m.end())
            follows = code[after] if after < n else ""
            if word in ("property", "readonly", "required", "default") and follows not in ":{":
                declared = re.compile(r"(?:(?:readonly|required|default)\s+)*property\s+"
                                      r"[\w.]+(?:\s*<[\w.\s]*>)?\s+([\w$]+)\s*(:)?").match(code, i)
                if not declared:
                    i = self.line_end(i)
                elif declared.group(2):
                    i = self.value(declared.end(), owner, prefix + declared.group(1))
                else:
                    i = declared.end()
            elif word == "signal" and follows not in ":{":
                i = self.line_end(i)
            elif word in ("function", "enum") and follows not in ":{":
                brace = code.find("{", i)
                i = n if brace < 0 else self.balanced(brace)
                if word == "function" and brace >= 0:
                    owner.scripts.append((brace, code[brace:i]))
            elif word == "component" and follows not in ":{":
                inline = re.compile(r"component\s+(\w+)\s*:\s*").match(code, i)
                typed = self.type_at(inline.end()) if inline else None
                if typed:
                    d = self.declaration(typed, inline.end(), owner)
                    d.component = inline.group(1)
                    i = d.end
                else:
                    i = self.line_end(i)
            elif follows == ":":
                i = self.value(after + 1, owner, prefix + re.sub(r"\s", "", word))
            elif (typed := self.type_at(i)) is not None:
                i = self.declaration(typed, i, owner).end
            elif follows == "{":
                i = self.members(after + 1, owner, prefix + re.sub(r"\s", "", word) + ".")
            else:
                i = self.line_end(i)

    def line_end(self, i: int) -> int:
        """The end of a member that takes the rest of its line (brackets balanced)."""
        code = self.code
        while i < len(code) and code[i] not in "\n;}":
            i = self.balanced(i) if code[i] in "([{" else i + 1
        return i

    def bind(self, owner, name: str, offset: int, value):
        owner.bindings.setdefault(name, []).append((offset, value))

    def value(self, i: int, owner, name: str) -> int:
        """Reads a binding's value from `i`: an object, a list, a block or an expression."""
        code = self.code
        n = len(code)
        i = self.space(i)
        typed = self.type_at(i)
        if typed:
            d = self.declaration(typed, i, owner)
            d.bound_to = name
            self.bind(owner, name, i, d)
            return d.end
        if i < n and code[i] == "[":
            start = i
            i = self.space(i + 1)
            while i < n and code[i] != "]":
                typed = self.type_at(i)
                if typed:
                    d = self.declaration(typed, i, owner)
                    d.bound_to = name
                    i = d.end
                elif code[i] in "([{":
                    i = self.balanced(i)
                else:
                    i += 1
                i = self.space(i)
            self.bind(owner, name, start, code[start:i + 1])
            return i + 1
        start = i
        while i < n:
            c = code[i]
            if c in "([{":
                i = self.balanced(i)
                continue
            if c in ";}":
                break
            if c == "\n":
                text = code[start:i].rstrip()
                following = self.space(i)
                if not (text and text[-1] in OPEN_END) and \
                        not (following < n and code[following] in GOES_ON):
                    break
            i += 1
        self.bind(owner, name, start, code[start:i].strip())
        owner.scripts.append((start, code[start:i]))
        return i


class Setting(NamedTuple):
    """A place where a file sets a property of one of its objects: the object, the property
    (dotted), where, the value (expression text, a declaration, or None where the code gives none
    to read) and how: "set" by a binding in the object's body, "bound" by a value source
    (`Binding on …`) or a Binding, "changed" by a state's PropertyChanges, "assigned" by a
    script."""

    owner: Declaration
    name: str
    offset: int
    value: object
    how: str


# The properties of a Binding or a PropertyChanges that are its own, not ones it sets elsewhere.
CHANGER_OWN = {"id", "objectName", "target", "property", "value", "when", "delayed", "restoreMode",
               "explicit", "restoreEntryValues"}
# A name assigned in a script (`icon.layer.enabled = …`), not a declaration or a comparison.
ASSIGNED = re.compile(r"(?<![\w$.])(?:(var|let|const)\s+)?([A-Za-z_$][\w$]*(?:\s*\.\s*"
                      r"[A-Za-z_$][\w$]*)*)\s*=(?![=>])")


def handler(name: str) -> bool:
    """Whether the binding `name` (dotted) is a signal handler (`layer.onEnabledChanged`)."""
    return re.fullmatch(r"on[A-Z]\w*", name.rpartition(".")[2]) is not None


class File:
    def __init__(self, path: pathlib.Path):
        self.path = path
        self.text = path.read_text(encoding="utf-8")
        self.code = clean(self.text)
        self.qualifiers = set(QUALIFIED_IMPORT.findall(self.code))
        parser = Parser(self.code, self.qualifiers)
        self.root = parser.root()
        self.declarations = parser.found
        self.ids = {}
        for d in self.declarations:
            for _, value in d.bindings.get("id", []):
                if isinstance(value, str) and re.fullmatch(r"[\w$]+", value):
                    self.ids[value] = d

    def named(self, expr: str):
        """The object and the property group that `expr` names (`icon`, `icon.layer`):
        (declaration, prefix of its properties), or None."""
        head, *rest = re.sub(r"\s", "", expr).split(".")
        d = self.ids.get(head)
        return (d, "".join(part + "." for part in rest)) if d is not None else None

    def settings(self):
        """Every place the file sets a property of one of its objects, however the code says
        it: a binding of the object's own (dotted or grouped), a value source declared on it, a
        Binding or a PropertyChanges aimed at it (by `target`, at the object or one of its property
        groups, with `property: "…"` or bindings of its own, or by the object's id in the names it
        binds), and a script's assignment, by the object's id or, in the object's own handlers and
        functions, by the bare name."""
        for d in self.declarations:
            for name, values in d.bindings.items():
                if handler(name):
                    continue
                for offset, value in values:
                    yield Setting(d, name, offset, value, "set")
            if d.on is not None and d.parent is not None and d.type != "Behavior":
                values = d.bindings.get("value", [])
                value = values[0][1] if values else d
                yield Setting(d.parent, d.on, d.offset, value, "bound")
            if d.type in ("Binding", "PropertyChanges"):
                yield from self.changes(d)
            for start, script in d.scripts:
                yield from self.assignments(d, start, script)

    def changes(self, d: Declaration):
        """What a Binding or a PropertyChanges sets on other objects."""
        how = "bound" if d.type == "Binding" else "changed"
        values = d.bindings.get("value", [])
        value = values[0][1] if values else None
        target = next((t for _, v in d.bindings.get("target", []) if isinstance(v, str)
                       and (t := self.named(v)) is not None), None)
        for name, found in d.bindings.items():
            for offset, written in found:
                if name == "property" and target is not None and isinstance(written, str):
                    named = self.text[offset:offset + len(written)].strip().strip("\"'")
                    yield Setting(target[0], target[1] + named, offset, value, how)
                elif name in CHANGER_OWN or handler(name):
                    continue
                elif (by_id := self.named(name.rpartition(".")[0])) is not None:
                    yield Setting(by_id[0], by_id[1] + name.rpartition(".")[2], offset, written,
                                  how)
                elif target is not None:
                    yield Setting(target[0], target[1] + name, offset, written, how)

    def assignments(self, d: Declaration, start: int, script: str):
        """The properties a script of `d` assigns: by an object's id, else by a bare name (its
        own, in its own scope), with the assigned expression up to the end of its statement."""
        for m in ASSIGNED.finditer(script):
            if m.group(1):
                continue
            path = re.sub(r"\s", "", m.group(2))
            head, _, rest = path.partition(".")
            value = re.match(r"[^;\n}]*", script[m.end():]).group().strip()
            if head in self.ids:
                if rest:
                    yield Setting(self.ids[head], rest, start + m.start(2), value, "assigned")
            elif head == "parent":
                if rest and d.parent is not None:
                    yield Setting(d.parent, rest, start + m.start(2), value, "assigned")
            else:
                yield Setting(d, path, start + m.start(2), value, "assigned")

    def line(self, offset: int) -> int:
        return self.text.count("\n", 0, offset) + 1

    @property
    def root_type(self) -> str:
        return self.root.type if self.root else ""

    def unqualified(self, expr: str) -> str:
        """`expr` without spaces and with the import qualifiers taken off its type names."""
        expr = re.sub(r"\s", "", expr)
        if not self.qualifiers:
            return expr
        return re.sub(r"(?<![\w$.])(?:" + "|".join(sorted(self.qualifiers)) + r")\.(?=[A-Z])",
                      "", expr)
