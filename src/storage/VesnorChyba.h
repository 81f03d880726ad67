#pragma once

#include <QString>

#include <cstring>
#include <exception>

// What went wrong, as far as a caller may need to act on it. Callers branch on the kind, never
// on the text; the windows choose the caption of the message box from it.
enum class TDruhChyby {
    Obecna,     // anything else
    Data,       // stored bytes that make no sense: a damaged archive, a foreign picture, no date
    Nenalezeno, // the file asked for does not exist
    Cteni,      // an existing file or folder cannot be read
    Zapis,      // a file cannot be written, renamed or deleted (full disk, no permission)
    Slozka,     // a folder cannot be created
    Heslo,      // the password does not match
    Odmitnuto,  // input the files cannot hold or the rules refuse: a line break, a too long value,
                // a name that is taken
    Kodovani,   // a character that Windows-1250 cannot hold
};

// The one exception type of the program: a kind and the Czech text that the general error
// handler shows.
class VesnorChyba : public std::exception
{
public:
    explicit VesnorChyba(QString text, TDruhChyby druh = TDruhChyby::Obecna, QString podrobnosti = {})
        : m_text(std::move(text)), m_druh(druh), m_podrobnosti(std::move(podrobnosti)),
          m_utf8(m_text.toUtf8())
    {
    }

    const QString& text() const noexcept { return m_text; }
    TDruhChyby druh() const noexcept { return m_druh; }
    // The technical cause behind a message whose text is fixed, for example the system's reason.
    const QString& podrobnosti() const noexcept { return m_podrobnosti; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    TDruhChyby m_druh;
    QString m_podrobnosti;
    QByteArray m_utf8;
};

// The system's own words for an errno value, for the detail of a message.
inline QString PopisChybySystemu(int cislo)
{
    return QString::fromLocal8Bit(std::strerror(cislo));
}
