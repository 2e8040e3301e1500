#!/usr/bin/python3
"""Checks the core's PE resource reader against pefile.

usage: pe_crosscheck.py ZELMORCTL FILE...

For every FILE, lists its string tables, menus, icon groups and icons with
Debian's python3-pefile (menu templates and icon group directories decoded
here from the raw resource data that pefile returns) in the format of
`zelmorctl pe dump`, and compares the two listings line by line.
"""
import struct
import subprocess
import sys

import pefile

RT_ICON, RT_MENU, RT_STRING, RT_GROUP_ICON = 3, 4, 6, 14
MF_GRAYED, MF_DISABLED, MF_CHECKED = 0x1, 0x2, 0x8
MF_POPUP, MF_END, MF_SEPARATOR = 0x10, 0x80, 0x800


def escaped(text):
    out = []
    for c in text:
        if c == '\\':
            out.append('\\\\')
        elif c == '\t':
            out.append('\\t')
        elif c == '\n':
            out.append('\\n')
        elif c == '\r':
            out.append('\\r')
        elif ord(c) < 0x20:
            out.append('\\x%02x' % ord(c))
        else:
            out.append(c)
    return ''.join(out)


def first_language_data(pe, name_entry):
    entry = name_entry
    if hasattr(entry, 'directory'):
        entry = entry.directory.entries[0]
    s = entry.data.struct
    return pe.get_data(s.OffsetToData, s.Size)


def numeric_entries(type_entry):
    return sorted((e for e in type_entry.directory.entries if e.id is not None),
                  key=lambda e: e.id)


def read_sz(data, pos):
    end = pos
    while True:
        if end + 2 > len(data):
            raise ValueError('unterminated text')
        if data[end:end + 2] == b'\0\0':
            return data[pos:end].decode('utf-16le', 'surrogatepass'), end + 2
        end += 2


def menu_items(data, pos, depth, menu_id, path, lines):
    if depth > 8:
        raise ValueError('too deep')
    n = 0
    while True:
        if pos + 2 > len(data):
            raise ValueError('truncated')
        flags, = struct.unpack_from('<H', data, pos)
        pos += 2
        popup = flags & MF_POPUP
        ident = 0
        if not popup:
            if pos + 2 > len(data):
                raise ValueError('truncated')
            ident, = struct.unpack_from('<H', data, pos)
            pos += 2
        text, pos = read_sz(data, pos)
        n += 1
        here = f'{path}.{n}' if path else str(n)
        marks = ('g' if flags & (MF_GRAYED | MF_DISABLED) else '-') + ('c' if flags & MF_CHECKED else '-')
        if popup:
            kind = 'popup'
        elif flags & MF_SEPARATOR or (ident == 0 and text == ''):
            kind = 'separator'
        else:
            kind = 'item'
        lines.append(f'menuitem\t{menu_id}\t{here}\t{kind}\t{ident}\t{marks}\t{escaped(text)}')
        if popup:
            pos = menu_items(data, pos, depth + 1, menu_id, here, lines)
        if flags & MF_END:
            return pos


def dump(path):
    pe = pefile.PE(path)
    types = {}
    if hasattr(pe, 'DIRECTORY_ENTRY_RESOURCE'):
        for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
            if t.id is not None and t.id not in types:
                types[t.id] = t
    lines = []
    if RT_STRING in types:
        strings = {}
        for block in numeric_entries(types[RT_STRING]):
            if 1 <= block.id <= 4096:
                strings.update(block.directory.strings)
        for ident in sorted(strings):
            text = strings[ident]
            if text.endswith('\0'):
                text = text[:-1]
            if text:
                lines.append(f'string\t{ident}\t{escaped(text)}')
    if RT_MENU in types:
        for entry in numeric_entries(types[RT_MENU]):
            data = first_language_data(pe, entry)
            items = []
            try:
                version, header = struct.unpack_from('<HH', data, 0)
                if version != 0:
                    raise ValueError('extended menu')
                menu_items(data, 4 + header, 0, entry.id, '', items)
                lines.append(f'menu\t{entry.id}\tok')
                lines.extend(items)
            except (ValueError, struct.error):
                lines.append(f'menu\t{entry.id}\tunreadable')
    if RT_GROUP_ICON in types:
        for entry in numeric_entries(types[RT_GROUP_ICON]):
            data = first_language_data(pe, entry)
            try:
                _, kind, count = struct.unpack_from('<HHH', data, 0)
                if kind != 1 or 6 + count * 14 > len(data):
                    raise ValueError('bad group')
                rows = []
                for i in range(count):
                    w, h, colours, _, planes, bits, size, icon = struct.unpack_from('<BBBBHHIH', data, 6 + i * 14)
                    rows.append(f'iconentry\t{entry.id}\t{w}\t{h}\t{colours}\t{planes}\t{bits}\t{size}\t{icon}')
                lines.append(f'icongroup\t{entry.id}\tok')
                lines.extend(rows)
            except (ValueError, struct.error):
                lines.append(f'icongroup\t{entry.id}\tunreadable')
    if RT_ICON in types:
        for entry in numeric_entries(types[RT_ICON]):
            lines.append(f'icon\t{entry.id}\t{len(first_language_data(pe, entry))}')
    return lines


def main():
    zelmorctl, files = sys.argv[1], sys.argv[2:]
    failed = 0
    for path in files:
        expected = dump(path)
        run = subprocess.run([zelmorctl, 'pe', 'dump', path], capture_output=True, text=True)
        actual = run.stdout.splitlines()
        if run.returncode != 0 or actual != expected:
            failed += 1
            print(f'FAIL {path} (exit {run.returncode})')
            for a, e in zip(actual + [''] * len(expected), expected + [''] * len(actual)):
                if a != e:
                    print(f'  zelmorctl: {a!r}\n  pefile:    {e!r}')
                    break
        else:
            print(f'ok {path}: {len(expected)} records')
    return 1 if failed or not files else 0


if __name__ == '__main__':
    sys.exit(main())
