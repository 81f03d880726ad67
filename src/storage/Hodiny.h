#pragma once

#include <QDateTime>

#include <optional>

// The one clock of the program: "now" and "today" come from here, so tests can fix them.
class THodiny
{
public:
    static QDateTime Ted() { return pevnyCas() ? *pevnyCas() : QDateTime::currentDateTime(); }
    static QDate Dnes() { return Ted().date(); }

    // Tests only: every later Ted() returns `cas`; an empty value brings the system clock back.
    static void Zastav(std::optional<QDateTime> cas) { pevnyCas() = std::move(cas); }

private:
    static std::optional<QDateTime>& pevnyCas()
    {
        static std::optional<QDateTime> cas;
        return cas;
    }
};
