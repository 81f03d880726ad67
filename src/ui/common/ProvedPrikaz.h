#pragma once

#include "storage/VesnorChyba.h"
#include "ui/common/ZpravaHlaseni.h"

#include <QString>

#include <functional>

class QWidget;

// How a command that names its failures in its own way chooses the caption.
using TVolbaTitulku = std::function<QString(TDruhChyby)>;

// The general error handler. Every window command runs through it, so no exception crosses
// the Qt event loop: a VesnorChyba is shown with the caption of its kind (or the command's own,
// `titulek`), its text and details, any other exception with the caption "Chyba" and its text,
// through the dialog layer. Only the command that threw ends; the program goes on. Returns
// whether the command ran to its end.
bool ProvedPrikaz(QWidget* rodic, const std::function<void()>& prikaz,
                  const TVolbaTitulku& titulek = TitulekChyby);
// The same with the caption of a choice of the caption table.
bool ProvedPrikaz(QWidget* rodic, const std::function<void()>& prikaz, TTitulekHlaseni volba);
