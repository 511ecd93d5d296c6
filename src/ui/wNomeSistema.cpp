/*
 * Sets up the shared NameDialog with the captions and object name for a system.
 */
#include "ui/wNomeSistema.h"

wNomeSistema::wNomeSistema(QWidget* parent)
    : NameDialog(parent, QStringLiteral("Nome sistema"), QStringLiteral("Nome Sistema"),
                 QStringLiteral("Nome sistema")) {
    setObjectName(QStringLiteral("wNomeSistema"));
}
