#include "CteniSouboru.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PrectiCelySoubor(const QString& cesta, QByteArray& bajty)
{
    const int soubor = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC);
    if (soubor < 0)
        return false;
    struct stat udaje
    {
    };
    if (::fstat(soubor, &udaje) != 0 || S_ISDIR(udaje.st_mode)) {
        const int chyba = S_ISDIR(udaje.st_mode) ? EISDIR : errno;
        ::close(soubor);
        errno = chyba;
        return false;
    }
    // Within the capacity kept from the previous file, resizing allocates nothing.
    bajty.resize(std::max<qsizetype>({bajty.capacity(), qsizetype(udaje.st_size) + 1, 1 << 12}));
    qsizetype precteno = 0;
    bool uspech = true;
    for (;;) {
        if (precteno == bajty.size())
            bajty.resize(bajty.size() * 2);
        const ssize_t kus = ::read(soubor, bajty.data() + precteno, size_t(bajty.size() - precteno));
        if (kus < 0 && errno == EINTR)
            continue;
        if (kus <= 0) {
            uspech = kus == 0;
            break;
        }
        precteno += kus;
    }
    const int chyba = errno;
    ::close(soubor);
    bajty.truncate(precteno);
    errno = chyba;
    return uspech;
}
