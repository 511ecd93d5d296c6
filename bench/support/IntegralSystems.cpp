/*
 * Generates the columns of an integral system, describes them in a header record and stores both
 * in the user database. save() takes the column total from the list it is given, so its n must be
 * the one the columns were generated with.
 */
#include "IntegralSystems.h"

#include <QStringList>

#include "data/userDB.h"

namespace IntegralSystems {

Columns columns(int n) {
    Columns all;
    for (qint64 a = 1; a <= n; ++a)
        for (qint64 b = a + 1; b <= n; ++b)
            for (qint64 c = b + 1; c <= n; ++c)
                for (qint64 d = c + 1; d <= n; ++d)
                    for (qint64 e = d + 1; e <= n; ++e)
                        all.push_back({a, b, c, d, e});
    return all;
}

SS01_SISTEMI header(int n, qint64 columns) {
    SS01_SISTEMI sistema;
    sistema.SS01_DATA = DateTime(2024, 3, 1);
    sistema.SS01_NOME = QStringLiteral("Integrale di %1 numeri").arg(n);
    QStringList numeri;
    for (int number = 1; number <= n; ++number)
        numeri.append(QString::number(number));
    // For n = 3 the text is "1,2,3".
    sistema.SS01_NUMERI = numeri.join(u',');
    sistema.SS01_TOT_NUMERI = n;
    sistema.SS01_IDX_GARANZIA = 0;
    sistema.SS01_GARANZIA_DEL = 5;
    sistema.SS01_GARANZIA_CON = 5;
    sistema.SS01_TOT_COLONNE = columns;
    return sistema;
}

std::optional<qint64> save(int n, const Columns& columns) {
    SS01_SISTEMI sistema = header(n, static_cast<qint64>(columns.size()));
    // header() leaves SS01_ID alone, so it is read from sistema only once saveSystem has
    // succeeded.
    if (!userDB::saveSystem(sistema, sistema.SS01_TOT_COLONNE, userDB::numberedColumns(columns)))
        return std::nullopt;
    return sistema.SS01_ID;
}

} // namespace IntegralSystems
