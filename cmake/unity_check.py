#!/usr/bin/env python3
"""Checks the .cpp files of one unity target for what a shared translation unit turns into a
silent fault: two files defining a file-local name (anonymous namespace, static, namespace-scope
const, an alias, an enumerator of an unnamed or file-local enumeration) of the same name, a
`using namespace` in one file bringing in a name another file defines file-locally, and a macro a
file defines without #undef-ing it. A clash inside one batch may still compile (an overload, a
macro defined alike) and one across batches appears only once files move between batches, so
every pair of files of the target is checked.

Usage: unity_check.py [--headers <folder>] <stamp file> <target> <source>...
  (exit 1 and a list of clashes on failure). The namespaces the files name in `using namespace`
  are looked up in the headers under <folder>.
"""
import bisect
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
RAW_STRING = re.compile(r'R"([^()\\ ]{0,16})\(')
KEYWORDS = {
    "const", "constexpr", "constinit", "static", "inline", "thread_local", "volatile", "unsigned",
    "signed", "long", "short", "int", "char", "bool", "float", "double", "void", "auto", "struct",
    "class", "enum", "union", "typename", "template", "mutable", "extern", "noexcept", "override",
    "operator", "decltype", "return", "new", "delete", "sizeof", "alignas", "explicit", "final",
    "using", "namespace", "typedef", "friend", "virtual", "default", "nullptr", "true", "false",
}


SPECIAL = re.compile(r"//|/\*|[\"'R]")


def strip_code(text):
    """Blanks out comments and the insides of string and character literals, keeping lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        m = SPECIAL.search(text, i)
        if not m:
            out.append(text[i:])
            break
        out.append(text[i:m.start()])
        i = m.start()
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == "R" and RAW_STRING.match(text, i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = RAW_STRING.match(text, i)
            end = text.find(")" + m.group(1) + '"', m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "".join(ch for ch in text[i:end] if ch == "\n"))
            i = end
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


STRIPPED = {}


def stripped(path):
    """strip_code of a file's text, read once."""
    if path not in STRIPPED:
        STRIPPED[path] = strip_code(open(path, encoding="utf-8", errors="replace").read())
    return STRIPPED[path]


def drop_calls(head, word):
    """head without each `word(...)`, nested parentheses included."""
    while True:
        m = re.search(r"\b" + word + r"\s*\(", head)
        if not m:
            return head
        depth, end = 0, len(head)
        for pos in range(m.end() - 1, len(head)):
            depth += {"(": 1, ")": -1}.get(head[pos], 0)
            if depth == 0:
                end = pos + 1
                break
        head = head[: m.start()] + " " + head[end:]


def declared_name(head):
    """The name a namespace-scope declaration introduces, or None."""
    head = re.sub(r"\[\[.*?\]\]", " ", head).strip()
    head = drop_calls(drop_calls(head, "alignas"), "__attribute__").strip()
    head = re.sub(r"^template\s*<.*?>\s*(?=[A-Za-z_])", "", head, flags=re.S)
    if not head or head.startswith(("extern ", "friend ", "namespace ", "using namespace", "static_assert",
                                    "template ", "extern\"")):
        return None
    m = re.match(r"(?:typedef\b.*?\b(\w+)\s*$)", head, re.S)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(\w+)\s*=", head)
    if m:
        return m.group(1)
    if head.startswith("using "):
        return None
    if re.match(r"enum\s*:", head):
        return None  # an unnamed enumeration with a base type names nothing
    m = re.match(r"(?:(?:static|inline|constexpr|const)\s+)*(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+"
                 r"(?:alignas\s*\(.*?\)\s*)?(\w+)", head, re.S)
    if m and "(" not in head.split(m.group(1), 1)[0]:
        return m.group(1)
    # A function: the name in front of the first parenthesis (not an operator's).
    depth = 0
    for pos, ch in enumerate(head):
        if ch == "<":
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif ch in "=[{":
            break
        elif ch == "(" and depth == 0:
            before = head[:pos].rstrip()
            if re.search(r"\boperator\s*\S*$", before):
                return None
            names = IDENT.findall(before)
            if names and names[-1] not in KEYWORDS and len(names) >= 2:
                return names[-1]
            break
    # A variable: the last name before an initializer, an array bound or the end (not one inside
    # template arguments, as std::function<T()>'s).
    depth, stop = 0, len(head)
    for pos, ch in enumerate(head):
        if ch == "<":
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif ch in "=[{(" and depth == 0:
            stop = pos
            break
    names = IDENT.findall(head[:stop])
    if len(names) >= 2 and names[-1] not in KEYWORDS:
        return names[-1]
    return None


def enumerators(body):
    """The names an enumeration's body {...} defines."""
    names, depth, item = [], 0, []
    for pos, ch in enumerate(body + ","):
        depth += {"(": 1, "{": 1, ")": -1, "}": -1}.get(ch, 0)
        if ch == "," and (depth == 0 or pos == len(body)):
            m = IDENT.match(re.sub(r"\[\[.*?\]\]", " ", "".join(item)).strip())
            if m:
                names.append(m.group(0))
            item = []
        else:
            item.append(ch)
    return names


def file_locals(path, every=False):
    """(namespace path, name, line) of each file-local declaration of a .cpp file (with every, of
    each namespace-scope declaration, as a header's), and (namespace, line, at namespace scope) of
    each `using namespace`."""
    text = re.sub(r"^[ \t]*#.*?(?<!\\)$", lambda m: "\n" * m.group(0).count("\n"), stripped(path),
                  flags=re.M | re.S)
    found, directives = [], []
    stack = []  # per open brace: "anon", ("ns", name) or "other"
    start = 0
    breaks = [m.start() for m in re.finditer("\n", text)]
    line_of = lambda pos: bisect.bisect_left(breaks, pos) + 1
    for m in re.finditer(r"[{};]", text):
        ch = m.group(0)
        at_scope = all(s != "other" for s in stack)
        head = text[start:m.start()]
        if ch == "{":
            if at_scope:
                ns = re.search(r"(?:^|[\s;}])namespace\s*([\w:]*)\s*$", head)
                if ns:
                    stack.append(("ns", ns.group(1)) if ns.group(1) else "anon")
                    start = m.end()
                    continue
                record(found, stack, head, start, line_of, every)
                enum = re.match(r"(?:typedef\s+)?enum\b(?!\s+(?:class|struct)\b)\s*(\w*)", head.strip())
                if enum and (every or "anon" in stack or not enum.group(1) or enum.group(1) in KEYWORDS):
                    # An unscoped enumeration's enumerators belong to the scope around it.
                    depth, end = 0, len(text)
                    for pos in range(m.start(), len(text)):
                        depth += {"{": 1, "}": -1}.get(text[pos], 0)
                        if depth == 0:
                            end = pos
                            break
                    where = "::".join(s[1] for s in stack if s != "anon")
                    body = text[m.end():end]
                    for name in enumerators(body):
                        at = re.search(r"\b%s\b" % name, body).start()
                        found.append((where, name, line_of(m.end() + at)))
            stack.append("other")
        elif ch == "}":
            if stack:
                stack.pop()
        else:
            using = re.fullmatch(r"\s*using\s+namespace\s+([\w:]+)\s*", head)
            if using:
                directives.append((using.group(1).lstrip(":"), line_of(m.start()), at_scope))
            elif at_scope:
                record(found, stack, head, start, line_of, every)
        start = m.end()
    return found, directives


def record(found, stack, head, start, line_of, every=False):
    stripped = head.strip()
    if not stripped:
        return
    anon = "anon" in stack or every
    local_by_keyword = re.match(r"(?:template\s*<.*?>\s*)?(static|constexpr|const)\b", stripped, re.S)
    if not anon and not local_by_keyword:
        return
    if not anon and local_by_keyword.group(1) != "static" and "(" in stripped.split("=")[0]:
        return  # a constexpr function at namespace scope has external linkage
    if not anon and "::" in stripped.split("=")[0].split("(")[0]:
        return  # a definition of a class member declared elsewhere
    name = declared_name(stripped)
    if name:
        where = "::".join(s[1] for s in stack if s != "anon")
        offset = len(head) - len(head.lstrip())
        found.append((where, name, line_of(start + offset)))


def macro_leaks(path):
    text = stripped(path)
    defined = {}
    for number, line in enumerate(text.splitlines(), 1):
        m = re.match(r"\s*#\s*define\s+(\w+)", line)
        if m:
            defined.setdefault(m.group(1), number)
        m = re.match(r"\s*#\s*undef\s+(\w+)", line)
        if m:
            defined.pop(m.group(1), None)
    return defined


def namespace_names(folder, namespaces):
    """{namespace: {name: header}} of the names the headers under folder declare in each of the
    namespaces (by its last part, as a `using namespace` inside another may name it)."""
    wanted = {n.split("::")[-1]: n for n in namespaces}
    names = {n: {} for n in namespaces}
    opener = re.compile(r"\bnamespace\s+(?:\w+::)*(%s)\s*\{" % "|".join(map(re.escape, wanted)))
    for root, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if not d.startswith((".", "build")))
        for file in sorted(files):
            if not file.endswith((".h", ".hpp")):
                continue
            path = os.path.join(root, file)
            if not opener.search(open(path, encoding="utf-8", errors="replace").read()):
                continue
            for where, name, _ in file_locals(path, every=True)[0]:
                last = where.split("::")[-1]
                if last in wanted:
                    names[wanted[last]].setdefault(name, os.path.relpath(path, folder))
    return names


def main():
    args = sys.argv[1:]
    headers = None
    if args[:1] == ["--headers"]:
        headers, args = args[1], args[2:]
    stamp, target, sources = args[0], args[1], args[2:]
    problems = []
    seen = {}
    scanned = {}
    for path in sources:
        for name, number in macro_leaks(path).items():
            problems.append(f"{path}:{number}: macro {name} is not #undef'd at the end of the file")
        names_here = set()
        scanned[path] = file_locals(path)
        for where, name, number in scanned[path][0]:
            key = name  # whatever the namespace: a leaked `using namespace` makes them meet
            if key in names_here:
                continue  # overloads within one file
            names_here.add(key)
            if key in seen and seen[key][0] != path:
                other, other_line = seen[key]
                problems.append(f"{path}:{number}: file-local name {name} is also defined in {other}:{other_line}")
            else:
                seen[key] = (path, number)
    # A `using namespace` makes the namespace's names meet the file-local names of the files
    # sharing the unit: at namespace scope, all that follow it; in a function, those it mentions.
    used = {ns for _, directives in scanned.values() for ns, _, _ in directives}
    brought = namespace_names(headers, used) if headers and used else {}
    for path, (_, directives) in scanned.items():
        mentioned = None
        for ns, number, at_scope in directives:
            for name, header in sorted(brought.get(ns, {}).items()):
                if name not in seen or seen[name][0] == path:
                    continue
                if not at_scope:
                    if mentioned is None:
                        mentioned = set(IDENT.findall(stripped(path)))
                    if name not in mentioned:
                        continue
                other, other_line = seen[name]
                problems.append(f"{path}:{number}: using namespace {ns} brings in {name} ({header}), which is "
                                f"also a file-local name of {other}:{other_line}")
    if problems:
        print(f"unity check of {target} failed: the files below share translation units in a unity build.",
              file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        print("Give one of each pair a distinctive name, #undef the macro, or name the file in the "
              "target's NO_UNITY list.", file=sys.stderr)
        return 1
    with open(stamp, "w") as f:
        f.write("\n".join(sources) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
