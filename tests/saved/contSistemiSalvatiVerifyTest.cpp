// The verification panel: the year and draw menus, the draw fields and the verification of the selected system.
#include "Pasting.h"
#include "PopupMenuRows.h"
#include "SavedTestSupport.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include "archive/contStorico.h"
#include "platform/ListGrid.h"
#include "platform/PopupMenu.h"
#include "ui/CustButton.h"

namespace {

// A system of three columns and two draws of the year before the current one; two more on one day, one of them at a
// time with blanks and a "-" around it.
class VerifyTest : public SavedPageTest {
protected:
    // The draws are built against the columns. The 13:00 draw holds three numbers of the first
    // column and its other two as extras, the 20:00 draw equals the second column, and the
    // February draw equals the third.
    void SetUp() override {
        idSistema = addSystem("Tre colonne", "2024-03-01", "3,8,17,25,40",
                              numbered({{3, 8, 17, 25, 40}, {1, 2, 3, 4, 5}, {8, 17, 22, 33, 44}}));
        addDraw(day(3, 1), "13:00:00", {3, 8, 17, 50, 51}, {25, 40, 1, 2, 9});
        addDraw(day(3, 1), "20:00:00", {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10});
        addDraw(day(2, 10), " 20:00 - bis ", {8, 17, 22, 33, 44}, {11, 12, 13, 14, 15});
    }

    // The date as the archive stores it; label() builds the form the draw menu shows for the same
    // day.
    static QString day(int month, int dayOfMonth) { return QDate(drawYear(), month, dayOfMonth).toString(Qt::ISODate); }
    static QString label(int month, int dayOfMonth, const QString& time) {
        return QDate(drawYear(), month, dayOfMonth).toString(QStringLiteral("dd/MM/yyyy")) + " - " + time;
    }

    // A year missing from the menu gives index -1 and so clears the choice.
    void chooseYear(int year) { page->cboAnno()->setCurrentIndex(page->cboAnno()->findText(QString::number(year))); }
    QStringList drawRows() const {
        QStringList rows;
        for (int row = 0; row < page->cboConcorso()->count(); ++row)
            rows.append(page->cboConcorso()->itemText(row));
        return rows;
    }
    // The first six cells are the column's number and its five numbers. What is left are the
    // counts of drawn and extra numbers hit.
    QStringList results(int row) const { return rowCells(*page->grdColonne(), row).mid(6); }

    qint64 idSistema = 0;
};

TEST_F(VerifyTest, TheYearMenuListsTheYearsFromTheCurrentOneDownTo2018) {
    openPage();
    const int current = QDate::currentDate().year();
    QComboBox& years = *page->cboAnno();
    // Both ends are included: in 2024, for example, the menu would have 2024 - 2017 = 7 rows, from
    // 2024 down to 2018.
    ASSERT_EQ(years.count(), current - 2017);
    EXPECT_EQ(years.itemText(0), QString::number(current));
    EXPECT_EQ(years.itemText(years.count() - 1), "2018");
    // The current year holds no draw yet: the draw menu and the fields stay empty.
    EXPECT_EQ(years.currentIndex(), 0);
    EXPECT_EQ(page->cboConcorso()->count(), 0);
    EXPECT_EQ(fieldTexts(), QStringList(10, QString()));
}

TEST_F(VerifyTest, AYearListsItsDrawsNewestFirstAndTheNewestIsVerified) {
    openPage();
    log.clear();
    chooseYear(drawYear());
    EXPECT_TRUE(log.lines().contains("contSistemiSalvati.cboAnno.Change - " + QString::number(drawYear())));
    // Newest first applies to the time within a day as well. The stored " 20:00 - bis " loses its
    // outer blanks but keeps its inner dash.
    EXPECT_EQ(drawRows(), (QStringList{label(3, 1, "20:00:00"), label(3, 1, "13:00:00"), label(2, 10, "20:00 - bis")}));
    EXPECT_EQ(page->cboConcorso()->currentIndex(), 0);
    EXPECT_EQ(fieldTexts(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The 20:00 draw is 1 to 5, exactly the second column, and its extras 6 to 10 hold none of
    // that column's numbers.
    EXPECT_EQ(results(1), (QStringList{"5", "0"}));
    EXPECT_EQ(rowCells(*page->grdRis(), 5), (QStringList{"5", "1", "0"}));
}

// Two draws of one day differ only by their time: the closed menu shows the chosen label whole.
TEST_F(VerifyTest, TheDrawMenuShowsTheChosenDrawWholeInItsBoxAndEveryDrawWholeInItsList) {
    // A year of its own with a single draw, so choosing the year also chooses this draw.
    const QDate earlier(drawYear() - 1, 3, 25);
    addDraw(earlier.toString(Qt::ISODate), "20:00", {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10});
    openPage();
    auto* draws = qobject_cast<PopupMenu*>(page->cboConcorso());
    ASSERT_NE(draws, nullptr);
    ASSERT_EQ(draws->size(), QSize(140, 20));
    chooseYear(earlier.year());
    ASSERT_EQ(draws->currentText(), earlier.toString(QStringLiteral("dd/MM/yyyy")) + " - 20:00");
    // A label without seconds must fit the box of 140 pixels uncut. The fixture's labels below are
    // longer and are checked row by row.
    EXPECT_EQ(draws->shownText(), draws->currentText());
    expectChosenRowWholeOrInItsToolTip(*draws);

    chooseYear(drawYear());
    for (int row = 0; row < draws->count(); ++row) {
        draws->setCurrentIndex(row);
        expectChosenRowWholeOrInItsToolTip(*draws);
    }
    expectEveryRowWholeWhenOpen(*draws);
}

TEST_F(VerifyTest, EachDrawFillsTheFieldsWithItsOwnNumbersWhateverItsTimeHolds) {
    openPage();
    chooseYear(drawYear());
    page->cboConcorso()->setCurrentIndex(1);
    EXPECT_EQ(fieldTexts(), (QStringList{"3", "8", "17", "50", "51", "25", "40", "1", "2", "9"}));
    // 3, 8 and 17 are among the drawn numbers, and 25 and 40 are among the extras.
    EXPECT_EQ(results(0), (QStringList{"3", "2"}));
    EXPECT_EQ(page->iNumeriVincenti, 3);
    EXPECT_EQ(page->iExtraVincenti, 2);

    // This time contains " - ", the same separator that joins date and time in the label, and the
    // draw must still be found.
    page->cboConcorso()->setCurrentIndex(2);
    EXPECT_EQ(fieldTexts(), (QStringList{"8", "17", "22", "33", "44", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(results(2), (QStringList{"5", "0"}));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(VerifyTest, ADrawNoLongerInTheArchiveEmptiesTheFieldsAndIsNotVerified) {
    openPage();
    chooseYear(drawYear());
    ASSERT_EQ(results(1), (QStringList{"5", "0"}));
    // The draw is deleted after the menu was filled, so the menu still offers it when it is
    // chosen.
    ASSERT_TRUE(archive.database().run("delete from ES01_ESTRAZIONI where ES01_ORA = '13:00:00';"));
    page->cboConcorso()->setCurrentIndex(1);
    EXPECT_EQ(fieldTexts(), QStringList(10, QString()));
    // The results of the draw verified before must go too, or they would seem to belong to the
    // missing one.
    EXPECT_EQ(results(1), (QStringList{"", ""}));
    EXPECT_EQ(page->grdRis()->rowCount(), 0);
    EXPECT_EQ(page->iNumeriVincenti, 0);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].message, "Estrazione non trovata");
    EXPECT_TRUE(dialogs[0].explanation.contains(label(3, 1, "13:00:00")));
}

TEST_F(VerifyTest, WithoutASelectedSystemChoosingADrawOnlyChangesTheMenus) {
    // The page is opened without RefreshData, so no system is selected.
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    typeDraw({"9"}, {});
    chooseYear(drawYear());
    EXPECT_EQ(page->cboConcorso()->count(), 3);
    // The typed 9 survives: with no system selected, the chosen draw is not written into the
    // fields.
    EXPECT_EQ(fieldTexts().first(), "9");
    EXPECT_EQ(page->grdRis()->rowCount(), 0);
}

TEST_F(VerifyTest, AYearWithoutDrawsKeepsTheDrawMenuAsItWas) {
    openPage();
    chooseYear(drawYear());
    page->cboConcorso()->setCurrentIndex(1);
    log.clear();
    // No draw is stored for 2018. The three draws of the other year stay listed with the second
    // still chosen, and the log holds nothing but the change of year.
    chooseYear(2018);
    EXPECT_EQ(log.lines(), QStringList{"contSistemiSalvati.cboAnno.Change - 2018"});
    EXPECT_EQ(page->cboConcorso()->count(), 3);
    EXPECT_EQ(page->cboConcorso()->currentIndex(), 1);
    EXPECT_EQ(fieldTexts().first(), "3");
}

TEST_F(VerifyTest, TheTypedDrawIsBroughtIntoRangeWhenTheVerificationRuns) {
    openPage();
    typeDraw({"07", "7.9", "0.5", "12a", "999"}, {"", "8 ", "-3", "abc", "40"});
    page->cmdVerificaSistema()->Push();
    // Fractions are cut before the limits apply, so "0.5" becomes 0 and then 1, and "999" becomes
    // 55. Text after the digits is dropped, text without digits gives 1, and an empty field stays
    // empty.
    EXPECT_EQ(fieldTexts(), (QStringList{"7", "7", "1", "12", "55", "", "8", "1", "1", "40"}));
    // Column 2 holds 1, which two extra fields now hold.
    EXPECT_EQ(results(1), (QStringList{"1", "2"}));
    // The first column has none of 7, 7, 1, 12 and 55, but two of the extras, 8 and 40.
    EXPECT_EQ(results(0), (QStringList{"0", "2"}));
    // These totals are those of the first column, 0 and 2, not the best of all columns: the second
    // column has one drawn number.
    EXPECT_EQ(page->iNumeriVincenti, 0);
    EXPECT_EQ(page->iExtraVincenti, 2);
}

TEST_F(VerifyTest, TypingIntoAFieldTakesTheDrawOutOfTheMenu) {
    openPage();
    chooseYear(drawYear());
    ASSERT_EQ(page->cboConcorso()->currentIndex(), 0);
    page->txtNum(2)->setFocus();
    QTest::keyClicks(page->txtNum(2), "7");
    // Once a number is typed, the fields no longer match the listed draw, so the choice is dropped
    // while the rows and the year stay.
    EXPECT_EQ(page->cboConcorso()->currentIndex(), -1);
    EXPECT_EQ(page->cboConcorso()->count(), 3);
    EXPECT_EQ(page->cboAnno()->currentText(), QString::number(drawYear()));
    // Writing the fields from code, as the menus and the archive page do, keeps the menu's choice.
    page->cboConcorso()->setCurrentIndex(1);
    page->CheckNumero55(page->txtNum(1));
    EXPECT_EQ(page->cboConcorso()->currentIndex(), 1);
}

TEST_F(VerifyTest, LeavingAFieldBringsItIntoRangeAndVerifiesNothing) {
    openPage();
    page->resize(1260, 719);
    page->show();
    // Fields gain and lose focus as they do for a player only in a window that is shown and
    // active, and the correction depends on a field being left.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->activateWindow();
    typeDraw({"3", "8", "17", "25", "40"}, {});
    page->cmdVerificaSistema()->Push();
    // The first column matches all five numbers here. The corrected fields would match none of
    // them, so unchanged results show that no verification ran.
    const QStringList before = results(0);
    const std::pair<int, const char*> typed[] = {{1, "999"}, {2, ""}, {3, "0"}, {4, "12a"}, {5, "7.9"}};
    for (const auto& [k, text] : typed) {
        page->txtNum(k)->setFocus();
        page->txtNum(k)->setText(text);
        // Moving the focus to an extra field is what makes the draw field count as left.
        page->txtExt(1)->setFocus();
    }
    // Unlike at verification, where an empty field stays empty, leaving an empty field sets it to
    // 1.
    EXPECT_EQ(fieldTexts().mid(0, 5), (QStringList{"55", "1", "1", "12", "7"}));
    // Passing through the empty extra field left it at 1.
    EXPECT_EQ(page->txtExt(1)->text(), "1");
    EXPECT_EQ(results(0), before);
    EXPECT_EQ(page->txtNum(1)->maxLength(), 3);
}

// A paste over a draw field keeps its first three characters; a shorter one is taken whole.
TEST_F(VerifyTest, APasteIntoADrawFieldKeepsItsFirstThreeCharacters) {
    openPage();
    const struct {
        QLineEdit* field;
        const char* pasted;
        const char* shown;
    } cases[] = {{page->txtNum(1), "12345", "123"}, {page->txtNum(5), "42", "42"}, {page->txtExt(3), "9876", "987"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(c.field->isEnabled());
        pasting::pasteOver(*c.field, QString::fromLatin1(c.pasted));
        // "123" stays as it is although it is above 55: a paste alone does not bring the number
        // into range.
        EXPECT_EQ(c.field->text(), c.shown);
    }
}

TEST_F(VerifyTest, ADrawFromTheArchivePageIsNamedInTheMenusWrittenInTheFieldsAndVerified) {
    openPage();
    page->MostraEstrazione(QString::number(drawYear()), label(2, 10, "20:00 - bis"), {"8", "17", "22", "33", "44"},
                           {"11", "12", "13", "14", "15"});
    EXPECT_EQ(page->cboAnno()->currentText(), QString::number(drawYear()));
    EXPECT_EQ(page->cboConcorso()->currentText(), label(2, 10, "20:00 - bis"));
    EXPECT_EQ(fieldTexts(), (QStringList{"8", "17", "22", "33", "44", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(results(2), (QStringList{"5", "0"}));

    // A draw the menus do not list leaves them without a choice; its numbers are still the ones verified.
    page->MostraEstrazione("2010", "05/05/2010 - 20:00:00", {"1", "2", "3", "4", "6"}, {"", "", "", "", ""});
    // 2010 comes before the menu's last year, 2018, so neither menu has a row to choose.
    EXPECT_EQ(page->cboAnno()->currentIndex(), -1);
    EXPECT_EQ(page->cboConcorso()->currentIndex(), -1);
    // 1, 2, 3 and 4 are in the second column and 6 is not; the empty extras count for nothing.
    EXPECT_EQ(results(1), (QStringList{"4", "0"}));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(VerifyTest, ADrawAddedToTheArchiveLaterIsFoundThroughTheYearItIsIn) {
    openPage();
    chooseYear(drawYear());
    // The year was chosen before this draw existed, so the menu lists three draws until
    // MostraEstrazione has the year read again.
    addDraw(day(12, 30), "20:00:00", {3, 8, 17, 25, 40}, {1, 2, 3, 4, 5});
    page->MostraEstrazione(QString::number(drawYear()), label(12, 30, "20:00:00"), {"3", "8", "17", "25", "40"},
                           {"1", "2", "3", "4", "5"});
    EXPECT_EQ(page->cboConcorso()->count(), 4);
    EXPECT_EQ(page->cboConcorso()->currentText(), label(12, 30, "20:00:00"));
    // All five numbers of the first column are drawn, and its 3 is also among the extras.
    EXPECT_EQ(results(0), (QStringList{"5", "1"}));
    EXPECT_EQ(page->iNumeriVincenti, 5);
}

TEST_F(VerifyTest, TheDrawSelectedOnTheArchivePageDrivesTheMenusAndTheFields) {
    openPage();
    contStorico archivePage;
    // The connection is made before the refresh, since the refresh itself already selects the
    // newest draw and the saved page has to hear of it.
    QObject::connect(&archivePage, &contStorico::EstrazioneSelezionata, page.get(),
                     &contSistemiSalvati::MostraEstrazione);
    archivePage.RefreshData();
    EXPECT_EQ(page->cboConcorso()->currentText(), label(3, 1, "20:00:00"));
    EXPECT_EQ(fieldTexts(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(results(1), (QStringList{"5", "0"}));

    // The third row is the February draw, as the archive page lists the newest first too; its time
    // with the dash has to reach the menu in the same form.
    archivePage.grdEstrazioni()->setListIndex(2);
    EXPECT_EQ(page->cboAnno()->currentText(), QString::number(drawYear()));
    EXPECT_EQ(page->cboConcorso()->currentText(), label(2, 10, "20:00 - bis"));
    EXPECT_EQ(fieldTexts().first(), "8");
    EXPECT_EQ(results(2), (QStringList{"5", "0"}));
    EXPECT_TRUE(dialogs.isEmpty());
}

} // namespace
