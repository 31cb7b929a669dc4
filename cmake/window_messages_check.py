"""Checks the window messages the libraries' headers and sources define (#define WM_...,
constexpr UINT WM_... = ...): each name is defined in one file (a source's definition counts, so
an #ifndef guard cannot hide a second one from the check), each folder defines its messages in one header
(the platform's headers aside: they give Windows' own messages where Windows' headers do), and two
names share a number, in one header or in two, only when one line of the shared-numbers file names
both (the numbers the system gives twice): a window that hosts both senders could not tell them apart.

usage: window_messages_check.py SOURCE_DIR SHARED_NUMBERS FOLDER...
Prints one line per fault and exits 1 when there is any."""

import os
import re
import sys

DEFINE = re.compile(r'^\s*#\s*define\s+(WM_\w+)\s+(.+?)\s*(//.*|/\*.*)?$')
CONSTANT = re.compile(r'^\s*(?:inline\s+)?(?:static\s+)?constexpr\s+(?:UINT|unsigned|unsigned int|int|DWORD|uint32_t)\s+'
                      r'(WM_\w+)\s*=\s*([^;]+);')
BASES = {'WM_USER': 0x400, 'WM_APP': 0x8000}


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in ('tests', 'build')]
        for name in sorted(files):
            if name.endswith(('.h', '.hpp', '.cpp', '.cc')):
                yield os.path.join(folder, name)


def value_of(text, names, seen=()):
    text = text.strip()
    while text.startswith('(') and text.endswith(')'):
        text = text[1:-1].strip()
    text = re.sub(r'static_cast<\w+>\((.*)\)', r'\1', text)
    total = 0
    for part in text.split('+'):
        part = part.strip().rstrip('uU')
        if re.fullmatch(r'0[xX][0-9a-fA-F]+|\d+', part):
            total += int(part, 0)
        elif part in BASES:
            total += BASES[part]
        elif part in names and part not in seen:
            inner = value_of(names[part][0][1], names, seen + (part,))
            if inner is None:
                return None
            total += inner
        else:
            return None
    return total


def main(argv):
    if len(argv) < 4:
        raise SystemExit(__doc__)
    source, allowed_path, folders = argv[1], argv[2], argv[3:]
    groups = []
    for line in open(allowed_path, encoding='utf-8'):
        words = line.split('#')[0].split()
        if len(words) >= 2:
            groups.append(set(words))
    names = {}  # name -> [(header, text, folder)]
    for folder in folders:
        for path in sources(os.path.join(source, folder)):
            for line in open(path, encoding='utf-8', errors='replace'):
                m = DEFINE.match(line) or CONSTANT.match(line)
                if m:
                    names.setdefault(m.group(1), []).append((os.path.relpath(path, source), m.group(2), folder))
    faults = []
    by_folder = {}
    for sites in names.values():
        for header, _, folder in sites:
            by_folder.setdefault(folder, set()).add(header)
    for folder, files in sorted(by_folder.items()):
        if len(files) > 1 and os.path.basename(folder.rstrip('/')) != 'platform':
            faults.append('%s defines window messages in %d files: %s' %
                          (folder, len(files), ', '.join(sorted(files))))
    for name, sites in sorted(names.items()):
        files = sorted({site[0] for site in sites})
        if len(files) > 1:
            faults.append('%s is defined in %d files: %s' % (name, len(files), ', '.join(files)))
    by_value = {}
    for name, sites in names.items():
        value = value_of(sites[0][1], names)
        if value is None:
            continue
        by_value.setdefault(value, []).append((name, sites[0][0]))
    for value, group in sorted(by_value.items()):
        group = sorted(group)
        for i, (a, a_header) in enumerate(group):
            for b, b_header in group[i + 1:]:
                if any(a in g and b in g for g in groups):
                    continue
                where = ('in %s' % a_header if a_header == b_header else
                         'across %s' % ', '.join(sorted((a_header, b_header))))
                faults.append('%s and %s share %d (0x%X) %s' % (a, b, value, value, where))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
