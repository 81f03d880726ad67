/*
 * Builds a tab of two form groups and fills its labels by object name. The labels whose text
 * changes are kept in m_popisky, and all texts reach them as pairs of name and text through
 * NastavPopisky. The figures of the starts and the captions of the diary type are set at
 * construction and again on the session's signals. The diary itself is counted only when Zobrazena
 * or a direct call of SpocitejStatistiku asks for it.
 */
#include "ui/stats/ZalozkaStatistiky.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/StatistikaDeniku.h"
#include "shell/Sezeni.h"
#include "ui/common/KurzorCekani.h"
#include "ui/common/ProvedPrikaz.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A caption label and the label with the value, the caption being the value's buddy.
std::pair<QLabel*, QLabel*> PridejRadek(QFormLayout* formular, const QString& popisek,
                                        const QString& nazevPopisku, const QString& nazevHodnoty)
{
    // The form was created on its group box, so parentWidget() is that box and it owns both
    // labels.
    auto* hodnota = new QLabel(formular->parentWidget());
    hodnota->setObjectName(nazevHodnoty);
    hodnota->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* titulek = new QLabel(popisek, formular->parentWidget());
    titulek->setObjectName(nazevPopisku);
    titulek->setBuddy(hodnota);
    formular->addRow(titulek, hodnota);
    return {titulek, hodnota};
}
} // namespace

TZalozkaStatistiky::TZalozkaStatistiky(const TSezeni& sezeni, QWidget* rodic)
    : TZalozkaOkna(rodic), m_sezeni(sezeni)
{
    auto pridej = [this](QFormLayout* formular, const QString& popisek, const QString& nazevPopisku,
                         const QString& nazevHodnoty) {
        const auto [titulek, hodnota] = PridejRadek(formular, popisek, nazevPopisku, nazevHodnoty);
        // The fixed captions of the first box come with an empty name and are left out of the map.
        // Otherwise they would share one key and each insert would replace the one before.
        if (!nazevPopisku.isEmpty())
            m_popisky.insert(nazevPopisku, titulek);
        m_popisky.insert(nazevHodnoty, hodnota);
    };

    auto* program = new QGroupBox(QStringLiteral(" Statistika programu "), this);
    program->setObjectName(QStringLiteral("GrpStatProgram"));
    auto* formular = new QFormLayout(program);
    pridej(formular, QStringLiteral("Účet založen:"), {}, QStringLiteral("LblStatUcetX"));
    pridej(formular, QStringLiteral("První spuštění:"), {}, QStringLiteral("LblStatPrvniX"));
    pridej(formular, QStringLiteral("Poslední spuštění:"), {}, QStringLiteral("LblStatPosledniX"));
    pridej(formular, QStringLiteral("Program spuštěn od:"), {}, QStringLiteral("LblStatOdX"));
    pridej(formular, QStringLiteral("Počet spuštění:"), {}, QStringLiteral("LblStatSpusteniX"));
    pridej(formular, QStringLiteral("Počet dnů:"), {}, QStringLiteral("LblStatPocetDnuX"));
    pridej(formular, QStringLiteral("Celkem zážitků:"), {}, QStringLiteral("LblStatPocetSnuX"));
    pridej(formular, QStringLiteral("Nejstarší zážitek:"), {}, QStringLiteral("LblStatNejstarsiX"));
    pridej(formular, QStringLiteral("Nejnovější zážitek:"), {}, QStringLiteral("LblStatNejnovejsiX"));

    auto* rozsirena = new QGroupBox(QStringLiteral(" Rozšířená statistika "), this);
    rozsirena->setObjectName(QStringLiteral("GrpStatRozsirena"));
    auto* rozsirenyFormular = new QFormLayout(rozsirena);
    const std::pair<const char*, const char*> radky[] = {
        {"LblStatNejvicSnu", "Nejvíce zážitků (x):"},
        {"LblStatNejvicOsob", "Nejvíce osob (x):"},
        {"LblStatNejvicOblasti", "Nejvíce oblastí (x):"},
        {"LblStatNejvicSlov", "Nejvíce kl. slov (x):"},
        {"LblStatNejvicObrazku", "Nejvíce obrázků (x):"},
        {"LblStatCelkemSnu", "Celkem zážitků:"},
        {"LblStatCelkemOsob", "Celkem osob:"},
        {"LblStatCelkemOblasti", "Celkem oblastí:"},
        {"LblStatCelkemSlov", "Celkem kl. slov:"},
        {"LblStatCelkemObrazku", "Celkem obrázků:"},
    };
    // One row gives two keys: the name itself for the caption, which changes with the diary type,
    // and the name with X added for the figure. So LblStatNejvicSnu finds the caption and
    // LblStatNejvicSnuX its value. The captions hold Czech letters and need UTF-8, while the names
    // are plain ASCII.
    for (const auto& [nazev, popisek] : radky)
        pridej(rozsirenyFormular, QString::fromUtf8(popisek), QLatin1String(nazev),
               QLatin1String(nazev) + QLatin1Char('X'));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(program);
    rozlozeni->addWidget(rozsirena);
    rozlozeni->addStretch();

    // The tab keeps only a reference to the session, so the session must outlive it.
    connect(&sezeni, &TSezeni::SpusteniZapocitano, this, &TZalozkaStatistiky::ZobrazSpusteni);
    // The type's captions follow every diary switch; the figures wait for the tab to be shown.
    connect(&sezeni, &TSezeni::DenikPrepnut, this,
            [this] { NastavPopisky(PopiskyTypuStatistiky(m_sezeni.Typ())); });
    // The signals report later changes only, so the present state is written here once.
    ZobrazSpusteni();
    NastavPopisky(PopiskyTypuStatistiky(m_sezeni.Typ()));
}

void TZalozkaStatistiky::Zobrazena()
{
    ProvedPrikaz(this, [this] { SpocitejStatistiku(); });
}

void TZalozkaStatistiky::SpocitejStatistiku()
{
    // Lives to the end of the method, so it covers both the counting and the filling of the
    // labels.
    const TKurzorCekani cekani;
    // The leading :: picks the free function. Without it the name would find this method, which
    // takes no argument.
    const TStatistikaDeniku statistika = ::SpocitejStatistiku(TCtenarDeniku(m_sezeni.Relace()));
    NastavPopisky(PopiskyStatistiky(statistika, m_sezeni.Typ(), QLocale()));
}

void TZalozkaStatistiky::ZobrazSpusteni()
{
    NastavPopisky(PopiskySpusteni(m_sezeni.Spusteni()));
}

void TZalozkaStatistiky::NastavPopisky(const std::vector<std::pair<QString, QString>>& popisky)
{
    // A name that is not in the map gives a null pointer and is skipped, and labels that are not
    // named keep their text.
    for (const auto& [nazev, text] : popisky)
        if (QLabel* popisek = m_popisky.value(nazev))
            popisek->setText(text);
}
