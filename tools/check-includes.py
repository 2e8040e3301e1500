#!/usr/bin/env python3
"""Checks that the includes between the folders under src/ run downwards.

    check-includes.py SRC_DIR FLOOR...

Each FLOOR is a folder under SRC_DIR, or several folders that stand side by
side joined by commas, listed from the bottom up (the top-level CMakeLists.txt
holds the order, ZL_FLOORS). A file may include headers of its own folder and
of the floors below it. Besides, a file outside a ui/ folder (the core) may
include neither a header of a ui/ folder nor a Qt header.

Every arrow that breaks a rule is printed as FILE:LINE: what is wrong; the
exit status is 1 when there is one, 0 otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^">]+)[">]')
QT_HEADER = re.compile(r'Q[A-Za-z]*(/|$)')


def floors_of(arguments):
    level = {}
    for number, floor in enumerate(arguments):
        for folder in floor.split(","):
            level[folder] = number
    return level


def problems(src, level):
    found = []
    for folder in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if folder not in level:
            found.append(f"{os.path.join(src, folder)}: the folder stands on no floor (add it to ZL_FLOORS)")
            continue
        for directory, _, names in sorted(os.walk(os.path.join(src, folder))):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                in_ui = "ui" in os.path.relpath(path, src).split(os.sep)[1:-1]
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quote, header = match.groups()
                        where = f"{path}:{number}: {header}"
                        if quote == "<":
                            if not in_ui and QT_HEADER.match(header):
                                found.append(f"{where}: a Qt header in the core of {folder}/ (Qt code lives in ui/)")
                            continue
                        parts = header.split("/")
                        if len(parts) < 2 or parts[0] not in level:
                            continue
                        if level[parts[0]] > level[folder] or (level[parts[0]] == level[folder] and parts[0] != folder):
                            found.append(f"{where}: {folder}/ may not use {parts[0]}/, which stands "
                                         f"{'above' if level[parts[0]] > level[folder] else 'beside'} it")
                        elif not in_ui and "ui" in parts[1:-1]:
                            found.append(f"{where}: the core of {folder}/ may not use a ui/ header")
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = problems(sys.argv[1], floors_of(sys.argv[2:]))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) against the floors: " + " < ".join(sys.argv[2:]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
