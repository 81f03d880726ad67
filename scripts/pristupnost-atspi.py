#!/usr/bin/python3
# Lists what a screen reader hears for the fields of a running program through AT-SPI: each
# combo box, text field and spin box with its name and the labels it is labelled by.
# Usage: pristupnost-atspi.py [APPLICATION_NAME]   (default: vesnor)
import sys
import pyatspi

ROLE_POLI = {pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT,
             pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_ENTRY}


def projdi(uzel, hloubka=0):
    try:
        role = uzel.getRole()
    except Exception:
        return
    if role in ROLE_POLI:
        popisky = []
        for vztah in uzel.getRelationSet():
            if vztah.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                popisky += [vztah.getTarget(i).name for i in range(vztah.getNTargets())]
        print(f"{uzel.getRoleName():14} name={uzel.name!r:32} labelled-by={popisky}")
    for i in range(uzel.childCount):
        projdi(uzel.getChildAtIndex(i), hloubka + 1)


jmeno = sys.argv[1] if len(sys.argv) > 1 else "vesnor"
plocha = pyatspi.Registry.getDesktop(0)
nalezeno = False
for i in range(plocha.childCount):
    aplikace = plocha.getChildAtIndex(i)
    if aplikace is not None and aplikace.name.lower() == jmeno.lower():
        nalezeno = True
        projdi(aplikace)
if not nalezeno:
    sys.exit(f"{jmeno}: not on the accessibility bus")
