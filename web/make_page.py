#!/usr/bin/env python3
"""Writes the browser program's one file: the page with its style, its
script and the WebAssembly module (as base64) put in place.

make_page.py MODULE PAGE STYLE SCRIPT OUT"""
import base64
import sys


def main():
    module, page, style, script, out = sys.argv[1:6]
    with open(module, "rb") as f:
        wasm = base64.b64encode(f.read()).decode("ascii")
    with open(page, encoding="utf-8") as f:
        text = f.read()
    for mark, path in (("/*STYLE*/", style), ("/*SCRIPT*/", script)):
        with open(path, encoding="utf-8") as f:
            part = f.read()
        if text.count(mark) != 1:
            sys.exit(f"make_page.py: {page} must hold {mark} once")
        text = text.replace(mark, part)
    if text.count("MODULE_BASE64") != 1:
        sys.exit(f"make_page.py: {page} must hold MODULE_BASE64 once")
    text = text.replace("MODULE_BASE64", wasm)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"pelkocfg.html: {len(text.encode('utf-8'))} bytes (module {len(wasm) * 3 // 4} bytes)")


main()
