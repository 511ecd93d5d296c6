/*
 * Shows a board, a year list and a chart, and keeps the chart in step with both choices. Board
 * clicks, year changes and the two bulk buttons all end in RiDisegnaGrafico, which collects the
 * year and the selected numbers, reads their lines into m_chart and asks the canvas to repaint.
 * Painting itself reads nothing from the archive: the canvas's handler draws what m_chart was last
 * given.
 */
#include "stats/wStatsAndamentoNumeri.h"

#include <cmath>

#include <QComboBox>

#include "platform/Canvas.h"
#include "platform/PopupMenu.h"
#include "platform/Text.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"

namespace {

StatsWindow::FrameSettings frameSettings() {
    return {"wStatsAndamentoNumeri",
            QStringLiteral("Andamento dei numeri nel tempo"),
            QStringLiteral("Andamento dei numeri nel tempo"),
            QStringLiteral("L'andamento dei numeri nel tempo è la statistica di quante volte un numero è uscito in un "
                           "determinato arco di tempo.\n"
                           "Selezionando i numeri nel riquadro e l'anno di competenza, verrà visualizzato un grafico "
                           "che riporterà quante volte che quel numero è uscito."),
            QSize(960, 480),
            QStringLiteral("/andamento-numeri/"),
            QRect(20, 20, 600, 40),
            QRect(20, 70, 920, 60),
            QRect(850, 10, 100, 32),
            QRect(20, 428, 200, 32)};
}

} // namespace

wStatsAndamentoNumeri::wStatsAndamentoNumeri(QWidget* parent, const Clock& today)
    : StatsWindow(frameSettings(), parent) {
    CreateControls();
    // The list is filled and the board opened before their signals are connected, so this setup
    // does not set off a redraw for each step; the call at the end of the constructor draws the
    // first chart once, when controls and year are in place.
    cboAnno_Open(today().year());
    m_oNum->open();
    connect(m_oNum, &Numbers55light::Action, this, &wStatsAndamentoNumeri::RiDisegnaGrafico);
    connect(m_cboAnno, &QComboBox::currentIndexChanged, this, &wStatsAndamentoNumeri::RiDisegnaGrafico);
    RiDisegnaGrafico();
}

void wStatsAndamentoNumeri::CreateControls() {
    m_oNum = addBoard(QRect(20, 175, 384, 230), 0xFFFFFF, 14);

    addLabel("lblAnno", QStringLiteral("Anno:"), QRect(20, 138, 50, 22), 14);
    m_cboAnno = new PopupMenu(this);
    m_cboAnno->setObjectName(QStringLiteral("cboAnno"));
    m_cboAnno->setGeometry(70, 138, 70, 20);

    m_picRis = new Canvas(this);
    m_picRis->setObjectName(QStringLiteral("picRis"));
    m_picRis->setGeometry(416, 175, 524, 230);
    // The handler runs whenever the canvas needs painting, so it has to work from the data already
    // stored in m_chart.
    m_picRis->setPaintHandler([this](Graphics& g) { m_chart.paint(g); });

    m_cmdAzzera = addButton("cmdAzzera", QStringLiteral("Azzera"), QRect(152, 138, 120, 25));
    connect(m_cmdAzzera, &CustButton::Action, this, &wStatsAndamentoNumeri::cmdAzzera_Action);
    m_cmdSelTutti = addButton("cmdSelTutti", QStringLiteral("Sel. tutti"), QRect(284, 138, 120, 25));
    connect(m_cmdSelTutti, &CustButton::Action, this, &wStatsAndamentoNumeri::cmdSelTutti_Action);
}

// The years from the clock's back to the first one the archive can hold, the current one chosen. A clock set
// before that first year leaves the list empty and the chart without a year.
void wStatsAndamentoNumeri::cboAnno_Open(int clockYear) {
    m_cboAnno->clear();
    m_cboAnno->addItems(MonthlyOutingsChart::yearsUntil(clockYear));
    m_cboAnno->setCurrentIndex(m_cboAnno->count() > 0 ? 0 : -1);
}

void wStatsAndamentoNumeri::cmdAzzera_Action() {
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        m_oNum->DeselezionaNumero(n);
    }
    // Called once after the loop, so that the archive is read for the finished selection and not
    // for each number on the way.
    RiDisegnaGrafico();
}

void wStatsAndamentoNumeri::cmdSelTutti_Action() {
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        m_oNum->SelezionaNumero(n);
    }
    RiDisegnaGrafico();
}

void wStatsAndamentoNumeri::RiDisegnaGrafico() {
    // Stays empty when the list has no current entry; the chart and the reading of its lines both
    // receive it in that state and have to cope with it.
    std::optional<int> year;
    if (m_cboAnno->currentIndex() >= 0) {
        year = static_cast<int>(std::trunc(Text::Val(m_cboAnno->currentText())));
    }
    std::vector<std::pair<int, std::uint32_t>> numbers;
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        if (m_oNum->Numeri[static_cast<size_t>(n)] == NumberBoard::kSelected) {
            // Each number travels with its board colour, which becomes the colour of its line. The
            // pairs come out in ascending order of number, whatever the order of the clicks.
            numbers.emplace_back(n, m_oNum->ColorBackNumeri[static_cast<size_t>(n)]);
        }
    }
    // The new data must be in place before the repaint is requested, or the canvas could show the
    // previous selection.
    m_chart.setData(year, MonthlyOutingsChart::readLines(year, numbers));
    m_picRis->invalidate();
}
