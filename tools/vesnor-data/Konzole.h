#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

class VesnorChyba;

// Writes all of `data` to the stream and flushes it; throws VesnorChyba when it cannot (a full
// disk or a closed pipe must not pass for a finished command).
void Zapis(FILE* proud, const QByteArray& data);
// Text as UTF-8 on standard output.
void Vypis(const QString& text);
// "Chyba: ..." on standard error.
void VypisChybu(const VesnorChyba& chyba, bool odkazNaNapovedu);

// Reads the arguments of one command in turn. An option is "--name value" or "--name=value";
// wrong use is thrown as TChybaPouziti.
class TCtenarVoleb
{
public:
    explicit TCtenarVoleb(const QStringList& argumenty) : m_argumenty(argumenty) {}

    // Moves to the next argument; false after the last one.
    bool Dalsi();
    const QString& Argument() const { return m_argumenty[m_pozice]; } // as written
    const QString& Nazev() const { return m_nazev; }                  // without "=value"
    bool MaPripojenouHodnotu() const { return m_pripojena.has_value(); }

    // The option's value, attached or the next argument, into `cil`; an option given twice or
    // without a value is refused.
    void Nastav(std::optional<QString>& cil);
    // A switch: no value, given once.
    void Zapni(bool& cil);
    // The next argument as it stands (an option's value that goes on to another reader).
    std::optional<QString> VezmiDalsi();

private:
    const QStringList& m_argumenty;
    qsizetype m_pozice = -1;
    QString m_nazev;
    std::optional<QString> m_pripojena;
};
