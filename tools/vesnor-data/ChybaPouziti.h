#pragma once

#include "storage/VesnorChyba.h"

// Exit codes of vesnor-data.
enum TKodUkonceni : int {
    kKodOk = 0,
    kKodChybaDat = 1,     // data, files, password
    kKodChybaPouziti = 2, // wrong arguments
};

// Wrong arguments; the message is followed by a pointer to the help.
class TChybaPouziti : public VesnorChyba
{
public:
    using VesnorChyba::VesnorChyba;
};
