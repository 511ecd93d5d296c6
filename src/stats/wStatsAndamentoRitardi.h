#pragma once

#include "stats/DelayHistoryChart.h"
#include "stats/StatsWindow.h"

class BoxNumber;
class Canvas;
class Numbers55light;

// "Andamento dei ritardi per numero": one number chosen on the board (a click frees any other, a click on the
// chosen one frees it) gets five tiles read from the archive (maximum, average and current delay, break point,
// recorded outings) and the chart of all its recorded delays under the tiles' values. Nothing is read until a
// number is clicked. Reached through SingleInstance<wStatsAndamentoRitardi>. Main thread only.
class wStatsAndamentoRitardi : public StatsWindow {
    Q_OBJECT
public:
    explicit wStatsAndamentoRitardi(QWidget* parent = nullptr);

    Numbers55light* oNum() const { return m_oNum; }
    Canvas* picRis() const { return m_picRis; }
    BoxNumber* oMedio() const { return m_oMedio; }
    BoxNumber* oMassimo() const { return m_oMassimo; }
    BoxNumber* oAttuale() const { return m_oAttuale; }
    BoxNumber* oNumUscite() const { return m_oNumUscite; }
    BoxNumber* oPronostico() const { return m_oPronostico; }
    const DelayHistoryChart& chart() const { return m_chart; }

    // The chosen number: the highest selected one, 0 when none is.
    int chosenNumber() const;

private:
    void CreateControls();
    BoxNumber* addTile(const char* name, const QString& caption, std::uint32_t color, const QRect& rect);
    void oNum_Open();
    void oNum_Action(int number);
    // Fills the tiles for the chosen number, then the chart's data from them, and repaints the chart.
    void RiDisegnaGrafico();
    void setTile(BoxNumber* tile, qint64 value);
    void showChart(int n, std::vector<qint64> delays);

    Numbers55light* m_oNum;
    Canvas* m_picRis;
    BoxNumber* m_oMedio;
    BoxNumber* m_oMassimo;
    BoxNumber* m_oAttuale;
    BoxNumber* m_oNumUscite;
    BoxNumber* m_oPronostico;
    DelayHistoryChart m_chart;
};
