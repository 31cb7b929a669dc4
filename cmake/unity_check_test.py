"""Shows cmake/unity_check.py failing on the clashes it is there for, over small targets made here:
two files' file-local aliases, enumerators of unnamed and of named file-local enumerations, a
`using namespace` in a function meeting another file's name it mentions, one at namespace scope
meeting any; and passing scoped enumerators alike, a directive in a function that does not mention
the name, and names that differ.

usage: unity_check_test.py CHECK_SCRIPT"""

import os
import subprocess
import sys
import tempfile

from check_cases import run_cases, write_tree

LANES_HEADER = ('#pragma once\nnamespace LineLanes {\nusing Lanes = int __attribute__((vector_size(16)));\n'
                'constexpr long kWidth = 4;\ninline Lanes Splat(int v) { return Lanes{v, v, v, v}; }\n}\n')
LOCAL_LANES = 'namespace {\nusing Lanes = double __attribute__((vector_size(16)));\n}\n'

CASES = [
    # (name, {path: text}, the clash expected or None)
    ('two files\' aliases alike', {'a.cpp': LOCAL_LANES, 'b.cpp': 'namespace {\nusing Lanes = int;\n}\n'},
     'b.cpp:2: file-local name Lanes is also defined in a.cpp:2'),
    ('unnamed enumerations\' enumerators alike',
     {'a.cpp': 'namespace {\nenum : unsigned {\n  kCmdFull = 1, kCmdBack = 2\n};\n}\n',
      'b.cpp': 'namespace {\nenum : unsigned { kCmdShow = 5,\n  kCmdBack = 7 };\n}\n'},
     'b.cpp:3: file-local name kCmdBack is also defined in a.cpp:3'),
    ('an unnamed enumeration outside the unnamed namespace',
     {'a.cpp': 'enum { kRows = 3 };\n', 'b.cpp': 'static const int kRows = 4;\n'},
     'b.cpp:1: file-local name kRows is also defined in a.cpp:1'),
    ('a named enumeration\'s enumerator and a constant',
     {'a.cpp': 'namespace {\nenum Mode { kModeA, kModeB [[maybe_unused]] = (1 << 2) | 1 };\n}\n',
      'b.cpp': 'namespace {\nconstexpr int kModeB = 2;\n}\n'},
     'b.cpp:2: file-local name kModeB is also defined in a.cpp:2'),
    ('scoped enumerators alike',
     {'a.cpp': 'namespace {\nenum class A { kOne, kTwo };\n}\n', 'b.cpp': 'namespace {\nenum class B { kOne };\n}\n'},
     None),
    ('a directive in a function meeting a name it uses',
     {'inc/LineLanes.h': LANES_HEADER, 'a.cpp': LOCAL_LANES,
      'b.cpp': '#include "inc/LineLanes.h"\nint Sum() {\n  using namespace LineLanes;\n  Lanes v = Splat(1);\n'
               '  return v[0];\n}\n'},
     'b.cpp:3: using namespace LineLanes brings in Lanes (inc/LineLanes.h), which is also a file-local name '
     'of a.cpp:2'),
    ('a directive in a function not using the name',
     {'inc/LineLanes.h': LANES_HEADER, 'a.cpp': LOCAL_LANES,
      'b.cpp': '#include "inc/LineLanes.h"\nlong Width() {\n  using namespace LineLanes;\n  return kWidth;\n}\n'},
     None),
    ('a directive at namespace scope meeting any later file\'s name',
     {'inc/LineLanes.h': LANES_HEADER, 'b.cpp': LOCAL_LANES,
      'a.cpp': '#include "inc/LineLanes.h"\nnamespace {\nusing namespace LineLanes;\n}\nlong W() { return kWidth; }\n'},
     'a.cpp:3: using namespace LineLanes brings in Lanes (inc/LineLanes.h), which is also a file-local name '
     'of b.cpp:2'),
    ('names that differ',
     {'inc/LineLanes.h': LANES_HEADER, 'a.cpp': 'namespace {\nusing DoubleLanes = double;\nenum : int { kX };\n}\n',
      'b.cpp': '#include "inc/LineLanes.h"\nusing namespace LineLanes;\nnamespace {\nenum : int { kY };\n}\n'},
     None),
]


def run(check, files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        sources = sorted(p for p in files if p.endswith('.cpp'))
        done = subprocess.run([sys.executable, os.path.abspath(check), '--headers', root, os.path.join(root, 'stamp'), 't'] + sources,
                              capture_output=True, text=True, cwd=root)
        return done.returncode, [line.strip() for line in done.stderr.splitlines()]


def main(argv):
    return run_cases(argv, __doc__, CASES, run, refusal=1)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
