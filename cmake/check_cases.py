"""What the build checks' own tests share: the small trees they make, and the run over their cases."""

import os


def write_tree(root, files):
    """Writes {path: text} below root, making the folders."""
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
            f.write(text)


def run_cases(argv, usage, cases, run, refusal=None, by_lines=False):
    """Runs run(check, *inputs) -> (exit code, output) for each case (name, *inputs, expected).
    A case expecting None passes clean (exit 0, nothing said); any other is refused (with the exit
    code `refusal`, or any but 0 where it is None) saying `expected` (as one whole line where
    by_lines). Prints each case that did otherwise; returns the exit code of the test."""
    if len(argv) != 2:
        raise SystemExit(usage)
    faults = 0
    for name, *inputs, expected in cases:
        code, output = run(argv[1], *inputs)
        if expected is None:
            if code != 0 or output:
                print('%s: the check failed: %s' % (name, output))
                faults += 1
            continue
        refused = code != 0 if refusal is None else code == refusal
        said = expected in (output.splitlines() if by_lines else output)
        if not (refused and said):
            print('%s: the check gave %d and %r, not %r' % (name, code, output, expected))
            faults += 1
    return 1 if faults else 0
