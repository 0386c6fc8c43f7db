#!/usr/bin/env python3
"""Writes PELKOCFG.TXT, the user guide a DOS user can read, from the README.

    make_guide.py README.md PELKOCFG.TXT VERSION

The guide is the README's parts between "<!-- PELKOCFG.TXT: begin [TITLE] -->"
and "<!-- PELKOCFG.TXT: end -->", so it never says other than the README: the
part without a title first, as the guide's opening, then the titled ones in
their order. The Markdown they use (headings, paragraphs, bullets, tables, code
blocks, inline code) becomes plain text of at most 80 columns in code page
437 with CR LF line ends; a character code page 437 has not, or a line that
cannot be made to fit, stops the build.
"""
import re
import sys
import textwrap

WIDTH = 78
LIMIT = 80
BEGIN = re.compile(r"^<!-- PELKOCFG\.TXT: begin ?(.*?) -->$")
END = "<!-- PELKOCFG.TXT: end -->"


def fail(message):
    sys.exit("make_guide: " + message)


def regions(readme):
    found, lines, title = [], None, None
    for number, line in enumerate(readme.splitlines(), 1):
        begin = BEGIN.match(line)
        if begin:
            if lines is not None:
                fail(f"README line {number}: a region begins inside another")
            lines, title = [], begin.group(1)
        elif line == END:
            if lines is None:
                fail(f"README line {number}: a region ends that did not begin")
            found.append((title, lines))
            lines = None
        elif lines is not None:
            lines.append(line)
    if lines is not None:
        fail("a region does not end")
    if not found:
        fail("the README marks no part for PELKOCFG.TXT")
    return found


def inline(text):
    text = re.sub(r"\[([^]]*)\]\([^)]*\)", r"\1", text)
    return text.replace("`", "")


def wrap(text, first, rest):
    return textwrap.wrap(inline(text), WIDTH, initial_indent=first, subsequent_indent=rest,
                         break_long_words=False, break_on_hyphens=False) or [first.rstrip()]


def cells(row):
    return [inline(cell.strip()) for cell in row.strip().strip("|").split("|")]


def table(rows):
    header, body = cells(rows[0]), [cells(row) for row in rows[2:]]
    out = []
    if len(header) == 2:
        # Code and meaning: the meanings line up after the widest code.
        width = max(len(row[0]) for row in [header] + body) + 2
        for row in [header] + body:
            out += wrap(row[1], "  " + row[0].ljust(width), " " * (width + 2))
        return out
    # More columns: each row as its first cell, then what each column says.
    for row in body:
        out.append("  " + row[0])
        for name, cell in zip(header[1:], row[1:]):
            if cell:
                out += wrap(f"{name}: {cell}", "      ", "        ")
    return out


def render(title, lines):
    out = []
    if title:
        out += ["", title, "-" * len(title)]
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        out.append("")
        if line.startswith("#"):
            heading = inline(line.lstrip("#").strip())
            out += [heading, "-" * len(heading)]
            i += 1
        elif line.startswith("```"):
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                out.append("    " + lines[i])
                i += 1
            i += 1
        elif line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(lines[i])
                i += 1
            out += table(rows)
        elif line.startswith("- "):
            while i < len(lines) and lines[i].startswith("- "):
                item = [lines[i][2:]]
                i += 1
                while i < len(lines) and lines[i].startswith("  ") and lines[i].strip():
                    item.append(lines[i].strip())
                    i += 1
                out += wrap(" ".join(item), "  - ", "    ")
        else:
            paragraph = []
            while i < len(lines) and lines[i].strip() and not lines[i].startswith(("#", "|", "- ", "```")):
                paragraph.append(lines[i].strip())
                i += 1
            out += wrap(" ".join(paragraph), "", "")
    return out


def main():
    if len(sys.argv) != 4:
        fail("usage: make_guide.py README.md PELKOCFG.TXT VERSION")
    readme_path, guide_path, version = sys.argv[1:]
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    heading = f"PELKOCFG {version}: the configuration utility of the Pelko file manager"
    lines = [heading, "=" * len(heading)]
    # sorted is stable: the titled parts keep their order.
    for title, part in sorted(regions(readme), key=lambda region: region[0] != ""):
        lines += render(title, part)
    for number, line in enumerate(lines, 1):
        if len(line) > LIMIT:
            fail(f"line {number} is {len(line)} columns: {line}")
    text = "\r\n".join(lines) + "\r\n"
    try:
        data = text.encode("cp437")
    except UnicodeEncodeError as error:
        fail(f"code page 437 has no {text[error.start]!r}")
    with open(guide_path, "wb") as f:
        f.write(data)


main()
