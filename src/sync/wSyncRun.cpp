#include "sync/wSync.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>

#include <utility>

#include "data/DbSettings.h"
#include "data/mDB.h"
#include "data/mDBGiocaOnline.h"
#include "platform/BackgroundStep.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "sync/ClsHttp.h"
#include "sync/DrawPage.h"
#include "sync/DrawStore.h"
#include "sync/ParseWork.h"
#include "sync/ProgramData.h"
#include "sync/RankLookup.h"
#include "sync/SyncMainWindow.h"
#include "ui/mFunz.h"

namespace {

QString programDataAddress() {
    return DbSettings::siteAddress() + QStringLiteral("/get-program-data/");
}

QString drawPageAddress() {
    return DbSettings::archiveServiceAddress() + QStringLiteral("/archivio-estrazioni.php");
}

// The running program's build number as the server's versions are compared with it ("5.10" gives 510).
qint64 buildNumber() {
    return ProgramData::VersionNumber(DbSettings::programVersion());
}

// How often a reading left to end on its own is looked at, to give its thread back.
constexpr int kDroppedReadingPoll = 100;

// Keeps a dropped reading until its worker has ended, then lets it go: its thread is joined at once. A stopped parse
// ends at its next block of memory, but the reading of the rows after it does not look at the stop.
void endWhenDone(std::shared_ptr<BackgroundStep> reading) {
    if (reading->done()) {
        return;
    }
    QTimer::singleShot(kDroppedReadingPoll, QCoreApplication::instance(),
                       [reading = std::move(reading)]() mutable { endWhenDone(std::move(reading)); });
}

// A reply as the trace list keeps it: its beginning and its length, never a whole copy of a page.
QString traceable(const QString& content) {
    constexpr qsizetype kShown = 200;
    if (content.size() <= kShown) {
        return content;
    }
    return content.left(kShown) + QStringLiteral("... (%1 caratteri)").arg(content.size());
}

QString dateAndTime(const DateTime& when) {
    return mFunz::LongEuropeanDate(when, QStringLiteral("/")) + QStringLiteral(" - ") +
           QStringLiteral("%1:%2")
               .arg(when.hour(), 2, 10, QLatin1Char('0'))
               .arg(when.minute(), 2, 10, QLatin1Char('0'));
}

// Why no reply came, as the player reads it, from the network error code: 0 for an address that may not be used.
QString plainNetworkFailure(qint64 code) {
    switch (code) {
    case 0:
        return QStringLiteral("indirizzo del server non valido");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("il server non ha risposto in tempo");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("connessione sicura con il server non riuscita");
    default:
        break;
    }
    // Qt's connection errors, and its proxy's.
    if (code < 100 ||
        (code >= QNetworkReply::ProxyConnectionRefusedError && code <= QNetworkReply::ProxyTimeoutError)) {
        return QStringLiteral("nessuna connessione con il server");
    }
    return QStringLiteral("il server non ha dato le estrazioni");
}

// Why the draw page could not be taken, as the player reads it.
QString plainPageFailure(const ClsHttp& http, qint64 code) {
    switch (http.LastFailure()) {
    case ClsHttp::Failure::TooLarge:
        return QStringLiteral("la pagina delle estrazioni supera i ") + http.MaxReplySize();
    case ClsHttp::Failure::Unreadable:
        return QStringLiteral("la pagina delle estrazioni compressa non è leggibile");
    case ClsHttp::Failure::Empty:
        return QStringLiteral("il server ha dato una pagina vuota");
    case ClsHttp::Failure::CutShort:
        // It broke off on its way: the server was reached.
        return QStringLiteral("la pagina delle estrazioni è arrivata incompleta");
    case ClsHttp::Failure::Status:
        return QStringLiteral("il server non ha dato le estrazioni");
    case ClsHttp::Failure::None:
    case ClsHttp::Failure::Address:
    case ClsHttp::Failure::Network:
        break;
    }
    return plainNetworkFailure(code);
}

// A failed download's reason for the sync log: an error status that the server sent keeps its number, and every
// other failure (a reply refused, no reply) shows its reason alone, for its number would be only the network
// library's.
QString shownFailure(const ClsHttp& http, qint64 code) {
    if (http.LastFailure() != ClsHttp::Failure::Status) {
        return http.LastFailureReason();
    }
    return http.LastFailureReason().isEmpty() ? QString::number(code)
                                              : QStringLiteral("%1 - %2").arg(code).arg(http.LastFailureReason());
}

} // namespace

void wSync::cmdSync_Action() {
    trace(QStringLiteral("cmdSync.Action()"));
    trace(QStringLiteral("sURL: ") + programDataAddress());
    if (bAggiornaStorico) {
        return;
    }
    // An update that could store nothing downloads nothing.
    if (const QString refused = mDB::ChangesRefused(); !refused.isEmpty()) {
        mFunz::ShowWriteFailure(QStringLiteral("Aggiorna estrazioni"),
                                QStringLiteral("L'archivio delle estrazioni non è stato aggiornato."), refused);
        return;
    }
    m_prgEstr->setValue(0);
    bProgMaxValueSetted = false;
    m_totals = ArchiveTotals();
    m_drawsStored = 0;
    bAggiornaStorico = true;
    FERMA = false;
    AddLogInfo(QStringLiteral("Inizio Aggiornamento..."));
    AbilitaPulsantiPerSync(false);
    Avvia1_SyncDatiProgramma();
}

void wSync::cmdFerma_Action() {
    Log::write(QStringLiteral("FERMA"));
    FERMA = true;
    AbilitaPulsantiPerSync(true);
}

void wSync::cmdClose_Action() {
    close();
}

void wSync::Avvia1_SyncDatiProgramma() {
    trace(QStringLiteral("wSync.Avvia1_SyncDatiProgramma"));
    AddLogInfo(QStringLiteral("Aggiorno dati programma - INI..."));
    m_tmrSync1->start();
    m_cHttpProgramData->setTimeOutSeconds(31);
    m_cHttpProgramData->setSData(QString());
    m_cHttpProgramData->CallHTTP(programDataAddress(), QStringLiteral("GET"));
}

void wSync::tmrSync1_ProgramData_Action() {
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action - data: ") + m_cHttpProgramData->LastURL());
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action - data: ") +
          traceable(m_cHttpProgramData->sData().trimmed()));
    if (CheckIsFerma()) {
        return;
    }
    const QString json = m_cHttpProgramData->sData().trimmed();
    if (json.isEmpty()) {
        return;
    }
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action -> Get sJson"));
    m_cHttpProgramData->setSData(QString());
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action -> thrSync1_ProgramData.Kill"));
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action -> Me.Mode = Timer.ModeOff"));
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action -> Me.Enabled = False"));
    m_tmrSync1->stop();
    storeProgramData(json);
    Avvia2_SyncGetEstrazioni();
}

void wSync::storeProgramData(const QString& json) {
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action -> teams.Load(sJson)"));
    const std::optional<ProgramData::Document> document = ProgramData::Parse(json);
    if (!document) {
        Log::write(QStringLiteral("wSync.tmrSync1.ProgramData.Action - documento non valido"));
        AddLogInfo(QStringLiteral("Dati programma non validi: non aggiornati."));
        return;
    }
    if (document->skipped == 1) {
        AddLogInfo(QStringLiteral("Dati programma: 1 elemento non valido scartato."));
    } else if (document->skipped > 1) {
        AddLogInfo(QStringLiteral("Dati programma: %1 elementi non validi scartati.").arg(document->skipped));
    }
    bool failureTold = false;
    for (const TB01_GIOCAONLINE& site : document->sites) {
        // A site that cannot be stored leaves its debug-log line and the next is tried all the same; the player reads
        // the first reason once. The version row is checked whether or not it could be stored.
        if (!mDB::InsertUpdate_TB01(site) && !failureTold) {
            AddLogInfo(QStringLiteral("Dati programma non salvati: ") + mDB::LastFailureReason() + u'.');
            failureTold = true;
        }
        if (site.TB01_ID == 0) {
            const QString version = site.TB01_URL.trimmed();
            if (buildNumber() < ProgramData::VersionNumber(version) && m_mainWindow != nullptr) {
                m_mainWindow->VisualizzaPopupNuovaVersione(version);
            }
        }
    }
    trace(QStringLiteral("wSync.tmrSync1.ProgramData.Action -> wMain.RefreshDicGiocaOnline"));
    if (m_mainWindow != nullptr) {
        m_mainWindow->RefreshDicGiocaOnline();
    }
    AddLogInfo(QStringLiteral("Aggiorno dati programma - END."));
}

void wSync::Avvia2_SyncGetEstrazioni() {
    trace(QStringLiteral("wSync.Avvia2_SyncGetEstrazioni"));
    m_lblLog->setVisible(true);
    if (FERMA) {
        CheckIsFerma();
        return;
    }
    AbilitaPulsantiPerSync(false);
    m_tmrSync2->start();
    m_cHttpGetEstrazioni->setTimeOutSeconds(30);
    m_cHttpGetEstrazioni->setSData(QString());
    m_cHttpGetEstrazioni->CallHTTP(drawPageAddress(), QStringLiteral("GET"));
}

void wSync::tmrSync2_GetEstrazioni_Action() {
    trace(QStringLiteral("wSync.tmrSync2.GetEstrazioni.Action"));
    if (CheckIsFerma() || takeReadRows()) {
        return;
    }
    if (m_cHttpGetEstrazioni->sData().isEmpty()) {
        return;
    }
    const QString page = m_cHttpGetEstrazioni->sData();
    const DrawPage::Transfer transfer =
        m_cHttpGetEstrazioni->sDataDelimited() ? DrawPage::Transfer::Delimited : DrawPage::Transfer::EndedByConnection;
    m_cHttpGetEstrazioni->setSData(QString());
    startReading(page, transfer);
}

void wSync::startReading(const QString& page, DrawPage::Transfer transfer) {
    m_read = std::make_shared<DrawPage::Page>();
    m_readMemory = std::make_shared<PageTree::Memory>();
    m_readCharacters = page.size();
    m_reading = std::make_shared<BackgroundStep>(
        [page = page, transfer, read = m_read, memory = m_readMemory](const BackgroundStep::Progress&,
                                                                      QString&) mutable {
            // The page's text goes once the parser has its bytes: a page of 20,000 draws is 15 MB of it.
            const QByteArray utf8 = std::exchange(page, QString()).toUtf8();
            *read = DrawPage::ReadPage(utf8, transfer, memory.get());
            return true;
        },
        [window = QPointer<wSync>(this)] {
            if (window) {
                window->readingEnded();
            }
        });
}

bool wSync::takeReadRows() {
    if (!m_reading) {
        return false;
    }
    if (m_reading->done()) {
        pageRead();
    }
    return true;
}

void wSync::readingEnded() {
    // Taken as the next tick would take it, without waiting for that tick: a stop asked while the page was read ends
    // the run first. A reading dropped by a stop or by the window's close is no longer the window's.
    if (m_reading && !CheckIsFerma()) {
        takeReadRows();
    }
}

void wSync::pageRead() {
    m_tmrSync2->stop();
    m_reading.reset();
    m_readMemory.reset();
    const std::shared_ptr<DrawPage::Page> read = std::exchange(m_read, nullptr);
    if (pageRefused(read->state, m_readCharacters)) {
        endRun();
        return;
    }
    Estrazioni = std::move(read->rows);
    SetLastSync();
    AddLogInfo(QStringLiteral("Recupero estrazioni..."));
    Avvia3_SyncElabEstrazione();
}

void wSync::dropReading() {
    if (m_readMemory) {
        m_readMemory->stop();
        m_readMemory.reset();
    }
    if (m_reading) {
        endWhenDone(std::exchange(m_reading, nullptr));
    }
    m_read.reset();
}

bool wSync::pageRefused(DrawPage::PageState state, qsizetype characters) {
    switch (state) {
    case DrawPage::PageState::NoMarker:
        AddLogInfo(QStringLiteral("Nessuna estrazione nella pagina scaricata."));
        return true;
    case DrawPage::PageState::Cut:
        // The missing rows would be the oldest: storing the newer ones would move the last sync past draws never
        // stored.
        Log::write(QStringLiteral("wSync.tmrSync2.GetEstrazioni.Action - pagina senza fine (</body> o </html>) "
                                  "dopo l'ultima riga giunta senza lunghezza: %1 caratteri")
                       .arg(characters));
        AddLogInfo(QStringLiteral("Pagina delle estrazioni incompleta: nessuna estrazione salvata."));
        return true;
    case DrawPage::PageState::NoDraw:
        Log::write(QStringLiteral("wSync.tmrSync2.GetEstrazioni.Action - nessuna riga leggibile: %1 caratteri")
                       .arg(characters));
        AddLogInfo(QStringLiteral("Nessuna estrazione leggibile nella pagina scaricata: nessuna estrazione salvata."));
        return true;
    case DrawPage::PageState::Unreadable:
        Log::write(
            QStringLiteral("wSync.tmrSync2.GetEstrazioni.Action - pagina oltre la memoria della lettura (%1 MB), "
                           "memoria negata dal sistema, contenuto di <noscript> non risolto in %2 letture o "
                           "<slot> in una radice shadow: %3 caratteri")
                .arg(PageTree::Memory::kBudget / (1024 * 1024))
                .arg(PageTree::kNoscriptParses + 1)
                .arg(characters));
        AddLogInfo(QStringLiteral("Pagina delle estrazioni non leggibile: nessuna estrazione salvata."));
        return true;
    case DrawPage::PageState::NestedTooDeep:
        Log::write(QStringLiteral("wSync.tmrSync2.GetEstrazioni.Action - pagina annidata troppo a fondo: lettura oltre "
                                  "il tempo concesso (%1 ms per lettura, %2 ns per byte, %3 ns per blocco di "
                                  "memoria): %4 caratteri")
                       .arg(ParseWork::kPerParse / 1'000'000)
                       .arg(ParseWork::kPerByte)
                       .arg(ParseWork::kPerBlock)
                       .arg(characters));
        AddLogInfo(QStringLiteral("Pagina delle estrazioni non leggibile: la pagina annida i suoi elementi troppo a "
                                  "fondo; nessuna estrazione salvata."));
        return true;
    case DrawPage::PageState::Ready:
        break;
    }
    return false;
}

void wSync::Avvia3_SyncElabEstrazione() {
    trace(QStringLiteral("wSync.Avvia3_SyncElabEstrazione"));
    if (FERMA) {
        CheckIsFerma();
        return;
    }
    EstrazioniContatore = Estrazioni.size() - 1;
    m_tmrSync3->setInterval(m_storingPeriod);
    m_tmrSync3->start();
    m_prgEstr->setValue(0);
    m_prgEstr->setMaximum(static_cast<int>(EstrazioniContatore));
}

void wSync::tmrSync3_ElabEstrazione_Action() {
    trace(QStringLiteral("wSync.tmrSync3.ElabEstrazione.Action"));
    if (CheckIsFerma()) {
        return;
    }
    if (!SetLastSync()) {
        AddLogInfo(QStringLiteral("Ultima sincronizzazione non leggibile (") + mDB::LastFailureReason() +
                   QStringLiteral("): ") + storedSoFar() + u'.');
        endRun();
        return;
    }
    storeNextDraw();
}

void wSync::storeNextDraw() {
    const DrawPage::NextDraw next = DrawPage::FindNextDraw(Estrazioni, EstrazioniContatore, dSyncLast);
    for (const QString& line : next.skipped) {
        Log::write(QStringLiteral("wSync.tmrSync3.ElabEstrazione.Action - ") + line);
        AddLogInfo(line);
    }
    if (!next.draw) {
        EstrazioniContatore = 0;
        finishStoring();
        return;
    }
    EstrazioniContatore = next.index;
    dSyncCurr = next.draw->when;
    if (!bProgMaxValueSetted) {
        m_prgEstr->setValue(0);
        m_prgEstr->setMaximum(static_cast<int>(EstrazioniContatore));
    }
    bProgMaxValueSetted = true;
    m_prgEstr->setValue(m_prgEstr->value() + 1);

    const QString when = dateAndTime(*dSyncCurr);
    Log::write(QStringLiteral("Estrazione: ") + when);
    AddLogInfo(QStringLiteral("Recupero estrazione del ") + when + QStringLiteral(" - INI"));
    Q_ASSERT(m_archivio != nullptr); // ShowModal gives it before any run can start
    DrawStore::StoreFailure failure;
    if (!DrawStore::StoreDraw(*next.draw, UP01_LAST_COUNTER + 1, *m_archivio, m_totals, &failure)) {
        Log::write(QStringLiteral("wSync.tmrSync3.ElabEstrazione.Action - Error: ") + failure.technical());
        AddLogInfo(QStringLiteral("Estrazione del ") + when + QStringLiteral(" non salvata: ") + failure.plain() +
                   QStringLiteral(". Aggiornamento interrotto."));
        endRun();
        return;
    }
    UP01_LAST_COUNTER += 1;
    ++m_drawsStored;
    AddLogInfo(QStringLiteral("Recupero estrazione del ") + when + QStringLiteral(" - END"));
    m_lblLastSync->setText(QStringLiteral("Ultima sincronizzazione: ") + when);

    EstrazioniContatore -= 1;
    if (EstrazioniContatore == 0) {
        finishStoring();
    }
}

QString wSync::storedSoFar() const {
    if (m_drawsStored == 0) {
        return QStringLiteral("nessuna estrazione salvata");
    }
    return m_drawsStored == 1
               ? QStringLiteral("aggiornamento interrotto dopo 1 estrazione salvata")
               : QStringLiteral("aggiornamento interrotto dopo %1 estrazioni salvate").arg(m_drawsStored);
}

void wSync::finishStoring() {
    // The bar empties as after the last row, also when the walk stopped before a draw that does not read.
    m_prgEstr->setValue(0);
    m_tmrSync3->stop();
    FERMA = true;
    Avvia2_SyncGetEstrazioni();
}

void wSync::cHttpProgramData_ContentReceived(const QString& content) {
    trace(QStringLiteral("wSync.cHttpProgramData.ContentReceived - me.LastURL: ") + m_cHttpProgramData->LastURL());
    trace(QStringLiteral("wSync.cHttpProgramData.ContentReceived - sContent: ") + traceable(content));
}

void wSync::cHttpProgramData_ErrorReceived(qint64 code, const QString& message) {
    if (!downloadFailed(QStringLiteral("cHttpProgramData"), *m_cHttpProgramData, *m_tmrSync1,
                        QStringLiteral("Dati programma non scaricati"), code, message)) {
        return;
    }
    // The draws do not depend on the program data: the sites already stored keep serving, and the update goes on
    // to the draw page as after a good reply.
    m_tmrSync1->stop();
    Avvia2_SyncGetEstrazioni();
}

void wSync::cHttpGetEstrazioni_ContentReceived(const QString& content) {
    trace(QStringLiteral("wSync.cHttpGetEstrazioni.ContentReceived - me.LastURL: ") + m_cHttpGetEstrazioni->LastURL());
    trace(QStringLiteral("wSync.cHttpGetEstrazioni.ContentReceived - sContent: ") + traceable(content));
}

void wSync::cHttpGetEstrazioni_ErrorReceived(qint64 code, const QString& message) {
    if (!downloadFailed(QStringLiteral("cHttpGetEstrazioni"), *m_cHttpGetEstrazioni, *m_tmrSync2,
                        QStringLiteral("Pagina delle estrazioni non scaricata"), code, message)) {
        return;
    }
    // Without the page the run cannot end as a finished update would: the player reads why in plain words.
    AddLogInfo(QStringLiteral("Archivio non aggiornato: ") + plainPageFailure(*m_cHttpGetEstrazioni, code) + u'.');
    endRun();
}

bool wSync::downloadFailed(const QString& name, const ClsHttp& http, const QTimer& step, const QString& what,
                           qint64 code, const QString& message) {
    trace(QStringLiteral("wSync.%1.ErrorReceived - me.LastURL: ").arg(name) + http.LastURL());
    trace(QStringLiteral("wSync.%1.ErrorReceived - Err: %2 - %3").arg(name).arg(code).arg(message.trimmed()));
    if (!step.isActive()) {
        return false;
    }
    AddLogInfo(QStringLiteral("%1 (%2).").arg(what, shownFailure(http, code)));
    return true;
}
