"""Shows cmake/settings_keys_check.py failing on the faults it is there for, over small trees made
here: a key no source reads, a key its line says a source reads that no longer does, a key with a
reason that is none of the accepted ones, an empty reason; and passing a key read as written, one
read through a printf format, and one only written, with its reason.

usage: settings_keys_check_test.py CHECK_SCRIPT"""

import os
import subprocess
import sys
import tempfile

from check_cases import run_cases, write_tree

READER = 'a/Loader.cpp'
SOURCE = ('int x = Get("Open", "Random"); CString k; k.Format("ShowAvg%d", j);\n'
          'const char* stem = "TWReal_"; k.Format("%s%d", stem, c + 1);\n')

CASES = [
    # (name, key list, the fault expected or None)
    ('a key read as written', 'Open\ta/Loader.cpp\n', None),
    ('a key read through a format', 'ShowAvg2\ta/Loader.cpp\n', None),
    ('a key read as a stem and a number', 'TWReal_5\ta/Loader.cpp\n', None),
    ('a key only written, with its reason', 'Stamp\twritten only: the time of the last save\n', None),
    ('a key read nowhere', 'Close\tread nowhere\n', '"Close" is read nowhere (read nowhere)'),
    ('a key its reader no longer reads', 'Close\ta/Loader.cpp\n', '"Close" is not read in a/Loader.cpp'),
    ('a key read by a test only', 'Open\ta/tests/LoaderTest.cpp\n', '"Open" is read nowhere (a/tests/LoaderTest.cpp)'),
    ('a reason of no accepted kind', 'Close\tlater\n', '"Close" is read nowhere (later)'),
    ('an empty reason', 'Close\twritten only: \n', '"Close" is read nowhere (written only: )'),
]


def run(check, listing):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, {READER: SOURCE, 'a/tests/LoaderTest.cpp': SOURCE, 'keys.txt': '# keys\n' + listing})
        done = subprocess.run([sys.executable, check, root, os.path.join(root, 'keys.txt'), 'a'],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


def main(argv):
    return run_cases(argv, __doc__, CASES, run)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
