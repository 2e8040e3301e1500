#!/usr/bin/env python3
"""Lists the string-table ids that a Markdown document pairs with a quoted
text, and compares them with the built-in string table.

usage: tools/text-ids.py DOCUMENT [--table src/locale/builtin_strings.cpp]

Prints one line per id found: the id, the text(s) the document gives it, and
"MISSING" or "DIFFERS" when the built-in table lacks the id or holds another
text. Ids that the document names without a text are listed as "(no text)".
Exit status 1 when anything is missing or differs.
"""
import argparse
import re
import sys

QUOTED = r'"((?:[^"\\]|\\.)*)"'

# Patterns that pair an id with a text.
PAIRS = [
    # | 20448 | "text" |   and   | 20442 | "Rotate screen (0°)" |
    re.compile(r'\|\s*(\d{1,5})\s*\|\s*' + QUOTED),
    # 20059 "Autostart after Soft Reset"   (rows, popups)
    re.compile(r'(?<![\w#(])(\d{1,5}) ' + QUOTED),
    # "Save" (20051)   "text" (label 20162)   "text" (id 4)
    re.compile(QUOTED + r' \((?:label |id |ids )?(\d{1,5})\)'),
    # label 20112 "Are you sure?"   text 20115 "Save configuration?"
    re.compile(r'(?:label|text|id) (\d{1,5}) ' + QUOTED),
    # Description 20513 reads "..."
    re.compile(r'(\d{1,5}) reads ' + QUOTED),
    # entries 4 ("No") and 3 ("Yes")
    re.compile(r'(\d{1,5}) \(' + QUOTED + r'\)'),
]
# Numbers that the document pairs with quoted texts but that are command ids
# of menu bars, control ids or row numbers of other tables, not texts.
NOT_TEXTS = {0, 18, 22, 46, 47, 48, 52, 53, 54, 55, 56, 58, 60, 62, 64, 65, 80,
             5201, 5202, 5203, 10000,
             20001, 20002, 20003, 20004, 20009, 20075, 20076, 20078, 20082}
# Ids named without a text nearby.
BARE = re.compile(r'\b(?:label|text|description|entry|id) (\d{3,5})\b')


def unescape(text):
    return text.replace('\\"', '"')


def scan(document):
    found = {}
    bare = set()
    for line in document.splitlines():
        for pattern in PAIRS:
            for m in pattern.finditer(line):
                groups = m.groups()
                if groups[0].isdigit():
                    ident, text = groups[0], groups[1]
                else:
                    text, ident = groups[0], groups[1]
                found.setdefault(int(ident), set()).add(unescape(text))
        for m in BARE.finditer(line):
            bare.add(int(m.group(1)))
    return found, bare


def read_table(path):
    table = {}
    with open(path, encoding='utf-8') as f:
        source = f.read()
    for m in re.finditer(r'\{\s*(\d+)\s*,\s*((?:u"(?:[^"\\]|\\.)*"\s*)+)\}', source):
        parts = re.findall(r'u"((?:[^"\\]|\\.)*)"', m.group(2))
        text = ''.join(parts).encode('ascii').decode('unicode_escape')
        table[int(m.group(1))] = text
    return table


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('document')
    parser.add_argument('--table', default='src/locale/builtin_strings.cpp')
    args = parser.parse_args()
    with open(args.document, encoding='utf-8') as f:
        found, bare = scan(f.read())
    table = read_table(args.table)
    bad = 0
    for ident in sorted((set(found) | bare) - NOT_TEXTS):
        texts = sorted(found.get(ident, ()))
        # "\n" in the document is usually a line feed, once two characters.
        shown = [t.replace('\\n', '\n') for t in texts] + texts
        state = ''
        if ident not in table:
            state = 'MISSING'
        elif texts and table[ident] not in shown:
            state = 'DIFFERS'
        if state:
            bad += 1
        print(f'{ident}\t{state}\t' + (' | '.join(repr(t) for t in texts) if texts else '(no text)'))
    for ident in sorted(set(table) - set(found) - bare):
        print(f'{ident}\tEXTRA\t{table[ident]!r}')
    print(f'{len(table)} ids in the table, {bad} missing or different', file=sys.stderr)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
