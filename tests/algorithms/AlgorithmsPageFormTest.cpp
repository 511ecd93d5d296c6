/*
 * Checks the page on its own, without the fixture, its database or a main window. The tests cover
 * the texts and limits present right after construction, the colours and enabled states that
 * open() applies, and the geometry that follows a resize. Each test builds its own page, so no
 * state passes between them.
 */
#include "algorithms/contAlgoritmi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "platform/ListGrid.h"
#include "ui/CustButton.h"

#include <gtest/gtest.h>

namespace {

// Drops the alpha byte that QColor::rgb() puts in the top eight bits, so an opaque colour compares
// equal to a plain 0xRRGGBB value.
quint32 rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

TEST(AlgorithmsPageForm, HoldsTheListsFieldsAndButtonsWithTheirTexts) {
    contAlgoritmi page;
    const QStringList labels = {"Algoritmi salvati", "Regole dell'algoritmo", "Nome", "Descrizione",
                                "Comando",           "Tipologia",             "Al",   "Dal"};
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(page.lbl(index)->text(), labels[index]);
        // Labels 0 and 1 are the headings of the two lists and the only bold ones.
        EXPECT_EQ(page.lbl(index)->font().bold(), index <= 1);
    }
    // An index past the last label gives a null pointer, so callers can probe the range.
    EXPECT_EQ(page.lbl(8), nullptr);
    EXPECT_EQ(page.grdAlgoritmi()->columnCount(), 4);
    EXPECT_EQ(page.grdRegole()->columnCount(), 6);
    EXPECT_EQ(page.grdRegole()->heading(3), "Tipologia");
    EXPECT_EQ(page.txtDal()->text(), "1");
    EXPECT_EQ(page.txtAl()->text(), "30");
    EXPECT_EQ(page.txtDal()->maxLength(), 2);
    EXPECT_EQ(page.txtAl()->maxLength(), 2);
    const QStringList captions = {"Salva regola", "Elimina regola", "Sposta prima", "Sposta dopo", "Salva algoritmo",
                                  "Elimina algoritmo", "Nuovo algoritmo", "Nuova regola"};
    const CustButton* buttons[] = {page.cmdSalvaRegola(),    page.cmdEliminaRegola(),    page.cmdSu(),
                                   page.cmdGiu(),            page.cmdSalvaAgoritmo(),    page.cmdEliminaAlgoritmo(),
                                   page.cmdNuovoAlgoritmo(), page.cmdNuovaRegola()};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(buttons[k]->Caption(), captions[k]);
    EXPECT_EQ(page.cboComando()->count(), 4);
    EXPECT_EQ(page.cboTipologia()->itemText(0), QString::fromUtf8("Numeri pi\u00f9 ritardatari"));
    EXPECT_EQ(page.cboTipologia()->itemData(7).toString(), "Decadi");
}

// Before any algorithm is loaded only the algorithm list, the rule list and "Nuovo algoritmo" can be used.
TEST(AlgorithmsPageForm, OpeningAppliesTheThemeAndLeavesOnlyNewAlgorithmEnabled) {
    contAlgoritmi page;
    QSignalSpy opened(&page, &contAlgoritmi::Open);
    page.open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(rgb(page.ln1()->palette().color(QPalette::Window)), 0x4A95B0u);
    for (int index = 0; index < 8; ++index)
        EXPECT_EQ(rgb(page.lbl(index)->palette().color(QPalette::WindowText)), 0xFEFEFEu);
    EXPECT_EQ(page.grdAlgoritmi()->rowCount(), 0);
    // Only direct children are visited, because the inner widgets of the lists and buttons are not
    // the page's own controls. Labels and the separator line count as usable since nothing
    // disables them.
    for (QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool usable = control == page.grdAlgoritmi() || control == page.grdRegole() ||
                            control == page.cmdNuovoAlgoritmo() || qobject_cast<QLabel*>(control) != nullptr ||
                            control == page.ln1();
        EXPECT_EQ(control->isEnabled(), usable) << control->objectName().toStdString();
    }
}

// The line stands 10 pixels right of the algorithm list, from 34 pixels below the page's top to 11 above its
// bottom, at the form size and at the size the main window gives the page, also when the page gets that size
// while hidden.
TEST(AlgorithmsPageForm, SeparatorLineFollowsTheAlgorithmList) {
    contAlgoritmi page;
    page.open();
    page.show();
    EXPECT_EQ(page.ln1()->geometry(), QRect(545, 34, 1, 655));
    page.resize(1260, 719);
    EXPECT_EQ(page.grdAlgoritmi()->geometry(), QRect(5, 25, 590, 469));
    EXPECT_EQ(page.grdRegole()->geometry(), QRect(618, 25, 637, 599));
    // The list spans x 5 to 595, so the line stands at 595 + 10 = 605; its height is 719 - 34 - 11
    // = 674.
    EXPECT_EQ(page.ln1()->geometry(), QRect(605, 34, 1, 674));

    contAlgoritmi hidden;
    // The size is set before open() and show(), so the line must be placed correctly even though
    // the page was not visible when it was resized.
    hidden.resize(1260, 719);
    hidden.open();
    hidden.show();
    EXPECT_EQ(hidden.ln1()->geometry(), QRect(605, 34, 1, 674));
}

} // namespace
