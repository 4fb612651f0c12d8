#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

usage: check_includes.py SRC_DIR

The layers and what each may include (besides itself) are those of ARCHITECTURE.md. A quoted
include is looked up next to the including file first, then from SRC_DIR, as the compiler does
with the include path every library gives. The engine may include no Qt header either.
"""
import pathlib
import re
import sys

MAY_USE = {
    "app": {"toolkit", "platform", "engine", "art"},
    "toolkit": {"platform", "engine", "art"},
    "platform": {"art"},
    "engine": set(),
    "art": set(),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def layer_of(path, src):
    try:
        first = path.resolve().relative_to(src).parts[0]
    except ValueError:
        return None
    return first if first in MAY_USE else None


def faults(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        own = layer_of(path, src)
        if own is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            where = f"{path.relative_to(src)}:{number}"
            if bracket == "<":
                if own == "engine" and re.match(r"Q[A-Za-z]|Qt", name):
                    yield f"{where}: the engine includes Qt's <{name}>"
                continue
            beside = path.parent / name
            target = beside if beside.exists() else src / name
            other = layer_of(target, src)
            if other is None or other == own:
                continue
            if other not in MAY_USE[own]:
                yield f'{where}: {own} includes "{name}" of {other}, a layer above or beside it'


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1]).resolve()
    found = list(faults(src))
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} include(s) against the layers of ARCHITECTURE.md")
        return 1
    print("every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
