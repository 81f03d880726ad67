#include "ZapisSouboru.h"

#include "VesnorChyba.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {
const QString kZnackaDocasneho = QStringLiteral(".vesnor-zapis-");

[[noreturn]] void Selhani(const QString& cesta, const QString& duvod)
{
    throw VesnorChyba(
        QStringLiteral("Soubor „%1“ se nepodařilo uložit: %2").arg(QDir::toNativeSeparators(cesta), duvod),
        QStringLiteral("Problém!"));
}
} // namespace

bool JeDocasnySoubor(const QString& nazev)
{
    return nazev.startsWith(kZnackaDocasneho);
}

QString CestaDocasneho(const QString& cesta, const QString& ucel)
{
    const QFileInfo cil(cesta);
    return cil.path() + QLatin1Char('/') + kZnackaDocasneho + cil.fileName() + QLatin1Char('.') + ucel;
}

void ZapisDocasnySoubor(const QString& cesta, const QByteArray& obsah)
{
    QFile soubor(cesta);
    const auto selhani = [&](const QString& duvod) {
        soubor.close();
        QFile::remove(cesta);
        Selhani(cesta, duvod);
    };
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Selhani(cesta, soubor.errorString());
    qint64 zapsano = 0;
    while (zapsano < obsah.size()) {
        const qint64 kus = soubor.write(obsah.constData() + zapsano, obsah.size() - zapsano);
        if (kus <= 0)
            selhani(soubor.errorString().isEmpty() ? QStringLiteral("disk je plný") : soubor.errorString());
        zapsano += kus;
    }
    if (!soubor.flush())
        selhani(soubor.errorString());
    if (::fsync(soubor.handle()) != 0)
        selhani(PopisChybySystemu(errno));
}

void ZapisSouboru(const QString& cesta, const QByteArray& obsah)
{
    const QFileInfo cil(cesta);
    QTemporaryFile docasny(cil.absolutePath() + QLatin1Char('/') + kZnackaDocasneho + cil.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!docasny.open())
        Selhani(cesta, docasny.errorString());

    const auto opravneni = cil.exists() ? cil.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    docasny.setPermissions(opravneni);

    // A full disk may give a short count without any error, so count every byte.
    qint64 zapsano = 0;
    while (zapsano < obsah.size()) {
        const qint64 kus = docasny.write(obsah.constData() + zapsano, obsah.size() - zapsano);
        if (kus <= 0)
            Selhani(cesta,
                    docasny.errorString().isEmpty() ? QStringLiteral("disk je plný") : docasny.errorString());
        zapsano += kus;
    }
    if (!docasny.flush())
        Selhani(cesta, docasny.errorString());
    if (::fsync(docasny.handle()) != 0)
        Selhani(cesta, PopisChybySystemu(errno));

    // rename() replaces the target atomically, which QFile::rename() does not do.
    if (std::rename(QFile::encodeName(docasny.fileName()).constData(),
                    QFile::encodeName(cesta).constData()) != 0)
        Selhani(cesta, PopisChybySystemu(errno));
    docasny.setAutoRemove(false);
}
