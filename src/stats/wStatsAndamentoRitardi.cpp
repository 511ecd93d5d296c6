/*
 * Shows the delay statistics of one number as five tiles and a chart. A click reaches oNum_Action,
 * which reduces the board to one number, and RiDisegnaGrafico then queries the archive and writes
 * the results into the tiles. The tiles also serve as the store for these values: showChart reads
 * them back as numbers to set the length of the line and the heights of the reference lines. The
 * tiles must therefore be filled before showChart runs.
 */
#include "stats/wStatsAndamentoRitardi.h"

#include <cmath>

#include "data/mDBStatistics.h"
#include "platform/Canvas.h"
#include "platform/Text.h"
#include "ui/BoxNumber.h"
#include "ui/CustButton.h"
#include "ui/Numbers55light.h"

namespace {

StatsWindow::FrameSettings frameSettings() {
    return {"wStatsAndamentoRitardi",
            QStringLiteral("Andamento dei ritardi per numero"),
            QStringLiteral("Andamento dei ritardi per numero"),
            QStringLiteral("Questa funzione permette di visualizzare per ciascun numero l'andamento dei ritardi.\n"
                           "Per ogni numero abbiamo lo storico completo e sappiamo ogni quante estrazioni il numero è "
                           "uscito. Possiamo quindi: visualizzare tutti gli intervalli dei ritardi di ciascun numero "
                           "dall'inizio ad oggi; conoscere il ritardo attuale; conoscere il ritardo massimo; avere una "
                           "media dei ritardi; pronosticare un punto di rottura per il prossimo ritardo."),
            QSize(938, 690),
            QStringLiteral("/andamento-ritardi/"),
            QRect(20, 20, 578, 40),
            QRect(20, 70, 898, 80),
            QRect(828, 10, 100, 32),
            QRect(20, 638, 200, 32)};
}

// Reads a tile's text back as a whole number, the reverse of setTile; any fraction is cut off, not
// rounded.
qint64 valueOf(const BoxNumber* tile) {
    return static_cast<qint64>(std::trunc(Text::Val(tile->Valore)));
}

} // namespace

wStatsAndamentoRitardi::wStatsAndamentoRitardi(QWidget* parent) : StatsWindow(frameSettings(), parent) {
    CreateControls();
    // Connected before open() is called, so that oNum_Open can set the colours when the board
    // opens. The first showChart comes after both, because it takes its colours from the board and
    // the tiles.
    connect(m_oNum, &Numbers55light::Open, this, &wStatsAndamentoRitardi::oNum_Open);
    connect(m_oNum, &Numbers55light::Action, this, &wStatsAndamentoRitardi::oNum_Action);
    m_oNum->open();
    showChart(0, {});
}

void wStatsAndamentoRitardi::CreateControls() {
    m_oNum = addBoard(QRect(20, 155, 352, 212), 0xFFFFFE, 13);

    m_picRis = new Canvas(this);
    m_picRis->setObjectName(QStringLiteral("picRis"));
    m_picRis->setGeometry(20, 422, 898, 204);
    m_picRis->setPaintHandler([this](Graphics& g) { m_chart.paint(g); });

    m_oMedio = addTile("oMedio", QStringLiteral("Ritardo Medio"), 0xFDC301, QRect(566, 155, 170, 100));
    m_oMassimo = addTile("oMassimo", QStringLiteral("Ritardo Massimo"), 0xCC66FE, QRect(384, 155, 170, 100));
    m_oAttuale = addTile("oAttuale", QStringLiteral("Ritardo Attuale"), 0x74B243, QRect(384, 267, 170, 100));
    m_oNumUscite = addTile("oNumUscite", QStringLiteral("Numero Uscite"), 0x333333, QRect(748, 155, 170, 100));
    m_oPronostico = addTile("oPronostico", QStringLiteral("Punto di Rottura"), 0xFC6665, QRect(566, 267, 170, 100));

    addLabel("lblDescr1",
             QStringLiteral("Il punto di rottura è una media ottenuta escludendo tutti i valori inferiori alla media "
                            "dei ritardi.\n"
                            "Se il ritardo attuale è superiore al punto di rottura la probabilità che il numero esca "
                            "è molto alta."),
             QRect(20, 375, 898, 40), 14);
}

BoxNumber* wStatsAndamentoRitardi::addTile(const char* name, const QString& caption, std::uint32_t color,
                                           const QRect& rect) {
    auto* tile = new BoxNumber(this);
    tile->setObjectName(QString::fromLatin1(name));
    tile->setGeometry(rect);
    tile->Etichetta = caption;
    tile->ColorValoreBack = 0xFFFFFE;
    tile->ColorEtichettaText = 0xFFFFFE;
    tile->ColorBorder = color;
    // The caption background has a second use: showChart takes it as the colour of the tile's
    // reference line, so changing it here also changes the chart.
    tile->ColorEtichettaBack = color;
    tile->ColorValoreText = color;
    return tile;
}

// The chosen number is always drawn in the close button's blue, whatever colour the board gave it.
void wStatsAndamentoRitardi::oNum_Open() {
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        m_oNum->ColorBackNumeri[static_cast<size_t>(n)] = cmdClose()->ColorBack;
    }
}

// The board has already toggled the clicked number; every other one is freed, so at most one stays chosen.
void wStatsAndamentoRitardi::oNum_Action(int number) {
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        if (n != number) {
            m_oNum->Numeri[static_cast<size_t>(n)] = NumberBoard::kFree;
        }
    }
    // When the click freed the chosen number itself, nothing is selected any more; the tiles are
    // then read for number 0 and the chart gets no delays.
    RiDisegnaGrafico();
}

int wStatsAndamentoRitardi::chosenNumber() const {
    int chosen = 0;
    for (int n = NumberBoard::kLowest; n <= NumberBoard::kHighest; ++n) {
        if (m_oNum->Numeri[static_cast<size_t>(n)] == NumberBoard::kSelected) {
            // The loop goes on after a hit, so a later number replaces an earlier one: with 7 and
            // 31 selected the result is 31. After a click oNum_Action has left at most one.
            chosen = n;
        }
    }
    return chosen;
}

void wStatsAndamentoRitardi::setTile(BoxNumber* tile, qint64 value) {
    tile->Valore = QString::number(value);
    tile->RefreshPaint();
}

// The break point is the average of the delays at or above the average just shown, so the average comes first.
void wStatsAndamentoRitardi::RiDisegnaGrafico() {
    const int n = chosenNumber();
    // A threshold of 0 gives the plain average. For delays of 2, 6 and 10 it is 6; the break
    // point, asked for with that 6 as its threshold, is then the average of 6 and 10, which is 8.
    setTile(m_oMedio, mDB::GetRs_ST05_ValoreMedio(n, 0));
    setTile(m_oMassimo, mDB::GetRs_ST05_MaxValore(n));
    setTile(m_oNumUscite, mDB::GetRs_ST05_TotUscite(n));
    setTile(m_oPronostico, mDB::GetRs_ST05_ValoreMedio(n, valueOf(m_oMedio)));
    setTile(m_oAttuale, mDB::GetRs_ST05_RitardoAttuale(n));
    // Number 0 means no choice, so no history is read for it and the chart gets an empty list.
    // This call stays last because showChart takes its values from the tiles set above.
    showChart(n, n != 0 ? DelayHistoryChart::readDelays(n) : std::vector<qint64>());
}

// The chart follows the tiles: the line walks as many outings as their tile counts, the reference lines lie at
// their values.
void wStatsAndamentoRitardi::showChart(int n, std::vector<qint64> delays) {
    DelayHistoryChart::Data data;
    data.delays = std::move(delays);
    data.outings = valueOf(m_oNumUscite);
    // n can be 0 here, from the constructor or after the chosen number was freed, so the board's
    // colour array is also read at entry 0.
    data.color = m_oNum->ColorBackNumeri[static_cast<size_t>(n)];
    int i = 0;
    // The position in this list is the index in data.references: current delay 0, average 1, break
    // point 2, maximum 3. The array needs a place for each tile listed.
    for (const BoxNumber* tile : {m_oAttuale, m_oMedio, m_oPronostico, m_oMassimo}) {
        data.references[static_cast<size_t>(i++)] = {valueOf(tile), tile->ColorEtichettaBack};
    }
    m_chart.setData(std::move(data));
    m_picRis->invalidate();
}
