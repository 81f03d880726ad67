#pragma once

#include <QString>

#include <cstring>
#include <exception>

// The one exception type of the program: it carries the Czech text that the general error
// handler shows, and the caption of its message box.
class VesnorChyba : public std::exception
{
public:
    explicit VesnorChyba(QString text, QString titulek = QStringLiteral("Chyba"), QString podrobnosti = {})
        : m_text(std::move(text)), m_titulek(std::move(titulek)), m_podrobnosti(std::move(podrobnosti)),
          m_utf8(m_text.toUtf8())
    {
    }

    const QString& text() const noexcept { return m_text; }
    const QString& titulek() const noexcept { return m_titulek; }
    // The technical cause behind a message whose text is fixed, for example the system's reason.
    const QString& podrobnosti() const noexcept { return m_podrobnosti; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QString m_titulek;
    QString m_podrobnosti;
    QByteArray m_utf8;
};

// The system's own words for an errno value, for the detail of a message.
inline QString PopisChybySystemu(int cislo)
{
    return QString::fromLocal8Bit(std::strerror(cislo));
}
