#!/usr/bin/env python3
"""Writes the manual pages from their one source, docs/manpages.md.

    make-manpages.py SOURCE OUTDIR VERSION

Each top-level heading "# NAME SECTION -- summary" starts a page, written
to OUTDIR/NAME.SECTION. The Markdown the source uses: "## HEADING",
paragraphs, "- term: text" items, code blocks indented by four blanks,
`bold`, *italic* and backslash escapes.
"""
import re
import sys


def roff_text(text):
    """Inline Markdown to roff: escapes first, then bold and italic."""
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append("\\e" if text[i + 1] == "\\" else ("\\-" if text[i + 1] == "-" else text[i + 1]))
            i += 2
            continue
        if c == "`":
            end = text.index("`", i + 1)
            out.append("\\fB" + text[i + 1:end].replace("\\", "\\e").replace("-", "\\-") + "\\fR")
            i = end + 1
            continue
        if c == "*" and i + 1 < len(text) and not text[i + 1].isspace():
            end = text.find("*", i + 1)
            if end > i + 1:
                out.append("\\fI" + roff_text(text[i + 1:end]) + "\\fR")
                i = end + 1
                continue
        out.append("\\e" if c == "\\" else ("\\-" if c == "-" else c))
        i += 1
    line = "".join(out)
    # A line must not begin with a control character.
    return "\\&" + line if line[:1] in (".", "'") else line


def ascii_only(roff):
    """Characters beyond ASCII as roff's Unicode escapes: groff reads its
    input as Latin-1 unless told otherwise, and man-db may not tell it."""
    return "".join(c if ord(c) < 128 else f"\\[u{ord(c):04X}]" for c in roff)


def blocks(lines):
    """Groups the lines of a page into (kind, lines)."""
    block, kind = [], None
    for line in lines + [""]:
        if line.startswith("    "):
            if kind != "code":
                if block:
                    yield kind, block
                block, kind = [], "code"
            block.append(line[4:])
            continue
        if kind == "code" and line.strip() == "":
            yield kind, block
            block, kind = [], None
            continue
        if line.strip() == "":
            if block:
                yield kind, block
            block, kind = [], None
        elif line.startswith("## "):
            if block:
                yield kind, block
            yield "heading", [line[3:]]
            block, kind = [], None
        elif line.startswith("- "):
            if block:
                yield kind, block
            block, kind = [line[2:]], "item"
        else:
            if kind is None:
                kind = "para"
            block.append(line.strip())
    if block:
        yield kind, block


def page(name, section, summary, lines, version):
    out = [f'.TH {name.upper()} {section} "" "zlmcfg {version}" "User Commands"',
           ".SH NAME", f"{name} \\- {roff_text(summary)}"]
    for kind, block in blocks(lines):
        if kind == "heading":
            out.append(".SH " + block[0])
        elif kind == "para":
            out += [".PP", roff_text(" ".join(block))]
        elif kind == "item":
            text = " ".join(block)
            term, _, rest = text.partition(": ")
            out += [".TP", roff_text(term), roff_text(rest)]
        elif kind == "code":
            out += [".PP", ".RS 4", ".nf"] + [roff_text(l) for l in block] + [".fi", ".RE"]
    return "\n".join(out) + "\n"


def main():
    source, outdir, version = sys.argv[1:4]
    with open(source, encoding="utf-8") as f:
        text = f.read().splitlines()
    pages, current = [], None
    for line in text:
        m = re.match(r"^# (\S+) (\d) -- (.*)$", line)
        if m:
            current = [m.group(1), m.group(2), m.group(3), []]
            pages.append(current)
        elif current:
            current[3].append(line)
    for name, section, summary, lines in pages:
        with open(f"{outdir}/{name}.{section}", "w", encoding="utf-8") as f:
            f.write(ascii_only(page(name, section, summary, lines, version)))


if __name__ == "__main__":
    main()
