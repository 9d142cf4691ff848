"""The QML files a check of ui/ reads, and how its messages name them (scripts/check-colours,
scripts/check-effects)."""

import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def qml_files(args) -> list:
    """The .qml files under each folder of `args` and each file it names; those of ui/ without."""
    targets = [pathlib.Path(a).resolve() for a in args] or [ROOT / "ui"]
    files = []
    for t in targets:
        files += sorted(t.rglob("*.qml")) if t.is_dir() else [t]
    return files


def shown(path: pathlib.Path) -> pathlib.Path:
    """`path` from the repository's root where it lies inside it, else as it is."""
    return path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
