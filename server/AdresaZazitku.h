#pragma once

#include <QString>

namespace vesnorweb {

// The page of an uploaded experience lives at "/" + type folder + web id + "-" + name part + ".html";
// the program builds the same address on its side, so both must turn a name into the same text.

// "astralni/", "bezny/", "magicky/" or "lunaret/" for the types 0 … 3; empty for any other number.
QString SlozkaTypu(int typ);

// The type number of a folder name without the slash ("lunaret" gives 3), -1 when unknown.
int TypSlozky(const QString& slozka);

// The name turned into an address part: punctuation to "-", Czech letters to plain small letters,
// runs of dashes shortened. Other characters stay as they are.
QString CastAdresy(const QString& nazev);

// The path of the experience's page, not yet percent-encoded.
QString CestaZazitku(int typ, qint64 webId, const QString& nazev);

} // namespace vesnorweb
