#include "Konzole.h"

#include "ChybaPouziti.h"

#include <QFile>

void Zapis(FILE* proud, const QByteArray& data)
{
    QFile vystup;
    if (!vystup.open(proud, QIODevice::WriteOnly) || vystup.write(data) != data.size() || !vystup.flush())
        throw VesnorChyba(QStringLiteral("Výstup nelze zapsat: %1").arg(vystup.errorString()));
}

void Vypis(const QString& text)
{
    Zapis(stdout, text.toUtf8());
}

bool TCtenarVoleb::Dalsi()
{
    if (++m_pozice >= m_argumenty.size())
        return false;
    m_nazev = m_argumenty[m_pozice];
    m_pripojena.reset();
    // "--od=a=b" gives the name "--od" and the value "a=b", as the first "=" decides.
    const qsizetype rovnitko = m_nazev.indexOf(QLatin1Char('='));
    if (m_nazev.startsWith(QLatin1String("--")) && rovnitko > 0) {
        m_pripojena = m_nazev.mid(rovnitko + 1);
        m_nazev.truncate(rovnitko);
    }
    return true;
}

void TCtenarVoleb::Nastav(std::optional<QString>& cil)
{
    if (cil)
        throw TChybaPouziti(QStringLiteral("Volba %1 je zadána vícekrát.").arg(m_nazev));
    if (m_pripojena) {
        cil = *m_pripojena;
        return;
    }
    // Steps past the value too, so the next Dalsi does not read it as an option; a value starting
    // with "--" is taken as it stands.
    cil = VezmiDalsi();
    if (!cil)
        throw TChybaPouziti(QStringLiteral("Volbě %1 chybí hodnota.").arg(m_nazev));
}

void TCtenarVoleb::Zapni(bool& cil)
{
    if (m_pripojena)
        throw TChybaPouziti(QStringLiteral("Volba %1 nemá hodnotu.").arg(m_nazev));
    if (cil)
        throw TChybaPouziti(QStringLiteral("Volba %1 je zadána vícekrát.").arg(m_nazev));
    cil = true;
}

std::optional<QString> TCtenarVoleb::VezmiDalsi()
{
    if (m_pozice + 1 >= m_argumenty.size())
        return std::nullopt;
    return m_argumenty[++m_pozice];
}

void VypisChybu(const VesnorChyba& chyba, bool odkazNaNapovedu)
{
    QString text = QStringLiteral("Chyba: ") + chyba.text();
    if (!chyba.podrobnosti().isEmpty())
        text += QStringLiteral(" (%1)").arg(chyba.podrobnosti());
    if (odkazNaNapovedu)
        text += QStringLiteral("\nNápověda: vesnor-data --help");
    try {
        Zapis(stderr, (text + QLatin1Char('\n')).toUtf8());
    } catch (const VesnorChyba&) {
        // Nowhere left to report it; the exit code still tells.
    }
}
