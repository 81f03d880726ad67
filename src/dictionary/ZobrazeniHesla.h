#pragma once

#include "analysis/Dokument.h"
#include "dictionary/SnarSoubory.h"

// One dictionary entry as formatted text: the name as a centred bold heading over a rule of
// underscores, then each meaning as a bold qualifier, the meaning and a silver source line.
TDokument DokumentHesla(const RSnar& heslo);

// The colour of the source lines.
constexpr TBarva kBarvaZdroje{192, 192, 192};
