#!/usr/bin/env python3
"""Lists every picture file the program's code loads from the installation's image folder, one
name a line, read from the sources by the forms the code names them in: file names written out,
the picture names given to drawn buttons (directly or from a table of the file), the title bars'
image pairs, the bitmap manager's names and the names made from a format.

  picture_names.py SOURCE_DIR
A rule that no longer finds anything in its file is reported on standard error and the exit
status is 1, so that a table that moved is not silently left out; so is a file that gives a
button a picture name from a variable (a table) without a rule that reads the table.
"""
import os
import re
import sys

FOLDERS = ["app", "datactrl", "productctrl", "advctrl", "baselib", "studyengine", "chartlib", "historyfeed"]
# Written by the program, not read from the installation.
NOT_LOADED = {"PrintScreen.bmp"}
# Pieces of names that the code joins to a base (the base is found by a rule below).
PIECES = {"Click.png", "_1.png", "_2.png", ".png", ".bmp", ".ico"}


def clicked(name):
    """The picture of a button's second frame (CKorvixDrawButton::GetCurrentPngPath)."""
    return name.replace("_1", "_2", 1) if "_1" in name else name + "Click"


def button(names, frames=2):
    out = []
    for n in names:
        out.append(n + ".png")
        if frames != 1:
            out.append(clicked(n) + ".png")
    return out


# (file, pattern, how the captured names become files)
RULES = [
    ("datactrl/ta/CKorvixTALayoutDlg.cpp", r'\{\d+, "(Layout\w+)"', button),
    ("datactrl/ta/TAWindowButtons.cpp", r'\{&m_btn\w+(?:\[\d\])?, \d+, "(\w+)"\}', lambda n: button(n, 1)),
    ("productctrl/CKorvixTAToolBar.cpp", r'\{"(Ta_\w+)", "', button),
    ("app/dialogs/CKorvixDDESetDlg.cpp", r'\{IDC_\w+, "(\w+)"\}', lambda n: [x + ".bmp" for x in n]),
    ("app/dialogs/CSectorSetupDlg.cpp", r'\{IDC_\w+, "(\w+)"\}', lambda n: [x + ".bmp" for x in n]),
    ("app/panels/PanelConstantTables.cpp", r'\{"[^"]+", "(1202_\w+)"\}', button),
    ("app/panelkinds/CKorvixOptionPanel.cpp", r'\{k\w+ButtonId, "(\w+)"\}', button),
    ("datactrl/news/CKorvixNewsDetail.cpp", r'\{kFont\w+Id, "(\w+)"', button),
    ("datactrl/quotedisplays/CKorvixSpotCommodityInfo.cpp", r'\{&m_btn\w+, eBtn\w+, "(\w+)", (\d)',
     lambda rows: [f for name, frames in rows for f in button([name], int(frames))]),
    ("productctrl/CKorvixTabCtrlWnd.cpp", r'pictures\[3\] = \{"(\w+)", "(\w+)", "(\w+)"\}',
     lambda rows: button([n for row in rows for n in row])),
    ("productctrl/CKorvixDrawTabCtrl.cpp", r'\{"(\w+Item)", "', button),
    ("productctrl/CKorvixTAHScrollBarWnd.cpp", r'Id, "(TA_\w+)"\}', button),
    ("app/marketpanels/KorvixSectorTrendPanel.cpp", r'kImages\[6\] = \{([^}]*)\}',
     lambda rows: [n + s for row in rows for n in re.findall(r'"(\w+)"', row) for s in ("_1.png", "_2.png")]),
    ("app/panels/CKorvixBaseView.cpp", r'\{"(Input\w+)", m_', button),
    ("app/panels/CKorvixBaseView.cpp", r'BaseViewPicturePath\("(\w+)"', button),
    ("app/panels/CKorvixBaseView.cpp", r'"(\w+Status_)", i',
     lambda n: ["%s%d.png" % (x, i) for x in n for i in range(3)]),
    # The account pages' kind buttons: one pair per display kind (order, trade, both, odd lots).
    ("app/accountpanels/AccountPanelTables.cpp", r'"(Kb0[12]_)%02d\.bmp"',
     lambda n: ["%s%02d.bmp" % (x, k) for x in n for k in range(1, 5)]),
    ("app/quotepanels/KorvixSmartSelectionPanel.cpp", r'"(1203_Main)%dF"',
     lambda n: button(["%s%dF" % (x, k) for x in n for k in range(1, 5)])),
    # The futures panels' switch buttons: picture name and the panel it opens.
    ("app/futurespanels/KorvixFuturesQuoteFrame.cpp", r'\{"(Future_\w+)", MakePanelId\(', button),
]
# Anywhere: a file name written out, a picture name given straight to a button.
ANYWHERE = [
    (r'"([\w]+\.(?:png|bmp|ico))"', lambda n: [x for x in n if x not in PIECES and x not in NOT_LOADED]),
    (r'SetPngBtnFileName\(([^;]*)\);', lambda rows: [n + ".png" for row in rows for n in re.findall(r'"(\w+)"', row)]),
    (r'eStylePicture,\s*"(\w+)",\s*(\d)', lambda rows: [f for n, frames in rows for f in button([n], int(frames))]),
    # A choice between names written out: cond ? "A" : "B".
    (r'eStylePicture,\s*[^,"]*\?\s*"(\w+)"\s*:\s*"(\w+)",\s*(\d)',
     lambda rows: [f for a, b, frames in rows for f in button([a, b], int(frames))]),
]
# Files that only pass on a picture name given elsewhere (read where it is given: the caller, or
# the panels' constant tables for the announcement page's buttons).
FORWARDERS = ["datactrl/common/CKorvixInfoBarEx.cpp", "app/newspanels/KorvixAnnouncementPanel.cpp"]
# A picture given to a button from a variable: the names sit in a table of the file, which a rule
# of RULES must read.
FROM_TABLE = [r'eStylePicture\w*,\s*([^,]+),', r'SetPngBtnFileName\(([^;]*)\);']


def sources(root):
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            if os.sep + "tests" in base[len(root):]:
                continue
            for f in files:
                if f.endswith((".cpp", ".h", ".inc")):
                    yield os.path.join(base, f)


def main():
    root = sys.argv[1]
    names, status = set(), 0
    ruled = {os.path.normpath(os.path.join(root, relative)) for relative in [r[0] for r in RULES] + FORWARDERS}
    for path in sources(root):
        text = open(path, encoding="utf-8", errors="replace").read()
        for pattern, files in ANYWHERE:
            names.update(files(re.findall(pattern, text)))
        for pattern in FROM_TABLE:
            for argument in re.findall(pattern, text):
                if '"' not in argument and os.path.normpath(path) not in ruled:
                    print("%s gives a button the picture %s from a table that no rule reads"
                          % (os.path.relpath(path, root), argument.strip()), file=sys.stderr)
                    status = 1
    for relative, pattern, files in RULES:
        text = open(os.path.join(root, relative), encoding="utf-8").read()
        found = re.findall(pattern, text)
        if not found:
            print("no picture found in %s by %s" % (relative, pattern), file=sys.stderr)
            status = 1
        names.update(files(found))
    print("\n".join(sorted(names)))
    return status


if __name__ == "__main__":
    sys.exit(main())
