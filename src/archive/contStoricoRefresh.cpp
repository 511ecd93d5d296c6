// RefreshData: the draw list, the sum, even-odd and distance lists, the block lists and the completion.
#include "archive/contStorico.h"

#include <QDir>
#include <QTimer>

#include "archive/ListRefill.h"
#include "creator/contCreaSistema.h"
#include "data/mDB.h"
#include "data/mDBDraws.h"
#include "data/mDBStatistics.h"
#include "platform/ListGrid.h"
#include "platform/ListLayout.h"
#include "platform/Log.h"
#include "platform/RecordSet.h"
#include "ui/PageHost.h"
#include "ui/mFunz.h"

namespace {

// The draws that the draw list shows; its caption says so.
constexpr qint64 kDrawLimit = 3000;

// The fields of the draw list's columns 2 to 23, each shown as a whole number.
const QStringList kDrawNumberFields = {
    QStringLiteral("ES01_NUM1"),     QStringLiteral("ES01_NUM2"),     QStringLiteral("ES01_NUM3"),
    QStringLiteral("ES01_NUM4"),     QStringLiteral("ES01_NUM5"),     QStringLiteral("ES01_NUM1_EXT"),
    QStringLiteral("ES01_NUM2_EXT"), QStringLiteral("ES01_NUM3_EXT"), QStringLiteral("ES01_NUM4_EXT"),
    QStringLiteral("ES01_NUM5_EXT"), QStringLiteral("ES04_01_11"),    QStringLiteral("ES04_12_22"),
    QStringLiteral("ES04_23_33"),    QStringLiteral("ES04_34_44"),    QStringLiteral("ES04_45_55"),
    QStringLiteral("ES04_PARI"),     QStringLiteral("ES04_DISPARI"),  QStringLiteral("ES04_CONSECUTIVI"),
    QStringLiteral("ES04_SOMMA"),    QStringLiteral("ES04_DIST_MIN"), QStringLiteral("ES04_DIST_MAX"),
    QStringLiteral("ES04_DIST_MED"),
};

const QStringList kBlockHeadings = {QStringLiteral("1-11"), QStringLiteral("12-22"), QStringLiteral("23-33"),
                                    QStringLiteral("34-44"), QStringLiteral("45-55")};

// The summary lists: a label and a value per row.
const ListLayout kSummaryLayout{0, QStringLiteral("70,*"), {QStringLiteral("Tipo"), QStringLiteral("Valore")}};

ListLayout drawLayout() {
    QStringList headings = {QStringLiteral("Data"), QStringLiteral("Ora")};
    for (int k = 1; k <= 5; ++k)
        headings.append(QStringLiteral("N.%1").arg(k));
    for (int k = 1; k <= 5; ++k)
        headings.append(QStringLiteral("Ex.%1").arg(k));
    headings += kBlockHeadings;
    headings += {QStringLiteral("Par."),   QStringLiteral("Dis."),   QStringLiteral("\u2905"), QStringLiteral("\u2211"),
                 QStringLiteral("\u2193"), QStringLiteral("\u2191"), QStringLiteral("\u2194")};
    return {24, QStringLiteral("80,60,35,35,35,35,35,35,35,35,35,35,*,*,*,*,*,35,35,40,35,40,40,40"), headings};
}

// Cells of whole numbers, one per field, in the order given.
std::function<QStringList(RecordSet&)> integerCells(const QStringList& fields) {
    return [fields](RecordSet& rs) {
        QStringList cells;
        for (const QString& name : fields) {
            const Field* field = rs.field(name);
            cells.append(QString::number(field != nullptr ? field->integerValue() : 0));
        }
        return cells;
    };
}

QString label(RecordSet& rs) {
    const Field* field = rs.field(QStringLiteral("TIPO"));
    return field != nullptr ? field->stringValue().trimmed() : QString();
}

qint64 value(RecordSet& rs) {
    const Field* field = rs.field(QStringLiteral("VALORE"));
    return field != nullptr ? field->integerValue() : 0;
}

double realValue(RecordSet& rs) {
    const Field* field = rs.field(QStringLiteral("VALORE"));
    return field != nullptr ? field->doubleValue() : 0.0;
}

} // namespace

void contStorico::RefreshData() {
    // Why the archive could not be read, in plain words; a list that is only empty leaves it empty.
    QString unreadable;
    const auto read = [&unreadable](bool filled) {
        if (!filled && unreadable.isEmpty() && mDB::LastStatementFailed())
            unreadable = mDB::LastFailureReason();
        return filled;
    };
    bool complete = read(RefreshEstrazioni());
    if (complete) {
        // An empty ranking does not stop the refresh.
        read(RefreshRitardatari());
        read(RefreshFrequenti());
        complete = read(RefreshSomma()) && read(RefreshPariDispari()) && read(RefreshDistanze()) &&
                   read(RefreshGruppi11()) && read(RefreshGruppi11Tot());
    }
    if (!unreadable.isEmpty())
        reportUnreadableArchive(unreadable);
    if (complete)
        CompleteRefresh();
}

void contStorico::reportUnreadableArchive(const QString& reason) {
    const QString file = mDB::DB ? mDB::DB->databaseFile() : QString();
    Log::write(QStringLiteral("contStorico.RefreshData - archivio non leggibile: ") + reason);
    // Shown once the refresh is over: the first one runs before the main window is shown, and a dialog opened
    // then would lie hidden behind it.
    QTimer::singleShot(0, this, [reason, file] {
        mFunz::ShowDialog(QStringLiteral("Archivio delle estrazioni"),
                          QStringLiteral("L'archivio delle estrazioni non si può leggere: ") + reason + u'.',
                          QStringLiteral("Le estrazioni non sono mostrate e non se ne possono aggiungere di nuove.\n"
                                         "File: ") +
                              QDir::toNativeSeparators(file),
                          false);
    });
}

bool contStorico::RefreshEstrazioni() {
    drawLayout().applyTo(*m_grdEstrazioni);
    std::unique_ptr<RecordSet> rs = mDB::GetRs_ESXX(kDrawLimit);
    if (!rs)
        return false;
    // The columns are looked up once: the fields stay bound to their columns as the record set moves.
    const Field* data = rs->field(QStringLiteral("ES01_DATA"));
    const Field* ora = rs->field(QStringLiteral("ES01_ORA"));
    std::vector<const Field*> numbers;
    for (const QString& name : kDrawNumberFields)
        numbers.push_back(rs->field(name));
    return ListRefill::Fill(*m_grdEstrazioni, std::move(rs), [&](RecordSet&) {
        QStringList cells;
        cells.reserve(24);
        cells.append(mDB::ItalianLongDate(data));
        cells.append(ora != nullptr ? ora->stringValue() : QString());
        for (const Field* field : numbers)
            cells.append(QString::number(field != nullptr ? field->integerValue() : 0));
        return cells;
    });
}

bool contStorico::RefreshSomma() {
    kSummaryLayout.applyTo(*m_grdSomma);
    return ListRefill::Fill(*m_grdSomma, mDB::GetRs_MediaSomme(), [this](RecordSet& rs) {
        const QString tipo = label(rs);
        if (tipo.contains(QStringLiteral("media"), Qt::CaseInsensitive))
            SommaMedia = value(rs);
        return QStringList{tipo, QString::number(value(rs))};
    });
}

bool contStorico::RefreshPariDispari() {
    kSummaryLayout.applyTo(*m_grdPariDispari);
    return ListRefill::Fill(*m_grdPariDispari, mDB::GetRs_PariDispari(), [](RecordSet& rs) {
        return QStringList{label(rs), mDB::FormatNumber(realValue(rs), 3)};
    });
}

bool contStorico::RefreshDistanze() {
    kSummaryLayout.applyTo(*m_grdDistanze);
    return ListRefill::Fill(*m_grdDistanze, mDB::GetRs_Distanze(), [this](RecordSet& rs) {
        const QString tipo = label(rs);
        if (tipo.contains(QStringLiteral("min"), Qt::CaseInsensitive))
            DistanzaMin = value(rs);
        if (tipo.contains(QStringLiteral("max"), Qt::CaseInsensitive))
            DistanzaMax = value(rs);
        return QStringList{tipo, mDB::FormatNumber(realValue(rs), 0)};
    });
}

bool contStorico::RefreshGruppi11() {
    ListLayout{6, QStringLiteral("*"), kBlockHeadings + QStringList{QStringLiteral("Uscite")}}.applyTo(*m_grdGruppi11);
    return ListRefill::Fill(
        *m_grdGruppi11, mDB::GetRs_Gruppi11(),
        integerCells({QStringLiteral("ES04_01_11"), QStringLiteral("ES04_12_22"), QStringLiteral("ES04_23_33"),
                      QStringLiteral("ES04_34_44"), QStringLiteral("ES04_45_55"), QStringLiteral("VOLTE")}));
}

bool contStorico::RefreshGruppi11Tot() {
    ListLayout{5, QStringLiteral("*"), kBlockHeadings}.applyTo(*m_grdGruppi11Tot);
    return ListRefill::Fill(*m_grdGruppi11Tot, mDB::GetRs_Gruppi11Tot(),
                            integerCells({QStringLiteral("GRP1"), QStringLiteral("GRP2"), QStringLiteral("GRP3"),
                                          QStringLiteral("GRP4"), QStringLiteral("GRP5")}));
}

void contStorico::CompleteRefresh() {
    // The creation page takes sum bounds around the archive's average sum while its sum condition is off.
    if (contCreaSistema* creaSistema = ParentWindow != nullptr ? ParentWindow->cntCreaSist() : nullptr)
        creaSistema->seedFromArchive(SommaMedia, std::nullopt);
    emit AfterRefreshData();
}
