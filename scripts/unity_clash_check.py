#!/usr/bin/env python3
"""Unity batches: file-local names that two files of one batch share.

A unity batch compiles several source files as one translation unit, so the
file-local names of one file (static functions and variables, namespace-scope
constants, whatever an anonymous namespace declares, macros) meet those of
the others. Two identical definitions stop the build; two functions of one
name and different parameters overload quietly, and a call in one file may
then pick the other file's function. This check reads the batches CMake
wrote into a configured build folder and fails when a name is file-local in
two files of one batch, or when a macro one file defines is a word of a
later file of its batch.

  scripts/unity_clash_check.py BUILD_DIR       check the build's batches
  scripts/unity_clash_check.py --files A B ... check the files as one batch
  scripts/unity_clash_check.py --self-test DIR the planted clashes of DIR
                                               (testdata/unity) are found,
                                               and nothing in its clean pair

It reads the sources only (no compiler), so it takes a second or two. It is
a heuristic reader of C++: it sees declarations at namespace scope, not what
a macro expands to.
"""
import json
import os
import re
import sys

# comments, literals and preprocessor lines, taken out before the tokens
NOISE = re.compile(r"""
    (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\ \n]{0,16})\(.*?\)(?P=delim)")
  | (?P<pp>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<lc>//[^\n]*)
  | (?P<bc>/\*.*?\*/)
  | (?P<str>"(?:\\.|[^"\\\n])*")
  | (?P<sep>(?<![\w.])\d[\w.]*(?:'[\w.]+)+)
  | (?P<chr>'(?:\\.|[^'\\\n])*')
""", re.X | re.S | re.M)
TOKEN = re.compile(r"[A-Za-z_$]\w*|\d[\w.]*|::|->|\.\.\.|[^\s\w]")
DIRECTIVE = re.compile(r"\s*#\s*(define|undef)\s+([A-Za-z_]\w*)")

CLASS_KEYS = {"class", "struct", "union", "enum"}
NOT_NAMES = {"const", "constexpr", "static", "inline", "volatile", "unsigned",
             "signed", "int", "char", "long", "short", "bool", "void", "float",
             "double", "auto", "operator", "extern", "mutable", "typename",
             "template", "noexcept", "override", "final", "thread_local",
             "constinit", "consteval", "decltype", "alignas", "struct", "class",
             "enum", "union", "wchar_t", "size_t", "nullptr", "true", "false",
             "this", "sizeof", "new", "delete", "return", "default", "public",
             "private", "protected", "virtual", "explicit", "friend", "using",
             "namespace", "typedef", "static_assert", "asm", "register"}


def lex(text):
    """The tokens of a source (each literal one token "$str", comments and
    preprocessor lines left out) and its #define/#undef directives."""
    directives = []

    def quiet(m):
        kind = m.lastgroup
        if kind == "pp":
            d = DIRECTIVE.match(m.group())
            if d:
                directives.append((d.group(1), d.group(2)))
            return "\n"
        if kind in ("lc", "bc"):
            return " "
        if kind == "sep":
            return "0"
        return " $str "
    return TOKEN.findall(NOISE.sub(quiet, text)), directives


def match_close(toks, i, open_, close):
    depth = 0
    for j in range(i, len(toks)):
        if toks[j] == open_:
            depth += 1
        elif toks[j] == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def skip_template_args(toks, i):
    """toks[i] is '<': the index after its matching '>' (angle brackets are
    counted only outside parentheses)."""
    depth = 0
    j = i
    while j < len(toks):
        t = toks[j]
        if t in "([":
            j = match_close(toks, j, t, ")" if t == "(" else "]")
        elif t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return j + 1
        elif t in ";{}":
            return j
        j += 1
    return j


def top_level(head):
    """The head's tokens outside parentheses, brackets, braces and template
    arguments, with their indices."""
    res = []
    i = 0
    while i < len(head):
        t = head[i]
        if t == "(":
            res.append((i, t))
            i = match_close(head, i, "(", ")") + 1
            continue
        if t == "[":
            res.append((i, t))
            i = match_close(head, i, "[", "]") + 1
            continue
        if t == "{":
            res.append((i, t))
            i = match_close(head, i, "{", "}") + 1
            continue
        if t == "<" and i > 0 and (head[i - 1].isidentifier() and head[i - 1] != "operator"):
            i = skip_template_args(head, i)
            continue
        res.append((i, t))
        i += 1
    return res


def is_ident(t):
    return t.isidentifier()


def declared_names(head, in_anon):
    """Names a namespace-scope declaration makes file-local: [(name, kind)]."""
    while head and head[0] == "template" and len(head) > 1 and head[1] == "<":
        head = head[skip_template_args(head, 1):]
    if not head:
        return []
    first = head[0]
    if first in ("using", "namespace", "static_assert", "friend", "asm"):
        if in_anon and first == "using" and len(head) > 2 and is_ident(head[1]) and head[2] == "=":
            return [(head[1], "type")]
        return []
    if first == "typedef":
        top = [t for _, t in top_level(head)]
        names = [t for t in top if is_ident(t) and t not in NOT_NAMES]
        return [(names[-1], "type")] if in_anon and names else []
    top = top_level(head)
    toks = [t for _, t in top]
    if "extern" in toks:
        return []
    is_static = "static" in toks
    is_const = "const" in toks or "constexpr" in toks
    res = []
    # a class head: its name, and the enumerators of an unscoped enum
    if first in CLASS_KEYS or (first in ("static", "const", "constexpr") and len(toks) > 1 and toks[1] in CLASS_KEYS):
        return []  # the type itself is handled by the caller
    # split into declarators at top-level commas
    parts, cur = [], []
    for i, t in top:
        if t == ",":
            parts.append(cur)
            cur = []
        else:
            cur.append((i, t))
    parts.append(cur)
    for k, part in enumerate(parts):
        ptoks = [t for _, t in part]
        if "=" in ptoks:
            ptoks = ptoks[:ptoks.index("=")]
        # the declarator's name: the last plain identifier before '(' / '['
        # / the end, not after '::' (a member defined out of its class)
        paren = None
        for idx, t in enumerate(ptoks):
            if t in ("(", "["):
                paren = idx
                break
        body = ptoks[:paren] if paren is not None else ptoks
        # '(' right after the name is a function; '(*name)' a pointer
        if paren is not None and not body and k == 0:
            continue
        if not body:
            continue
        name = body[-1]
        if not is_ident(name) or name in NOT_NAMES or "operator" in body:
            continue
        if len(body) >= 2 and body[-2] == "::":
            continue
        if k == 0 and len(body) < 2 and not (k > 0):
            continue  # a lone word: a macro call, not a declaration
        is_func = paren is not None and ptoks[paren] == "("
        if is_func:
            # a direct-initialised variable has values, not types, in its parentheses
            args = head[part[paren][0] + 1: match_close(head, part[paren][0], "(", ")")] if paren < len(part) else []
            looks_values = bool(args) and (args[0] == "$str" or re.match(r"\d", args[0]) or args[0] in ("true", "false", "nullptr"))
            kind = "variable" if looks_values else "function"
        else:
            kind = "variable"
        if in_anon or is_static or (kind == "variable" and is_const):
            res.append((name, kind))
    return res


def file_locals(path, everything=False):
    """(names, macros, words) of one source file: names maps a file-local
    name to (kind, namespaces it is declared in), macros the macros left
    defined at the end, words every identifier the file uses. With
    everything, every name declared at namespace scope counts (a header's
    names, which the other files of a batch then see)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        toks, directives = lex(f.read())
    macros = {}
    for d, name in directives:
        if d == "define":
            macros[name] = True
        else:
            macros.pop(name, None)
    words = set(t for t in set(toks) if t.isidentifier())
    found = {}
    stack = []  # 'ns', 'anon', 'other', 'class'
    nspath = []  # the named namespaces open, anonymous ones left out

    class Names:
        """name -> kind, remembering every namespace a name is declared in."""
        def setdefault(self, name, kind):
            kind_, where = found.setdefault(name, (kind, set()))
            where.add("::".join(nspath))
    names = Names()

    def at_ns():
        return all(s in ("ns", "anon", "extern") for s in stack)

    i, n = 0, len(toks)
    head = []
    while i < n:
        t = toks[i]
        if not at_ns():
            if t == "{":
                stack.append("other")
            elif t == "}":
                stack.pop()
            i += 1
            continue
        # at namespace scope: read one declaration
        if t == "}":
            if stack:
                if stack.pop() == "ns" and nspath:
                    nspath.pop()
            head = []
            i += 1
            continue
        if not head and t == "namespace":
            j = i + 1
            while j < n and (is_ident(toks[j]) or toks[j] == "::") and toks[j] != "inline":
                j += 1
            if j < n and toks[j] == "{":
                stack.append("anon" if j == i + 1 else "ns")
                if j != i + 1:
                    nspath.append("".join(toks[i + 1:j]))
                i = j + 1
                continue
            if j < n and toks[j] == "=":  # a namespace alias
                while i < n and toks[i] != ";":
                    i += 1
                i += 1
                continue
        if not head and t == "extern" and i + 2 < n and toks[i + 1] == "$str" and toks[i + 2] == "{":
            stack.append("extern")
            i += 3
            continue
        if not head and re.match(r"[A-Z][A-Z0-9_]*$", t) and i + 1 < n and toks[i + 1] == "(":
            # a macro call at namespace scope (message maps, TEST): no declaration
            j = match_close(toks, i + 1, "(", ")") + 1
            if j < n and toks[j] == ";":
                j += 1
            i = j
            continue
        if t == ";":
            for name, kind in declared_names(head, "anon" in stack or everything):
                names.setdefault(name, kind)
            head = []
            i += 1
            continue
        if t == "{":
            top = [x for _, x in top_level(head)]
            in_anon = "anon" in stack or everything
            lead = [x for x in top if x not in ("static", "const", "constexpr", "inline", "typedef")]
            if lead and lead[0] in CLASS_KEYS:
                # a class or enum body; its name is file-local in an anonymous namespace
                words_ = [x for x in lead[1:] if is_ident(x) and x not in ("class", "struct", "final", "alignas")]
                if ":" in lead:
                    words_ = [x for x in lead[1:lead.index(":")] if is_ident(x) and x not in ("class", "struct", "final")]
                tname = words_[-1] if words_ else None
                close = match_close(toks, i, "{", "}")
                if lead[0] == "enum" and (len(lead) < 2 or lead[1] not in ("class", "struct")) and (in_anon or not tname):
                    body = toks[i + 1:close]
                    depth = 0
                    expect = True
                    for x in body:
                        if x in "([{":
                            depth += 1
                        elif x in ")]}":
                            depth -= 1
                        elif depth == 0 and x == ",":
                            expect = True
                        elif depth == 0 and expect and is_ident(x):
                            names.setdefault(x, "enumerator")
                            expect = False
                if in_anon and tname:
                    names.setdefault(tname, "type")
                # declarators after the body: struct X { } a, b;
                j = close + 1
                tail = []
                while j < n and toks[j] != ";" and toks[j] != "{" and toks[j] != "}":
                    tail.append(toks[j])
                    j += 1
                if tail:
                    for name, kind in declared_names(["int"] + tail, in_anon or "static" in top):
                        names.setdefault(name, kind)
                head = []
                i = j + 1 if j < n and toks[j] == ";" else j
                continue
            if "=" in top:
                # a braced initialiser: the declaration goes on after it
                close = match_close(toks, i, "{", "}")
                head = head + ["{", "}"]
                i = close + 1
                continue
            if head and is_ident(head[-1]) and head[-1] not in ("const", "override", "final", "noexcept", "try") \
                    and ")" not in top and "(" not in top:
                # Type name{...}: a variable with a braced initialiser
                close = match_close(toks, i, "{", "}")
                head = head + ["{", "}"]
                i = close + 1
                continue
            # a function body
            for name, kind in declared_names(head, "anon" in stack or everything):
                names.setdefault(name, kind)
            close = match_close(toks, i, "{", "}")
            head = []
            i = close + 1
            continue
        head.append(t)
        i += 1
    return found, macros, words


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
USING = re.compile(r"\busing\s+namespace\s+([\w:]+)\s*;")


def project_headers(path, dirs, top, cache):
    """The headers of the project that a file includes, itself included,
    followed through the headers they include (quoted includes, found
    beside the including file or on its include path, inside top only)."""
    if path in cache:
        return cache[path]
    cache[path] = set()  # a cycle ends here
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return cache[path]
    res = set()
    for inc in INCLUDE.findall(text):
        for d in [os.path.dirname(path)] + dirs:
            cand = os.path.abspath(os.path.join(d, inc))
            if os.path.isfile(cand):
                if cand.startswith(top + os.sep):
                    res.add(cand)
                    res |= project_headers(cand, dirs, top, cache)
                break
    cache[path] = res
    return res


def usings(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return set(USING.findall(f.read()))


def batches_of(build):
    """[(batch, [files])] from the unity sources CMake generated: those the
    build's compile commands name (a stale one of an older setting is not
    built), or every one when there are no compile commands."""
    unity = []
    dirs = {}
    commands = os.path.join(build, "compile_commands.json")
    if os.path.exists(commands):
        with open(commands, encoding="utf-8") as f:
            for c in json.load(f):
                if "/Unity/unity_" in c["file"]:
                    unity.append(c["file"])
                    args = c.get("command", "").split()
                    dirs[c["file"]] = [a[2:] for a in args if a.startswith("-I")] + \
                        [args[k + 1] for k, a in enumerate(args[:-1]) if a in ("-isystem", "-iquote")]
        unity = sorted(set(unity))
    else:
        for root, _dirs, files in os.walk(build):
            if root.endswith("/Unity"):
                unity += [os.path.join(root, f) for f in sorted(files) if re.match(r"unity_\d+_cxx\.cxx$", f)]
    res = []
    for path in unity:
        target = os.path.basename(os.path.dirname(os.path.dirname(path)))
        if target.endswith(".dir"):
            target = target[:-4]
        with open(os.path.join(build, path), encoding="utf-8") as fh:
            srcs = re.findall(r'^#include "([^"]+)"', fh.read(), re.M)
        if len(srcs) > 1:
            res.append(("%s/%s" % (target, os.path.basename(path)), srcs, dirs.get(path, [])))
    return res


def check(batches, rel, top):
    cache = {}
    hcache = {}
    incs = {}
    problems = []
    for label, srcs, dirs in batches:
        info = []
        for s in srcs:
            if not os.path.exists(s):
                continue  # a generated source not built yet
            if s not in cache:
                cache[s] = file_locals(s)
            info.append((s, cache[s]))
        owner = {}
        for s, (names, _m, _w) in info:
            for name, (kind, _where) in names.items():
                owner.setdefault(name, []).append((s, kind))
        for name, where in sorted(owner.items()):
            # two types of one name stop the build (or are one alias twice)
            if len(where) > 1 and any(k != "type" for _, k in where):
                problems.append("%s: '%s' is file-local in %s" % (
                    label, name, ", ".join("%s (%s)" % (rel(s), k) for s, k in where)))
        # A header of the project that one file includes and another does
        # not is seen by that other file too (before or after it): a name
        # declared in the header, in a namespace where the other file has
        # the same name file-local, or in one a file of the batch uses,
        # meets it as in one file.
        for s, _i in info:
            if s not in incs:
                incs[s] = project_headers(s, dirs, top, {})
        opened = set()
        for s, _i in info:
            opened |= usings(s)
        reported = set()
        for s, (names, _m, _w) in info:
            mine = incs[s]
            for other, _o in info:
                if other == s:
                    continue
                for h in sorted(incs[other] - mine):
                    if h not in hcache:
                        hcache[h] = file_locals(h, everything=True)[0]
                    hnames = hcache[h]
                    for name, (kind, where) in sorted(names.items()):
                        if name not in hnames:
                            continue
                        hkind, hwhere = hnames[name]
                        if kind == "type" and hkind == "type":
                            continue
                        if not (where & hwhere) and not (hwhere & opened):
                            continue
                        if (name, s, h) in reported:
                            continue
                        reported.add((name, s, h))
                        problems.append("%s: '%s' is file-local in %s (%s) and declared in %s (%s), which %s includes" % (
                            label, name, rel(s), kind, rel(h), hkind, rel(other)))
        # a macro left defined leaks into the files after it
        for k, (s, (_n, macros, _w)) in enumerate(info):
            for later, (_n2, _m2, words) in info[k + 1:]:
                hit = sorted(m for m in macros if m in words)
                if hit:
                    problems.append("%s: macro %s of %s is a word of %s" % (
                        label, ", ".join(hit), rel(s), rel(later)))
    return problems


def self_test(folder):
    """The planted clashes are each found, and the clean pair passes."""
    files = lambda *names: [("planted", [os.path.join(folder, n) for n in names], [])]
    rel = os.path.basename
    top = os.path.abspath(folder)
    found = check(files("clash_a.cpp", "clash_b.cpp"), rel, top)
    want = ["'Helper'", "'Label'", "'kCaption'", "'kLimit'", "'kSecond'", "macro WIDTH of",
            "'Shown' is file-local in clash_b.cpp (function) and declared in clash_h.h"]
    missing = [w for w in want if not any(w in p for p in found)]
    extra = [p for p in found if not any(w in p for w in want)]
    clean = check(files("clean_a.cpp", "clean_b.cpp"), rel, top)
    for w in missing:
        print("self-test: the planted clash %s was not found" % w)
    for p in extra + clean:
        print("self-test: a clash that is none: %s" % p)
    if missing or extra or clean:
        return 1
    print("unity_clash_check: self-test found the %d planted clashes, none in the clean pair" % len(want))
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--self-test":
        return self_test(argv[2])
    if len(argv) >= 2 and argv[1] == "--files":
        batches = [("files", [os.path.abspath(a) for a in argv[2:]], [])]
        top = os.getcwd()
    elif len(argv) == 2:
        batches = batches_of(argv[1])
        top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        if not batches:
            print("unity_clash_check: no unity batches under %s" % argv[1])
            return 0
    else:
        print(__doc__, file=sys.stderr)
        return 2
    rel = lambda p: os.path.relpath(p, top)
    problems = check(batches, rel, top)
    for p in problems:
        print(p)
    nfiles = sum(len(b[1]) for b in batches)
    if problems:
        print("unity_clash_check: %d clashes in %d batches of %d files; rename the "
              "file-local names (prefix them with the file's class) or list a file "
              "in WM_NO_UNITY (cmake/Wagemont.cmake)" % (len(problems), len(batches), nfiles))
        return 1
    print("unity_clash_check: %d batches of %d files, no clash" % (len(batches), nfiles))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
