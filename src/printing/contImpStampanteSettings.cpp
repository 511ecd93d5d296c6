// The print settings page's fields against the stored calibration: loading, saving and the default values.
#include "printing/contImpStampante.h"

#include <QLineEdit>

#include "data/userDB.h"
#include "platform/Text.h"
#include "printing/CalibrationFields.h"
#include "ui/mFunz.h"

namespace {

const QString kTitle = QStringLiteral("Impostazioni di stampa");

// The leading number of a measure as typed: the Italian decimal comma counts as a point.
double measureOf(const QString& typed) {
    // Works on a copy, as replace changes the string in place: "12,5" becomes "12.5" and is read
    // as 12.5.
    return Text::Val(QString(typed).replace(u',', u'.'));
}

} // namespace

// Each table entry points to a member of the record, and the field at the same index shows that
// member with the entry's number of decimals.
void contImpStampante::LoadSettings() {
    const std::optional<IM01_IMP_STAMPANTE> stored = userDB::GetClass_IM01();
    if (!stored) {
        mFunz::ShowDialog(kTitle, QStringLiteral("Impostazioni di stampa non disponibili"),
                          QStringLiteral("Non è stato possibile leggere le impostazioni di stampa salvate."), false);
        // The fields keep what they showed before.
        return;
    }
    for (std::size_t index = 0; index < kCalibrationFields.size(); ++index) {
        const CalibrationField& measure = kCalibrationFields[index];
        m_fields[index]->setText(mFunz::FormatText((*stored).*measure.column, measure.decimals));
    }
}

// Gathers all the fields into one record before the single update, and shows the failure message
// itself, so a caller only needs the result.
bool contImpStampante::SaveSettings() {
    IM01_IMP_STAMPANTE calibration;
    // Every save carries this same ID.
    calibration.IM01_ID = 1;
    for (std::size_t index = 0; index < kCalibrationFields.size(); ++index)
        calibration.*kCalibrationFields[index].column = measureOf(m_fields[index]->text());
    if (userDB::Update_IM01(calibration))
        return true;
    mFunz::ShowWriteFailure(kTitle, QStringLiteral("Le impostazioni di stampa non sono state salvate."),
                            userDB::LastFailureReason());
    return false;
}

// Fills the fields alone: this method does not store the defaults, which takes a call of
// SaveSettings.
void contImpStampante::ResetDefaultSettings() {
    for (std::size_t index = 0; index < kCalibrationFields.size(); ++index)
        m_fields[index]->setText(QLatin1String(kCalibrationFields[index].defaultText));
}
