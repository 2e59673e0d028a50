#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No source file under src/ is longer than 400 lines: a longer one is split into parts that
each hold one thing (a class's search beside its loading, a window's logic beside its widgets)."""

import os
import sys

LIMIT = 400
SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")


def LongFiles(root):
    found = []
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                lines = f.read().count(b"\n")
            if lines > LIMIT:
                found.append((os.path.relpath(path, os.path.dirname(root)), lines))
    return sorted(found)


def main():
    long_files = LongFiles(os.path.normpath(SRC))
    for path, lines in long_files:
        print(f"{path}: {lines} lines (at most {LIMIT}): split it into coherent files")
    return 1 if long_files else 0


if __name__ == "__main__":
    sys.exit(main())
