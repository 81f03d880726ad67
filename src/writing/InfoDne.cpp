/*
 * Builds the short Czech texts that describe a day: counts with the right word form, the caption
 * of the day group, an estimated moon phase and the name day. The count texts go through Tvar to
 * TvarCisla, which alone decides the form. The moon phase is integer arithmetic on year, month and
 * day, so it yields one of 28 steps of a cycle and not an astronomical position. The name day is a
 * linear search in a constant table. No function keeps state, so they can be called in any order.
 */
#include "InfoDne.h"

#include <QLocale>

#include <array>

namespace {
// The name-day table: one line per day of a leap year, "d.M.=name", after an empty first line.
const std::array<const char*, 367> kSvatky = {
    "",
    "1.1.=Mečislav",
    "2.1.=Karina",
    "3.1.=Radmila",
    "4.1.=Diana",
    "5.1.=Dalimil",
    "6.1.=Tři Králové",
    "7.1.=Vilma",
    "8.1.=Čestmír",
    "9.1.=Vladan",
    "10.1.=Břetislav",
    "11.1.=Bohdana",
    "12.1.=Pravoslav",
    "13.1.=Edita",
    "14.1.=Radovan",
    "15.1.=Alice",
    "16.1.=Ctirad",
    "17.1.=Drahoslav",
    "18.1.=Vladislav",
    "19.1.=Doubravka",
    "20.1.=Ilona",
    "21.1.=Běla",
    "22.1.=Slavomír",
    "23.1.=Zdeněk",
    "24.1.=Milena",
    "25.1.=Miloš",
    "26.1.=Zora",
    "27.1.=Ingrid",
    "28.1.=Otýlie",
    "29.1.=Zdislava",
    "30.1.=Robin",
    "31.1.=Marika",
    "1.2.=Hynek",
    "2.2.=Nela",
    "3.2.=Blažej",
    "4.2.=Jarmila",
    "5.2.=Dobromila",
    "6.2.=Vanda",
    "7.2.=Veronika",
    "8.2.=Milada",
    "9.2.=Apolena",
    "10.2.=Mojmír",
    "11.2.=Božena",
    "12.2.=Slavěna",
    "13.2.=Věnceslav",
    "14.2.=Valentýn",
    "15.2.=Jiřina",
    "16.2.=Ljuba",
    "17.2.=Miloslava",
    "18.2.=Gizela",
    "19.2.=Patrik",
    "20.2.=Oldřich",
    "21.2.=Lenka",
    "22.2.=Petr",
    "23.2.=Svatopluk",
    "24.2.=Matěj",
    "25.2.=Liliana",
    "26.2.=Dorota",
    "27.2.=Alexandr",
    "28.2.=Lumír",
    "29.2.=Horymír",
    "1.3.=Bedřich",
    "2.3.=Anežka",
    "3.3.=Kamil",
    "4.3.=Stela",
    "5.3.=Kazimír",
    "6.3.=Miroslav",
    "7.3.=Tomáš",
    "8.3.=Gabriela",
    "9.3.=Františka",
    "10.3.=Viktorie",
    "11.3.=Anděla",
    "12.3.=Řehoř",
    "13.3.=Růžena",
    "14.3.=Rút a Matylda",
    "15.3.=Ida",
    "16.3.=Elena a Herbert",
    "17.3.=Vlastimil",
    "18.3.=Eduard",
    "19.3.=Josef",
    "20.3.=Světlana",
    "21.3.=Radek",
    "22.3.=Leona",
    "23.3.=Ivona",
    "24.3.=Gabriel",
    "25.3.=Marián",
    "26.3.=Emanuel",
    "27.3.=Dita",
    "28.3.=Soňa",
    "29.3.=Taťána",
    "30.3.=Arnošt",
    "31.3.=Kvido",
    "1.4.=Hugo",
    "2.4.=Erika",
    "3.4.=Richard",
    "4.4.=Ivana",
    "5.4.=Miroslava",
    "6.4.=Vendula",
    "7.4.=Heřman",
    "8.4.=Ema",
    "9.4.=Dušan",
    "10.4.=Darja",
    "11.4.=Izabela",
    "12.4.=Julius",
    "13.4.=Aleš",
    "14.4.=Vincenc",
    "15.4.=Anastázie",
    "16.4.=Irena",
    "17.4.=Rudolf",
    "18.4.=Valérie",
    "19.4.=Rostislav",
    "20.4.=Marcela",
    "21.4.=Alexandra",
    "22.4.=Evženie",
    "23.4.=Vojtěch",
    "24.4.=Jiří",
    "25.4.=Marek",
    "26.4.=Oto",
    "27.4.=Jaroslav",
    "28.4.=Vlastislav",
    "29.4.=Robert",
    "30.4.=Blahoslav",
    "1.5.=Jeremiáš",
    "2.5.=Zikmund",
    "3.5.=Alexej",
    "4.5.=Květoslav",
    "5.5.=Klaudie",
    "6.5.=Radoslav",
    "7.5.=Stanislav",
    "8.5.=Ctibora",
    "9.5.=Ctibor",
    "10.5.=Blažena",
    "11.5.=Svatava",
    "12.5.=Pankrác",
    "13.5.=Servác",
    "14.5.=Bonifác",
    "15.5.=Žofie",
    "16.5.=Přemysl",
    "17.5.=Aneta",
    "18.5.=Nataša",
    "19.5.=Ivo",
    "20.5.=Zbyšek",
    "21.5.=Monika",
    "22.5.=Emil",
    "23.5.=Vladimír",
    "24.5.=Jana",
    "25.5.=Viola",
    "26.5.=Filip",
    "27.5.=Valdemar",
    "28.5.=Vilém",
    "29.5.=Maxmilián",
    "30.5.=Ferdinand",
    "31.5.=Kamila",
    "1.6.=Laura",
    "2.6.=Jarmil",
    "3.6.=Tamara",
    "4.6.=Dalibor",
    "5.6.=Dobroslav",
    "6.6.=Norbert",
    "7.6.=Iveta",
    "8.6.=Medard",
    "9.6.=Stanislava",
    "10.6.=Gita",
    "11.6.=Bruno",
    "12.6.=Antonie",
    "13.6.=Antonín",
    "14.6.=Roland",
    "15.6.=Vít",
    "16.6.=Zbyněk",
    "17.6.=Adolf",
    "18.6.=Milan",
    "19.6.=Leoš",
    "20.6.=Květa",
    "21.6.=Alois",
    "22.6.=Pavla",
    "23.6.=Zdeňka",
    "24.6.=Jan",
    "25.6.=Ivan",
    "26.6.=Adriana",
    "27.6.=Ladislav",
    "28.6.=Lubomír",
    "29.6.=Petr a Pavel",
    "30.6.=Šárka",
    "1.7.=Jaroslava",
    "2.7.=Patricie",
    "3.7.=Radomír",
    "4.7.=Prokop",
    "5.7.=Cyril a Metoděj",
    "6.7.=Mistr Jan Hus",
    "7.7.=Bohuslava",
    "8.7.=Nora",
    "9.7.=Drahoslava",
    "10.7.=Libuše a Amálie",
    "11.7.=Olga",
    "12.7.=Bořek",
    "13.7.=Markéta",
    "14.7.=Karolína",
    "15.7.=Jindřich",
    "16.7.=Luboš",
    "17.7.=Martina",
    "18.7.=Drahomíra",
    "19.7.=Čeněk",
    "20.7.=Ilja",
    "21.7.=Vítězslav",
    "22.7.=Magdaléna",
    "23.7.=Libor",
    "24.7.=Kristýna",
    "25.7.=Jakub",
    "26.7.=Anna",
    "27.7.=Věroslav",
    "28.7.=Viktor",
    "29.7.=Marta",
    "30.7.=Bořivoj",
    "31.7.=Ignác",
    "1.8.=Oskar",
    "2.8.=Gustav",
    "3.8.=Miluše",
    "4.8.=Dominik",
    "5.8.=Kristián",
    "6.8.=Oldřiška",
    "7.8.=Lada",
    "8.8.=Soběslav",
    "9.8.=Roman",
    "10.8.=Vavřinec",
    "11.8.=Zuzana",
    "12.8.=Klára",
    "13.8.=Alena",
    "14.8.=Alan",
    "15.8.=Hana",
    "16.8.=Jáchym",
    "17.8.=Petra",
    "18.8.=Helena",
    "19.8.=Ludvík",
    "20.8.=Bernard",
    "21.8.=Johana",
    "22.8.=Bohuslav",
    "23.8.=Sandra",
    "24.8.=Bartoloměj",
    "25.8.=Radim",
    "26.8.=Luděk",
    "27.8.=Otakar",
    "28.8.=Augustýn",
    "29.8.=Evelína",
    "30.8.=Vladěna",
    "31.8.=Pavlína",
    "1.9.=Linda a Samuel",
    "2.9.=Adéla",
    "3.9.=Bronislav",
    "4.9.=Jindřiška",
    "5.9.=Boris",
    "6.9.=Boleslav",
    "7.9.=Regína",
    "8.9.=Mariana",
    "9.9.=Daniela",
    "10.9.=Irma",
    "11.9.=Denisa",
    "12.9.=Marie",
    "13.9.=Lubor",
    "14.9.=Radka",
    "15.9.=Jolana",
    "16.9.=Ludmila",
    "17.9.=Naděžda",
    "18.9.=Kryštof",
    "19.9.=Zita",
    "20.9.=Oleg",
    "21.9.=Matouš",
    "22.9.=Darina",
    "23.9.=Berta",
    "24.9.=Jaromír",
    "25.9.=Zlata",
    "26.9.=Andrea",
    "27.9.=Jonáš",
    "28.9.=Václav",
    "29.9.=Michal",
    "30.9.=Jeroným",
    "1.10.=Igor",
    "2.10.=Olívie",
    "3.10.=Bohumil",
    "4.10.=František",
    "5.10.=Eliška",
    "6.10.=Hanuš",
    "7.10.=Justýna",
    "8.10.=Věra",
    "9.10.=Štefan, Sára",
    "10.10.=Marina",
    "11.10.=Andrej",
    "12.10.=Marcel",
    "13.10.=Renáta",
    "14.10.=Agáta",
    "15.10.=Tereza",
    "16.10.=Havel",
    "17.10.=Hedvika",
    "18.10.=Lukáš",
    "19.10.=Michaela",
    "20.10.=Vendelín",
    "21.10.=Brigita",
    "22.10.=Sabina",
    "23.10.=Teodor",
    "24.10.=Nina",
    "25.10.=Beáta",
    "26.10.=Erik",
    "27.10.=Šarlota a Zoe",
    "28.10.=Juda",
    "29.10.=Silvie",
    "30.10.=Tadeáš",
    "31.10.=Štěpánka",
    "1.11.=Felix",
    "2.11.=Achil",
    "3.11.=Hubert",
    "4.11.=Karel",
    "5.11.=Miriam",
    "6.11.=Liběna",
    "7.11.=Saskie",
    "8.11.=Bohumír",
    "9.11.=Bohdan",
    "10.11.=Evžen",
    "11.11.=Martin",
    "12.11.=Benedikt",
    "13.11.=Tibor",
    "14.11.=Sáva",
    "15.11.=Leopold",
    "16.11.=Otmar",
    "17.11.=Mahulena",
    "18.11.=Romana",
    "19.11.=Alžběta",
    "20.11.=Nikola",
    "21.11.=Albert",
    "22.11.=Cecílie",
    "23.11.=Klement",
    "24.11.=Emílie",
    "25.11.=Kateřina",
    "26.11.=Artur",
    "27.11.=Xénie",
    "28.11.=René",
    "29.11.=Zina",
    "30.11.=Ondřej",
    "1.12.=Iva",
    "2.12.=Blanka",
    "3.12.=Svatoslav",
    "4.12.=Barbora",
    "5.12.=Jitka",
    "6.12.=Mikuláš",
    "7.12.=Ambrož",
    "8.12.=Květoslava",
    "9.12.=Vratislav",
    "10.12.=Julie",
    "11.12.=Dana",
    "12.12.=Simona",
    "13.12.=Lucie",
    "14.12.=Lýdie",
    "15.12.=Radana",
    "16.12.=Albína",
    "17.12.=Daniel",
    "18.12.=Miloslav",
    "19.12.=Ester",
    "20.12.=Dagmar",
    "21.12.=Natálie",
    "22.12.=Šimon",
    "23.12.=Vlasta",
    "24.12.=Adam a Eva",
    "25.12.=Hod boží",
    "26.12.=Štěpán",
    "27.12.=Žaneta",
    "28.12.=Bohumila",
    "29.12.=Judita",
    "30.12.=David",
    "31.12.=Silvestr",
};

// Lets the functions below pass plain literals with accents: all three forms are decoded from
// UTF-8 before TvarCisla picks one. The forms bring their own blanks, so the number can be put
// straight in front of them.
QString Tvar(int pocet, const char* jeden, const char* dva, const char* pet)
{
    return TvarCisla(pocet, QString::fromUtf8(jeden), QString::fromUtf8(dva), QString::fromUtf8(pet));
}

// Every percentage of the phase is a whole multiple of 1/14 of the half cycle.
int Procent(int a)
{
    // Multiplies first, because a / 14 in integers would be 0 for every step below 14. The
    // remainder is dropped: step 3 gives 300 / 14 = 21. FazeMesice passes 1 to 13, so the result
    // stays between 7 and 92.
    return a * 100 / 14;
}
} // namespace

QString TvarCisla(int pocet, const QString& jeden, const QString& dva, const QString& pet)
{
    // The whole number is compared and not its last digit, so 21 and 22 take `pet` just like 0 and
    // 5. A negative count ends there too.
    if (pocet == 1)
        return jeden;
    if (pocet >= 2 && pocet <= 4)
        return dva;
    return pet;
}

QString TextStavuDne(const QDate& den, int pocetZazitku)
{
    // The C locale keeps the date in plain digits whatever the language of the system. The forms
    // here also end in a blank, unlike those of TextPoctuZaznamu, because the caption closes with
    // a space.
    return QStringLiteral(" Den ") + QLocale::c().toString(den, QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" - ") + QString::number(pocetZazitku) +
           Tvar(pocetZazitku, " zážitek ", " zážitky ", " zážitků ");
}

QString TextPoctuDnu(int pocet)
{
    // The form starts with the blank that parts it from the number: 1 gives "1 den" and 0 gives "0
    // dnů".
    return QString::number(pocet) + Tvar(pocet, " den", " dny", " dnů");
}

QString TextPoctuZaznamu(int pocet)
{
    return QString::number(pocet) + Tvar(pocet, " zážitek", " zážitky", " zážitků");
}

// Turns the date into a step of the lunar cycle through the epact, the age of the moon carried by
// the year, and then into a percentage of light. 13 February 2010 runs through the code as g = 15,
// c = 21, epakta = 14, a = 28, lowered to 26, and ends as "15%".
QString FazeMesice(const QDate& den)
{
    const int rok = den.year();
    // Moon phases return to about the same dates after 19 years, and each year shifts them by
    // about 11 days. For 2010 the place in the cycle is 15, and 165 % 30 = 15.
    const int g = ((rok % 19) * 11) % 30;
    // The century is read from the leading digits of the year, as the estimate always did.
    const int c = QString::number(rok).left(2).toInt() + 1;
    // Each division has to drop its remainder on its own, so the terms cannot be merged into one
    // fraction. With c = 21 they are 63 / 4 = 15 and 173 / 25 = 6, which gives 15 - 15 + 6 + 8 =
    // 14.
    int epakta = g - (3 * c) / 4 + (8 * c + 5) / 25 + 8;
    // Brings the epact into 1 to 30. One addition is not always enough: the year 9918 starts at
    // -35 and needs two to reach 25. A value left below zero could make the remainder taken below
    // negative.
    while (epakta < 1)
        epakta += 30;
    while (epakta > 30)
        epakta -= 30;
    // The month is added because a calendar month is on average about a day longer than a lunar
    // one. The remainder is 0 to 29.
    int a = (epakta - 1 + den.day() + den.month()) % 30;
    // Squeezes 30 remainders into the steps 0 to 27. The second test sees the value already
    // lowered by the first: 24 becomes 23, 27 becomes 26 and then 25, 29 ends at 27. Swapping the
    // tests would move 26 from step 25 to step 24.
    if (a >= 24)
        --a;
    if (a >= 26)
        --a;

    // The four named steps carry the same numbers the formula below would give; they stand apart
    // to add the name.
    switch (a) {
    case 0:
        return QStringLiteral("0% - Nov");
    case 7:
        return QString::fromUtf8("50% - 1. čtvrt");
    case 14:
        return QString::fromUtf8("100% - Úplněk");
    case 21:
        return QString::fromUtf8("50% - 3. čtvrt");
    default:
        break;
    }
    // Light grows up to step 14 and falls after it, so the second half counts down from 100. As
    // Procent cuts the remainder, mirrored steps can differ by one: step 11 gives 78%, step 17
    // gives 100 - 21 = 79%.
    const int procent = a < 14 ? Procent(a) : 100 - Procent(a - 14);
    return QString::number(procent) + QLatin1Char('%');
}

QString Svatek(const QDate& den)
{
    // The dot after the month ends the key, so "5.1." cannot match the line of 5.10. There are no
    // leading zeros, as in the table.
    const QString klic =
        QString::number(den.day()) + QLatin1Char('.') + QString::number(den.month()) + QLatin1Char('.');
    for (const char* radek : kSvatky) {
        const QString text = QString::fromUtf8(radek);
        // Matching from the start keeps "1.1." apart from 11.1., and the empty first line matches
        // no key. Everything after "=" is returned, so 9.10. gives "Štefan, Sára".
        if (text.startsWith(klic))
            return text.mid(text.indexOf(QLatin1Char('=')) + 1);
    }
    // An invalid QDate ends here, since its day and month are 0 and make the key "0.0.".
    return QStringLiteral("???");
}

QString TextSvatku(const QDate& dnes)
{
    return QString::fromUtf8("Dnes má svátek: ") + Svatek(dnes);
}
