/*
 * Sets up the shared NameDialog with the captions and object name for naming an algorithm.
 */
#include "ui/wNomeAlgoritmo.h"

wNomeAlgoritmo::wNomeAlgoritmo(QWidget* parent)
    : NameDialog(parent, QStringLiteral("Nome algoritmo"), QStringLiteral("Nome algoritmo"),
                 QStringLiteral("Nome algoritmo")) {
    setObjectName(QStringLiteral("wNomeAlgoritmo"));
}
