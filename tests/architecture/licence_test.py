#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file carries the project's licence line (scripts/spdx-headers --check), and the
check names a planted file without it and passes one with it."""

import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "spdx-headers")


def Check(root=None):
    command = [sys.executable, SCRIPT, "--check"] + (["--root", root] if root else [])
    return subprocess.run(command, capture_output=True, text=True)


def main():
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "src"))
        with open(os.path.join(root, "src", "With.cpp"), "w") as f:
            f.write("// SPDX-License-Identifier: GPL-3.0-or-later\n// With: a file.\n")
        with open(os.path.join(root, "src", "Without.h"), "w") as f:
            f.write("// Without: a file.\n#pragma once\n")
        planted = Check(root)
        if planted.returncode != 1 or planted.stdout.splitlines() != [
                "src/Without.h: no 'SPDX-License-Identifier: GPL-3.0-or-later' line; "
                "run scripts/spdx-headers"]:
            print("the check did not name exactly the planted file:\n" + planted.stdout)
            return 1
    result = Check()
    sys.stdout.write(result.stdout)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
