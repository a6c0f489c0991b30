#!/usr/bin/env python3
"""Layers: every quoted include of a source or header against the folders
its top-level folder may include.

The table is the READMEs: each top-level folder with C++ files states in its
README.md, on one line,

  May include: core/, outside/, platform/.

(a folder's own files are always allowed; words in parentheses are notes),
and where its tests reach further (any file below a `tests/` folder),

  Its tests may also include: testdata/, dataaccess/.

Where a folder may take only some headers of another (definitions, not
calls), it names them on one line; a listed header no include uses fails:

  From dataaccess/ it may include only: `TblDef.h`, `TblRecords.h` (why)

An include that cannot be mended yet is named on a line of its own,
with the file (or a folder ending in /), the folder and why:

  - Exception: `outside/ZAMCLCLB/src/X.cpp` may include dataaccess/: reason

A screen's folder (a letter and three digits below a top-level folder,
holding sources: `bonus/r020/`, `work/d070/`) includes no other screen's
folder, in its module or another; what screens share sits in their
module's common/ (or include/). Tests (below a `tests/` folder) are no
screen's code and may include any screen they test. A top-level folder
with screen folders states the rule in its README.md, on a line of its own:

  Screens: each screen's folder includes no other screen's folder; ...

An exception that no include uses any more fails too, so the list shrinks
with the code. An include resolves as the compiler finds it: beside the
including file first, else the one file of the tree whose path ends with
the included name (a name two folders hold, neither the includer's, fails).
A name no file of the tree ends with is a system or generated header.

  scripts/layer_check.py ROOT              check the tree at ROOT
  scripts/layer_check.py --self-test ROOT  in a temporary copy of ROOT's
                                           READMEs and sources: the copy
                                           passes, then each planted upward
                                           or cross-screen include fails,
                                           naming its line
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCES = (".h", ".hpp", ".inc", ".cpp", ".cc", ".c", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
MAY = re.compile(r"^May include:(.*)$")
TESTS_MAY = re.compile(r"^Its tests may also include:(.*)$")
ONLY = re.compile(r"^From ([a-z]+)/ it may include only:(.*)$")
EXCEPTION = re.compile(r"^-\s*Exception:\s*`([^`]+)`\s+may include\s+([a-z/, ]+?):\s*(\S.*)$")
FOLDER_WORD = re.compile(r"(?<![\w/.])([a-z]+)/(?!\w)")
SCREEN = re.compile(r"^([a-z]+/[a-z][0-9]{3})/")
SCREENS = re.compile(r"^Screens: each screen's folder includes no other screen's folder\b")


def walk(root):
    """The tree's files, relative to root, less hidden and build folders."""
    out = []
    for d, dirs, files in os.walk(root):
        rel = os.path.relpath(d, root)
        dirs[:] = sorted(x for x in dirs if not x.startswith(".") and not (rel == "." and x.startswith("build")))
        for f in sorted(files):
            out.append(os.path.normpath(os.path.join(rel, f)))
    return out


def folders_of(text, where, errors):
    """The folder names a May-include line lists (notes in parentheses left out)."""
    text = re.sub(r"\([^)]*\)", "", text)
    names = FOLDER_WORD.findall(text)
    if not names and "nothing" not in text:
        errors.append(f"{where}: lists no folder (write 'nothing' for none)")
    return set(names)


def screen_of(path):
    """The screen folder a path lies in ("bonus/r020"), or None."""
    m = SCREEN.match(path)
    return m.group(1) if m else None


def read_table(root, tops, errors, screens_stated):
    """folder -> (allowed, allowed to its tests, [exceptions], {folder: {header: used}})
    from the READMEs; the folders whose README states the screens' rule go
    into screens_stated."""
    table = {}
    for top in sorted(tops):
        readme = os.path.join(root, top, "README.md")
        where = f"{top}/README.md"
        if not os.path.isfile(readme):
            errors.append(f"{where}: missing; it must state what {top}/ may include")
            continue
        allowed, tests, excs, only = None, None, [], {}
        with open(readme, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if SCREENS.match(line):
                    screens_stated.add(top)
                elif m := MAY.match(line):
                    if allowed is not None:
                        errors.append(f"{where}:{n}: a second 'May include:' line")
                    allowed = folders_of(m.group(1), f"{where}:{n}", errors)
                elif m := TESTS_MAY.match(line):
                    if tests is not None:
                        errors.append(f"{where}:{n}: a second 'Its tests may also include:' line")
                    tests = folders_of(m.group(1), f"{where}:{n}", errors)
                elif m := ONLY.match(line):
                    names = re.findall(r"`([^`]+)`", re.sub(r"\([^)]*\)", "", m.group(2)))
                    if not names:
                        errors.append(f"{where}:{n}: names no header of {m.group(1)}/")
                    if m.group(1) in only:
                        errors.append(f"{where}:{n}: a second 'From {m.group(1)}/' line")
                    only[m.group(1)] = {h: {"line": n, "used": False} for h in names}
                elif m := EXCEPTION.match(line):
                    targets = set(FOLDER_WORD.findall(m.group(2)))
                    path = m.group(1)
                    if not path.startswith(top + "/"):
                        errors.append(f"{where}:{n}: exception for {path}, not a file of {top}/")
                    excs.append({"path": path, "targets": targets, "line": n, "used": set()})
                elif line.lstrip("- ").startswith("Exception:"):
                    errors.append(f"{where}:{n}: an exception needs `path` may include folder/: reason")
        if allowed is None:
            errors.append(f"{where}: no 'May include:' line")
            allowed = set()
        tests = tests or set()
        for name in (allowed | tests | set(only) | {t for e in excs for t in e["targets"]}) - tops:
            errors.append(f"{where}: names {name}/, which is no top-level folder with sources")
        table[top] = (allowed, tests, excs, only)
    return table


def check(root):
    """The broken rules of the tree at root, one line each."""
    files = walk(root)
    present = set(files)
    sources = [p for p in files if p.endswith(SOURCES) and "/" in p]
    tops = {p.split("/")[0] for p in sources}
    errors = []
    stated = set()
    table = read_table(root, tops, errors, stated)
    screens = {}
    for p in sources:
        if (sc := screen_of(p)) and "tests" not in p.split("/")[2:-1]:
            screens.setdefault(p.split("/")[0], set()).add(sc)
    for top in sorted(set(screens) - stated):
        errors.append(f"{top}/README.md: {top}/ has screen folders ("
                      f"{', '.join(sorted(x.split('/')[1] + '/' for x in screens[top]))}) but no line "
                      "'Screens: each screen's folder includes no other screen's folder; ...'")
    by_suffix = {}
    for p in files:
        parts = p.split("/")
        for i in range(1, len(parts)):
            by_suffix.setdefault("/".join(parts[i:]), []).append(p)
    for p in sources:
        top = p.split("/")[0]
        allowed, tests, excs, only = table.get(top, (set(), set(), [], {}))
        in_tests = "tests" in p.split("/")[1:-1]
        with open(os.path.join(root, p), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = os.path.normpath(m.group(1))
                beside = os.path.normpath(os.path.join(os.path.dirname(p), name))
                found = [beside] if beside in present else by_suffix.get(name, [])
                own = screen_of(p)
                if own and not in_tests and found and all(screen_of(q) not in (None, own) for q in found):
                    other = sorted({screen_of(q) for q in found})
                    errors.append(f'{p}:{n}: includes "{m.group(1)}" of {", ".join(x + "/" for x in other)}, '
                                  f"another screen's folder; what screens share goes in their module's common/ "
                                  f"({p.split('/')[0]}/README.md)")
                    continue
                homes = {q.split("/")[0] for q in found}
                if not homes or top in homes:
                    continue
                if len(homes) > 1:
                    errors.append(f'{p}:{n}: "{m.group(1)}" is in {", ".join(sorted(h + "/" for h in homes))}; '
                                  "name it by a longer path")
                    continue
                home = homes.pop()
                if home in allowed or (in_tests and home in tests):
                    continue
                if (listed := only.get(home, {}).get(os.path.basename(name))) is not None:
                    listed["used"] = True
                    continue
                exc = next((e for e in excs if home in e["targets"] and
                            (p == e["path"] or (e["path"].endswith("/") and p.startswith(e["path"])))), None)
                if exc:
                    exc["used"].add(home)
                    continue
                rule = ", ".join(sorted(a + "/" for a in allowed)) or "nothing"
                more = f"; its tests also {', '.join(sorted(t + '/' for t in tests))}" if in_tests and tests else ""
                errors.append(f'{p}:{n}: includes "{m.group(1)}" of {home}/, but {top}/ may include {rule}{more} '
                              f"({top}/README.md)")
    for top, (_, _, excs, only) in sorted(table.items()):
        for home, headers in sorted(only.items()):
            for h, u in sorted(headers.items()):
                if not u["used"]:
                    errors.append(f"{top}/README.md:{u['line']}: `{h}` of {home}/ is included by no file; "
                                  "remove it")
        for e in excs:
            for t in sorted(e["targets"] - e["used"]):
                errors.append(f"{top}/README.md:{e['line']}: exception `{e['path']}` may include {t}/ "
                              "is used by no include; remove it")
    return errors


def self_test(root):
    """A copy of the tree passes; each planted upward include fails on its line."""
    tmp = tempfile.mkdtemp(prefix="layercheck-")
    try:
        for p in walk(root):
            if p.endswith(SOURCES) or os.path.basename(p) == "README.md":
                os.makedirs(os.path.join(tmp, os.path.dirname(p)), exist_ok=True)
                shutil.copyfile(os.path.join(root, p), os.path.join(tmp, p))
        errors = check(tmp)
        if errors:
            print("the unplanted copy fails:", *errors, sep="\n  ")
            return 1
        # Upward includes: the platform of a core header, the core of the
        # program's, and a core test of a module's (tests reach only as far
        # as their README says). Across screens: a screen of another screen
        # of its module, and of another module's screen.
        plants = [("platform/win/src/planted_upward.cpp", "_CSysDB.h", "core/"),
                  ("core/src/planted_upward.cpp", "ClZAMApp.h", "app/"),
                  ("core/tests/planted_upward_test.cpp", "ClR020Proc.h", "bonus/"),
                  ("core/src/planted_accessor.cpp", "ClTblAcr.h", "dataaccess/"),
                  ("bonus/r025/planted_screen.cpp", "r020/res/R020_res.h", "bonus/r020/"),
                  ("personnel/j090/planted_screen.cpp", "k050/K050Records.h", "reports/k050/")]
        failed = 0
        for path, header, home in plants:
            full = os.path.join(tmp, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(f'// planted\n#include <vector>\n#include "{header}"\n')
            errors = check(tmp)
            os.remove(full)
            want = f'{path}:3: includes "{header}" of {home}'
            if not any(e.startswith(want) for e in errors):
                print(f"planted {path} -> {header} not found; the check said:", *errors, sep="\n  ")
                failed = 1
        # An exception no include uses is stale and fails too.
        readme = os.path.join(tmp, "core", "README.md")
        with open(readme, "a", encoding="utf-8") as f:
            f.write("- Exception: `core/src/planted_none.cpp` may include dataaccess/: planted\n")
        if not any("`core/src/planted_none.cpp` may include dataaccess/ is used by no include" in e for e in check(tmp)):
            print("a stale exception passed")
            failed = 1
        shutil.copyfile(os.path.join(root, "core", "README.md"), readme)
        # So does a listed header of another folder that no include takes.
        with open(readme, encoding="utf-8") as f:
            text = f.read()
        with open(readme, "w", encoding="utf-8") as f:
            f.write(text.replace("`DataVersions.h`", "`DataVersions.h`, `Planted.h`", 1))
        if not any("`Planted.h` of dataaccess/ is included by no file" in e for e in check(tmp)):
            print("a stale listed header passed")
            failed = 1
        shutil.copyfile(os.path.join(root, "core", "README.md"), readme)
        # A module with screens whose README leaves the screens' rule out.
        readme = os.path.join(tmp, "bonus", "README.md")
        with open(readme, encoding="utf-8") as f:
            lines = f.readlines()
        with open(readme, "w", encoding="utf-8") as f:
            f.writelines(x for x in lines if not SCREENS.match(x))
        if not any(e.startswith("bonus/README.md: bonus/ has screen folders") for e in check(tmp)):
            print("a module with screens passed without the screens' rule in its README")
            failed = 1
        shutil.copyfile(os.path.join(root, "bonus", "README.md"), readme)
        # The command itself exits non-zero on a planted include.
        with open(os.path.join(tmp, plants[0][0]), "w", encoding="utf-8") as f:
            f.write(f'#include "{plants[0][1]}"\n')
        run = subprocess.run([sys.executable, os.path.abspath(__file__), tmp], capture_output=True, text=True)
        if run.returncode == 0 or f"{plants[0][0]}:1:" not in run.stdout:
            print("the command passed a planted upward include:", run.stdout, run.stderr)
            failed = 1
        return failed
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main(argv):
    if len(argv) == 3 and argv[1] == "--self-test":
        return self_test(argv[2])
    if len(argv) != 2:
        print(__doc__)
        return 2
    errors = check(argv[1])
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
