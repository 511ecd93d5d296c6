/*
 * Runs one archive search at a time and shows its rows in a grid from which buttons import
 * numbers. The search button empties the grid and starts m_search, whose finished signal leads to
 * search_Finished; that fills the grid, sets the buttons and writes the status line. An import
 * button hands its rule to numbersToImport, and the numbers found go on to
 * StatsWindow::importNumbers.
 */
#include "stats/FrequencyWindow.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>

#include "platform/ListGrid.h"
#include "platform/PopupMenu.h"
#include "platform/RecordSet.h"
#include "stats/FrequencyGrid.h"
#include "ui/CustButton.h"

namespace {

// The least space between the limit's caption and its pop-up.
constexpr int kCaptionGap = 8;

} // namespace

FrequencyWindow::FrequencyWindow(const Settings& settings, QWidget* parent)
    : StatsWindow(settings.frame, parent), m_headings(settings.headings), m_nothingFound(settings.nothingFound),
      m_search(settings.query) {
    m_cmdElabora = addButton("cmdElabora", settings.searchCaption, settings.searchRect);
    connect(m_cmdElabora, &CustButton::Action, this, &FrequencyWindow::cmdElabora_Action);

    m_grdRis = addGrid("grdRis", settings.gridRect, settings.columnWidths);
    FrequencyGrid::attachPainting(*m_grdRis);

    QLabel* limitCaption = addLabel("lblMaxRis", settings.limitCaption, settings.limitCaptionRect, 14);
    limitCaption->setWordWrap(false);
    // The system font may be wider than the one the form was drawn for: the caption then keeps its one line and
    // the pop-up moves to its right.
    const int captionRight = limitCaption->x() + limitCaption->fontMetrics().horizontalAdvance(settings.limitCaption);
    // The label never shrinks, and the pop-up moves only when the text needs it. A caption at x 20
    // with a text 130 wide ends at 150, so the pop-up starts at 158 or further right.
    limitCaption->resize(std::max(limitCaption->width(), captionRight - limitCaption->x()), limitCaption->height());
    QRect limitRect = settings.limitRect;
    limitRect.moveLeft(std::max(limitRect.left(), captionRight + kCaptionGap));
    m_cboMaxRis = new PopupMenu(this);
    m_cboMaxRis->setObjectName(QStringLiteral("cboMaxRis"));
    m_cboMaxRis->setGeometry(limitRect);
    // Items are added in the order of kLimits, since search_Finished uses the item's index to look
    // up the limit.
    for (qint64 limit : kLimits) {
        m_cboMaxRis->addItem(QString::number(limit));
    }

    for (const ImportButton& button : settings.imports) {
        CustButton* control = addButton(button.name, button.caption, button.rect, false);
        // The rule is copied into the handler because settings is only a reference and may be gone
        // when the button is pressed.
        connect(control, &CustButton::Action, this, [this, rule = button.rule] { import(rule); });
        m_importButtons.push_back(control);
    }
    addStatusLine(settings.statusRect);

    connect(&m_search, &StatsSearch::finished, this, &FrequencyWindow::search_Finished);
    SettaGriglia();
}

void FrequencyWindow::SettaGriglia() {
    FrequencyGrid::setUp(*m_grdRis, m_headings);
}

void FrequencyWindow::cmdElabora_Action() {
    SettaGriglia();
    // Emptied before the search starts, so a search without rows leaves a row count of 0 and
    // search_Finished disables the import buttons.
    m_grdRis->deleteAllRows();
    m_cmdElabora->setEnabled(false);
    cmdClose()->setEnabled(false);
    setStatus(QStringLiteral("Ricerca in corso..."));
    m_search.start();
}

void FrequencyWindow::search_Finished(StatsSearch::Outcome outcome) {
    if (outcome == StatsSearch::Outcome::Rows) {
        const std::unique_ptr<RecordSet> rs = m_search.takeResult();
        // The limit is read when the search ends, so a choice made while it runs still counts.
        // With no item chosen the index is -1, which max turns into 0, a limit of 100.
        FrequencyGrid::fill(*m_grdRis, *rs, kLimits[std::max(0, m_cboMaxRis->currentIndex())]);
    }
    const bool rows = m_grdRis->rowCount() > 0;
    for (CustButton* button : m_importButtons) {
        button->setEnabled(rows);
    }
    m_cmdElabora->setEnabled(true);
    cmdClose()->setEnabled(true);
    switch (outcome) {
    case StatsSearch::Outcome::Rows:
        setStatus(QString());
        break;
    case StatsSearch::Outcome::NoRows:
        setStatus(m_nothingFound);
        break;
    case StatsSearch::Outcome::Failed:
        setStatus(QStringLiteral("Ricerca non riuscita: impossibile leggere l'archivio delle estrazioni."));
        break;
    }
}

// An empty list differs from no value: when rows exist but none passes the count test, the result
// is an empty list, and import still passes it on. A number found in several rows is repeated.
std::optional<std::vector<int>> FrequencyWindow::numbersToImport(const ListGrid& grid, const ImportRule& rule) {
    using Rows = ImportRule::Rows;
    if (rule.rows == Rows::Selected) {
        if (grid.listIndex() < 0) {
            return std::nullopt;
        }
        return FrequencyGrid::numbersOfRow(grid, grid.listIndex());
    }
    if (grid.rowCount() == 0) {
        return std::nullopt;
    }
    std::vector<int> numbers;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const qint64 count = FrequencyGrid::countOfRow(grid, row);
        // With threshold 10 and counts 12, 10 and 8, CountAbove takes only the row with 12 and
        // CountBelow only the one with 8.
        if ((rule.rows == Rows::CountAbove && count <= rule.threshold) ||
            (rule.rows == Rows::CountBelow && count >= rule.threshold)) {
            continue;
        }
        const std::vector<int> ofRow = FrequencyGrid::numbersOfRow(grid, row);
        numbers.insert(numbers.end(), ofRow.begin(), ofRow.end());
    }
    return numbers;
}

void FrequencyWindow::import(const ImportRule& rule) {
    if (const std::optional<std::vector<int>> numbers = numbersToImport(*m_grdRis, rule)) {
        importNumbers(*numbers);
    }
}
