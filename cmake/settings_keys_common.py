"""What the settings key scripts share: the string literals of the program's sources (tests and
build trees left out), and whether a key is among them, as written or as a printf format that
makes it ("ShowAvg%d" makes "ShowAvg1"), or as the stem a number is put after ("TWReal_" with
"%s%d" makes "TWReal_1")."""

import os
import re

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
FORMAT = re.compile(r'%0?\d*[du]')


def sources(root, folders):
    for top in folders:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in ('tests', 'build'))
            for name in sorted(files):
                if name.endswith(('.h', '.hpp', '.cpp', '.cc', '.inc')):
                    yield os.path.join(folder, name)


def literals_of(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return set(LITERAL.findall(f.read()))


def matcher(literal):
    """A pattern for the keys a literal names: itself, and a format's instances."""
    if literal.endswith('_') and len(literal) > 1 and '%' not in literal:
        return re.compile(re.escape(literal) + '\\d+$')
    if not FORMAT.search(literal):
        return None
    parts = FORMAT.split(literal)
    return re.compile('\\d+'.join(re.escape(p) for p in parts) + '$')


def names(literals, key):
    if key in literals:
        return True
    for literal in literals:
        pattern = matcher(literal)
        if pattern and pattern.match(key):
            return True
    return False
