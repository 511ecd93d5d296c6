/*
 * Builds the sync window's controls, paints and sizes its log, reads the last-sync row and ends a
 * run; the steps of a run are in wSyncRun.cpp. The constructor wires three timers and two ClsHttp
 * wrappers to the step handlers, and no run starts before cmdSync_Action. Painting the log and
 * setting its row heights both go through logTextLines, so they wrap by the same rule. A run ends
 * in CheckIsFerma, once FERMA is set, with a closing log line, or in stopEverything, when the
 * window hides, without one. Both leave the flags false and the rows released for the next start.
 */
#include "sync/wSync.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QHideEvent>
#include <QPalette>
#include <QTextLayout>

#include <cmath>

#include "data/DbStatement.h"
#include "data/mDBTotals.h"
#include "platform/Anchors.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/Log.h"
#include "platform/SingleInstance.h"
#include "platform/Text.h"
#include "platform/WidgetColors.h"
#include "sync/ClsHttp.h"
#include "ui/CustButton.h"
#include "ui/PageForm.h"
#include "ui/mColor.h"
#include "ui/mFunz.h"
#include "ui/mPaint.h"

namespace {

// The fixed size of the window and the frame in which the rectangles below are given: a control
// placed at y 400 or more is out of sight.
constexpr QSize windowSize(880, 400);

// The room a wrapped sync-log row leaves above and below its lines.
constexpr int kWrappedRowPadding = 4;

// The lines a text takes when wrapped at width: at word boundaries, and inside a word longer than the width.
QStringList wrapped(const QString& text, const QFont& font, double width) {
    // A text that fits comes back untouched as one line, so callers can take fewer than two lines
    // to mean that nothing was wrapped.
    if (QFontMetricsF(font).horizontalAdvance(text) <= width) {
        return {text};
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine gives an invalid line once the whole text is laid out, which ends the loop. The
    // width has to be set before textStart and textLength are read, because it decides where the
    // line breaks.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Trimming drops the blank at which the line was broken, so no line is drawn with a stray
        // blank at its edge.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Hours and minutes are padded to two digits: 9 and 5 give "09:05".
QString shortTime(const DateTime& when) {
    return QStringLiteral("%1:%2")
        .arg(when.hour(), 2, 10, QLatin1Char('0'))
        .arg(when.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

wSync::wSync(QWidget* parent)
    : ModalWindow(parent, Frame::MovableModal), m_anchors(new Anchors(this, windowSize)), m_tmrSync2(new QTimer(this)),
      m_tmrSync1(new QTimer(this)), m_tmrSync3(new QTimer(this)), m_cHttpProgramData(new ClsHttp(this)),
      m_cHttpGetEstrazioni(new ClsHttp(this)) {
    setObjectName(QStringLiteral("wSync"));
    setWindowTitle(QStringLiteral("Aggiorna estrazioni"));
    setFixedSize(windowSize);
    // Has to run before the labels are coloured below: their pointers are null until the form is
    // built.
    buildForm();
    setBackgroundColor(Graphics::colorFromInt(mColor::WindowBackground()));
    for (QLabel* label : {m_lblLastSync, m_lblLog}) {
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    }
}

wSync::~wSync() {
    // A worker may still be reading a page. It is told to stop and handed to endWhenDone, so
    // destroying the window does not wait for it.
    dropReading();
}

wSync* wSync::Instance() {
    return SingleInstance<wSync>::get();
}

void wSync::buildForm() {
    m_cmdSync = makeButton(QStringLiteral("Aggiorna estrazioni"), QRect(20, 20, 190, 30), Anchors::Left | Anchors::Top);
    m_cmdSync->setObjectName(QStringLiteral("cmdSync"));
    m_cmdFerma =
        makeButton(QStringLiteral("Ferma aggiornamento"), QRect(222, 20, 190, 30), Anchors::Left | Anchors::Top);
    m_cmdFerma->setObjectName(QStringLiteral("cmdFerma"));
    m_cmdFerma->setEnabled(false);
    m_lblLastSync = makeLabel(QStringLiteral("Ultima sincronizzazione:"), QRect(424, 20, 436, 22), Qt::AlignRight);
    m_lblLastSync->setObjectName(QStringLiteral("lblLastSync"));
    m_lblLog = makeLabel(QStringLiteral("Log di sincronizzazione:"), QRect(20, 65, 392, 22), Qt::AlignLeft);
    m_lblLog->setObjectName(QStringLiteral("lblLog"));
    m_cmdClose = makeButton(QStringLiteral("Chiudi"), QRect(670, 350, 190, 30), Anchors::Right | Anchors::Bottom);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buildLists();
    m_prgEstr = new QProgressBar(this);
    m_prgEstr->setObjectName(QStringLiteral("prgEstr"));
    // A resting range: step 3 replaces the maximum with the index of the row it starts from, so
    // that one stored draw moves the bar by one.
    m_prgEstr->setRange(0, 100);
    m_prgEstr->setValue(0);
    m_prgEstr->setTextVisible(false);
    m_anchors->place(m_prgEstr, QRect(20, 350, 638, 30), Anchors::Left | Anchors::Bottom);

    // The timers are given a period here but not started; each step starts its own, and step 3
    // first sets m_storingPeriod on its timer.
    for (QTimer* timer : {m_tmrSync1, m_tmrSync2, m_tmrSync3}) {
        timer->setInterval(1000);
    }
    connect(m_cmdSync, &CustButton::Action, this, &wSync::cmdSync_Action);
    connect(m_cmdFerma, &CustButton::Action, this, &wSync::cmdFerma_Action);
    connect(m_cmdClose, &CustButton::Action, this, &wSync::cmdClose_Action);
    connect(m_tmrSync1, &QTimer::timeout, this, &wSync::tmrSync1_ProgramData_Action);
    connect(m_tmrSync2, &QTimer::timeout, this, &wSync::tmrSync2_GetEstrazioni_Action);
    connect(m_tmrSync3, &QTimer::timeout, this, &wSync::tmrSync3_ElabEstrazione_Action);
    // The ContentReceived handlers just trace the reply. The timer ticks take it, by finding sData
    // filled, while the ErrorReceived handlers themselves move the run on or end it.
    connect(m_cHttpProgramData, &ClsHttp::ContentReceived, this, &wSync::cHttpProgramData_ContentReceived);
    connect(m_cHttpProgramData, &ClsHttp::ErrorReceived, this, &wSync::cHttpProgramData_ErrorReceived);
    connect(m_cHttpGetEstrazioni, &ClsHttp::ContentReceived, this, &wSync::cHttpGetEstrazioni_ContentReceived);
    connect(m_cHttpGetEstrazioni, &ClsHttp::ErrorReceived, this, &wSync::cHttpGetEstrazioni_ErrorReceived);
    // The form leaves both wrappers without a time-out; each step sets its own before sending.
    m_cHttpProgramData->setTimeOutSeconds(0);
    m_cHttpGetEstrazioni->setTimeOutSeconds(0);
}

CustButton* wSync::makeButton(const QString& caption, const QRect& rect, int edges) {
    auto* button = new CustButton(this);
    button->setCaption(caption);
    button->setFocusPolicy(Qt::NoFocus);
    m_anchors->place(button, rect, Anchors::Edges(edges));
    return button;
}

QLabel* wSync::makeLabel(const QString& text, const QRect& rect, Qt::Alignment alignment) {
    auto* label = new QLabel(text, this);
    label->setFont(PageForm::openSans(14));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    m_anchors->place(label, rect, Anchors::Left | Anchors::Top);
    return label;
}

void wSync::buildLists() {
    m_lstInfo = new ListGrid(this);
    m_lstInfo->setObjectName(QStringLiteral("lstInfo"));
    m_lstInfo->setColumnCount(2);
    m_lstInfo->setHeadings({QStringLiteral("Data - Ora"), QStringLiteral("Log")});
    m_lstInfo->setColumnWidths(QStringLiteral("170,*"));
    m_lstInfo->setDefaultRowHeight(20);
    m_lstInfo->setTextSize(14);
    m_lstInfo->setShowGrid(false);
    m_lstInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lstInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed stops the user from dragging the columns; widths set by code still change and still
    // emit sectionResized, on which the wrapping below relies.
    m_lstInfo->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_lstInfo->setCellBackgroundPaint(
        [this](Graphics& g, int row, int column) { return lstInfo_CellBackgroundPaint(g, row, column); });
    m_lstInfo->setCellTextPaint(
        [this](Graphics& g, int row, int column, double, double) { return lstInfo_CellTextPaint(g, row, column); });
    m_anchors->place(m_lstInfo, QRect(20, 90, 840, 248), Anchors::Left | Anchors::Top | Anchors::Right);
    // The scroll bar narrows the message column once the log outgrows the list: the long lines wrap anew.
    connect(m_lstInfo->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 1) {
            fitLogRows();
        }
    });

    // Lies below the window's bottom edge: the trace is kept, never seen, so the keyboard never goes there.
    m_lstLog = new ListGrid(this);
    m_lstLog->setObjectName(QStringLiteral("lstLog"));
    m_lstLog->setFocusPolicy(Qt::NoFocus);
    m_lstLog->setColumnCount(1);
    m_lstLog->setHasHeading(false);
    m_anchors->place(m_lstLog, QRect(20, 436, 840, 208), Anchors::Left | Anchors::Bottom);
}

// For the selected row the same colour is passed as plain and as alternate, so the row looks alike
// whichever of the two is used. The divider is drawn at the left edge of the cell, over the
// background.
bool wSync::lstInfo_CellBackgroundPaint(Graphics& g, int row, int column) {
    const bool selected = row == m_lstInfo->listIndex();
    if (column == 0) {
        mPaint::DrawBackCell(g, row, column, selected ? ColorSchedBackSel : ColorSchedBack,
                             selected ? ColorSchedBackSel : ColorSchedBackAlt);
    } else {
        mPaint::DrawBackCell(g, row, column, selected ? ColorRowBackSel : ColorRowBack,
                             selected ? ColorRowBackSel : ColorRowBackAlt);
    }
    g.setForeColor(ColorCellDivider);
    g.drawLine(0, 0, 0, g.height());
    return true;
}

// Returns true when it has drawn the text itself. For the date column and for messages of one line
// it sets the colour and returns false, which is why the colour comes before the column is
// checked.
bool wSync::lstInfo_CellTextPaint(Graphics& g, int row, int column) {
    g.setForeColor(row == m_lstInfo->listIndex() ? std::uint32_t(0xE9E9E9) : std::uint32_t(0x333333));
    if (column != 1) {
        return false;
    }
    // The wrapping here has to match that of fitLogRow, which measures with the list's own font;
    // with other line breaks the lines would not fit the height given to the row.
    const QStringList lines = logTextLines(m_lstInfo->cell(row, column), g.font());
    if (lines.size() < 2) {
        return false;
    }
    // A message longer than the column is shown whole, on as many lines as its row was made high for.
    const double lineHeight = g.textHeight();
    // Centres the block of lines, then goes down to the first baseline: three lines of 18 in a row
    // of 58 leave 4 over, so the first baseline is at 2 plus the ascent.
    double baseline = (g.height() - lines.size() * lineHeight) / 2.0 + g.textAscent();
    for (const QString& line : lines) {
        g.drawString(line, ListGrid::TextInset, baseline);
        baseline += lineHeight;
    }
    return true;
}

// The inset is taken off twice, once for the left edge, where the painting starts, and once for
// the same margin on the right.
QStringList wSync::logTextLines(const QString& message, const QFont& font) const {
    return wrapped(message, font, m_lstInfo->columnWidth(1) - 2 * ListGrid::TextInset);
}

void wSync::fitLogRow(int row) {
    const QFont font = m_lstInfo->font();
    const qsizetype lines = logTextLines(m_lstInfo->cell(row, 1), font).size();
    // Rounded up so that a fractional font height never cuts the last line: two lines of 18.4 make
    // 36.8, so 37, and 41 with the padding.
    const int wrappedHeight = static_cast<int>(std::ceil(lines * QFontMetricsF(font).height())) + kWrappedRowPadding;
    // Going back to the default height matters when the column grows wider and a message that was
    // wrapped fits on one line again.
    m_lstInfo->setRowHeight(row, lines < 2 ? m_lstInfo->defaultRowHeight() : wrappedHeight);
}

void wSync::fitLogRows() {
    for (int row = 0; row < m_lstInfo->rowCount(); ++row) {
        fitLogRow(row);
    }
}

void wSync::trace(const QString& line) {
    m_lstLog->addRow({line});
}

void wSync::ShowModal(RankLookup& archivio, SyncMainWindow& mainWindow, std::function<void()> whenClosed) {
    m_archivio = &archivio;
    m_mainWindow = &mainWindow;
    bAggiornaStorico = false;
    m_tmrSync2->stop();
    // The result is not needed here: with no date in dSyncLast the label simply ends after its
    // colon.
    SetLastSync();
    QString text = QStringLiteral("Ultima sincronizzazione: ");
    if (dSyncLast) {
        text +=
            mFunz::LongEuropeanDate(*dSyncLast, QStringLiteral("/")) + QStringLiteral(" - ") + shortTime(*dSyncLast);
    }
    m_lblLastSync->setText(text);
    showModal(std::move(whenClosed));
}

void wSync::setTimerPeriods(std::chrono::milliseconds polling, std::chrono::milliseconds storing) {
    m_tmrSync1->setInterval(polling);
    m_tmrSync2->setInterval(polling);
    m_storingPeriod = storing;
}

void wSync::AddLogInfo(const QString& message) {
    // The clock is read once, so the date and the time of a row belong to the same instant even
    // around midnight.
    const DateTime now = DateTime::now();
    const QString stamp = mFunz::LongEuropeanDate(now, QStringLiteral("/")) + QStringLiteral(" - ") +
                          now.toQDateTime().toString(QStringLiteral("HH:mm:ss"));
    m_lstInfo->addRow({stamp, message});
    // The row must exist before it can be measured, and its height must be set before scrolling,
    // or the end of a wrapped message could stay below the visible part.
    fitLogRow(m_lstInfo->rowCount() - 1);
    m_lstInfo->setListIndex(m_lstInfo->rowCount() - 1);
    m_lstInfo->scrollToBottom();
}

// cmdFerma_Action calls this with true while the run has yet to end. Until CheckIsFerma ends it,
// bAggiornaStorico is still set and makes cmdSync_Action turn a new start away.
void wSync::AbilitaPulsantiPerSync(bool b) {
    m_cmdClose->setEnabled(b);
    m_cmdSync->setEnabled(b);
    m_cmdFerma->setEnabled(!b);
}

bool wSync::SetLastSync() {
    const std::unique_ptr<RecordSet> row = mDB::GetRs_UP01();
    if (!row || row->rowCount() < 1) {
        return false;
    }
    const std::optional<std::vector<Field*>> fields =
        DbStatement::RequiredFields(*row,
                                    {QStringLiteral("UP01_LAST_ANNO"), QStringLiteral("UP01_LAST_DATA"),
                                     QStringLiteral("UP01_LAST_ORA"), QStringLiteral("UP01_LAST_COUNTER")},
                                    QStringLiteral("wSync.SetLastSync"));
    if (!fields) {
        return false;
    }
    UP01_LAST_ANNO = (*fields)[0]->integerValue();
    UP01_LAST_DATA = (*fields)[1]->dateValue();
    UP01_LAST_ORA = (*fields)[2]->stringValue();
    // storeNextDraw numbers the next draw with this value plus one. Each storing tick reads the
    // row again first, so the number follows what the database holds.
    UP01_LAST_COUNTER = (*fields)[3]->integerValue();
    const QStringList time = UP01_LAST_ORA.split(QLatin1Char(':'));
    // The copies above are already replaced here, so an older dSyncLast would no longer belong to
    // them and is cleared. An hour without a colon, or an empty one, splits into a single part and
    // ends here; "20:30" gives two and passes.
    if (!UP01_LAST_DATA || time.size() < 2) {
        dSyncLast.reset();
        return false;
    }
    dSyncLast = DateTime(UP01_LAST_DATA->year(), UP01_LAST_DATA->month(), UP01_LAST_DATA->day(),
                         static_cast<int>(Text::Val(time[0])), static_cast<int>(Text::Val(time[1])), 0);
    return true;
}

// Called at the start of each timer tick and before steps 2 and 3 begin; on true the caller must
// return without touching the run again. A run that finishes normally also ends here, because
// finishStoring sets FERMA and calls Avvia2_SyncGetEstrazioni.
bool wSync::CheckIsFerma() {
    if (!FERMA) {
        return false;
    }
    AbilitaPulsantiPerSync(true);
    m_cHttpProgramData->CancelHttp();
    // A tick knows that a reply has come by sData not being empty, so text left over from an
    // abandoned request would pass for a fresh reply.
    m_cHttpProgramData->setSData(QString());
    m_tmrSync1->stop();
    m_cHttpGetEstrazioni->CancelHttp();
    m_cHttpGetEstrazioni->setSData(QString());
    m_tmrSync2->stop();
    dropReading();
    m_tmrSync3->stop();
    releaseRows();
    AddLogInfo(QStringLiteral("Fine Aggiornamento."));
    bAggiornaStorico = false;
    // With the flag cleared, a further call returns false, so the closing line is logged once for
    // a run.
    FERMA = false;
    return true;
}

void wSync::endRun() {
    // The bar ends empty, as a finished run leaves it: a part-filled one would read as a run still under way.
    m_prgEstr->setValue(0);
    // Setting the flag and calling the check at once reuses the whole ending of a run, its closing
    // log line included. Callers log their reason first, so that it stands above that line.
    FERMA = true;
    CheckIsFerma();
}

// Runs at a hide whether or not a run is under way. The replies are not cleared here: steps 1 and
// 2 each empty their wrapper's sData before sending.
void wSync::stopEverything() {
    m_tmrSync1->stop();
    m_tmrSync2->stop();
    m_tmrSync3->stop();
    m_cHttpProgramData->CancelHttp();
    m_cHttpGetEstrazioni->CancelHttp();
    dropReading();
    releaseRows();
    AbilitaPulsantiPerSync(true);
    bAggiornaStorico = false;
    FERMA = false;
}

// An empty list is assigned instead of calling clear(), which in QList keeps the allocated
// storage. The index goes back to 0 with it, since it has no meaning without its rows.
void wSync::releaseRows() {
    // A page of 20,000 draws reads into megabytes of rows; the next run reads its page afresh.
    Estrazioni = QList<DrawPage::Row>();
    EstrazioniContatore = 0;
}

void wSync::hideEvent(QHideEvent* event) {
    // A spontaneous hide comes from the window system, for example when the window is minimised:
    // the window is not closing, so the run goes on.
    if (event->spontaneous()) {
        ModalWindow::hideEvent(event);
        return;
    }
    // Nothing of a run outlives the window: the draws stored so far stay, the rest is dropped.
    if (bAggiornaStorico) {
        Log::write(QStringLiteral("wSync.Event_Close - window closed during a run: the run ends here"));
    }
    // Comes after the check above, because it clears bAggiornaStorico, and before the base class
    // handles the hide, so that the run is already over by then.
    stopEverything();
    ModalWindow::hideEvent(event);
}
