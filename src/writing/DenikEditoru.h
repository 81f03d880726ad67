#pragma once

#include "storage/Relace.h"
#include "writing/IndexDnu.h"

#include <QDate>

// What the editor needs of the owner of the diary: the login context and the index of written
// days, and telling it of days written and deleted. The session implements it, so writing/
// knows nothing of the layers above.
class TDenikEditoru
{
public:
    virtual ~TDenikEditoru() = default;

    virtual const TRelace& Relace() const = 0;
    // The index of the written days of the active diary.
    virtual const TIndexDnu& Index() const = 0;
    // Recounts the days and experiences of the active diary.
    virtual void PrepocitejDny() = 0;
    virtual void OznamZapsanyDen(const QDate& den, bool sKlicovymi) = 0;
    virtual void OznamSmazanyDen(const QDate& den) = 0;
};
