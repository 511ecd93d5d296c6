#pragma once

#include <functional>

#include <QDate>

#include "stats/MonthlyOutingsChart.h"
#include "stats/StatsWindow.h"

class Canvas;
class CustButton;
class Numbers55light;
class QComboBox;

// "Andamento dei numeri nel tempo": the numbers chosen on a coloured board and a year chosen from the current one
// back to 2018 give the chart of their outings per month, each line in its number's colour. Every change of the
// numbers or of the year reads the chart's lines again; "Azzera" and "Sel. tutti" free or choose all 55 numbers.
// Reached through SingleInstance<wStatsAndamentoNumeri>. Main thread only.
class wStatsAndamentoNumeri : public StatsWindow {
    Q_OBJECT
public:
    using Clock = std::function<QDate()>;

    // The clock gives the current year, the newest of the year list.
    explicit wStatsAndamentoNumeri(QWidget* parent = nullptr, const Clock& today = &QDate::currentDate);

    Numbers55light* oNum() const { return m_oNum; }
    QComboBox* cboAnno() const { return m_cboAnno; }
    Canvas* picRis() const { return m_picRis; }
    CustButton* cmdAzzera() const { return m_cmdAzzera; }
    CustButton* cmdSelTutti() const { return m_cmdSelTutti; }
    const MonthlyOutingsChart& chart() const { return m_chart; }

private:
    void CreateControls();
    void cboAnno_Open(int clockYear);
    void cmdAzzera_Action();
    void cmdSelTutti_Action();
    // Reads the lines of the chosen numbers for the chosen year and repaints the chart.
    void RiDisegnaGrafico();

    Numbers55light* m_oNum;
    QComboBox* m_cboAnno;
    Canvas* m_picRis;
    CustButton* m_cmdAzzera;
    CustButton* m_cmdSelTutti;
    MonthlyOutingsChart m_chart;
};
