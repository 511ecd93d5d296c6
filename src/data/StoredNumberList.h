#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A saved system's chosen numbers as its header stores them (SS01_NUMERI): decimal numbers joined by ",". The
// one reader of that text for every page that shows, verifies, restores or prints a saved system, so that a
// damaged header never costs more than one pass over its text. Safe on any thread.
namespace StoredNumberList {

// The numbers from 1 to 55 of the stored text, each once, in stored order: at most 55 of them. A piece counts by
// the whole number it begins with ("7", " 07" and "7.9" are 7). Every other piece (empty, 0, out of range,
// no number, repeated, or after the 55th number) is skipped, and all of them are told in one log line. Time and
// memory are linear in the text.
QList<int> read(const QString& stored);

// The same numbers in plain decimal digits, as the program writes them.
QStringList readTexts(const QString& stored);

} // namespace StoredNumberList
