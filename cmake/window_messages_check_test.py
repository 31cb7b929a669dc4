"""Shows cmake/window_messages_check.py failing on the faults it is there for, over small trees
made here: a second definition an #ifndef guard hides from the compiler (in another header, or in
a source), two names on one number (in one header, or in two libraries' headers), a folder's messages
in two headers; and passing a guarded name defined once and a pair the shared-numbers file names.

usage: window_messages_check_test.py CHECK_SCRIPT"""

import os
import subprocess
import sys
import tempfile

from check_cases import run_cases, write_tree

GUARDED = '#pragma once\n#ifndef WM_X\n#define WM_X 24600\n#endif\n'

CASES = [
    # (name, {path: text}, shared-numbers text, the fault expected or None)
    ('a guarded name defined once', {'a/AMsgs.h': GUARDED}, '', None),
    ('a guard hiding a header\'s second definition',
     {'a/AMsgs.h': GUARDED, 'b/BMsgs.h': '#define WM_X 24600\n'}, '',
     'WM_X is defined in 2 files: a/AMsgs.h, b/BMsgs.h'),
    ('a guard hiding a source\'s second definition',
     {'a/AMsgs.h': '#define WM_X 24600\n', 'b/B.cpp': '#include "AMsgs.h"\n#ifndef WM_X\n#define WM_X 24601\n#endif\n'},
     '', 'WM_X is defined in 2 files: a/AMsgs.h, b/B.cpp'),
    ('two names on one number', {'a/AMsgs.h': '#define WM_X 24600\n#define WM_Y 0x6018\n'}, '',
     'WM_X and WM_Y share 24600 (0x6018) in a/AMsgs.h'),
    ('two names on one number the system gives twice',
     {'a/AMsgs.h': '#define WM_X 24600\n#define WM_Y 0x6018\n'}, 'WM_X WM_Y\n', None),
    ('two libraries\' names on one number',
     {'a/AMsgs.h': '#define WM_X 32792\n', 'b/BMsgs.h': 'constexpr UINT WM_Y = WM_APP + 0x18;\n'}, '',
     'WM_X and WM_Y share 32792 (0x8018) across a/AMsgs.h, b/BMsgs.h'),
    ('two libraries\' names on one number the system gives twice',
     {'a/AMsgs.h': '#define WM_X 32792\n', 'b/BMsgs.h': 'constexpr UINT WM_Y = WM_APP + 0x18;\n'},
     'WM_Y WM_X  # each to its own owner\n', None),
    ('a folder\'s messages in two headers',
     {'a/AMsgs.h': '#define WM_X 24600\n', 'a/AMore.h': 'constexpr UINT WM_Y = WM_USER + 1;\n'}, '',
     'a defines window messages in 2 files: a/AMore.h, a/AMsgs.h'),
]


def run(check, files, shared):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {**files, 'shared.txt': shared})
        done = subprocess.run([sys.executable, check, root, os.path.join(root, 'shared.txt'), 'a', 'b'],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


def main(argv):
    return run_cases(argv, __doc__, CASES, run, refusal=1, by_lines=True)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
