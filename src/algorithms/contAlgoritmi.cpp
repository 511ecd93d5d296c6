/*
 * Puts the algorithms page into its starting state and holds what its list and rule code share.
 * The selection is not cached: it is rebuilt from the current row's tag whenever it is asked for,
 * so the lists stay the single source of it. Field groups are switched on and off together, and
 * overlong text is cut when focus leaves a field. The painting methods serve both lists and
 * compare each row with the selection of the list they are given.
 */
#include "algorithms/contAlgoritmi.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "algorithms/AlgorithmRecords.h"
#include "data/ReadAfterLongWrite.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/mColor.h"
#include "ui/mPaint.h"

namespace {

constexpr int kMaxNameLength = 255;
constexpr int kMaxDescriptionLength = 1000;

} // namespace

contAlgoritmi::contAlgoritmi(QWidget* parent) : PageContainer(QSize(1200, 700), parent) {
    setObjectName(QStringLiteral("cntAlgoritmi"));
    setBackgroundColor(QColor::fromRgb(0x999999));
    m_listAgain = new ReadAfterLongWrite(this);
    m_rulesAgain = new ReadAfterLongWrite(this);
    // Everything after this call uses the control pointers it fills, so it has to come first.
    CreateControls();
    // What the lists do when they are created: no algorithm to edit yet, and an empty rule list with its headings.
    AbilitaCampiAlgoritmo(false);
    m_cmdNuovaRegola->setEnabled(false);
    RefreshDataRegole(std::nullopt, std::nullopt);
}

QLabel* contAlgoritmi::lbl(int index) const {
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<std::size_t>(index)] : nullptr;
}

// The main window's Open handler gives the page its theme background.
void contAlgoritmi::opened() {
    WidgetColors::fillBackground(m_ln1, Graphics::colorFromInt(mColor::WindowBorder()));
    for (QLabel* label : m_lbl)
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    // The rule fields start locked at each opening. Open is emitted last, so its receivers find
    // the page already coloured and locked.
    AbilitaCampiRegole(false);
    emit Open();
}

bool contAlgoritmi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Only these two fields go to CheckNumero, which makes the cast to QLineEdit valid.
        if (watched == m_txtDal || watched == m_txtAl)
            CheckNumero(*static_cast<QLineEdit*>(watched));
        else if (watched == m_txtNome)
            txtNome_LostFocus();
        else if (watched == m_txtDescrizione)
            txtDescrizione_LostFocus();
    }
    // The event is passed on after the text is corrected, so the field still does its own focus
    // handling.
    return PageContainer::eventFilter(watched, event);
}

void contAlgoritmi::txtNome_LostFocus() {
    // The text is set again only when it is too long, because setText moves the cursor and clears
    // the undo history. A name of 260 characters keeps its first 255.
    if (m_txtNome->text().size() > kMaxNameLength)
        m_txtNome->setText(m_txtNome->text().left(kMaxNameLength));
}

void contAlgoritmi::txtDescrizione_LostFocus() {
    const QString text = m_txtDescrizione->toPlainText();
    if (text.size() > kMaxDescriptionLength)
        m_txtDescrizione->setPlainText(text.left(kMaxDescriptionLength));
}

void contAlgoritmi::AbilitaCampiAlgoritmo(bool enabled) {
    // The button for a new algorithm is left out, since it must work with nothing selected.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_txtNome, m_txtDescrizione, m_cmdSalvaAgoritmo, m_cmdEliminaAlgoritmo})
        control->setEnabled(enabled);
}

void contAlgoritmi::AzzeraCampiAlgoritmo() {
    m_txtNome->clear();
    m_txtDescrizione->clear();
}

void contAlgoritmi::AbilitaCampiRegole(bool enabled) {
    // The button for a new rule is not in this group: it depends on an algorithm being selected,
    // not a rule, and grdAlgoritmi_Change switches it.
    for (QWidget* control : std::initializer_list<QWidget*>{m_cboComando, m_cboTipologia, m_txtDal, m_txtAl,
                                                            m_cmdSalvaRegola, m_cmdEliminaRegola, m_cmdSu, m_cmdGiu})
        control->setEnabled(enabled);
}

std::optional<AL01_ALGORITMI> contAlgoritmi::selectedAlgorithm() const {
    const int row = m_grdAlgoritmi->listIndex();
    // A negative index means that no row is selected, so there is no tag to read.
    if (row < 0)
        return std::nullopt;
    return AlgorithmRecords::algorithmFromTag(m_grdAlgoritmi->rowTag(row));
}

std::optional<AL02_REGOLE> contAlgoritmi::selectedRule() const {
    const int row = m_grdRegole->listIndex();
    if (row < 0)
        return std::nullopt;
    return AlgorithmRecords::ruleFromTag(m_grdRegole->rowTag(row));
}

bool contAlgoritmi::CellBackgroundPaint(const ListGrid& list, Graphics& g, int row) const {
    const bool selected = row == list.listIndex();
    // Passing the selection colour for both stripes makes the selected row look the same whether
    // its number is odd or even.
    mPaint::DrawBackCell(g, row, 0, selected ? ColorRowBackSel : ColorRowBack,
                         selected ? ColorRowBackSel : ColorRowBackAlt);
    return true;
}

bool contAlgoritmi::CellTextPaint(const ListGrid& list, Graphics& g, int row) const {
    // Only the colour is chosen here and no text is drawn, hence the false where
    // CellBackgroundPaint returns true.
    g.setForeColor(row == list.listIndex() ? ColorCellTextSel : ColorCellText);
    return false;
}
