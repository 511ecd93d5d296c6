// The creation page's form, right column: starting and stopping a run, the reduction, one caption, count and bar
// per stage, the grid of the reduced system and its two buttons, and the timer that watches a run.
#include "creator/contCreaSistema.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "platform/ListGrid.h"
#include "ui/CustButton.h"

namespace {

// Lays out the right column from top to bottom and connects its controls to the page's handlers.
// Buttons and timers only report to slots of the page; no run or save starts here. The grid gets
// its basic look first and its real columns from grdSistema_Open, which also needs the show button
// to exist already. The stage rows are built by a helper, and their labels and bars stay in
// members.
constexpr auto kLeftTopRight = Anchors::Left | Anchors::Top | Anchors::Right;
// In a row of two, the left control takes kLeftTopRight and the right one this, so extra width
// goes to the left control while the right one keeps its size and follows the edge.
constexpr auto kTopRight = Anchors::Top | Anchors::Right;

// How often the timers look at a running generation and at a save, whose end is told within a tenth of a second.
constexpr int kWatchPeriodMs = 300;
constexpr int kSaveWatchPeriodMs = 100;

} // namespace

void contCreaSistema::CreateRunArea() {
    cmdElabora = addButton("cmdElabora", QStringLiteral("Elabora sistema"), QRect(935, 25, 190, 30), kLeftTopRight);
    cmdFerma = addButton("cmdFerma", QStringLiteral("Ferma"), QRect(1137, 25, 118, 30), kTopRight);
    lblRiduzione = addLabel("lblRiduzione", QStringLiteral("Riduzione: "), QRect(935, 66, 80, 22));
    // The entries run from the strongest guarantee to the weakest: index 0 guarantees 5, index 3
    // guarantees 2. Reordering them would change what a stored or compared index means.
    cboRiduzione = addPopup("cboRiduzione",
                            {QStringLiteral("Integrale - Garanzia del 5 con 5 numeri vincenti"),
                             QStringLiteral("G4 - Garanzia del 4 con 5 numeri vincenti"),
                             QStringLiteral("G3 - Garanzia del 3 con 5 numeri vincenti"),
                             QStringLiteral("G2 - Garanzia del 2 con 5 numeri vincenti")},
                            0, QRect(1025, 67, 230, 20), kLeftTopRight);
    CreateStageRows();
    // Has to be created before grdSistema_Open runs, because that method connects this button to
    // VisualizzaRidotto. That is why it is absent from the connections at the end.
    cmdVisualRidotto = addButton("cmdVisualRidotto", QStringLiteral("Visualizza sistema elaborato"),
                                 QRect(935, 292, 320, 30), kLeftTopRight);

    grdSistema = new ListGrid(this);
    grdSistema->setObjectName(QStringLiteral("grdSistema"));
    // Column count and widths are provisional: grdSistema_Open replaces both with the values of
    // SystemGridSource. Row height, text size and scroll bar policies are not touched there, so
    // this is the place to change them.
    grdSistema->setColumnCount(7);
    grdSistema->setColumnWidths(QStringLiteral("*"));
    grdSistema->setDefaultRowHeight(24);
    grdSistema->setTextSize(13);
    grdSistema->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdSistema->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Anchored on all four sides, the grid takes up any change in the page's height. The save
    // button below is tied to the bottom and not to the top, so the gap of 10 between them (674 to
    // 684) stays.
    anchors().place(grdSistema, QRect(935, 330, 320, 344),
                    Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    grdSistema_Open();

    cmdSalvaSistema = addButton("cmdSalvaSistema", QStringLiteral("Salva sistema"), QRect(935, 684, 320, 30),
                                Anchors::Left | Anchors::Right | Anchors::Bottom);

    // Both timers get only an interval here; a QTimer stays idle until it is started. The page is
    // their parent and deletes them with itself.
    tmrElaborazione = new QTimer(this);
    tmrElaborazione->setObjectName(QStringLiteral("tmrElaborazione"));
    tmrElaborazione->setInterval(kWatchPeriodMs);
    tmrSalvataggio = new QTimer(this);
    tmrSalvataggio->setObjectName(QStringLiteral("tmrSalvataggio"));
    tmrSalvataggio->setInterval(kSaveWatchPeriodMs);

    // Each connection is made once, when the form is built. Running this method again would create
    // a second set of controls and leave the members pointing at the new ones.
    connect(cmdElabora, &CustButton::Action, this, &contCreaSistema::cmdElabora_Action);
    connect(cmdFerma, &CustButton::Action, this, &contCreaSistema::cmdFerma_Action);
    connect(tmrElaborazione, &QTimer::timeout, this, &contCreaSistema::tmrElaborazione_Action);
    connect(cmdSalvaSistema, &CustButton::Action, this, &contCreaSistema::cmdSalvaSistema_Action);
    connect(tmrSalvataggio, &QTimer::timeout, this, &contCreaSistema::tmrSalvataggio_Action);
}

// Each caption and count reaches a little into the bar below it; the bars lie above them.
void contCreaSistema::CreateStageRows() {
    // The rows repeat every 45 pixels, at y 100, 145, 190 and 235. A caption is 28 high, so the
    // one at 190 ends at 218 while its bar starts at 215.
    lblColSistMat = addLabel("lblColSistMat", QStringLiteral("Matrice"), QRect(935, 100, 215, 28), 14, kLeftTopRight);
    lblColMatriceNum = addLabel("lblColMatriceNum", QStringLiteral("0"), QRect(1155, 100, 100, 28), 14, kTopRight);
    lblColSistInt =
        addLabel("lblColSistInt", QStringLiteral("Sistema integrale:"), QRect(935, 145, 215, 28), 14, kLeftTopRight);
    lblColIntegraliNum = addLabel("lblColIntegraliNum", QStringLiteral("0"), QRect(1155, 145, 100, 28), 14, kTopRight);
    lblColSistCond = addLabel("lblColSistCond", QStringLiteral("Sistema condizionato:"), QRect(935, 190, 215, 28), 14,
                              kLeftTopRight);
    lblColCondizionateNum =
        addLabel("lblColCondizionateNum", QStringLiteral("0"), QRect(1155, 190, 100, 28), 14, kTopRight);
    lblColSistRid =
        addLabel("lblColSistRid", QStringLiteral("Sistema ridotto:"), QRect(935, 235, 215, 28), 14, kLeftTopRight);
    lblColRidottoNum = addLabel("lblColRidottoNum", QStringLiteral("0"), QRect(1155, 235, 100, 28), 14, kTopRight);
    // Right alignment keeps the units of the four counts under each other as they grow, ending at
    // x 1255, the right edge of the grid as well.
    for (QLabel* count : {lblColMatriceNum, lblColIntegraliNum, lblColCondizionateNum, lblColRidottoNum})
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The bars are created after all the labels because Qt stacks later siblings on top; made
    // earlier, they would have their upper edge covered by the labels.
    prgMat = addBar("prgMat", QRect(932, 126, 320, 20));
    prgMat->setEnabled(false);
    prgInt = addBar("prgInt", QRect(935, 170, 320, 20));
    prgCond = addBar("prgCond", QRect(935, 215, 320, 20));
    prgRid = addBar("prgRid", QRect(935, 260, 320, 20));
}
