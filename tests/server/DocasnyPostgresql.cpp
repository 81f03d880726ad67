#include "DocasnyPostgresql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace {
// With TCP off, the number just forms part of the socket's file name, so clusters in different
// folders can share it.
constexpr int kPort = 5432;
const QString kUzivatel = QStringLiteral("vesnor");
} // namespace

TDocasnyPostgresql::~TDocasnyPostgresql()
{
    // Set only after a successful start. Without this check Proved could run with m_slozka still
    // null.
    if (m_bezi) {
        QString duvod;
        // An immediate stop skips the clean shutdown, as the data is thrown away anyway. The wait
        // (-w) matters: the members, and with them the folder, are destroyed right after this
        // body.
        Proved(m_bin + QStringLiteral("/pg_ctl"),
               {QStringLiteral("-D"), m_slozka->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
               duvod);
    }
    // Qt keeps named connections globally, so the one from ProvedVDatabazi would outlive this
    // object.
    const QString nazev = QStringLiteral("spravce-pg");
    if (QSqlDatabase::contains(nazev))
        QSqlDatabase::removeDatabase(nazev);
}

bool TDocasnyPostgresql::Proved(const QString& program, const QStringList& argumenty, QString& duvod,
                                int casMs)
{
    QProcess proces;
    // The folder belongs to "nobody" when running as root; the caller's directory may be closed to
    // that user.
    proces.setWorkingDirectory(m_slozka->path());
    proces.setProcessChannelMode(QProcess::MergedChannels);
    // The "--" ends runuser's own options, so that -D and the like reach the program.
    if (m_jakoNobody)
        proces.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                            QStringLiteral("--"), program} +
                                                    argumenty);
    else
        proces.start(program, argumenty);
    // The wait also fails when the program could not be started, not just on a timeout.
    if (!proces.waitForFinished(casMs) || proces.exitStatus() != QProcess::NormalExit ||
        proces.exitCode() != 0) {
        duvod = QStringLiteral("%1 selhal: %2 %3")
                    .arg(QFileInfo(program).fileName(), proces.errorString(),
                         QString::fromLocal8Bit(proces.readAll()).right(600));
        // Matters after a timeout, when the program still runs; for one that has ended both calls
        // do nothing.
        proces.kill();
        proces.waitForFinished(5000);
        return false;
    }
    return true;
}

bool TDocasnyPostgresql::Spust(QString& duvod)
{
    m_bin = qEnvironmentVariable("VESNOR_PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
    if (!QFileInfo::exists(m_bin + QStringLiteral("/initdb"))) {
        duvod = QStringLiteral("PostgreSQL 15 není nainstalován (%1/initdb chybí; balíček postgresql-15)")
                    .arg(m_bin);
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        duvod = QStringLiteral("chybí ovladač Qt QPSQL (balíček libqt6sql6-psql)");
        return false;
    }
    // A short path: the socket's path must fit in 107 bytes.
    m_slozka = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vesnor-pg-XXXXXX"));
    if (!m_slozka->isValid()) {
        duvod = QStringLiteral("dočasnou složku nelze vytvořit");
        return false;
    }
    m_jakoNobody = ::geteuid() == 0;
    if (m_jakoNobody) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody ||
            ::chown(QFile::encodeName(m_slozka->path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            duvod = QStringLiteral("složku nelze předat uživateli nobody");
            return false;
        }
    }
    m_heslo = QString::number(QRandomGenerator::system()->generate64(), 36);
    const QString souborHesla = m_slozka->filePath(QStringLiteral("heslo"));
    {
        QFile soubor(souborHesla);
        if (!soubor.open(QIODevice::WriteOnly) || soubor.write(m_heslo.toLatin1()) < 0) {
            duvod = QStringLiteral("soubor s heslem nelze zapsat");
            return false;
        }
    }
    if (m_jakoNobody) {
        const passwd* nobody = ::getpwnam("nobody");
        if (::chown(QFile::encodeName(souborHesla).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            duvod = QStringLiteral("soubor s heslem nelze předat uživateli nobody");
            return false;
        }
    }
    const QString data = m_slozka->filePath(QStringLiteral("data"));
    const bool zalozeno =
        Proved(m_bin + QStringLiteral("/initdb"),
               {QStringLiteral("-D"), data, QStringLiteral("-U"), kUzivatel,
                QStringLiteral("--pwfile=") + souborHesla, QStringLiteral("-A"),
                QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
               duvod);
    QFile::remove(souborHesla);
    if (!zalozeno)
        return false;
    // Only a socket in the private folder; no TCP port that could clash with anything.
    const QString volby =
        QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=off -c max_connections=300")
            .arg(m_slozka->path())
            .arg(kPort);
    m_volby = volby;
    if (!Proved(m_bin + QStringLiteral("/pg_ctl"),
                {QStringLiteral("-D"), data, QStringLiteral("-l"),
                 m_slozka->filePath(QStringLiteral("server.log")), QStringLiteral("-o"), volby,
                 QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                duvod))
        return false;
    m_bezi = true;
    return true;
}

bool TDocasnyPostgresql::Restartuj(const QString& rezim, QString& duvod)
{
    if (QSqlDatabase::contains(QStringLiteral("spravce-pg")))
        QSqlDatabase::removeDatabase(QStringLiteral("spravce-pg"));
    return Proved(m_bin + QStringLiteral("/pg_ctl"),
                  {QStringLiteral("-D"), m_slozka->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                   rezim, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                   QStringLiteral("restart")},
                  duvod);
}

bool TDocasnyPostgresql::Zastav(QString& duvod)
{
    if (QSqlDatabase::contains(QStringLiteral("spravce-pg")))
        QSqlDatabase::removeDatabase(QStringLiteral("spravce-pg"));
    if (!Proved(m_bin + QStringLiteral("/pg_ctl"),
                {QStringLiteral("-D"), m_slozka->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                 QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
                duvod))
        return false;
    m_bezi = false;
    return true;
}

bool TDocasnyPostgresql::SpustZnovu(QString& duvod)
{
    if (!Proved(m_bin + QStringLiteral("/pg_ctl"),
                {QStringLiteral("-D"), m_slozka->filePath(QStringLiteral("data")), QStringLiteral("-l"),
                 m_slozka->filePath(QStringLiteral("server.log")), QStringLiteral("-o"), m_volby,
                 QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                duvod))
        return false;
    m_bezi = true;
    return true;
}

QString TDocasnyPostgresql::Adresa(const QString& databaze) const
{
    QUrl adresa;
    adresa.setScheme(QStringLiteral("postgresql"));
    adresa.setUserName(kUzivatel);
    adresa.setPassword(m_heslo);
    adresa.setHost(QStringLiteral("localhost"));
    adresa.setPort(kPort);
    adresa.setPath(QLatin1Char('/') + databaze);
    // A folder /tmp/x becomes host=%2Ftmp%2Fx. For libpq a host in the query replaces "localhost",
    // and one starting with a slash is a socket folder.
    adresa.setQuery(QStringLiteral("host=") + QString::fromLatin1(QUrl::toPercentEncoding(m_slozka->path())));
    return adresa.toString(QUrl::FullyEncoded);
}

bool TDocasnyPostgresql::VytvorDatabazi(const QString& nazev, QString& duvod)
{
    // The name comes from the test itself; identifiers cannot be bound.
    return ProvedVDatabazi(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE \"%1\"").arg(nazev),
                           duvod);
}

bool TDocasnyPostgresql::ProvedVDatabazi(const QString& databaze, const QString& sql, QString& duvod)
{
    const QString spojeni = QStringLiteral("spravce-pg");
    // The false keeps the lookup from opening the connection. A connection stays tied to one
    // database, so a different name means starting anew.
    if (QSqlDatabase::contains(spojeni) && QSqlDatabase::database(spojeni, false).databaseName() != databaze)
        QSqlDatabase::removeDatabase(spojeni);
    QSqlDatabase db = QSqlDatabase::contains(spojeni)
                          ? QSqlDatabase::database(spojeni)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), spojeni);
    if (!db.isOpen()) {
        db.setHostName(m_slozka->path());
        db.setPort(kPort);
        db.setUserName(kUzivatel);
        db.setPassword(m_heslo);
        db.setDatabaseName(databaze);
        if (!db.open()) {
            duvod = db.lastError().text();
            return false;
        }
    }
    QSqlQuery dotaz(db);
    if (!dotaz.exec(sql)) {
        duvod = dotaz.lastError().text();
        return false;
    }
    return true;
}
