/*
 * Drives the printer calibration page against a test user database. Measures go from the row of
 * IM01_IMP_STAMPANTE to the fields by LoadSettings and back by SaveSettings, while
 * ResetDefaultSettings changes the fields alone; the stored helper reads the row itself, so a test
 * can tell the two apart. The focused field sets iCurrfocus, and the diagram's painting picks its
 * marks from that number. Other tests check the print that follows a save, the layout at several
 * page sizes and the colours.
 */
#include "FullDisk.h"
#include "PrintingTestSupport.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/Canvas.h"
#include "platform/PresetPrintService.h"
#include "printing/contImpStampante.h"
#include "printing/mStampa.h"
#include "ui/CustButton.h"
#include "ui/FramedRectangle.h"

namespace {

// The default texts, in the fields' order; each shows its measure with the decimals a load writes.
const QStringList kDefaults = {"1.0111", "1.0011", "1.60", "1.30", "99.0", "220.0", "75.0", "22.5", "10.0", "30.0",
                               "24.5",   "2.90",   "1.70", "1.40", "1.60", "4.95",  "3.50", "10.1", "10.6"};

class CalibrationPageTest : public PrintingTest {
protected:
    CalibrationPageTest() {
        // The height is above 680, where the layout turns compact, so tests start from the form
        // layout; the page is shown because focus and activation need a visible window.
        page.resize(1260, 719);
        page.show();
    }

    QStringList fieldTexts() const {
        QStringList texts;
        for (int i = 0; i < contImpStampante::kMeasures; ++i)
            texts.append(page.measureField(i)->text());
        return texts;
    }

    // Returns -1 when the query fails or the row is missing, so a test cannot use -1 as a stored
    // measure.
    double stored(const char* column) const {
        auto db = user.connect();
        auto rs = db->select(QStringLiteral("select %1 from IM01_IMP_STAMPANTE where IM01_ID = 1").arg(column));
        return rs && rs->rowCount() > 0 ? rs->idxField(1)->doubleValue() : -1;
    }

    contImpStampante page;
};

TEST_F(CalibrationPageTest, ANewPageShowsZeroEverywhereAndNoMark) {
    contImpStampante fresh;
    for (int i = 0; i < contImpStampante::kMeasures; ++i)
        EXPECT_EQ(fresh.measureField(i)->text(), "0");
    EXPECT_EQ(fresh.iCurrfocus, -1);
    // The recording has the size of the diagram on the page, 300 by 616. Since iCurrfocus is -1,
    // the picture is the only call.
    RecordingGraphics g(300, 616);
    fresh.cnvSchedina()->paintOn(g);
    ASSERT_EQ(g.calls().size(), 1);
    EXPECT_EQ(g.calls().first().op, "drawPicture");
    EXPECT_EQ(g.calls().first().pictureSize, QSize(300, 616));
}

TEST_F(CalibrationPageTest, LoadShowsEachMeasureWithItsDecimals) {
    ASSERT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_SCHED_LARGHEZZA = 99, IM01_MARC_ALTEZZA = 3.5, "
                         "IM01_EXTRA_X = 10.14;"));
    page.LoadSettings();
    // Two of the three stored values look like the defaults: 99 is shown as 99.0, and 10.14 with
    // one decimal as 10.1. Only the marker height, field 12, differs.
    QStringList expected = kDefaults;
    expected[12] = "3.50";
    EXPECT_EQ(fieldTexts(), expected);
}

TEST_F(CalibrationPageTest, ResetWritesTheDefaultTextsAndStoresNothing) {
    ASSERT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_COL_LARGHEZZA = 70;"));
    page.ResetDefaultSettings();
    EXPECT_EQ(fieldTexts(), kDefaults);
    EXPECT_EQ(stored("IM01_COL_LARGHEZZA"), 70);
    // Coming back to the page shows the stored values again.
    page.LoadSettings();
    EXPECT_EQ(page.measureField(6)->text(), "70.0");
    // Reset then save stores the defaults, which the next load shows as they were typed.
    page.ResetDefaultSettings();
    QTest::mouseClick(page.cmdSalvaImpStampa(), Qt::LeftButton);
    page.LoadSettings();
    EXPECT_EQ(fieldTexts(), kDefaults);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CalibrationPageTest, SaveReadsTheLeadingNumberWithAPointOrAComma) {
    page.LoadSettings();
    // The typed text is read up to the first character that no longer belongs to a number: " 1,02
    // %" gives 1.02 and "-2.5mm" gives -2.5, while "settanta" and an empty text give 0. The row
    // keeps the number as typed and the rounding comes with the load, so 99.26 is stored whole and
    // shown as 99.3.
    const struct {
        int field;
        const char* typed;
        const char* column;
        double stored;
        const char* shown;
    } cases[] = {
        {2, "1,5", "IM01_OFFSET_LEFT", 1.5, "1.50"},     {4, "99.26", "IM01_SCHED_LARGHEZZA", 99.26, "99.3"},
        {17, "10.14", "IM01_EXTRA_X", 10.14, "10.1"},    {0, " 1,02 %", "IM01_ZOOMX", 1.02, "1.0200"},
        {3, "", "IM01_OFFSET_TOP", 0, "0.00"},           {6, "settanta", "IM01_COL_LARGHEZZA", 0, "0.0"},
        {7, "-2.5mm", "IM01_COL_ALTEZZA", -2.5, "-2.5"},
    };
    for (const auto& c : cases)
        page.measureField(c.field)->setText(QLatin1String(c.typed));
    ASSERT_TRUE(page.SaveSettings());
    page.LoadSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_DOUBLE_EQ(stored(c.column), c.stored);
        EXPECT_EQ(page.measureField(c.field)->text(), c.shown);
    }
}

// A load that finds no row leaves the typed 1.5 in place and reports the first message; the save
// then returns false and adds the second.
TEST_F(CalibrationPageTest, ACalibrationRowThatIsMissingIsReported) {
    ASSERT_TRUE(user.run("delete from IM01_IMP_STAMPANTE;"));
    page.measureField(0)->setText("1.5");
    page.LoadSettings();
    EXPECT_EQ(page.measureField(0)->text(), "1.5");
    EXPECT_FALSE(page.SaveSettings());
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].startsWith("Impostazioni di stampa non disponibili"));
    EXPECT_TRUE(messages()[1].startsWith("Operazione non riuscita: Le impostazioni di stampa non sono state salvate."));
}

TEST_F(CalibrationPageTest, ACalibrationThatTheFullDiskRefusesSaysWhy) {
    page.LoadSettings();
    page.measureField(0)->setText("1.5");
    FullDisk disk(QFileInfo(user.path()).absolutePath(), 0);
    // The page saves through userDB::uDB, which is replaced once the disk is full, so the save
    // runs on a connection obtained under that limit. The fields were loaded before it.
    userDB::uDB = user.connect();
    EXPECT_FALSE(page.SaveSettings());
    EXPECT_EQ(messages(), QStringList{"Operazione non riuscita: Le impostazioni di stampa non sono state salvate.\n"
                                      "Motivo: il disco è pieno.\n\nNessun dato è stato modificato."});
    EXPECT_DOUBLE_EQ(stored("IM01_ZOOMX"), 1.0111);
}

TEST_F(CalibrationPageTest, TheTestButtonSavesThenPrints) {
    PresetPrintService service(slipPaper());
    // With the page setup refused, a print stops after its first dialog, so the number of dialogs
    // counts the prints begun.
    service.setConfirmPageSetup(false);
    page.LoadSettings();
    page.measureField(4)->setText("100");
    QTest::mouseClick(page.cmdStampaDiProva(), Qt::LeftButton);
    EXPECT_EQ(stored("IM01_SCHED_LARGHEZZA"), 100);
    EXPECT_EQ(service.dialogsShown().size(), 1);
    EXPECT_EQ(mStampa::Misure().SchedinaLarghezza, 100);

    // Without a stored calibration nothing is printed with older measures.
    ASSERT_TRUE(user.run("delete from IM01_IMP_STAMPANTE;"));
    QTest::mouseClick(page.cmdStampaDiProva(), Qt::LeftButton);
    EXPECT_EQ(service.dialogsShown().size(), 1);
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(CalibrationPageTest, LayoutFollowsThePageHeight) {
    const auto frames = [&] {
        QList<QRect> rects;
        for (int i = 0; i < 4; ++i)
            rects.append(page.rct(i)->geometry());
        return rects;
    };
    const auto buttons = [&] {
        return QList<QRect>{page.cmdSalvaImpStampa()->geometry(), page.cmdStampaDiProva()->geometry(),
                            page.cmdResetDefault()->geometry()};
    };
    // The last frame ends at 635 and the buttons at 680, so this layout is kept for pages higher
    // than 680.
    const QList<QRect> formFrames = {QRect(5, 25, 690, 130), QRect(5, 165, 690, 70), QRect(5, 245, 690, 190),
                                     QRect(5, 445, 690, 190)};
    const QList<QRect> formButtons = {QRect(5, 650, 225, 30), QRect(242, 650, 220, 30), QRect(474, 650, 220, 30)};
    // Each frame loses 5 in height and the gaps shrink from 10 to 5, which brings the last frame's
    // end to 600; the buttons move to a column at the right.
    const QList<QRect> compactFrames = {QRect(5, 25, 690, 125), QRect(5, 155, 690, 65), QRect(5, 225, 690, 185),
                                        QRect(5, 415, 690, 185)};
    const QList<QRect> compactButtons = {QRect(1019, 485, 210, 30), QRect(1019, 525, 210, 30),
                                         QRect(1019, 565, 210, 30)};
    const QPoint fieldInFrame = page.measureField(18)->pos();

    page.resize(1260, 681);
    EXPECT_EQ(frames(), formFrames);
    EXPECT_EQ(buttons(), formButtons);
    page.resize(1260, 680);
    EXPECT_EQ(frames(), compactFrames);
    EXPECT_EQ(buttons(), compactButtons);
    // The fields keep their place in their frame: the marker fields rise by 30.
    EXPECT_EQ(page.measureField(18)->mapTo(&page, QPoint()), QPoint(450, 565));
    EXPECT_EQ(page.measureField(18)->pos(), fieldInFrame);
    page.resize(1300, 605);
    EXPECT_EQ(frames(), compactFrames);
    // QRect::bottom() is one less than top plus height, so 1 is added to get the real edge: 415 +
    // 185 = 600.
    EXPECT_EQ(page.rct(3)->geometry().bottom() + 1, 600);
    page.resize(1260, 681);
    EXPECT_EQ(frames(), formFrames);
    EXPECT_EQ(buttons(), formButtons);
}

TEST_F(CalibrationPageTest, OnlyTheInstructionsFollowTheWidth) {
    // The page is now 200 wider. The instructions run from 1019 to 1440, 20 short of the right
    // edge. rct(4) lies wholly left of the page, from -103 to -31.
    page.resize(1460, 719);
    EXPECT_EQ(page.lbl(1)->geometry(), QRect(1019, 20, 421, 411));
    EXPECT_EQ(page.cnvSchedina()->geometry(), QRect(707, 20, 300, 616));
    EXPECT_EQ(page.lbl(0)->geometry(), QRect(5, 0, 400, 20));
    EXPECT_EQ(page.rct(4)->geometry(), QRect(-103, 450, 72, 55));
}

TEST_F(CalibrationPageTest, OpeningPaintsTheThemeColours) {
    page.open();
    EXPECT_EQ(page.palette().color(QPalette::Window), QColor(0x7AB1C7));
    EXPECT_EQ(page.lbl(0)->palette().color(QPalette::WindowText), QColor(0xFEFEFE));
    EXPECT_EQ(page.lbl(1)->palette().color(QPalette::WindowText), QColor(0xFEFEFE));
    EXPECT_EQ(page.lbl(20)->palette().color(QPalette::WindowText), QColor(0x333333));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.rct(i)->fillColor(), 0xA4CAD9u);
        EXPECT_EQ(page.rct(i)->topLeftColor(), 0x4A95B0u);
        EXPECT_EQ(page.rct(i)->bottomRightColor(), 0x4A95B0u);
    }
}

TEST_F(CalibrationPageTest, TheFocusedFieldChoosesTheMarks) {
    // One code for each field, in their order. Fields can share marks: 0 and 1 give 0; 13, 14 and
    // 17 give 10; 16 and 18 give 12.
    const int codes[] = {0, 0, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11, 12, 10, 12};
    page.activateWindow();
    // A widget gets the keyboard focus only while its window is active, so without the wait the
    // focus changes might not arrive.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    for (int i = 0; i < contImpStampante::kMeasures; ++i) {
        SCOPED_TRACE(i);
        page.measureField(i)->setFocus();
        EXPECT_EQ(page.iCurrfocus, codes[i]);
    }
    // Tab runs through the fields in their order.
    page.measureField(0)->setFocus();
    for (int i = 1; i < contImpStampante::kMeasures; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), page.measureField(i)) << i;
    }
    // Pressing a label, the diagram or a button leaves the focus and the marks.
    page.measureField(5)->setFocus();
    QTest::mouseClick(page.lbl(3), Qt::LeftButton);
    QTest::mouseClick(page.lbl(0), Qt::LeftButton);
    QTest::mouseClick(page.cnvSchedina(), Qt::LeftButton);
    QTest::mouseClick(page.cmdResetDefault(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), page.measureField(5));
    EXPECT_EQ(page.iCurrfocus, 2);
}

TEST_F(CalibrationPageTest, DiagramStrokesOfTheMarkerDistances) {
    // Evenly spread, 14 dots from 40 to 237.6 are 15.2 apart and 5 dots from 95 to 137 are 10.5
    // apart; of the places, only the two ends are checked.
    const struct {
        qint64 index;
        int dots;
        QPointF first;
        QPointF last;
    } cases[] = {
        {11, 14, {40, 89}, {237.6, 89}},
        {12, 5, {33, 95}, {33, 137}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        page.iCurrfocus = c.index;
        RecordingGraphics g(300, 616);
        page.cnvSchedina()->paintOn(g);
        const QList<GraphicsCall> strokes = g.callsOf("drawLine");
        ASSERT_EQ(strokes.size(), c.dots);
        for (const GraphicsCall& stroke : strokes) {
            // A stroke that ends where it starts leaves a dot the size of the pen, 4 by 4.
            EXPECT_EQ(stroke.args[0], stroke.args[2]);
            EXPECT_EQ(stroke.args[1], stroke.args[3]);
            EXPECT_EQ(stroke.state.penWidth, 4);
            EXPECT_EQ(stroke.state.penHeight, 4);
            EXPECT_EQ(stroke.state.foreColor, QColor(Qt::black));
        }
        EXPECT_NEAR(strokes.first().args[0], c.first.x(), 1e-9);
        EXPECT_NEAR(strokes.first().args[1], c.first.y(), 1e-9);
        EXPECT_NEAR(strokes.last().args[0], c.last.x(), 1e-9);
        EXPECT_NEAR(strokes.last().args[1], c.last.y(), 1e-9);
        // The picture goes first, beneath the marks.
        EXPECT_EQ(g.calls().first().op, "drawPicture");
    }
}

TEST_F(CalibrationPageTest, DiagramMarksOfTheEdgesStayInside) {
    // The long strokes end at 294 and 610, 6 short of the canvas's 300 by 616. Code 1 has a line
    // at 30 with a tick from 25 to 35 at either end. -1 and 15 lie outside the codes 0 to 14 that
    // the fields give, and draw nothing.
    const struct {
        qint64 index;
        QList<QList<double>> strokes;
    } cases[] = {
        {13, {{0, 0, 0, 610}}},
        {14, {{0, 0, 294, 0}}},
        {10, {{27, 84, 27, 84}}},
        {1, {{0, 30, 294, 30}, {0, 25, 0, 35}, {294, 25, 294, 35}}},
        {-1, {}},
        {15, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        page.iCurrfocus = c.index;
        RecordingGraphics g(300, 616);
        page.cnvSchedina()->paintOn(g);
        QList<QList<double>> strokes;
        for (const GraphicsCall& call : g.callsOf("drawLine"))
            strokes.append(call.args);
        EXPECT_EQ(strokes, c.strokes);
    }
}

} // namespace
