/*
 * Hands an address to the installed opener, or to the desktop's own when the slot holds an empty
 * function, which tests as false.
 */
#include "ui/common/OtevreniAdresy.h"

#include <QDesktopServices>

#include <utility>

namespace {

TOtevirac& Otevirac()
{
    static TOtevirac otevirac;
    return otevirac;
}

} // namespace

bool OtevriAdresu(const QUrl& adresa)
{
    if (const TOtevirac& otevirac = Otevirac())
        return otevirac(adresa);
    return QDesktopServices::openUrl(adresa);
}

TOtevirac NastavOtevirac(TOtevirac otevirac)
{
    return std::exchange(Otevirac(), std::move(otevirac));
}
