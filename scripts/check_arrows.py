#!/usr/bin/env python3
"""Checks that the #include arrows between the folders of src/ run one way, from the fronts down to the PC:

    main.cpp -> host (web -> headless, sdl | headless -> common) -> shell -> career | view | sim
             -> platform | gfx -> math | data -> game -> pc

A folder may include its own headers and those of any lower level; folders on one level do not include
each other. Prints the include graph and every arrow that goes up or sideways; exits 1 if there is one.
"""
import pathlib
import re
import sys

LEVELS = [
    ["main.cpp"],
    ["host/web"],  # its test mode is the headless front on the page
    ["host/sdl", "host/headless"],
    ["host/common"],
    ["shell"],
    ["career", "view", "sim"],
    ["platform", "gfx"],
    ["math", "data"],
    ["game"],
    ["pc"],
]
LEVEL = {folder: n for n, folders in enumerate(LEVELS) for folder in folders}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The folder of LEVELS a path below src/ lies in, or None."""
    parts = pathlib.PurePosixPath(path).parts
    for depth in (2, 1):
        name = "/".join(parts[:depth])
        if name in LEVEL:
            return name
    return None


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    graph, wrong = {}, []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp", ".inc"):
            continue
        here = folder_of(file.relative_to(src).as_posix())
        if here is None:
            continue
        for line in file.read_text(errors="replace").splitlines():
            match = INCLUDE.match(line)
            there = folder_of(match.group(1)) if match else None
            if there is None or there == here:
                continue
            graph.setdefault(here, set()).add(there)
            if LEVEL[there] <= LEVEL[here]:
                wrong.append(f"{file.relative_to(src)} includes {match.group(1)}")
    for here in sorted(graph, key=lambda f: (LEVEL[f], f)):
        print(f"{here} -> {' '.join(sorted(graph[here], key=lambda f: (LEVEL[f], f)))}")
    for arrow in wrong:
        print(f"up or sideways: {arrow}", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
