#include "ui/app/JedinaInstance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QByteArray kPozadavek = QByteArrayLiteral("zobrazit\n");
constexpr int kPokusuOSpojeni = 10;
constexpr int kCekaniNaSpojeni = 200; // ms per attempt

QString SlozkaZamku()
{
    QString slozka = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (slozka.isEmpty() || !QDir().mkpath(slozka))
        slozka = QDir::tempPath();
    return slozka;
}

} // namespace

QString TJedinaInstance::VychoziNazev()
{
#ifdef Q_OS_UNIX
    return QStringLiteral("Vesnor-%1").arg(::getuid());
#else
    return QStringLiteral("Vesnor-") + qEnvironmentVariable("USERNAME");
#endif
}

TJedinaInstance::TJedinaInstance(QString nazev, QString slozka, QObject* rodic)
    : QObject(rodic), m_nazev(std::move(nazev))
{
    m_cestaZamku =
        QDir(slozka.isEmpty() ? SlozkaZamku() : slozka).filePath(m_nazev + QStringLiteral(".lock"));
}

TJedinaInstance::~TJedinaInstance()
{
    Uvolni();
}

bool TJedinaInstance::Ziskej()
{
    if (m_zamek && m_zamek->isLocked())
        return true;
    m_zamek = std::make_unique<QLockFile>(m_cestaZamku);
    // Only a lock whose process has ended is stale, however long this instance runs.
    m_zamek->setStaleLockTime(0);
    if (!m_zamek->tryLock(0)) {
        if (m_zamek->error() != QLockFile::LockFailedError) {
            // No lock can be made here (unwritable folder): running beats refusing to start.
            m_zamek.reset();
            return true;
        }
        m_zamek.reset();
        PozadejZobrazeni();
        return false;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &TJedinaInstance::PrijmiSpojeni);
    // We hold the lock, so a socket left under this name belongs to a crashed run.
    QLocalServer::removeServer(m_nazev);
    m_server->listen(m_nazev); // without it a second start just ends; this one still runs
    return true;
}

void TJedinaInstance::Uvolni()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_zamek) {
        m_zamek->unlock();
        m_zamek.reset();
    }
}

void TJedinaInstance::ZobrazAktivniOkno()
{
    QWidget* okno = QApplication::activeModalWidget();
    if (!okno)
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible()) {
                okno = widget;
                break;
            }
    if (!okno)
        return;
    okno->setWindowState(okno->windowState() & ~Qt::WindowMinimized);
    okno->show();
    okno->raise();
    okno->activateWindow();
}

bool TJedinaInstance::Restartuj(const QString& program, const QStringList& argumenty)
{
    return QProcess::startDetached(program, argumenty, QDir::currentPath());
}

void TJedinaInstance::PrijmiSpojeni()
{
    while (QLocalSocket* spojeni = m_server->nextPendingConnection()) {
        connect(spojeni, &QLocalSocket::disconnected, spojeni, &QObject::deleteLater);
        const auto precti = [this, spojeni] {
            if (!spojeni->canReadLine())
                return;
            const QByteArray radek = spojeni->readLine();
            spojeni->disconnectFromServer();
            if (radek == kPozadavek)
                Q_EMIT PozadavekZobrazit();
        };
        connect(spojeni, &QLocalSocket::readyRead, this, precti);
        precti(); // the request may have arrived with the connection
    }
}

bool TJedinaInstance::PozadejZobrazeni() const
{
    // The running instance may still be starting: it takes the lock before it listens.
    for (int pokus = 0; pokus < kPokusuOSpojeni; ++pokus) {
        QLocalSocket spojeni;
        spojeni.connectToServer(m_nazev);
        if (spojeni.waitForConnected(kCekaniNaSpojeni)) {
            spojeni.write(kPozadavek);
            const bool odeslano = spojeni.waitForBytesWritten(kCekaniNaSpojeni);
            spojeni.disconnectFromServer();
            return odeslano;
        }
        QThread::msleep(kCekaniNaSpojeni / 2);
    }
    return false;
}
