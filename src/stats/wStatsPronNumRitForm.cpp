// The forecast window's form: the two option groups in their frames, the grid, the imports and the status line.
#include "stats/wStatsPronNumRit.h"

#include <QLabel>

#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/FramedRectangle.h"
#include "ui/contOptionalBox.h"
#include "ui/mColor.h"

namespace {

// The width of the filter boxes, from their left edge to 10 pixels inside their frame's right edge.
constexpr int kFilterWidth = 380;

// Called for the base class's argument, before any member of the window exists, and therefore a
// free function.
StatsWindow::FrameSettings frameSettings() {
    return {"wStatsPronNumRit",
            QStringLiteral("Pronostico numeri in base ai ritardi"),
            QStringLiteral("Pronostico numeri in base ai ritardi"),
            QStringLiteral("Questa funzione permette di pronosticare i numeri in uscita in base al loro ritardo "
                           "storico.\n"
                           "Avendo per ogni numero lo storico completo conosciamo: gli intervalli dei ritardi "
                           "dall'inizio ad oggi; il ritardo attuale; il ritardo massimo; la media dei ritardi; il "
                           "punto di rottura.\n"
                           "Il punto di rottura è una media ottenuta escludendo tutti i valori inferiori alla media "
                           "dei ritardi. Se il ritardo attuale è superiore al punto di rottura la probabilità che il "
                           "numero esca è molto alta."),
            QSize(870, 700),
            QStringLiteral("/pronostico-ritardi/"),
            QRect(20, 20, 608, 40),
            QRect(20, 70, 830, 100),
            QRect(760, 10, 100, 32),
            QRect(20, 648, 200, 32)};
}

} // namespace

// The order matters: Event_Open colours the labels and boxes, reads the chosen options and fills
// the grid, and all of these pointers are set only by CreateControls.
wStatsPronNumRit::wStatsPronNumRit(QWidget* parent) : StatsWindow(frameSettings(), parent) {
    CreateControls();
    Event_Open();
}

// Lays the form out in bands 830 pixels wide: the two option frames, the grid, the status line and
// the buttons. The frames span x 20 to 420 and 430 to 850, and end at y 320, ten pixels above the
// grid.
void wStatsPronNumRit::CreateControls() {
    using DelayForecast::Filter;
    using DelayForecast::Order;
    // Each frame is made before its labels and boxes, which therefore lie above it.
    addGroupFrame("rct2", QRect(430, 175, 420, 145));
    m_lblOrdina = addLabel("lblOrdina", QStringLiteral("Ordine per:"), QRect(448, 180, 200, 22), 14);
    // Each box is stored in the slot of its enumerator, so the order of creation and the place on
    // the form are free. chosenOrder casts the slot number back to an Order; a box in the wrong
    // slot would sort by something other than its caption, and an empty slot would be a null
    // pointer in the loops over the group.
    m_orderBoxes[size_t(Order::RitMedio)] =
        addOption("optOrdinaRitMedio", QStringLiteral("Ritardo Medio"), QRect(643, 205, 180, 20));
    m_orderBoxes[size_t(Order::RitAttuale)] =
        addOption("optOrdinaRitAttuale", QStringLiteral("Ritardo Attuale"), QRect(643, 235, 180, 20));
    m_orderBoxes[size_t(Order::RitMassimo)] =
        addOption("optOrdinaRitMassimo", QStringLiteral("Ritrdo Massimo"), QRect(448, 265, 180, 20));
    m_orderBoxes[size_t(Order::NumUscite)] =
        addOption("optOrdinaNumUscite", QStringLiteral("Numero Uscite"), QRect(448, 235, 180, 20));
    m_orderBoxes[size_t(Order::Numero)] =
        addOption("optOrdinaNumero", QStringLiteral("Numero"), QRect(448, 205, 180, 20));

    addGroupFrame("rct1", QRect(20, 175, 400, 145));
    m_lblFiltro = addLabel("lblFiltro", QStringLiteral("Seleziona un filtro:"), QRect(30, 180, 200, 22), 14);
    // The filter captions are long: their boxes reach across the frame, so that a system font wider than the
    // form's keeps each caption on its line.
    m_filterBoxes[size_t(Filter::Massimo)] = addOption(
        "optFiltroMassimo", QStringLiteral("Ritardo attuale >= Ritardo Massimo"), QRect(30, 295, kFilterWidth, 20));
    m_filterBoxes[size_t(Filter::Medio)] = addOption(
        "optFiltroMedio", QStringLiteral("Ritardo attuale >= Ritardo Medio"), QRect(30, 265, kFilterWidth, 20));
    m_filterBoxes[size_t(Filter::Rottura)] = addOption(
        "optFiltroRottura", QStringLiteral("Ritardo attuale >= Punto di Rottura"), QRect(30, 235, kFilterWidth, 20));
    m_filterBoxes[size_t(Filter::Nessuno)] =
        addOption("optFiltroNessuno", QStringLiteral("Nessuno"), QRect(30, 205, kFilterWidth, 20));
    // One box of each group is ticked before Event_Open runs the first computation, which reads
    // them. This also starts the rule that a group has one chosen box, which the click handlers in
    // addOption then keep.
    orderBox(Order::NumUscite)->setValue(true);
    filterBox(Filter::Rottura)->setValue(true);

    // Six fixed widths take 75 + 3 * 120 + 125 + 120 = 680 of the 830 pixels; the last entry, the
    // star, belongs to the rating column.
    m_grdRis = addGrid("grdRis", QRect(20, 330, 830, 290), QStringLiteral("75,120,120,120,125,120,*"));
    // The painters are members, so the lambdas carry the window pointer to them. The background
    // painter also draws the rating's stars.
    m_grdRis->setCellBackgroundPaint(
        [this](Graphics& g, int row, int column) { return grdRis_CellBackgroundPaint(g, row, column); });
    // The two trailing arguments are not needed and are dropped. The painter returns true for the
    // rating column, whose stars the background painter has drawn, and false for the others after
    // setting only weight and colour.
    m_grdRis->setCellTextPaint(
        [this](Graphics& g, int row, int column, double, double) { return grdRis_CellTextPaint(g, row, column); });
    // Connected before the first computation, so that the selection Elabora makes there can
    // already bring the import button's caption up to date.
    connect(m_grdRis, &ListGrid::listIndexChanged, this, &wStatsPronNumRit::grdRis_Change);

    m_cmdImporta =
        addButton("cmdImporta", QStringLiteral("Importa il numero [0] nel sistema"), QRect(580, 648, 270, 32), false);
    connect(m_cmdImporta, &CustButton::Action, this, &wStatsPronNumRit::cmdImporta_Action);
    m_cmdImportaTutto = addButton("cmdImportaTutto", QStringLiteral("Importa tutti in numeri nel sistema"),
                                  QRect(298, 648, 270, 32), false);
    connect(m_cmdImportaTutto, &CustButton::Action, this, &wStatsPronNumRit::cmdImportaTutto_Action);
    // Fits between the grid, which ends at y 620, and the buttons, which start at y 648: the line
    // takes 623 to 645. It has to exist before Event_Open, since Elabora writes its result to it.
    addStatusLine(QRect(20, 623, 830, 22));
}

// Makes one option box with the look shared by both groups and wires its clicks. The box does not
// know its group: SelezionaOpt finds that out from the arrays, so the caller must store the
// returned pointer in one of them.
contOptionalBox* wStatsPronNumRit::addOption(const char* name, const QString& caption, const QRect& rect) {
    // The window is the Qt parent and deletes the box; the arrays hold plain pointers that own
    // nothing.
    auto* box = new contOptionalBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(rect);
    box->setCaption(caption);
    box->CheckSide = EnumCheckSide::Left;
    box->OffsetBorder = 1;
    box->OffsetCheck = 2;
    box->BorderWidth = 2;
    box->ColorCheck = 0x0F7FFE;
    box->ColorBackCheck = 0xFFFFFF;
    box->ColorBorder = 0x666666;
    box->TextSize = 14;
    box->TextBold = false;
    box->TextFont = QStringLiteral("System");
    // A click on the chosen box is refused: the group keeps one chosen box and the list is not recomputed.
    connect(box, &contOptionalBox::BeforeAction, this, [box] { return box->Value(); });
    // SelezionaOpt comes first because Elabora reads the choice from the boxes. In the other order
    // the old box could still be ticked and, standing earlier in its array, win over the clicked
    // one.
    connect(box, &contOptionalBox::Action, this, [this, box] {
        SelezionaOpt(box);
        Elabora();
    });
    return box;
}

// An opaque rectangle with a one-pixel border, behind an option group.
void wStatsPronNumRit::addGroupFrame(const char* name, const QRect& rect) {
    // No pointer is kept: the frame is owned by the window as its Qt parent and is not changed
    // after this method.
    auto* frame = new FramedRectangle(this);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(rect);
    frame->setFillColor(mColor::WindowTopBarBack());
    // Both edge colours are the same, which gives a flat border instead of a raised or sunken one.
    frame->setTopLeftColor(mColor::WindowBorder());
    frame->setBottomRightColor(mColor::WindowBorder());
}
