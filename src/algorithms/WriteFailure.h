#pragma once

#include <QString>

// Tells the player that a change to the algorithms was refused by the user database, which has logged the
// reason: title names the operation, explanation what was not done. The dialog does not block. Main thread only.
void reportWriteFailure(const QString& title, const QString& explanation);
