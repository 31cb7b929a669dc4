"""Lists the settings keys a folder of design texts (markdown) names beside the settings files
that hold them: every double-quoted name on a line that names an .ini or .cfg file, or that
speaks of a key. The list is broad on purpose: a name that is no key of a file is kept in the
key list with the reason.

usage: settings_keys_extract.py TEXTS_DIR                    the names, one a line, with where
       settings_keys_extract.py TEXTS_DIR --missing LIST      the names the key list lacks (exit 1)
       settings_keys_extract.py TEXTS_DIR --write LIST SOURCE_DIR FOLDER...
                                                              the key list written again: each name
                                                              with the first source that reads it,
                                                              the reasons already given kept"""

import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import settings_keys_common as common  # noqa: E402

SETTINGS_FILE = re.compile(r'[\w%.\-]+\.(?:ini|cfg)\b', re.I)
KEY_WORD = re.compile(r'\bkeys?\b')
NAME = re.compile(r'"([A-Za-z_][A-Za-z0-9_]*(?:%0?\d*[du][A-Za-z0-9_]*)*)"')


def extract(texts):
    found = {}
    for path in sorted(glob.glob(os.path.join(texts, '*.md'))):
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                if not (SETTINGS_FILE.search(line) or KEY_WORD.search(line)):
                    continue
                for match in NAME.finditer(line):
                    found.setdefault(match.group(1), '%s:%d' % (os.path.basename(path), number))
    return found


def read_list(path):
    rows = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line and not line.startswith('#'):
                key, _, where = line.partition('\t')
                rows[key] = where
    return rows


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    found = extract(argv[1])
    if len(argv) == 2:
        for key in sorted(found):
            print('%s\t%s' % (key, found[key]))
        return 0
    if argv[2] == '--missing' and len(argv) == 4:
        rows = read_list(argv[3])
        missing = sorted(k for k in found if k not in rows)
        for key in missing:
            print('%s\t%s' % (key, found[key]))
        return 1 if missing else 0
    if argv[2] == '--write' and len(argv) >= 6:
        rows = read_list(argv[3]) if os.path.exists(argv[3]) else {}
        root = argv[4]
        literals = [(os.path.relpath(p, root), common.literals_of(p)) for p in common.sources(root, argv[5:])]
        with open(argv[3], encoding='utf-8') as f:
            head = [line for line in f if line.startswith('#')]
        out = []
        for key in sorted(found):
            reader = next((path for path, lits in literals if common.names(lits, key)), None)
            kept = rows.get(key, '')
            if reader and (not kept or ':' not in kept.split(' ')[0] or kept.startswith('mended on another branch')):
                out.append('%s\t%s' % (key, reader))
            else:
                out.append('%s\t%s' % (key, kept or 'read nowhere'))
        with open(argv[3], 'w', encoding='utf-8') as f:
            f.writelines(head)
            f.write('\n'.join(out) + '\n')
        return 0
    raise SystemExit(__doc__)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
