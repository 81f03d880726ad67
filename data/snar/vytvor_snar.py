#!/usr/bin/env python3
"""Writes the dream dictionary that ships with Vesnor: one file per initial letter
(snarA.txt … snarZ.txt) and the version file "verze", in Windows-1250 with CR LF.

Every line of a letter file is one meaning: name;qualifier;meaning;source;
A ";" inside a meaning is stored as ",," (the format has no other escape).

The texts below are the project's own. Edit them here and run
    python3 data/snar/vytvor_snar.py
then commit the script together with the files it writes.

Source form of an entry, one meaning a line:
    Name | qualifier | meaning                 (source: the collection's default)
    Name | qualifier | meaning | source
Meanings of one name follow each other directly.
"""

import pathlib
import sys
import unicodedata

SLOZKA = pathlib.Path(__file__).resolve().parent

VERZE = ["1", "Sbírka Vesnor, první vydání", "15.12.2026"]

ZDROJE = [
    "Sbírka Vesnor",
    "Sbírka Vesnor – zápisky snílků",
    "Sbírka Vesnor – domácí výklady",
]

HESLA = """
Adresa | hledat | Hledáte své místo mezi lidmi; nevzdávejte to.
Akvárium | vidět | Pozorujete své city zpovzdálí, jako přes sklo.
Aktovka | nést | Povinnosti, které jste na sebe vzali dobrovolně.
Alej | procházet se | Klidné období, cesta vede rovně a bez zatáček.
Alkohol | pít | Únik před starostmi, který nic nevyřeší.
Amulet | mít | Víra ve vlastní sílu vás podrží.
Ananas | jíst | Nečekaná sladkost po drsném začátku.
Anděl | vidět | Přichází ochrana a klid v době, kdy je nejvíc potřebujete.
Anděl | mluvit s ním | Dostanete radu, kterou byste neměli přeslechnout.
Anténa | vidět | Čekáte na zprávu z daleka.
Archa | vidět | Zachráníte to, na čem vám nejvíc záleží.
Aréna | být v ní | Budete na očích druhým; připravte se dobře.
Astronaut | být | Vzdalujete se od každodenních starostí.
Atlas | listovat | Touha po cestování a poznání.
Auto | řídit | Máte svůj život pevně v rukou; nespěchejte však.
Auto | vidět odjíždět | Promeškaná příležitost, další brzy přijde.
Auto | mít nehodu | Varování před přílišným spěchem.
Autobus | čekat na něj | Trpělivost se vyplatí, ale jen do času.
Autobus | jet | Sdílíte cestu s lidmi, které si nevybíráte.

Babička | vidět | Moudrá rada od starší osoby.
Babička | mluvit s ní | Vzpomínka na bezpečí dětství.
Bahno | brodit se | Překážky vás zdrží; jděte pomalu.
Balík | dostat | Překvapení od vzdáleného člověka.
Balón | letět v něm | Lehkost a nové výhledy.
Balón | vidět prasknout | Zklamání z přehnaných nadějí.
Banán | jíst | Drobná radost, která rychle pomine.
Banka | být v ní | Starosti o peníze; počítejte pečlivě.
Baterka | svítit | Najdete řešení v nejasné situaci.
Bazén | plavat | Klid a vláda nad vlastními city.
Bažina | uváznout | Varování před neuváženým slibem.
Betlém | vidět | Rodinná pohoda a tiché svátky.
Bílá barva | vidět | Čistota a nový začátek.
Bitva | vidět | Vnitřní spor, který je třeba rozhodnout.
Bláto | být zašpiněn | Pomluvy; nedejte na ně.
Blecha | být pokousán | Drobné nepříjemnosti, nic vážného.
Blesk | vidět | Náhlé poznání nebo překvapivá zpráva.
Blesk | být zasažen | Prudká změna, kterou nečekáte.
Borůvky | sbírat | Trpělivost přinese sladkou odměnu.
Bota | ztratit | Nejistota na cestě, kterou jste zvolili.
Boty | mít nové | Nová cesta nebo nové zaměstnání.
Bouřka | zažít | Napětí se brzy vybije a vyjasní se.
Bouřka | schovávat se před ní | Vyhýbáte se sporu, který stejně přijde.
Brambory | sklízet | Odměna za trpělivou práci.
Brána | projít | Otevírá se nová etapa.
Brána | zavřená | Něco vám zatím zůstává skryto.
Bratr | vidět | Opora v rodině; ozvěte se mu.
Brýle | nosit | Chcete vidět věci jasněji.
Břeh | stát na něm | Rozhodujete se mezi dvěma možnostmi.
Buben | slyšet | Ozve se zpráva, kterou nelze přeslechnout.
Budík | slyšet zvonit | Je čas probudit se k činu.
Bylinky | sbírat | Uzdravení a péče o sebe.
Byt | stěhovat se | Změna prostředí vám prospěje.
Bezdomovec | vidět | Obava ze ztráty jistoty; je zbytečná.

Cesta | jít po ní | Směr vašeho života; jaká byla cesta, takové budou dny.
Cesta | ztratit se | Nejistota ohledně cíle; zastavte se a rozmyslete.
Cibule | krájet | Slzy pro maličkost.
Cihla | nosit | Budujete něco trvalého, kousek po kousku.
Cirkus | být v něm | Zábava, ale také povrchnost okolí.
Citron | jíst | Kyselá zkušenost, která vás něčemu naučí.
Cizinec | potkat | Nový člověk přinese nový pohled.
Cukr | sypat | Přehnaná lichotka; buďte opatrní.
Cukroví | péct | Radost ze společných chvil.
Čaj | pít | Chvíle klidu a pohody.
Čáp | vidět | Zpráva o narození nebo o novém začátku.
Čarodějnice | vidět | Obava ze skrytého vlivu; věřte vlastnímu úsudku.
Čepice | nosit | Chráníte své myšlenky před ostatními.
Černá barva | vidět | Smutek nebo tajemství, které čeká na odhalení.
Čert | vidět | Pokušení; nenechte se zlákat snadným ziskem.
Čert | utíkat před ním | Vyhnete se nepříjemné situaci.
Čert | smlouvat s ním | Slib, kterého budete litovat.
Červ | vidět | Drobná starost hlodá ve vašich myšlenkách.
Červená barva | vidět | Vášeň a síla, ale i hněv.
Číst | knihu | Hledáte odpověď; najdete ji v klidu.
Člun | veslovat | Vlastním úsilím překonáte obtíže.
Čokoláda | jíst | Odměna, kterou si dopřejete.
Chata | být na ní | Touha po odpočinku a prostotě.
Chléb | péct | Poctivá práce zajistí domov.
Chléb | jíst | Spokojenost s málem.
Chlapec | vidět | Hravost a nové začátky.
Chodba | bloudit | Hledáte cestu ven z nejasné situace.
Chodit | bosý | Blízkost k zemi a prostým věcem.
Chrám | vstoupit | Hledání smyslu a vnitřního klidu.
Chobotnice | vidět | Někdo se vás drží víc, než je zdrávo.

Dárek | dostat | Ocenění, které vás potěší.
Dárek | dávat | Vaše štědrost se vrátí.
Dědeček | vidět | Rada ze zkušenosti; naslouchejte.
Delfín | plavat s ním | Přátelství a radost; pomoc přijde z nečekané strany.
Deka | přikrýt se | Hledáte bezpečí a teplo.
Déšť | zmoknout | Očista od starostí, potom přijde úleva.
Déšť | poslouchat | Klidné období rozjímání.
Diamant | najít | Vzácná příležitost; nepřehlédněte ji.
Dítě | vidět | Nový nápad nebo nový začátek.
Dítě | držet v náručí | Odpovědnost, kterou přijmete s radostí.
Dítě | hledat | Ztratili jste kus své hravosti.
Dívka | vidět | Něha a citlivost.
Dopis | dostat | Zpráva, na kterou čekáte.
Dopis | psát | Chcete něco vyslovit; odvažte se.
Dort | jíst | Oslava a radost mezi blízkými.
Drak | vidět | Velká výzva; odvaha ji zdolá.
Dub | vidět | Síla a vytrvalost.
Duha | vidět | Smíření po sporu, naděje.
Dům | stavět | Budujete svou budoucnost.
Dům | vidět hořet | Velká změna v rodině, klid přijde potom.
Dům | bloudit v cizím | Poznáváte neznámé stránky sebe sama.
Dveře | otevřít | Nabízí se nová možnost.
Dveře | zamčené | Překážka, na kterou zatím nemáte klíč.
Dýně | vidět | Hojnost a podzimní sklizeň.
Dvojče | mít | Setkáte se s někým, kdo smýšlí jako vy.
Dalekohled | dívat se | Plánujete daleko dopředu.

Elektřina | dostat ránu | Překvapení, které vás probudí.
Erb | vidět | Hrdost na původ a rodinu.
Eskalátor | jet nahoru | Rychlý postup v práci.
Eskalátor | jet dolů | Dočasný ústup; nezoufejte.
Eso | mít v ruce | Máte výhodu; použijte ji uvážlivě.
Expedice | být na ní | Odvážný plán, který se vyplatí.

Farma | být na ní | Prostý život a poctivá práce.
Fazole | sázet | Drobné začátky přinesou bohatou úrodu.
Fialová barva | vidět | Duchovní klid a tajemství.
Flétna | slyšet | Něžná zpráva od milé osoby.
Fontána | vidět | Radost tryská; sdílejte ji.
Fotbal | hrát | Spolupráce přinese úspěch.
Fotografie | prohlížet | Návrat ke vzpomínkám.
Fotografie | roztrhat | Chcete se rozloučit s minulostí.
Fronta | stát v ní | Budete muset počkat na své.

Garáž | vidět | Odpočinek, než se znovu rozjedete.
Gauč | ležet | Potřebujete si odpočinout.
Generál | vidět | Autorita, se kterou se budete muset vyrovnat.
Glóbus | točit jím | Touha po dálkách.
Gorila | vidět | Síla, která potřebuje ovládání.
Guma | gumovat | Chcete vymazat chybu; ještě ji lze napravit.

Had | vidět | Skrytá hrozba, nebo moudrost; záleží na tom, jak se had choval.
Had | být uštknut | Zrada od blízkého; buďte obezřetní.
Had | zabít | Přemůžete protivníka.
Hádka | vést | Nevyřčené napětí se chce dostat ven.
Hasič | vidět | Pomoc přijde včas.
Hlad | mít | Touha po něčem, co vám chybí.
Hlava | bolet | Přílišné starosti; odpočiňte si.
Hlína | hníst | Tvoříte si život vlastníma rukama.
Hodiny | vidět | Čas běží; neodkládejte.
Hodiny | zastavené | Něco ve vás ustrnulo; pohněte s tím.
Holub | vidět | Mír a dobré zprávy.
Hora | vystoupit na ni | Dosáhnete cíle po dlouhé námaze.
Hora | spadnout z ní | Obava z neúspěchu; je zbytečná.
Hospoda | sedět v ní | Společnost, která vás rozptýlí.
Houby | sbírat | Drobné radosti nalezené v klidu.
Hrad | vidět | Touha po bezpečí a síle.
Hračka | vidět | Touha po bezstarostnosti.
Hrnek | rozbít | Malá nehoda doma, snadno napravitelná.
Hrob | vidět | Konec jedné etapy; nic zlého neznamená.
Hruška | jíst | Spokojenost v rodině.
Hřbitov | procházet se | Vzpomínka na zesnulé, pokoj v duši.
Hřeben | česat se | Dáváte si do pořádku myšlenky.
Hudba | slyšet | Soulad s okolím.
Husa | vidět | Hloupé řeči kolem vás.
Hvězda | vidět | Naděje a splněné přání.
Hvězda | padající | Náhlá změna; přejte si něco.
Housle | hrát | Jemné city hledají výraz.

Iglú | být v něm | Chladné vztahy kolem, ale bezpečí uvnitř.
Ikona | vidět | Víra a úcta.
Indián | vidět | Svoboda a blízkost přírodě.
Injekce | dostat | Krátká nepříjemnost, potom úleva.
Inkoust | rozlít | Nedorozumění v dopisech.
Inzerát | číst | Nová nabídka; zvažte ji.

Jablko | jíst | Zdraví a svěžest.
Jablko | červivé | Za pěkným zevnějškem se skrývá vada.
Jahody | sbírat | Láska a sladké chvíle.
Jaro | zažít | Nový začátek a probouzení sil.
Jehla | píchnout se | Drobná výčitka.
Jehla | navlékat | Trpělivost vede k cíli.
Jelen | vidět | Hrdost a vznešenost.
Jeskyně | vstoupit | Poznáváte své skryté stránky.
Jezero | vidět klidné | Vyrovnanost a mír.
Jezero | kalné | Zmatek v citech.
Ježek | vidět | Někdo se brání, protože má strach.
Jídlo | jíst | Uspokojení potřeb.
Jiskra | vidět | Začátek nového zápalu nebo citu.
Jízdenka | ztratit | Obava, že nestihnete příležitost.
Jmenovka | nosit | Chcete, aby vás druzí poznali.

Kabát | nosit | Chráníte se před chladem okolí.
Kachna | vidět | Domácí pohoda.
Kaluž | šlápnout do ní | Malá nepříjemnost z nepozornosti.
Kamarád | potkat | Pomoc a společná radost.
Kámen | nést | Břemeno, které byste mohli odložit.
Kámen | házet | Hněv, který ublíží víc vám než druhým.
Kapsa | prázdná | Obava o peníze.
Kaštany | sbírat | Drobné úspory se vyplatí.
Klíč | najít | Řešení problému je na dosah.
Klíč | ztratit | Bojíte se, že přijdete o přístup k něčemu důležitému.
Kniha | číst | Poznání a moudrost.
Kniha | psát | Chcete zanechat stopu.
Kočka | vidět | Nezávislost; někdo ve vašem okolí jde vlastní cestou.
Kočka | hladit | Něha a spokojenost doma.
Kočka | být poškrábán | Zrádná lichotka.
Kohout | slyšet kokrhat | Ráno přinese novinu.
Koláč | péct | Příprava na návštěvu nebo oslavu.
Kolo | jet na něm | Rovnováha mezi prací a odpočinkem.
Kompas | mít | Najdete správný směr.
Koruna | nosit | Uznání a úspěch.
Kostel | vidět | Klid a hledání odpovědí.
Koště | mést | Zbavíte se starých starostí.
Kouř | vidět | Nejasná situace se brzy vyjasní.
Koza | vidět | Tvrdohlavost; trochu ustupte.
Krabice | otevřít | Odhalíte tajemství.
Kráva | dojit | Užitek z poctivé práce.
Krev | vidět | Ztráta sil; dopřejte si odpočinek.
Křeček | vidět | Šetrnost; schováváte si na horší časy.
Kříž | vidět | Zkouška, kterou unesete.
Kuchyně | vařit v ní | Péče o rodinu a domov.
Kufr | balit | Cesta nebo velká změna.
Kůň | jet na něm | Síla a svoboda; vedete svůj život.
Kůň | bílý | Dobrá zpráva.
Kůň | splašený | Vášně se vymykají vládě.
Květiny | trhat | Radost a láska.
Květiny | uvadlé | Zklamaný cit.
Klec | být v ní | Cítíte se svázáni cizími pravidly.
Krtek | vidět | Někdo pracuje potají; i vy byste měli být zdrženliví.

Labuť | vidět | Věrnost a krása ve vztahu.
Láhev | prázdná | Vyčerpání; doplňte síly.
Lampa | rozsvítit | Pochopíte, co vám bylo skryto.
Lano | šplhat | Namáhavý, ale jistý postup.
Led | klouzat po něm | Nejistá půda; dávejte pozor na slova.
Led | tát | Smíření po chladném období.
Lednička | otevřít | Hledáte útěchu.
Lék | užívat | Uzdravení těla i mysli.
Lékař | vidět | Starost o zdraví; dopřejte si péči.
Les | bloudit v něm | Hledáte sami sebe.
Les | zelený | Zdraví a růst.
Les | temný | Obava z neznámého; světlo je blíž, než se zdá.
Letadlo | letět | Rychlý pokrok, vysoké cíle.
Letadlo | spadnout | Strach z neúspěchu; je přehnaný.
Létat | sám | Svoboda, pocit, že zvládnete cokoli.
Létat | nemoci vzlétnout | Něco vás drží zpátky.
Lev | vidět | Síla a odvaha.
Lev | utíkat před ním | Vyhýbáte se mocnému člověku.
Liška | vidět | Lest; někdo hraje dvojí hru.
Loď | plout | Životní cesta běží klidně.
Loď | potápět se | Obava, že něco nevyjde; zachraňte, co lze.
Louka | ležet na ní | Odpočinek a spokojenost.
Lovec | vidět | Někdo o vás usiluje.
Lupič | vidět | Bojíte se, že přijdete o něco cenného.
Lžíce | jíst | Dostane se vám péče.

Malina | jíst | Drobná potěšení.
Mapa | číst | Plánujete cestu; připravte se dobře.
Maska | nosit | Skrýváte, co cítíte.
Matka | vidět | Láska a bezpečí; vzpomeňte si na domov.
Matka | mluvit s ní | Dostanete radu od srdce.
Med | jíst | Sladké období, dobré zprávy.
Medvěd | vidět | Síla, ale i nebezpečí; nechte spícího medvěda spát.
Medvěd | být pronásledován | Obava z mocného soupeře.
Měsíc | vidět v úplňku | Plnost citů, vrchol.
Měsíc | zatmělý | Nejistota v lásce.
Město | cizí | Láká vás nové prostředí.
Miminko | vidět | Nový začátek, něha.
Mince | najít | Malé štěstí.
Mince | ztratit | Drobná ztráta, nestojí za trápení.
Mléko | pít | Zdraví a domácí klid.
Mléko | rozlít | Zbytečné slzy nad maličkostí.
Mlha | bloudit v ní | Nejasnost; počkejte, až se rozptýlí.
Modrá barva | vidět | Klid a věrnost.
Moře | klidné | Vyrovnanost.
Moře | rozbouřené | Citová bouře; přečkejte ji.
Most | přejít | Překonáte obtíž.
Most | zřícený | Přerušené spojení s blízkým člověkem.
Motýl | vidět | Proměna a lehkost.
Moucha | vidět | Otravné drobnosti.
Mraky | tmavé | Starosti na obzoru.
Mraky | bílé | Bezstarostné dny.
Mravenec | vidět | Pracovitost přinese výsledky.
Mrkev | jíst | Zdraví a dobrý zrak na věci.
Mrtvý | mluvit s ním | Vzpomínka, která chce být vyslovena.
Myš | vidět | Drobné starosti; něco vám tiše ujídá síly.
Mýdlo | mýt se | Očista, odpuštění.
Mušle | najít | Vzpomínka na šťastné chvíle.

Nádraží | čekat | Blíží se změna.
Nádraží | zmeškat vlak | Obava z promeškané příležitosti.
Nahota | být nahý | Obava z odhalení; nemáte se za co stydět.
Náhrdelník | dostat | Projev náklonnosti.
Nákup | nakupovat | Touha po něčem novém.
Nářadí | používat | Máte vše, co k práci potřebujete.
Narozeniny | slavit | Radost a uznání.
Náušnice | ztratit | Drobné nedorozumění v lásce.
Nebe | modré | Jasné vyhlídky.
Nebe | zamračené | Dočasné obavy.
Nemoc | mít | Únava; dopřejte si klid.
Nemocnice | být v ní | Potřebujete se zastavit a uzdravit.
Nevěsta | být | Velká změna v životě.
Nevěsta | vidět | Radost v rodině.
Noc | bloudit v ní | Nejistota, strach z neznámého.
Nosorožec | vidět | Neústupnost, vaše nebo cizí.
Noviny | číst | Novinka z okolí.
Nůž | vidět | Ostrá slova; mluvte opatrně.
Nůž | krájet chléb | Dělíte se s druhými.
Nůžky | stříhat | Rozhodně ukončíte, co vás tíží.

Oběd | vařit | Péče o blízké.
Obchod | prodávat | Výměna názorů, dobrý obchod.
Obraz | malovat | Tvůrčí síla hledá výraz.
Obraz | spadlý ze zdi | Náhlá zpráva.
Oceán | plavat | Velké city vás unášejí.
Oheň | rozdělat | Nová vášeň nebo nadšení.
Oheň | hasit | Zabráníte sporu.
Oheň | sedět u něj | Přátelská pohoda.
Ohňostroj | vidět | Krátká, ale velká radost.
Okno | otevřené | Nové vyhlídky.
Okno | rozbité | Narušené soukromí.
Oko | vidět | Někdo vás pozoruje; nebo konečně vidíte pravdu.
Opice | vidět | Napodobování; buďte sami sebou.
Oranžová barva | vidět | Radost a energie.
Orel | vidět | Vysoké cíle a svoboda.
Ořech | louskat | Obtížný úkol, ale s odměnou.
Ostrov | být na něm | Samota, po které toužíte nebo které se bojíte.
Otec | vidět | Opora a autorita.
Otec | hádat se s ním | Chcete jít vlastní cestou.
Ovce | pást | Klidné a poslušné okolí.
Ovoce | jíst | Plody vaší práce.
Ovoce | shnilé | Promeškaná šance.

Palác | vidět | Touha po lepších poměrech.
Pavouk | vidět | Trpělivá práce, nebo nástraha.
Pavouk | síť | Zapletete se do cizích plánů.
Peníze | najít | Nečekaný zisk.
Peníze | ztratit | Obava o jistotu.
Peníze | počítat | Rozvaha; vše dobře dopadne.
Pero | psát | Sdělíte důležitou věc.
Peří | vidět | Lehkost; drobné starosti odletí.
Pes | vidět | Věrný přítel je nablízku.
Pes | štěkat | Hádka nebo varování.
Pes | být pokousán | Zklamání od přítele.
Pes | hladit | Přátelství se prohloubí.
Pila | řezat | Namáhavá práce se vyplatí.
Písek | přesýpat | Čas plyne; využijte ho.
Pivo | pít | Přátelské posezení.
Plamen | vidět | Vášeň.
Pláč | plakat | Úleva po napětí.
Plavání | plavat | Zvládáte své city.
Pláž | ležet na ní | Zasloužený odpočinek.
Plot | přelézat | Překonáte zákaz nebo překážku.
Poklad | najít | Objevíte v sobě nečekané schopnosti.
Pole | orat | Připravujete budoucí úspěch.
Police | prázdná | Chcete začít znovu.
Policista | vidět | Pořádek a pravidla; něco je třeba urovnat.
Polibek | dostat | Náklonnost a smíření.
Pomeranč | jíst | Zdraví a radost.
Postel | ležet | Potřeba odpočinku.
Pošta | být na ní | Čekáte na zprávu.
Potok | brodit se | Malé obtíže snadno překonáte.
Pouť | být na ní | Veselí a bezstarostnost.
Prach | utírat | Dáváte věci do pořádku.
Prase | vidět | Hojnost, ale i nestřídmost.
Pronásledování | být pronásledován | Utíkáte před něčím, čemu byste měli čelit.
Propast | stát nad ní | Rozhodnutí s velkými následky.
Propast | padat | Strach ze ztráty vlády nad sebou.
Prsten | dostat | Závazek, slib.
Prsten | ztratit | Obava o vztah.
Přítel | potkat | Podpora a společná radost.
Pták | vidět letět | Svoboda a dobré zprávy.
Pták | v kleci | Cítíte se omezeni.
Pták | zpívat | Radostná novina.
Pyramida | vidět | Trvalé dílo, dlouhodobý cíl.
Padák | seskočit | Riziko, které dobře dopadne.
Perla | najít | Vzácná myšlenka; zapište si ji.

Rádio | poslouchat | Zpráva z daleka.
Rak | vidět | Zpátečnictví; nebojte se jít vpřed.
Rakev | vidět | Konec jedné etapy, začátek nové.
Rampouch | vidět | Chladné city začínají tát.
Ráno | vidět svítat | Nový den, nové naděje.
Rodina | sejít se | Usmíření a pospolitost.
Ruka | podat | Přátelství a pomoc.
Ruka | zraněná | Nemůžete teď jednat; počkejte.
Ručník | utírat se | Zbavíte se starosti.
Růže | vidět | Láska a obdiv.
Růže | píchnout se o trn | Láska, která bolí.
Ryba | chytit | Úspěch a zisk.
Ryba | jíst | Zdraví.
Ryba | mrtvá | Zklamání.
Rybník | vidět | Klidný život na venkově.
Rytíř | vidět | Ochránce, čestné jednání.
Ředkvička | jíst | Drobná ostrost v řeči.
Řeka | plavat v ní | Život plyne; nechte se nést.
Řeka | přebrodit | Překonáte hranici.
Řeka | rozvodněná | Prudké city.
Řetěz | nosit | Cítíte se svázáni.
Řetěz | přetrhnout | Osvobození.
Řezník | vidět | Hrubé jednání okolí.

Sad | procházet se | Plody práce, hojnost.
Sáně | jezdit | Radost ze zimních dnů, bezstarostnost.
Sedlo | sedět v něm | Jste připraveni na cestu.
Sekera | štípat dříví | Rozhodné jednání.
Sestra | vidět | Pochopení v rodině.
Schody | stoupat | Postup a úspěch.
Schody | padat | Zbytečný spěch.
Silnice | jet | Životní směr je jasný.
Síť | chytat do ní | Zachytíte příležitost.
Skála | šplhat | Obtížný, ale zdolatelný cíl.
Sklep | být v něm | Skryté vzpomínky a strachy.
Slepice | krmit | Domácí pohoda, drobný zisk.
Slon | vidět | Síla, paměť a stálost.
Slunce | vidět | Radost, zdraví a úspěch.
Slunce | zapadat | Konec období, odpočinek.
Smích | smát se | Úleva a radost.
Sníh | padat | Klid a čistý začátek.
Sníh | tát | Starosti pominou.
Sousedé | vidět | Řeči a zvědavost okolí.
Sova | vidět | Moudrost, noční myšlenky.
Spánek | spát | Potřeba klidu.
Srdce | bušit | Vzrušení, zamilovanost.
Stěhování | stěhovat se | Velká změna.
Strom | vidět | Život a růst.
Strom | kácet | Konec něčeho starého.
Strom | lézt na něj | Ctižádost.
Stříbro | najít | Skromné bohatství.
Studna | čerpat vodu | Zdroj síly, který nevyschne.
Stůl | prostřený | Hojnost a hosté.
Svatba | být na ní | Spojení a dohoda, nebo změna v rodině.
Svíčka | zapálit | Naděje a vzpomínka.
Svíčka | zhasnout | Konec jedné naděje.
Sýr | jíst | Spokojenost.
Šálek | pít z něj | Přátelské setkání.
Šaty | nové | Nový začátek, změna.
Šaty | roztrhané | Obava o pověst.
Škola | být v ní | Životní zkouška; učíte se.
Škola | zkouška | Obava z hodnocení.
Šnek | vidět | Pomalý, ale jistý postup.
Šperk | dostat | Ocenění.
Štika | chytit | Přelstíte soupeře.
Šátek | vázat | Chcete si udržet, co máte rádi.

Talíř | rozbít | Hádka doma, ale i štěstí.
Tanec | tančit | Radost a soulad ve vztahu.
Taška | ztratit | Obava o majetek.
Telefon | zvonit | Zpráva, kterou čekáte.
Telefon | nemoci se dovolat | Nedorozumění s blízkým.
Tchyně | vidět | Rodinné napětí.
Tma | být v ní | Nejistota; brzy se rozední.
Továrna | pracovat v ní | Jednotvárná práce.
Tramvaj | jet | Život ve vyjetých kolejích.
Tráva | zelená | Naděje a zdraví.
Tráva | sekat | Pořádek ve věcech.
Trh | nakupovat | Čilý ruch, nové nabídky.
Trpaslík | vidět | Drobná pomoc.
Truhla | otevřít | Objevíte něco zapomenutého.
Trůn | sedět na něm | Moc a uznání.
Trubka | slyšet | Ohlášení důležité události.
Třešně | trhat | Sladké chvíle.
Tunel | projít | Těžké období má konec; už vidíte světlo.
Tužka | psát | Plány, které lze ještě změnit.
Tygr | vidět | Síla a nebezpečí.
Táborák | sedět u něj | Přátelství a sdílené příběhy.

Ubrus | bílý | Slavnostní chvíle.
Učitel | vidět | Dostanete poučení.
Ucho | bolet | Slyšíte, co slyšet nechcete.
Uhlí | nosit | Práce pro teplo domova.
Úl | vidět | Píle a spolupráce.
Ulice | cizí | Hledání cesty.
Úroda | sklízet | Odměna za celý rok.
Úsměv | vidět | Přízeň.
Utopit se | topit se | Zahlcení city; hledejte pomoc.
Uzel | rozvázat | Vyřešíte spletitý problém.
Uzel | zauzlovat | Komplikace.
Uniforma | nosit | Přizpůsobujete se pravidlům druhých.

Válka | zažít | Vnitřní spor.
Vana | koupat se | Odpočinek, očista.
Vánoce | slavit | Rodinná pohoda.
Včela | vidět | Píle.
Včela | být bodnut | Malá bolest od blízkého.
Vejce | najít | Nové možnosti.
Vejce | rozbít | Zmařený plán.
Velbloud | vidět | Vytrvalost.
Vesnice | vidět | Touha po prostém životě.
Veverka | vidět | Šetrnost a čilost.
Věž | vystoupit na ni | Přehled a nadhled.
Vězení | být v něm | Cítíte se omezeni.
Víno | pít | Radost, oslava.
Vítr | silný | Přicházejí změny.
Vítr | mírný | Příjemné zprávy.
Vlak | jet | Cesta a pokrok.
Vlak | zmeškat | Obava z promarněné šance.
Vlasy | stříhat | Změna, odstřižení minulosti.
Vlasy | mít dlouhé | Síla a zdraví.
Vlasy | šedivé | Moudrost, ale i starosti.
Vlk | vidět | Nebezpečí od neznámého.
Vlk | smečka | Soudržnost skupiny.
Voda | čistá | Zdraví a klid.
Voda | kalná | Nejasnosti a starosti.
Voda | pít | Osvěžení.
Vodopád | vidět | Nával citů.
Voják | vidět | Kázeň, nebo spor.
Vrána | vidět | Špatná zpráva, nebo řeči za zády.
Výbuch | slyšet | Náhlé vzplanutí.
Výtah | jet | Rychlá změna postavení.
Výtah | uváznout | Zdržení.

Xylofon | hrát | Hravost a radost z drobností.

Zahrada | pečovat o ni | Trpělivá péče přináší radost.
Zahrada | zarostlá | Zanedbané vztahy.
Zajíc | vidět | Plachost, nebo rychlý zisk.
Zámek | vidět | Ctižádost.
Zámek | zamknout | Chráníte své tajemství.
Záplava | vidět | Přemíra starostí.
Zeď | stavět | Uzavíráte se.
Zeď | zbourat | Odstraníte překážku.
Zelená barva | vidět | Naděje a růst.
Zemětřesení | zažít | Velký otřes v životě.
Zima | mrznout | Osamělost.
Zlato | najít | Štěstí a bohatství.
Zloděj | být okraden | Obava o majetek nebo ztráta sil.
Zmije | vidět | Zlá slova.
Zrcadlo | dívat se | Sebepoznání.
Zrcadlo | rozbité | Obava z neštěstí; je zbytečná.
Zub | vypadlý | Ztráta, obava o zdraví nebo o blízkého.
Zub | bolet | Trápení, které nelze odkládat.
Zvon | slyšet | Slavnostní zpráva.
Zvonek | slyšet | Návštěva.
Žába | vidět | Drobné štěstí.
Žába | slyšet kvákat | Tlachání.
Žárovka | rozsvítit | Nápad.
Žebřík | lézt nahoru | Postup.
Žebřík | spadnout | Zbytečný spěch.
Židle | sedět | Stálé místo.
Žirafa | vidět | Nadhled.
Žížala | vidět | Skromnost a drobná práce.
Žlutá barva | vidět | Závist, nebo radost a slunce.
Žralok | vidět | Nebezpečný soupeř.

Beran | vidět | Paličatost; vaše nebo někoho blízkého.
Běžet | nemoci utéct | Problém, který vás dohání, je třeba řešit.
Běžet | závodit | Soutěživost přinese úspěch, nepřeženete-li ji.
Býk | vidět | Síla a prudkost; držte své vášně na uzdě.
Deštník | otevřít | Jste připraveni na nepříjemnosti.
Deštník | ztratit | Bez ochrany se budete muset spolehnout na sebe.
Divadlo | hrát v něm | Předstíráte před druhými.
Divadlo | sedět v hledišti | Díváte se na svůj život zpovzdálí.
Herec | vidět | Někdo kolem vás nemluví upřímně.
Hnědá barva | vidět | Pevná půda pod nohama, stálost.
Hrnec | vařit v něm | Něco se ve vás chystá; dejte tomu čas.
Jinovatka | vidět | Krása chvíle, která brzy pomine.
Kanárek | slyšet zpívat | Radostná zpráva z domova.
Kapr | chytit | Nečekaný zisk před svátky.
Klaun | vidět | Za veselím se skrývá smutek.
Klobouk | nosit | Chcete působit důstojně.
Klobouk | ztratit | Obava o dobrou pověst.
Kominík | vidět | Štěstí a úspěch.
Knihovna | být v ní | Poznání je na dosah; stačí hledat.
Král | vidět | Mocný ochránce nebo přísný soudce.
Královna | vidět | Vážnost a úcta; ženská síla.
Krokodýl | vidět | Falešné slzy; někdo předstírá soucit.
Kroupy | padat | Krátká, ale prudká nepříjemnost.
Křičet | nemoci vykřiknout | Nemůžete se ozvat; hledejte jinou cestu.
Letiště | čekat na něm | Velká změna se blíží.
Lopata | kopat | Poctivá práce, která přinese výsledek.
Manžel | vidět | Jistota a společné plány.
Manželka | vidět | Péče a porozumění doma.
Mráz | mrznout | Chladné vztahy; trochu vlídnosti je rozehřeje.
Netopýr | vidět | Neklid a noční obavy.
Osel | vidět | Tvrdohlavost přinese potíže.
Papoušek | slyšet mluvit | Někdo opakuje vaše slova dál.
Prádlo | věšet | Dáváte do pořádku své záležitosti.
Rosa | vidět | Svěžest a nový začátek.
Rukavice | ztratit | Odmítnutá nabídka.
Růžová barva | vidět | Něha a bezstarostnost.
Skákat | přeskočit | Snadno překonáte překážku.
Slavík | slyšet | Láska, krásná slova.
Stařec | vidět | Dlouhý život a zkušenost.
Šedá barva | vidět | Nerozhodnost; všednost, která potřebuje trochu barvy.
Tučňák | vidět | Nezvyklé prostředí; přizpůsobíte se.
Vichřice | zažít | Prudké změny, které přečkáte.
Vrabec | vidět | Drobné starosti všedního dne.
Zlatá barva | vidět | Úspěch a uznání.
Zpívat | sám | Spokojenost se sebou.
Žebrák | vidět | Obava z nedostatku; štědrost vás nezruinuje.
Žebrák | dát mu almužnu | Dobrý skutek se vám vrátí.
"""

# Czech alphabetical order for the lists: "ch" after "h", letters with a háček after their base.
PORADI = "aábcčdďeéěfghijklmnňoópqrřsštťuúůvwxyýzž"


def KlicRazeni(nazev: str):
    slovo = nazev.lower()
    klic = []
    i = 0
    while i < len(slovo):
        if slovo[i : i + 2] == "ch":
            klic.append((PORADI.index("h") + 0.5, 0))
            i += 2
            continue
        znak = slovo[i]
        zaklad = unicodedata.normalize("NFD", znak)[0]
        if znak in "čďěňřšťůž":  # letters of their own
            klic.append((PORADI.index(znak), 0))
        elif znak in PORADI:
            klic.append((PORADI.index(zaklad), 0 if znak == zaklad else 1))
        else:
            klic.append((-1, ord(znak)))
        i += 1
    return klic


def Pismeno(nazev: str) -> str:
    """The letter file of a name: its first letter without accents."""
    return unicodedata.normalize("NFD", nazev[0])[0].upper()


def Chyba(text: str):
    sys.exit("vytvor_snar.py: " + text)


def NactiHesla():
    hesla = {}  # name -> list of (qualifier, meaning, source)
    poradi = []
    for cislo, radek in enumerate(HESLA.strip().splitlines(), start=1):
        if not radek.strip():
            continue
        pole = [p.strip() for p in radek.split("|")]
        if len(pole) not in (3, 4) or not all(pole[:3]):
            Chyba(f"řádek {cislo}: očekávám Název | upřesnění | význam [| zdroj]")
        nazev, upresneni, vyznam = pole[:3]
        if nazev not in hesla:
            hesla[nazev] = []
            poradi.append(nazev)
        elif poradi[-1] != nazev:
            Chyba(f"řádek {cislo}: významy hesla {nazev} nejdou za sebou")
        zdroj = pole[3] if len(pole) == 4 else ZDROJE[len(poradi) % len(ZDROJE)]
        hesla[nazev].append((upresneni, vyznam, zdroj))
    return hesla


def RadekSouboru(nazev, upresneni, vyznam, zdroj) -> str:
    if len(nazev) > 30 or len(upresneni) > 50 or len(zdroj) > 50:
        Chyba(f"{nazev}: název nebo pole je delší, než soubor dovolí")
    for pole in (nazev, upresneni, zdroj):
        if ";" in pole:
            Chyba(f"{nazev}: středník smí být jen ve významu")
    if ",," in vyznam:
        Chyba(f"{nazev}: dvě čárky ve významu by se četly jako středník")
    return f"{nazev};{upresneni};{vyznam.replace(';', ',,')};{zdroj};"


def Zapis(cesta: pathlib.Path, radky):
    cesta.write_bytes("".join(r + "\r\n" for r in radky).encode("cp1250"))


def main():
    hesla = NactiHesla()
    soubory = {}
    for nazev in sorted(hesla, key=KlicRazeni):
        soubory.setdefault(Pismeno(nazev), []).extend(
            RadekSouboru(nazev, *vyznam) for vyznam in hesla[nazev]
        )
    for stary in SLOZKA.glob("snar?.txt"):
        stary.unlink()
    for pismeno, radky in soubory.items():
        Zapis(SLOZKA / f"snar{pismeno}.txt", radky)
    Zapis(SLOZKA / "verze", VERZE)
    vyznamu = sum(len(v) for v in hesla.values())
    print(f"{len(hesla)} hesel, {vyznamu} významů, {len(soubory)} písmen")


if __name__ == "__main__":
    main()
