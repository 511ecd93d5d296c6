// The spy numbers window's form: the draw grid on the left, the companion grid under its description on the
// right, the imports and the status line.
#include "stats/wStatsPronNumSpia.h"

#include <QLabel>

#include "platform/ListGrid.h"
#include "ui/CustButton.h"

namespace {

// The description takes four lines in the system font, a little more than its 65 pixels: it may reach into the
// gap above the grids.
constexpr int kDescriptionHeight = 74;

// The rectangles here fix the frame that CreateControls fills in: the description starts at y 70
// and is 74 high, so it ends at 144, one pixel above the grids at 145.
StatsWindow::FrameSettings frameSettings() {
    return {"wStatsPronNumSpia",
            QStringLiteral("Pronostico numeri Spia e Simpatici"),
            QStringLiteral("Pronostico numeri Spia e Simpatici"),
            QStringLiteral("I numeri SPIA rappresentano degli indicatori mediante i quali prevedere, dopo "
                           "l'estrazione di un numero (detto spia), l'uscita di uno o più numeri (detti simpatici). "
                           "L'analisi viene effettuata sulla base delle passate estrazioni ricercando per un numero "
                           "SPIA i numeri SIMPATICI più frequenti nell'estrazione successiva.\n"
                           "Lo scopo è quello di pronosticare i numeri SIMPATICI che usciranno dopo l'estrazione di "
                           "un numero SPIA."),
            QSize(1060, 700),
            QStringLiteral("/numeri-spia/"),
            QRect(20, 20, 608, 40),
            QRect(20, 70, 1020, kDescriptionHeight),
            QRect(950, 10, 100, 32),
            QRect(20, 648, 200, 32)};
}

} // namespace

// The control pointers have no value until CreateControls has set them, so whatever uses them,
// Event_Open included, must come after it.
wStatsPronNumSpia::wStatsPronNumSpia(QWidget* parent) : StatsWindow(frameSettings(), parent) {
    CreateControls();
    Event_Open();
}

// Both grids end at y 620 (145 + 475 and 235 + 385), which leaves room for the status line at 623
// and the buttons at 648. Moving one means checking the others.
void wStatsPronNumSpia::CreateControls() {
    m_grdEstr = addGrid("grdEstr", QRect(20, 145, 450, 475), QString());
    // The handler reads m_grdSimp, which is not created yet at this point. It tests
    // SimpaticiCaricati first, and that starts false, so the unset pointer is not touched.
    m_grdEstr->setCellBackgroundPaint(
        [this](Graphics& g, int row, int column) { return grdEstr_CellBackgroundPaint(g, row, column); });
    m_grdEstr->setCellTextPaint(
        [this](Graphics& g, int row, int column, double, double) { return grdEstr_CellTextPaint(g, row, column); });
    // Connected before the constructor runs Event_Open, so a selection made while opening reaches
    // the handler too.
    connect(m_grdEstr, &ListGrid::listIndexChanged, this, &wStatsPronNumSpia::grdEstr_Change);

    // The two import buttons span the companion grid above them: 480 to 750 and 770 to 1040.
    m_cmdImporta = addButton("cmdImporta", QStringLiteral("Importa il [0] nel sistema"), QRect(770, 648, 270, 32),
                             false);
    connect(m_cmdImporta, &CustButton::Action, this, &wStatsPronNumSpia::cmdImporta_Action);
    m_cmdImportaTutto = addButton("cmdImportaTutto", QStringLiteral("Importa tutti i simpatici nel sistema"),
                                  QRect(480, 648, 270, 32), false);
    connect(m_cmdImportaTutto, &CustButton::Action, this, &wStatsPronNumSpia::cmdImportaTutto_Action);

    // Eight columns, whose order the painting's column constants repeat: the label, the number,
    // companions in 2 to 6, the rating in 7. The fixed widths add up to 430 of the 560 pixels, and
    // the last column takes the rest.
    m_grdSimp = addGrid("grdSimp", QRect(480, 235, 560, 385), QStringLiteral("40,70,64,64,64,64,64,*"));
    m_grdSimp->setCellBackgroundPaint(
        [this](Graphics& g, int row, int column) { return grdSimp_CellBackgroundPaint(g, row, column); });
    // For the rating column this handler returns true without setting a colour, so the score is
    // not written over the stars that the background handler has drawn.
    m_grdSimp->setCellTextPaint(
        [this](Graphics& g, int row, int column, double, double) { return grdSimp_CellTextPaint(g, row, column); });
    connect(m_grdSimp, &ListGrid::listIndexChanged, this, &wStatsPronNumSpia::grdSimp_Change);

    m_lblDescrSimp = addLabel("lblDescrSimp",
                              QStringLiteral("In questa griglia vengono visualizzati i numeri SIMPATICI per ciascun "
                                             "numero dell'estrazione selezionata.\n"
                                             "I numeri simpatici sono ordinati per frequenza, dal Simp.1 al Simp.5. "
                                             "In realtà sono molti di più ma vengono visualizzati solo i 5 numeri "
                                             "più frequenti."),
                              QRect(480, 145, 560, 80), 14);
    // Between the grids and the buttons: says why the lists stayed empty.
    addStatusLine(QRect(20, 623, 1020, 22));
}
