// The matrices page's form: three bands (the matrix list with its header fields, the columns of the selected
// matrix with their fields, the number board with the development), two separator lines, and the wiring of every
// control to its handler.
#include "matrices/contMatrici.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/ListLayout.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"
#include "ui/PageForm.h"
#include "ui/contCheckBox.h"

namespace {

// Builds the page's controls at fixed design coordinates and ties each to page edges, so that the
// bands keep their layout as the page is resized. CreateControls runs the band builders first,
// then sets the tab order and connects the signals, since both need the control pointers the
// builders store. Small helpers create the labels, fields, timers and boxes with their shared
// look, and setUpColumnGrid gives the two column grids the same layout and painting. Button
// actions that write to the database are connected through a guard that drops the press while
// another write is running.
constexpr auto kLeftTop = Anchors::Left | Anchors::Top;
constexpr auto kLeftBottom = Anchors::Left | Anchors::Bottom;
constexpr auto kRightTop = Anchors::Right | Anchors::Top;
constexpr auto kRightBottom = Anchors::Right | Anchors::Bottom;
// How often a running import's, development's or save's progress is shown.
constexpr int kWatchPeriodMs = 100;
// How often a running read of columns is watched: it is the one the player waits for when choosing a matrix.
constexpr int kLoadWatchPeriodMs = 30;

} // namespace

// The handlers are connected last, so the values given to controls while they are built do not
// reach handlers that expect a complete page.
void contMatrici::CreateControls() {
    addLabels();
    addMatrixBand();
    addColumnBand();
    addDevelopmentBand();
    // The first list ends at 5 + 450 = 455 and the column grid at 467 + 319 = 786; six pixels
    // further are 461 and 792. The next bands begin another six pixels on, at 467 and 798.
    m_ln1 = addLine("ln1", 461);
    m_ln2 = addLine("ln2", 792);
    // Each pair puts the second control after the first. The chain enters the position fields at
    // the first and leaves from the fifth; the loop below makes the four links between them.
    for (auto [from, to] : {std::pair<QWidget*, QWidget*>{m_grdSistemi, m_txtNome},
                            {m_txtNome, m_txtTotNum},
                            {m_txtTotNum, m_txtGarDel},
                            {m_txtGarDel, m_txtConXnum},
                            {m_txtConXnum, m_txtTotCol},
                            {m_txtTotCol, m_grdColonne},
                            {m_grdColonne, m_txtNum[0]},
                            {m_txtNum[4], m_grdSviluppo}})
        setTabOrder(from, to);
    for (std::size_t i = 0; i + 1 < m_txtNum.size(); ++i)
        setTabOrder(m_txtNum[i], m_txtNum[i + 1]);
    connectHandlers();
}

// The first argument is the index under which lbl() finds the label again, so it must stay unique.
// Label 8 is the one AggiornaLabel rewrites with the count of chosen numbers.
void contMatrici::addLabels() {
    addLabel(0, QStringLiteral("Sistemi con Matrice"), QRect(5, 0, 400, 24), kLeftTop, true);
    addLabel(1, QStringLiteral("Colonne Matrice"), QRect(467, 0, 318, 24), kRightTop, true);
    addLabel(2, QStringLiteral("Numeri Sistema"), QRect(798, 0, 300, 24), kRightTop, true);
    addLabel(3, QStringLiteral("Nome"), QRect(5, 542, 450, 28), kLeftBottom);
    addLabel(4, QStringLiteral("Tot.Numeri"), QRect(5, 597, 100, 28), kLeftBottom);
    addLabel(5, QStringLiteral("Garanzia del"), QRect(117, 597, 100, 28), kLeftBottom);
    addLabel(6, QStringLiteral("con X numeri"), QRect(229, 597, 100, 28), kLeftBottom);
    addLabel(7, QStringLiteral("Tot.Colonne"), QRect(341, 597, 100, 28), kLeftBottom);
    addLabel(8, QStringLiteral("Numeri selezionati: 0"), QRect(798, 212, 170, 22), kRightTop);
    // Gives the indexes 9 to 13 at x = 467, 533, 599, 665 and 731. addColumnBand places the five
    // position fields with the same step and width, so a change here has to be made there too.
    for (int k = 1; k <= 5; ++k)
        addLabel(8 + k, QStringLiteral("N.%1").arg(k), QRect(467 + 66 * (k - 1), 597, 54, 28), kRightBottom, false,
                 true);
}

void contMatrici::addMatrixBand() {
    m_optGar2 = addGuaranteeBox("optGar2", QStringLiteral("Garanzia del 2"), QRect(5, 30, 120, 20));
    m_optGar3 = addGuaranteeBox("optGar3", QStringLiteral("Garanzia del 3"), QRect(137, 30, 120, 20));
    m_optGar4 = addGuaranteeBox("optGar4", QStringLiteral("Garanzia del 4"), QRect(269, 30, 120, 20));
    // This list is tied to all four edges and so takes the extra width of a wider page, while the
    // other two bands keep their width and move with the right edge.
    m_grdSistemi = PageForm::addList(*this, "grdSistemi", QRect(5, 60, 450, 480),
                                     Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom,
                                     {.columnCount = 7, .textFont = QStringLiteral("Open Sans")});
    // Both paint handlers get the row alone; the column the grid passes is dropped here.
    m_grdSistemi->setCellBackgroundPaint(
        [this](Graphics& g, int row, int) { return grdSistemi_CellBackgroundPaint(g, row); });
    m_grdSistemi->setCellTextPaint([this](Graphics& g, int row, int, double, double) {
        grdSistemi_CellTextPaint(g, row);
        return false;
    });
    m_txtNome = addField("txtNome", QRect(5, 567, 450, 28), kLeftBottom | Anchors::Right);
    // Overrides the centring that addField gives its fields, since a name reads from the left. The
    // field is also tied to the right edge, so it widens with the list above it.
    m_txtNome->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_txtTotNum = addField("txtTotNum", QRect(5, 622, 100, 30), kLeftBottom);
    m_txtGarDel = addField("txtGarDel", QRect(117, 622, 100, 30), kLeftBottom);
    m_txtConXnum = addField("txtConXnum", QRect(229, 622, 100, 30), kLeftBottom);
    m_txtTotCol = addField("txtTotCol", QRect(341, 622, 100, 30), kLeftBottom);
    m_cmdEliminaSistema = PageForm::addButton(*this, "cmdEliminaSistema", QStringLiteral("Elimina sistema"),
                                              QRect(5, 665, 130, 30), kLeftBottom);
    // Saving and adding are tied to the right edge and follow the list's right side, while
    // deleting stays at the left.
    m_cmdSalvaSistema = PageForm::addButton(*this, "cmdSalvaSistema", QStringLiteral("Salva sistema"),
                                            QRect(183, 665, 130, 30), kRightBottom);
    m_cmdNuovoSistema = PageForm::addButton(*this, "cmdNuovoSistema", QStringLiteral("Nuovo sistema"),
                                            QRect(325, 665, 130, 30), kRightBottom);
}

// The controls that edit a column lie below the grid and are tied to the bottom edge, so on a
// taller page the grid grows and they move down with it.
void contMatrici::addColumnBand() {
    m_cmdImpColDaFile = PageForm::addButton(*this, "cmdImpColDaFile", QStringLiteral("Importa colonne da file"),
                                            QRect(467, 25, 319, 30), kRightTop);
    m_tmrImportazione = addTimer("tmrImportazione", kWatchPeriodMs);
    m_grdColonne = PageForm::addList(*this, "grdColonne", QRect(467, 60, 319, 535), kRightTop | Anchors::Bottom,
                                     {.rowHeight = 25});
    setUpColumnGrid(*m_grdColonne, 14, 12);
    m_prgColonne = new QProgressBar(this);
    m_prgColonne->setObjectName(QStringLiteral("prgColonne"));
    // The range matches percentRead, whose value tmrColonne_Action passes on unchanged.
    m_prgColonne->setRange(0, 100);
    m_prgColonne->hide();
    // The bar lies over the upper part of the grid, 20 pixels in from either side: 487 - 467 and
    // 786 - 766. It is created after the grid, so it is drawn on top of it, and is visible only
    // during a read on a worker.
    anchors().place(m_prgColonne, QRect(487, 105, 279, 20), kRightTop);
    m_tmrColonne = addTimer("tmrColonne", kLoadWatchPeriodMs);
    for (int k = 1; k <= 5; ++k) {
        const QByteArray name = "txtNum" + QByteArray::number(k);
        // The names run from txtNum1 to txtNum5 while the array counts from 0, hence k - 1. A
        // field starts with its own number as text and takes at most two characters, so 99 is the
        // highest position that can be typed.
        m_txtNum[static_cast<std::size_t>(k - 1)] =
            addField(name.constData(), QRect(467 + 66 * (k - 1), 622, 54, 30), kRightBottom, QString::number(k), 2);
    }
    m_cmdEliminaColonna = PageForm::addButton(*this, "cmdEliminaColonna", QStringLiteral("Elimina"),
                                              QRect(467, 665, 70, 30), kRightBottom);
    m_cmdSu = PageForm::addButton(*this, "cmdSu", QStringLiteral("Su"), QRect(549, 665, 40, 30), kRightBottom);
    m_cmdGiu = PageForm::addButton(*this, "cmdGiu", QStringLiteral("Giù"), QRect(593, 665, 40, 30), kRightBottom);
    m_cmdSalvaColonna =
        PageForm::addButton(*this, "cmdSalvaColonna", QStringLiteral("Salva"), QRect(642, 665, 70, 30), kRightBottom);
    m_cmdNuovaColonna =
        PageForm::addButton(*this, "cmdNuovaColonna", QStringLiteral("Nuova"), QRect(716, 665, 70, 30), kRightBottom);
}

// The background colours of the chosen numbers are not set here: oNumeri_Open fills them in when
// the board signals Open, taking them from a button that addMatrixBand creates.
void contMatrici::addDevelopmentBand() {
    m_oNumeri = new Numbers55light(this);
    m_oNumeri->setObjectName(QStringLiteral("oNumeri"));
    m_oNumeri->TextFont = QStringLiteral("Open Sans");
    m_oNumeri->TextSize = 13;
    m_oNumeri->ColorBack = 0xFFFFFE;
    m_oNumeri->ColorText = 0x333333;
    m_oNumeri->ColorTextSel = 0xFFFFFE;
    m_oNumeri->ColorBackDisable = 0xC0C0C0;
    m_oNumeri->ColorTextDisable = 0xFFFFFE;
    m_oNumeri->ColorBorder = 0x64C2DC;
    m_oNumeri->ColorBorderSel = 0x64C2DC;
    m_oNumeri->ColorBorderDisable = 0x64C2DC;
    anchors().place(m_oNumeri, QRect(798, 25, 300, 155), kRightTop);
    m_cmdAzzera =
        PageForm::addButton(*this, "cmdAzzera", QStringLiteral("Azzera"), QRect(798, 180, 145, 30), kRightTop);
    m_cmdNumeriCasuali = PageForm::addButton(*this, "cmdNumeriCasuali", QStringLiteral("Numeri casuali"),
                                             QRect(953, 180, 145, 30), kRightTop);
    m_cmdSviluppo = PageForm::addButton(*this, "cmdSviluppo", QStringLiteral("Sviluppa Sistema"),
                                        QRect(798, 240, 300, 30), kRightTop);
    m_grdSviluppo = PageForm::addList(*this, "grdSviluppo", QRect(798, 275, 300, 385), kRightTop | Anchors::Bottom,
                                      {.rowHeight = 25, .textSize = 13});
    setUpColumnGrid(*m_grdSviluppo, 13, 11);
    m_cmdSalvaSviluppo = PageForm::addButton(*this, "cmdSalvaSviluppo", QStringLiteral("Salva nei \"Sistemi Salvati\""),
                                             QRect(798, 665, 300, 30), kRightBottom);
    // There is no development to save yet; updateDevelopmentCommands enables the button once the
    // grid has rows and no save is running.
    m_cmdSalvaSviluppo->setEnabled(false);
    // The timers are only created here. This one is started by SviluppaSistema when a development
    // goes to a worker.
    m_tmrSviluppo = addTimer("tmrSviluppo", kWatchPeriodMs);
    m_tmrSalvataggio = addTimer("tmrSalvataggio", kWatchPeriodMs);
}

// The page is the context object of each connection, so Qt drops the connections when the page is
// destroyed, including those to the lambdas that use its pointer.
void contMatrici::connectHandlers() {
    connect(m_grdSistemi, &ListGrid::listIndexChanged, this, &contMatrici::grdSistemi_Change);
    connect(m_grdColonne, &ListGrid::listIndexChanged, this, &contMatrici::grdColonne_Change);
    connect(m_grdSviluppo, &ListGrid::listIndexChanged, this, &contMatrici::grdSviluppo_Change);
    for (contCheckBox* box : {m_optGar2, m_optGar3, m_optGar4})
        connect(box, &contCheckBox::Action, this, &contMatrici::OptGarSisMatrici);
    // The actions that write to the user database wait for a running import or save to end.
    const auto unlessWriting = [this](void (contMatrici::*action)()) {
        return [this, action] {
            if (!refuseDuringWrite())
                (this->*action)();
        };
    };
    connect(m_cmdSalvaSistema, &CustButton::Action, this, unlessWriting(&contMatrici::SalvaSistema));
    connect(m_cmdEliminaSistema, &CustButton::Action, this, unlessWriting(&contMatrici::EliminaSistema));
    connect(m_cmdNuovoSistema, &CustButton::Action, this, unlessWriting(&contMatrici::NuovoSistema));
    connect(m_cmdSalvaColonna, &CustButton::Action, this, unlessWriting(&contMatrici::SalvaColonna));
    connect(m_cmdEliminaColonna, &CustButton::Action, this, unlessWriting(&contMatrici::EliminaColonna));
    connect(m_cmdNuovaColonna, &CustButton::Action, this, unlessWriting(&contMatrici::NuovaColonna));
    connect(m_cmdSu, &CustButton::Action, this, unlessWriting(&contMatrici::SpostaColonnaSu));
    connect(m_cmdGiu, &CustButton::Action, this, unlessWriting(&contMatrici::SpostaColonnaGiu));
    connect(m_cmdImpColDaFile, &CustButton::Action, this, unlessWriting(&contMatrici::ImportaColonneDaFileCSV));
    connect(m_tmrImportazione, &QTimer::timeout, this, &contMatrici::tmrImportazione_Action);
    connect(m_tmrColonne, &QTimer::timeout, this, &contMatrici::tmrColonne_Action);
    connect(m_tmrSviluppo, &QTimer::timeout, this, &contMatrici::tmrSviluppo_Action);
    connect(m_tmrSalvataggio, &QTimer::timeout, this, &contMatrici::tmrSalvataggio_Action);
    connect(m_oNumeri, &Numbers55light::Open, this, &contMatrici::oNumeri_Open);
    connect(m_oNumeri, &Numbers55light::Action, this, &contMatrici::AggiornaLabel);
    // This and the next two are connected without the guard: they work on the board and on columns
    // already in memory, so they can run during an import or a save.
    connect(m_cmdAzzera, &CustButton::Action, this, &contMatrici::cmdAzzera_Action);
    connect(m_cmdNumeriCasuali, &CustButton::Action, this, &contMatrici::cmdNumeriCasuali_Action);
    connect(m_cmdSviluppo, &CustButton::Action, this, &contMatrici::cmdSviluppo_Action);
    connect(m_cmdSalvaSviluppo, &CustButton::Action, this, unlessWriting(&contMatrici::SalvaNeiSistemiSalvati));
    // The events of these fields and of the five position fields pass through the page's
    // eventFilter first; the totals of numbers and of columns are not watched.
    for (QLineEdit* field : {m_txtNome, m_txtGarDel, m_txtConXnum})
        field->installEventFilter(this);
    for (QLineEdit* field : m_txtNum)
        field->installEventFilter(this);
}

// Creates the caption and stores it in m_lbl under its index. The index is not checked, so m_lbl
// needs room for the highest one used, which is 13.
QLabel* contMatrici::addLabel(int index, const QString& text, const QRect& rect, Anchors::Edges edges, bool bold,
                              bool centred) {
    QLabel* label = PageForm::addCaption(*this, index, text, rect, edges,
                                         {.bold = bold, .alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft});
    m_lbl[static_cast<std::size_t>(index)] = label;
    return label;
}

// Fields start disabled, and it is left to the page's handlers to enable them when there is
// something to edit. A maxLength of 0 leaves Qt's own limit in place.
QLineEdit* contMatrici::addField(const char* name, const QRect& rect, Anchors::Edges edges, const QString& text,
                                 int maxLength) {
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setFont(PageForm::openSans(14));
    field->setAlignment(Qt::AlignCenter);
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    WidgetColors::setColor(field, QPalette::Text, 0x191919u);
    WidgetColors::setColor(field, QPalette::Base, 0xFEFEFEu);
    field->setEnabled(false);
    anchors().place(field, rect, edges);
    return field;
}

// Returns the timer stopped. The page is its parent and deletes it, so the pointer stored by the
// caller does not own it.
QTimer* contMatrici::addTimer(const char* name, int periodMs) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(periodMs);
    return timer;
}

// The box starts ticked. The look is set through public members, and the page is the parent that
// deletes it.
contCheckBox* contMatrici::addGuaranteeBox(const char* name, const QString& caption, const QRect& rect) {
    auto* box = new contCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setCaption(caption);
    box->OffsetBorder = 1;
    box->OffsetCheck = 1;
    box->BorderWidth = 2;
    box->ColorCheck = 0x0080FF;
    box->ColorBackCheck = 0xFFFFFF;
    box->ColorBorder = 0x666666;
    box->ColorText = 0xFFFFFE;
    box->ColorDisabled = 0xC0C0C0;
    box->TextSize = 14;
    // The captions use the page's font, in which "Garanzia del 4" fits the box's width.
    box->TextFont = QStringLiteral("Open Sans");
    // No handler is connected yet, so ticking the box here reloads nothing.
    box->setValue(true);
    anchors().place(box, rect, kLeftTop);
    return box;
}

// A separator line six pixels right of the grid before it, from below the band titles to above the page's bottom
// edge; it follows that grid's right edge as the page is resized.
QWidget* contMatrici::addLine(const char* name, int x) {
    return PageForm::addLine(*this, name, QRect(x, 25, 1, 662), Anchors::Top | Anchors::Right | Anchors::Bottom,
                             QColor(0xFF, 0xFF, 0xFF));
}

// Shared by the list of columns and the development grid, which both show a MatrixColumnsSource:
// one fixed column of 50 for "Col." and five that share the remaining width. The two sizes go
// unchanged to the text painting, 14 and 12 for the first grid, 13 and 11 for the narrower second.
void contMatrici::setUpColumnGrid(ListGrid& grid, int numberSize, int positionSize) {
    ListLayout{6,
               QStringLiteral("50,*,*,*,*,*"),
               {QStringLiteral("Col."), QStringLiteral("N.1"), QStringLiteral("N.2"), QStringLiteral("N.3"),
                QStringLiteral("N.4"), QStringLiteral("N.5")},
               {Qt::AlignRight}}
        .applyTo(grid);
    // The callbacks hold the grid by reference and are stored in that same grid, so the reference
    // lasts as long as they do. The sizes are copied, since the parameters end with this call.
    grid.setCellBackgroundPaint([this, &grid](Graphics& g, int row, int column) {
        return columnGrid_CellBackgroundPaint(grid, g, row, column);
    });
    grid.setCellTextPaint([this, &grid, numberSize, positionSize](Graphics& g, int row, int column, double, double) {
        columnGrid_CellTextPaint(grid, g, row, column, numberSize, positionSize);
        return false;
    });
}
