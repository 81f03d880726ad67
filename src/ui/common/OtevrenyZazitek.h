#pragma once

#include <QDate>
#include <QString>

#include <optional>

struct TZaznam;

// What the web commands need of the experience open in the writing tab: its state, saving it,
// and giving it a web id. The tab hands over its web commands as signals.
class TOtevrenyZazitek
{
public:
    virtual bool JeOtevreny() const = 0;
    virtual QDate DenZazitku() const = 0;
    virtual QString NazevZazitku() const = 0;
    virtual const TZaznam& PoleZazitku() const = 0;
    // Writes the open experience when it has changes; throws VesnorChyba when it cannot.
    virtual void UlozZazitek() = 0;
    // Gives the open experience a web id (or forgets it) and saves the day; throws like saving.
    virtual void NastavWebId(std::optional<int> id) = 0;
    // The web tab carries the service's domain name.
    virtual void NastavNazevWebu(const QString& nazev) = 0;

protected:
    ~TOtevrenyZazitek() = default;
};
