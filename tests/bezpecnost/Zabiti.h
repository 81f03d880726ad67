#pragma once

// A crash at a chosen write: the operation runs in a forked child, which kills itself with
// SIGKILL just before the n-th step of the write path (creating, writing, flushing, renaming,
// deleting). Nothing tidies up after it: no destructor, no exception handler, no atexit.

#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QString>

#include <csignal>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

enum class TKonecDitete {
    Zabito,    // killed at the chosen step
    Dokonceno, // the operation ended before reaching it
    Selhalo,   // the operation threw VesnorChyba
    Jinak,     // anything else: a crash of its own, another exception
};

inline TKonecDitete SpustAZabij(int krok, const std::function<void()>& operace)
{
    std::fflush(nullptr);
    const pid_t dite = ::fork();
    if (dite == 0) {
        int kroku = 0;
        NastavHakZapisu([&](TKrokZapisu, const QString&) {
            if (++kroku == krok)
                ::raise(SIGKILL);
            return 0;
        });
        try {
            operace();
        } catch (const VesnorChyba&) {
            ::_exit(3);
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(0);
    }
    int stav = 0;
    if (dite < 0 || ::waitpid(dite, &stav, 0) != dite)
        return TKonecDitete::Jinak;
    if (WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL)
        return TKonecDitete::Zabito;
    if (WIFEXITED(stav) && WEXITSTATUS(stav) == 0)
        return TKonecDitete::Dokonceno;
    if (WIFEXITED(stav) && WEXITSTATUS(stav) == 3)
        return TKonecDitete::Selhalo;
    return TKonecDitete::Jinak;
}

// Every file below a folder (hidden ones too) with its bytes.
inline std::map<QString, QByteArray> ObsahSlozky(const QString& slozka)
{
    std::map<QString, QByteArray> soubory;
    QDirIterator it(slozka, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        QFile soubor(cesta);
        soubor.open(QIODevice::ReadOnly);
        soubory[QDir(slozka).relativeFilePath(cesta)] = soubor.readAll();
    }
    return soubory;
}

// A temporary file of the one write path, which the next write into its folder removes
// (a crash's leftover: the mark, the target's name, "." and six random characters).
inline bool JeZbytekZapisu(const QString& nazev)
{
    const QString jmeno = QFileInfo(nazev).fileName();
    if (!JeDocasnySoubor(jmeno))
        return false;
    const QString konec = jmeno.section(QLatin1Char('.'), -1);
    if (konec.size() != 6)
        return false;
    for (const QChar znak : konec)
        if (!znak.isLetterOrNumber())
            return false;
    return true;
}

// The same folder without the leftovers of JeZbytekZapisu.
inline std::map<QString, QByteArray> BezZbytku(std::map<QString, QByteArray> soubory)
{
    std::erase_if(soubory, [](const auto& par) { return JeZbytekZapisu(par.first); });
    return soubory;
}
