#!/usr/bin/python3
"""Keeps the folders' layers true: reads every #include of the tree and fails
on an arrow that the folder table below does not allow.

  check_includes.py SOURCE_DIR
      Checks the tree at SOURCE_DIR.  Prints one line per forbidden include
      (the file, its line, the include and the two folders) and exits 1 when
      there is any; exits 0 and prints a summary otherwise.

  check_includes.py --document FILE
      Checks that the folder table of the Markdown document FILE has a row
      for every folder of the table below and names no other.

  check_includes.py --self-test
      Checks small trees made on the fly, one per case of the table at the
      end of this file, and exits 1 when a verdict is not the expected one.

A file's folder is its top folder, or for platform/ its layer
(platform/rtl, ...).  A folder may always include its own files.  An include
is looked up as the compiler would: beside the file, then from the top of the
tree (and for tests/ also from tests/ and tests/common, their include paths).
An include found nowhere is an error too, so that no path trick slips an
arrow past the table.  Angle-bracket includes are read when they name a file
of the tree.
"""
import os
import re
import sys
import tempfile

# The folder table: each folder and what it may include besides its own files.
#   "std only"   nothing of the tree
#   "the above"  every platform layer in a row above this one
#   "platform"   every platform layer
#   "anything"   every folder of the tree
#   a folder     that folder; a file path: that one file only
# A row too long for one line goes on, indented, on the next.
TABLE = """
platform/rtl         | std only
platform/classes     | platform/rtl
platform/os          | platform/rtl
platform/remote      | platform/rtl, platform/classes, platform/os
platform/data        | platform/rtl, platform/classes, platform/os, platform/remote
platform/pages       | std only
platform/vcl         | the above
platform/render      | platform/os, platform/pages, platform/vcl
platform/xls         | platform/rtl, platform/os, platform/pages, platform/vcl
platform/report      | the above
platform/quickreport | the above
platform/maker       | the above
libs                 | platform
appserver            | platform/rtl, platform/remote
shell                | platform
engine               | shell, layouts, platform
layouts              | shell, engine, platform
entry                | engine, layouts, shell, platform
host                 | platform, entry/MNmDORVA.h, appserver/admin.h, appserver/demo.h
tools                | platform
tests                | anything
bench                | platform/vcl, platform/render, appserver/admin.h, appserver/demo.h, appserver/sqlite_db.h,
                       engine/DMNmRTiCo.h, entry/MNmDORVA.h, host/request_actor.h
fuzz                 | platform/rtl, platform/classes, platform/data, platform/maker, platform/xls,
                       entry/MNmDORVA.h, appserver/lighter_statements.h
"""

TOP_FOLDERS = ["platform", "libs", "appserver", "shell", "engine", "layouts", "entry", "host", "tests",
               "bench", "fuzz", "tools"]
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def read_table(text):
    """The table as {folder: (allowed folders, allowed files)}, in its order."""
    rows = []
    for line in text.strip().splitlines():
        if "|" not in line:  # a long row goes on, indented, on the next line
            rows[-1][1].extend(a.strip() for a in line.split(",") if a.strip())
            continue
        folder, allowed = (part.strip() for part in line.split("|"))
        rows.append((folder, [a.strip() for a in allowed.split(",") if a.strip()]))
    platform = [f for f, _ in rows if f.startswith("platform/")]
    everything = [f for f, _ in rows]
    table = {}
    for i, (folder, allowed) in enumerate(rows):
        folders, files = set(), set()
        for a in allowed:
            if a == "std only":
                continue
            elif a == "the above":
                folders.update(f for f, _ in rows[:i] if f.startswith("platform/"))
            elif a == "platform":
                folders.update(platform)
            elif a == "anything":
                folders.update(everything)
            elif a in everything:
                folders.add(a)
            elif os.path.splitext(a)[1]:
                files.add(a)
            else:
                raise ValueError("the folder table names an unknown folder: " + a)
        table[folder] = (folders, files)
    return table


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def sources(root):
    for top in TOP_FOLDERS:
        for d, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(x for x in dirs if not x.startswith((".", "build")) and x != "__pycache__")
            for f in sorted(files):
                if f.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/")


def resolve(root, path, name, quoted):
    bases = [os.path.dirname(path)] if quoted else []
    bases.append("")
    if path.startswith("tests/"):
        bases += ["tests", "tests/common"]
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root, table):
    """The forbidden includes of the tree as lines of text, and the number of includes read."""
    faults, count = [], 0
    for path in sources(root):
        here = folder_of(path)
        if here not in table:
            faults.append(f"{path}: its folder {here} has no row in the folder table")
            continue
        folders, files = table[here]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name, quoted = (m.group(1), True) if m.group(1) else (m.group(2), False)
                target = resolve(root, path, name, quoted)
                if target is None:
                    if quoted:
                        faults.append(f'{path}:{number}: #include "{name}" is found nowhere in the tree')
                    continue
                count += 1
                there = folder_of(target)
                if there == here or there in folders or target in files:
                    continue
                faults.append(f'{path}:{number}: #include "{name}": {here} may not include {there}')
    return faults, count


# Self-test cases: (file, its text, the other files of the little tree, forbidden?)
CASES = [
    ("platform/vcl/a.h", '#include "platform/rtl/b.h"', ["platform/rtl/b.h"], False),
    ("platform/vcl/a.h", '#include "platform/pages/b.h"', ["platform/pages/b.h"], False),
    ("platform/vcl/a.h", '#include "platform/report/b.h"', ["platform/report/b.h"], True),
    ("platform/pages/a.h", '#include "platform/rtl/b.h"', ["platform/rtl/b.h"], True),
    ("platform/render/a.cpp", '#include "platform/report/b.h"', ["platform/report/b.h"], True),
    ("platform/render/a.cpp", '#include "platform/xls/b.h"', ["platform/xls/b.h"], True),
    ("platform/xls/a.cpp", '#include "platform/render/b.h"', ["platform/render/b.h"], True),
    ("platform/report/a.cpp", '#include "platform/xls/b.h"', ["platform/xls/b.h"], False),
    ("platform/report/a.cpp", '#include "platform/render/b.h"', ["platform/render/b.h"], False),
    ("platform/os/a.h", '#include "platform/classes/b.h"', ["platform/classes/b.h"], True),
    ("platform/rtl/a.cpp", '#include "b.h"', ["platform/rtl/b.h"], False),
    ("platform/data/a.cpp", '#include <shell/b.h>', ["shell/b.h"], True),
    ("platform/data/a.cpp", '#include <vector>', [], False),
    ("platform/rtl/a.cpp", '#include "missing.h"', [], True),
    ("shell/a.cpp", '#include "libs/L/L.h"', ["libs/L/L.h"], True),
    ("shell/a.cpp", '#include "engine/b.h"', ["engine/b.h"], True),
    ("engine/a.cpp", '#include "layouts/b.h"', ["layouts/b.h"], False),
    ("layouts/a.cpp", '#include "../engine/b.h"', ["engine/b.h"], False),
    ("entry/a.cpp", '#include "host/b.h"', ["host/b.h"], True),
    ("appserver/a.cpp", '#include "platform/remote/b.h"', ["platform/remote/b.h"], False),
    ("appserver/a.cpp", '#include "platform/data/b.h"', ["platform/data/b.h"], True),
    ("host/a.cpp", '#include "appserver/admin.h"', ["appserver/admin.h"], False),
    ("host/a.cpp", '#include "appserver/store.h"', ["appserver/store.h"], True),
    ("host/a.cpp", '#include "engine/b.h"', ["engine/b.h"], True),
    ("tests/x/a.cpp", '#include "scratch.h"', ["tests/common/scratch.h"], False),
    ("fuzz/a.cpp", '#include "fuzz_input.h"', ["fuzz/fuzz_input.h"], False),
    ("fuzz/a.cpp", '#include "appserver/lighter_statements.h"', ["appserver/lighter_statements.h"], False),
    ("fuzz/a.cpp", '#include "appserver/store.h"', ["appserver/store.h"], True),
    ("fuzz/a.cpp", '#include "platform/vcl/b.h"', ["platform/vcl/b.h"], True),
    ("bench/a.cpp", '#include "host/request_actor.h"', ["host/request_actor.h"], False),
    ("bench/a.cpp", '#include "platform/render/b.h"', ["platform/render/b.h"], False),
    ("bench/a.cpp", '#include "shell/b.h"', ["shell/b.h"], True),
    ("bench/a.cpp", '#include "tests/common/b.h"', ["tests/common/b.h"], True),
    ("tests/x/a.cpp", '#include "host/b.h"', ["host/b.h"], False),
    ("platform/extra/a.h", "", [], True),
]


def self_test(table):
    wrong = 0
    for path, text, others, forbidden in CASES:
        with tempfile.TemporaryDirectory() as root:
            for name, content in [(path, text + "\n")] + [(o, "") for o in others]:
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w") as f:
                    f.write(content)
            faults, _ = check(root, table)
            if bool(faults) != forbidden or (faults and path not in faults[0]):
                wrong += 1
                print(f"{path} with {text!r}: expected {'a fault' if forbidden else 'no fault'}, got {faults}")
    print(f"{len(CASES) - wrong} of {len(CASES)} cases as expected")
    return 1 if wrong else 0


def documented_folders(text):
    """The folders named in the first column of the folder table of a
    Markdown document (the rows whose first cell is a `quoted` folder)."""
    folders = set()
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 3 or not cells[0].startswith("`"):
            continue
        for name in re.findall(r"`([^`]+)`", cells[0]):
            folders.add(name.rstrip("/"))
    return folders


def check_document(path, table):
    """Every folder of the table is in the document's folder table, and the
    document names no folder the table does not know."""
    with open(path, encoding="utf-8") as f:
        documented = documented_folders(f.read())
    known = set(table) | {"resources"}
    faults = [f"{path}: the folder table has no row for {folder}" for folder in sorted(set(table) - documented)]
    faults += [f"{path}: the folder table names {folder}, which the checker does not know"
               for folder in sorted(documented - known)]
    for fault in faults:
        print(fault)
    print(f"{len(documented)} folders documented, {len(faults)} against the checker's table")
    return 1 if faults else 0


def main(argv):
    table = read_table(TABLE)
    if argv[1:] == ["--self-test"]:
        return self_test(table)
    if len(argv) == 3 and argv[1] == "--document":
        return check_document(argv[2], table)
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults, count = check(argv[1], table)
    for fault in faults:
        print(fault)
    print(f"{count} includes read, {len(faults)} against the folder table")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
