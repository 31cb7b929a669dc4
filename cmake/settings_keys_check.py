"""Checks the key list of the settings files (cmake/settings_keys.txt): every key is read where
its line says, a source of the program holding it as a string literal (or a printf format that
makes it), unless the line gives the reason it is read nowhere: "written only: ...", "not a
settings key: ..." or "mended on another branch: ...". A key read nowhere, or no longer in the
source its line names, is a fault.

usage: settings_keys_check.py SOURCE_DIR KEY_LIST FOLDER...
Prints one line per fault and exits 1 when there is any."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import settings_keys_common as common  # noqa: E402

REASONS = ('written only: ', 'not a settings key: ', 'mended on another branch: ')


def main(argv):
    if len(argv) < 4:
        raise SystemExit(__doc__)
    root, listing, folders = argv[1], argv[2], argv[3:]
    cache = {}
    faults = []
    with open(listing, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            key, _, where = line.partition('\t')
            if where.startswith(REASONS) and len(where.split(': ', 1)[1].strip()) > 0:
                continue
            path = os.path.join(root, where)
            parts = where.split('/')
            if (not where or not os.path.isfile(path) or not any(where.startswith(top + '/') for top in folders)
                    or 'tests' in parts or 'build' in parts):
                faults.append('%s:%d: "%s" is read nowhere (%s)' % (listing, number, key, where or 'no reader given'))
                continue
            if path not in cache:
                cache[path] = common.literals_of(path)
            if not common.names(cache[path], key):
                faults.append('%s:%d: "%s" is not read in %s' % (listing, number, key, where))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
