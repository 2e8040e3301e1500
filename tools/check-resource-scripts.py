#!/usr/bin/env python3
"""Checks that resource scripts are Windows-1252 text, as windres reads them.

    check-resource-scripts.py SCRIPT...

A script must decode as Windows-1252 (no byte the code page leaves
undefined) and must hold no UTF-8 sequence of two to four bytes: a script
saved as UTF-8 builds without complaint and shows "ü" as "Ã¼". Every problem
is printed as FILE:LINE: what is wrong; the exit status is 1 when there is
one, 0 otherwise.
"""
import re
import sys

UTF8_SEQUENCE = re.compile(
    rb"[\xC2-\xDF][\x80-\xBF]"
    rb"|[\xE0-\xEF][\x80-\xBF]{2}"
    rb"|[\xF0-\xF4][\x80-\xBF]{3}")


def problems(path):
    found = []
    with open(path, "rb") as script:
        for number, line in enumerate(script.read().split(b"\n"), 1):
            try:
                line.decode("cp1252")
            except UnicodeDecodeError as error:
                found.append(f"{path}:{number}: byte 0x{line[error.start]:02X} is not a Windows-1252 character")
            match = UTF8_SEQUENCE.search(line)
            if match:
                text = match.group().decode("utf-8", errors="replace")
                shown = match.group().decode("cp1252", errors="replace")
                found.append(f'{path}:{number}: UTF-8 bytes for "{text}" (shown as "{shown}"); '
                             f"save the script as Windows-1252")
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = [problem for path in sys.argv[1:] for problem in problems(path)]
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
