#pragma once

// Real failure conditions for storage tests: a tiny full disk and a file the system refuses
// to change. Both need root; tests skip cleanly without them.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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
