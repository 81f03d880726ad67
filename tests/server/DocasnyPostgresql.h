#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A throw-away PostgreSQL cluster in a temporary folder: initdb, a server that listens only on a
// Unix socket inside that folder, a random password. As root it runs as the user "nobody", since
// PostgreSQL refuses to run as root.
class TDocasnyPostgresql
{
public:
    TDocasnyPostgresql() = default;
    ~TDocasnyPostgresql();
    TDocasnyPostgresql(const TDocasnyPostgresql&) = delete;
    TDocasnyPostgresql& operator=(const TDocasnyPostgresql&) = delete;

    // False with the reason when the cluster cannot be made on this machine.
    bool Spust(QString& duvod);
    // Creates an empty database; false with the reason on failure.
    bool VytvorDatabazi(const QString& nazev, QString& duvod);
    // Runs one statement in a database of the cluster, past the service.
    bool ProvedVDatabazi(const QString& databaze, const QString& sql, QString& duvod);
    // The server restarted (pg_ctl -m fast or immediate), stopped, started again; every connection
    // to it breaks.
    bool Restartuj(const QString& rezim, QString& duvod);
    bool Zastav(QString& duvod);
    bool SpustZnovu(QString& duvod);
    // postgresql://… address of a database of this cluster.
    QString Adresa(const QString& databaze) const;
    // The server's log file.
    QString Log() const { return m_slozka ? m_slozka->filePath(QStringLiteral("server.log")) : QString(); }

private:
    bool Proved(const QString& program, const QStringList& argumenty, QString& duvod, int casMs = 120000);

    std::unique_ptr<QTemporaryDir> m_slozka;
    QString m_bin;
    QString m_heslo;
    bool m_bezi = false;
    bool m_jakoNobody = false;
    QString m_volby;
};
