#pragma once

#include "storage/DenniSoubor.h"

#include <QByteArray>

// One day of the export as JSON, appended to `json` at the indentation of an element of the
// top-level array: byte for byte what QJsonDocument::toJson(Indented) writes for it there, but
// without building a document (keys in the order QJsonObject sorts them, UTF-8, the same escapes).
void PridejDenJakoJson(QByteArray& json, const QString& kmen, const TDen& den);
