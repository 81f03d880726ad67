#!/usr/bin/env python3
"""Finds include cycles between the folders of src/ (and, with --moduly, between modules).

Reads every #include "..." of the sources below src/ and the given extra folders, resolves it
against src/ or the including file's own folder, and joins the files into a graph of folders
(src/ui/main, src/storage, ...). Every strongly connected group of more than one folder is a
cycle; each is printed with one include per edge. Exit code 1 when there is a cycle.

    scripts/cykly-includu.py                  folder cycles of src/
    scripts/cykly-includu.py --moduly         module cycles as well (a module is X.h with X.cpp;
                                              also inside one folder)
    scripts/cykly-includu.py tools/vesnor-data  more source folders, each read the same way
"""
import os
import re
import sys

KOREN = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def soubory(slozky):
    for slozka in slozky:
        for adresar, _, jmena in os.walk(os.path.join(KOREN, slozka)):
            for jmeno in sorted(jmena):
                if jmeno.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(adresar, jmeno), KOREN)


def modul(soubor):
    return os.path.splitext(soubor)[0]


def graf_modulu(slozky):
    """Module → {included module: (including file, included file)}."""
    znamy = set(soubory(slozky))
    hrany = {modul(soubor): {} for soubor in znamy}
    for soubor in sorted(znamy):
        with open(os.path.join(KOREN, soubor), encoding="utf-8") as f:
            text = f.read()
        for cil in INCLUDE.findall(text):
            for kandidat in (os.path.join("src", cil), os.path.join(os.path.dirname(soubor), cil)):
                kandidat = os.path.normpath(kandidat)
                if kandidat in znamy:
                    if modul(kandidat) != modul(soubor):
                        hrany[modul(soubor)].setdefault(modul(kandidat), (soubor, kandidat))
                    break
    return hrany


def silne_komponenty(hrany):
    """Tarjan's algorithm, iterative; returns the groups of more than one node."""
    index, nizky, zasobnik, na_zasobniku, vysledek = {}, {}, [], set(), []
    citac = 0
    for start in sorted(hrany):
        if start in index:
            continue
        prace = [(start, iter(sorted(hrany[start])))]
        index[start] = nizky[start] = citac
        citac += 1
        zasobnik.append(start)
        na_zasobniku.add(start)
        while prace:
            uzel, dalsi = prace[-1]
            posun = False
            for soused in dalsi:
                if soused not in index:
                    index[soused] = nizky[soused] = citac
                    citac += 1
                    zasobnik.append(soused)
                    na_zasobniku.add(soused)
                    prace.append((soused, iter(sorted(hrany[soused]))))
                    posun = True
                    break
                if soused in na_zasobniku:
                    nizky[uzel] = min(nizky[uzel], index[soused])
            if posun:
                continue
            prace.pop()
            if prace:
                nizky[prace[-1][0]] = min(nizky[prace[-1][0]], nizky[uzel])
            if nizky[uzel] == index[uzel]:
                skupina = []
                while True:
                    clen = zasobnik.pop()
                    na_zasobniku.discard(clen)
                    skupina.append(clen)
                    if clen == uzel:
                        break
                if len(skupina) > 1:
                    vysledek.append(sorted(skupina))
    return sorted(vysledek)


def main(argumenty):
    podle_modulu = "--moduly" in argumenty
    slozky = ["src"] + [a for a in argumenty if not a.startswith("--")]
    graf = graf_modulu(slozky)

    slozek = {os.path.dirname(m): {} for m in graf}
    for m, cile in graf.items():
        for cil, hrana in cile.items():
            a, b = os.path.dirname(m), os.path.dirname(cil)
            if a != b:
                slozek[a].setdefault(b, hrana)

    nalezeno = 0
    for skupina in silne_komponenty(slozek):
        nalezeno += 1
        print("Cyklus složek: " + " ↔ ".join(skupina))
        for a in skupina:
            for b in skupina:
                if b in slozek[a]:
                    soubor, cil = slozek[a][b]
                    print(f"  {a} → {b}: {soubor} vkládá {cil}")
    if podle_modulu:
        for skupina in silne_komponenty(graf):
            nalezeno += 1
            print("Cyklus modulů: " + " ↔ ".join(skupina))
            for a in skupina:
                for b, (soubor, cil) in sorted(graf[a].items()):
                    if b in skupina:
                        print(f"  {soubor} vkládá {cil}")
    if nalezeno:
        print(f"Nalezené cykly: {nalezeno}")
        return 1
    print("Cykly vkládání: žádné")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
