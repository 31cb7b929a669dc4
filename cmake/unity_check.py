#!/usr/bin/env python3
"""Checks the .cpp files of one unity target for what a shared translation unit turns into a
silent fault: two files defining a file-local name (anonymous namespace, static, namespace-scope
const) of the same name, and a macro a file defines without #undef-ing it. A clash inside one
batch may still compile (an overload, a macro defined alike) and one across batches appears only
once files move between batches, so every pair of files of the target is checked.

Usage: unity_check.py <stamp file> <target> <source>...   (exit 1 and a list of clashes on failure)
"""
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


def strip_code(text):
    """Blanks out comments and the insides of string and character literals, keeping lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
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
    # A variable: the last name before an initializer, an array bound or the end.
    stop = re.search(r"[=\[{(]", head)
    names = IDENT.findall(head[: stop.start()] if stop else head)
    if len(names) >= 2 and names[-1] not in KEYWORDS:
        return names[-1]
    return None


def file_locals(path):
    """(namespace path, name, line) of each file-local declaration of a .cpp file."""
    text = strip_code(open(path, encoding="utf-8", errors="replace").read())
    text = re.sub(r"^[ \t]*#.*?(?<!\\)$", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.M | re.S)
    found = []
    stack = []  # per open brace: "anon", ("ns", name) or "other"
    start = 0
    line_of = lambda pos: text.count("\n", 0, pos) + 1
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
                record(found, stack, head, start, line_of)
            stack.append("other")
        elif ch == "}":
            if stack:
                stack.pop()
        elif at_scope:
            record(found, stack, head, start, line_of)
        start = m.end()
    return found


def record(found, stack, head, start, line_of):
    stripped = head.strip()
    if not stripped:
        return
    anon = "anon" in stack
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
    text = strip_code(open(path, encoding="utf-8", errors="replace").read())
    defined = {}
    for number, line in enumerate(text.splitlines(), 1):
        m = re.match(r"\s*#\s*define\s+(\w+)", line)
        if m:
            defined.setdefault(m.group(1), number)
        m = re.match(r"\s*#\s*undef\s+(\w+)", line)
        if m:
            defined.pop(m.group(1), None)
    return defined


def main():
    stamp, target, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    problems = []
    seen = {}
    for path in sources:
        for name, number in macro_leaks(path).items():
            problems.append(f"{path}:{number}: macro {name} is not #undef'd at the end of the file")
        names_here = set()
        for where, name, number in file_locals(path):
            key = name  # whatever the namespace: a leaked `using namespace` makes them meet
            if key in names_here:
                continue  # overloads within one file
            names_here.add(key)
            if key in seen and seen[key][0] != path:
                other, other_line = seen[key]
                problems.append(f"{path}:{number}: file-local name {name} is also defined in {other}:{other_line}")
            else:
                seen[key] = (path, number)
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
