#pragma once

// Failure conditions for storage tests. Through the failure hook of the write path they run for
// every user; the real ones (a tiny full disk, a file the system refuses to change) need root,
// and tests skip only those cleanly without it.

#include "storage/ZapisSouboru.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <initializer_list>
#include <memory>
#include <unistd.h>

// A tmpfs of a few kilobytes, unmounted again at the end of the test.
class TMalyDisk
{
public:
    explicit TMalyDisk(int kilobajtu = 16)
    {
        if (::geteuid() != 0 || !m_bod.isValid())
            return;
        m_pripojeno = QProcess::execute(QStringLiteral("mount"),
                                        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                         QStringLiteral("size=%1k").arg(kilobajtu), QStringLiteral("tmpfs"),
                                         m_bod.path()}) == 0;
    }
    ~TMalyDisk()
    {
        if (m_pripojeno)
            QProcess::execute(QStringLiteral("umount"), {m_bod.path()});
    }
    TMalyDisk(const TMalyDisk&) = delete;
    TMalyDisk& operator=(const TMalyDisk&) = delete;

    bool Pripojen() const { return m_pripojeno; }
    QString Cesta(const QString& nazev) const { return m_bod.filePath(nazev); }

private:
    QTemporaryDir m_bod;
    bool m_pripojeno = false;
};

// Sets the immutable attribute, which even root cannot write through; removed at the end.
class TNemenny
{
public:
    explicit TNemenny(QString cesta) : m_cesta(std::move(cesta))
    {
        m_nastaveno = ::geteuid() == 0 &&
                      QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_cesta}) == 0;
    }
    ~TNemenny()
    {
        if (m_nastaveno)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_cesta});
    }
    TNemenny(const TNemenny&) = delete;
    TNemenny& operator=(const TNemenny&) = delete;

    bool Nastaveno() const { return m_nastaveno; }

private:
    QString m_cesta;
    bool m_nastaveno = false;
};

// Makes steps of the write path fail through its test hook: every step of the given kinds whose
// target is `cesta` or lies below it (every target when `cesta` is empty), from the `od`-th such
// step on, fails with `chyba`. The hook is removed at the end.
class TSelhaniZapisu
{
public:
    TSelhaniZapisu(std::initializer_list<TKrokZapisu> kroky, const QString& cesta, int chyba = EPERM,
                   int od = 1)
        : m_kroky(kroky), m_cesta(cesta.isEmpty() ? QString() : QDir::cleanPath(cesta)), m_chyba(chyba),
          m_od(od)
    {
        NastavHakZapisu([this](TKrokZapisu krok, const QString& cil) { return Posud(krok, cil); });
    }
    ~TSelhaniZapisu() { NastavHakZapisu({}); }
    TSelhaniZapisu(const TSelhaniZapisu&) = delete;
    TSelhaniZapisu& operator=(const TSelhaniZapisu&) = delete;

    int Selhalo() const { return m_selhalo; } // steps made to fail so far

private:
    int Posud(TKrokZapisu krok, const QString& cil)
    {
        if (!m_kroky.contains(krok))
            return 0;
        const QString cesta = QDir::cleanPath(cil);
        if (!m_cesta.isEmpty() && cesta != m_cesta && !cesta.startsWith(m_cesta + QLatin1Char('/')))
            return 0;
        if (++m_shod < m_od)
            return 0;
        ++m_selhalo;
        return m_chyba;
    }

    QList<TKrokZapisu> m_kroky;
    QString m_cesta;
    int m_chyba;
    int m_od;
    int m_shod = 0;
    int m_selhalo = 0;
};

// A file or folder that refuses every change: through the hook (`skutecne` false, runs for every
// user) or for real with chattr +i (needs root; Pripraven() is false without it).
class TZamek
{
public:
    TZamek(bool skutecne, const QString& cesta)
    {
        if (skutecne)
            m_nemenny = std::make_unique<TNemenny>(cesta);
        else
            m_hak = std::make_unique<TSelhaniZapisu>(
                std::initializer_list<TKrokZapisu>{TKrokZapisu::Vytvoreni, TKrokZapisu::Prejmenovani,
                                                   TKrokZapisu::Smazani, TKrokZapisu::Slozka},
                cesta);
    }
    bool Pripraven() const { return m_hak || m_nemenny->Nastaveno(); }

private:
    std::unique_ptr<TNemenny> m_nemenny;
    std::unique_ptr<TSelhaniZapisu> m_hak;
};

// Rows "hook" and "chattr" of a column "skutecne" for a fault test that runs both ways.
inline void PridejZpusobyZamku()
{
    QTest::addColumn<bool>("skutecne");
    QTest::newRow("hook") << false;
    QTest::newRow("chattr") << true;
}
