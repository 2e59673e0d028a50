#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every C++ file under src/, tests/ and bench/ is formatted as .clang-format says
(clang-format --dry-run -Werror). Run with --self-test, the check is tried on a planted file
that is not formatted, and on the same file formatted."""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FOLDERS = ("src", "tests", "bench")


def Sources(root):
    for folder in FOLDERS:
        for path, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(path, name)


def Unformatted(files, style_root=ROOT):
    """The files clang-format would change, with what it says about each."""
    found = []
    files = list(files)
    for start in range(0, len(files), 200):
        batch = files[start:start + 200]
        result = subprocess.run(
            ["clang-format", "--dry-run", "-Werror", f"--style=file:{style_root}/.clang-format",
             *batch], capture_output=True, text=True)
        if result.returncode != 0:
            found += sorted({line.split(":")[0] for line in result.stderr.splitlines()
                             if ": error:" in line})
    return found


def main():
    if "--self-test" in sys.argv:
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Planted.cpp")
            with open(path, "w") as f:
                f.write("int  Planted( int x ){return x+1;}\n")
            if Unformatted([path]) != [path]:
                print("the check passed a file clang-format would change")
                return 1
            subprocess.run(["clang-format", "-i", f"--style=file:{ROOT}/.clang-format", path],
                           check=True)
            if Unformatted([path]):
                print("the check failed a formatted file")
                return 1
        return 0
    found = Unformatted(Sources(ROOT))
    for path in found:
        print(f"{os.path.relpath(path, ROOT)}: not formatted; run clang-format -i on it")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
