#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No function under src/ is longer than 60 lines, counted by universal-ctags from its first line
to its closing brace; a longer one is split into named steps. Run with --self-test, the check is
tried on a planted folder of its own: one function of 61 lines and one of 60."""

import os
import subprocess
import sys
import tempfile

LIMIT = 60
SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")


def LongFunctions(root):
    """(length, name, file) of every function definition longer than the limit."""
    out = subprocess.run(
        ["ctags", "-x", "--_xformat=%N|%F|%n|%e", "--kinds-c++=f", "--fields=+ne",
         "--language-force=c++", "-R", root],
        check=True, capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        name, path, start, end = line.rsplit("|", 3)
        if end.isdigit() and start.isdigit():
            length = int(end) - int(start) + 1
            if length > LIMIT:
                found.append((length, name, os.path.relpath(path, os.path.dirname(root))))
    return sorted(found, reverse=True)


def Planted(folder):
    body = lambda n: "".join(f"    x += {i};\n" for i in range(n))
    with open(os.path.join(folder, "Planted.cpp"), "w") as f:
        # 61 and 60 lines from the signature to the closing brace.
        f.write("int TooLong(int x) {\n" + body(58) + "    return x;\n}\n\n")
        f.write("int JustRight(int x) {\n" + body(57) + "    return x;\n}\n")


def main():
    if "--self-test" in sys.argv:
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "src"))
            Planted(os.path.join(folder, "src"))
            found = LongFunctions(os.path.join(folder, "src"))
        if [(length, name) for length, name, _ in found] != [(61, "TooLong")]:
            print(f"the check missed the planted function or named a short one: {found}")
            return 1
        return 0
    long_functions = LongFunctions(os.path.normpath(SRC))
    for length, name, path in long_functions:
        print(f"{path}: {name} has {length} lines (at most {LIMIT}): split it into named steps")
    return 1 if long_functions else 0


if __name__ == "__main__":
    sys.exit(main())
