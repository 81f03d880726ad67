#pragma once

#include "storage/RozlozeniDat.h"

// Where the data lives this run: as decided, or, for profiles still in the program folder, as
// the user answers the question about moving them. Failures are shown; the data is never lost.
TUmisteniDat ZvolUmisteniDat(const TUmisteniDat& umisteni);
