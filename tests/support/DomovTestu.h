#pragma once

// The user's home, data and configuration folders of one test, for as long as the object lives:
// nothing the test does can reach the real ones (a profile moved to the trash, the user's data
// folder, instalace.ini). `sKosem` false leaves the desktop without a trash: the data folder then
// lies below a plain file, so nothing can be made there.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

class TDomovTestu
{
public:
    explicit TDomovTestu(bool sKosem = true)
    {
        QFile soubor(m_slozka.filePath(QStringLiteral("soubor")));
        soubor.open(QIODevice::WriteOnly);
        Nastav("HOME", m_slozka.path());
        Nastav("XDG_DATA_HOME", sKosem ? Data() : m_slozka.filePath(QStringLiteral("soubor/data")));
        Nastav("XDG_CONFIG_HOME", m_slozka.filePath(QStringLiteral("config")));
    }
    ~TDomovTestu()
    {
        for (const auto& [nazev, hodnota] : m_puvodni)
            hodnota.isNull() ? qunsetenv(nazev) : qputenv(nazev, hodnota);
    }
    TDomovTestu(const TDomovTestu&) = delete;
    TDomovTestu& operator=(const TDomovTestu&) = delete;

    QString Data() const { return m_slozka.filePath(QStringLiteral("data")); }
    // Where the trash keeps what was moved into it under `nazev`.
    QString VKosi(const QString& nazev) const { return Data() + QStringLiteral("/Trash/files/") + nazev; }
    QString InfoKose(const QString& nazev) const
    {
        return Data() + QStringLiteral("/Trash/info/") + nazev + QStringLiteral(".trashinfo");
    }

private:
    void Nastav(const char* nazev, const QString& hodnota)
    {
        m_puvodni.emplace_back(nazev, qEnvironmentVariableIsSet(nazev) ? qgetenv(nazev) : QByteArray());
        qputenv(nazev, hodnota.toUtf8());
    }

    QTemporaryDir m_slozka;
    std::vector<std::pair<const char*, QByteArray>> m_puvodni;
};
