/*
 * Checks the printed report from three sides: the drawing calls of its header, the layout and text
 * functions behind it, and whole print jobs. The header tests draw on a RecordingGraphics, which
 * keeps each call with its arguments and drawing state, and then pick calls out by operation or by
 * text. The height the header returns, 135 in the plain case, is where the column grid starts, and
 * the grid and job tests build on that number. The job tests print through a preset service that
 * answers the dialogs itself and read the recorded pages back.
 */
#include "PrintingTestSupport.h"

#include "platform/PresetPrintService.h"
#include "printing/ReportDocument.h"
#include "printing/ReportHeader.h"
#include "printing/mStampa.h"

namespace {

constexpr std::uint32_t kBand = 0x7AB1C7;
// Paper size, then printable size, in points: A4 is 595 by 842, and the header draws in the 559 by
// 783 that remain. Right-aligned text therefore ends at 559 - 10 = 549.
const PrintPaper kPaper{595, 842, 559, 783};

// Builds the record the header reads, with the numbers from 1 to the given count as a comma list.
// The name carries blanks and the date is in ISO form; the header has to trim the one and print
// the other as 05/03/2024. No condition is set, so a test that needs one inserts it.
QVariantMap system(int numbers) {
    QStringList chosen;
    for (int n = 1; n <= numbers; ++n)
        chosen.append(QString::number(n));
    return {
        {"SS01_ID", 1},
        {"SS01_DATA", "2024-03-05"},
        {"SS01_NOME", "  Sistema di prova "},
        {"SS01_TOT_NUMERI", numbers},
        {"SS01_TOT_COLONNE", 400},
        {"SS01_GARANZIA_DEL", 3},
        {"SS01_GARANZIA_CON", 4},
        {"SS01_NUMERI", chosen.join(',')},
    };
}

QList<GraphicsCall> callsOf(const QList<GraphicsCall>& calls, const QString& op) {
    QList<GraphicsCall> found;
    for (const GraphicsCall& call : calls) {
        if (call.op == op)
            found.append(call);
    }
    return found;
}

// Finds the first call, in drawing order, whose whole text matches, or null. The pointer leads
// into the list passed, so that list must outlive it and stay unchanged.
const GraphicsCall* textCall(const QList<GraphicsCall>& calls, const QString& text) {
    for (const GraphicsCall& call : calls) {
        if (call.op == QLatin1String("drawString") && call.text == text)
            return &call;
    }
    return nullptr;
}

TEST(ReportHeader, TenNumbersOnOneRowAndNoConditions) {
    RecordingGraphics g(559, 783);
    // One row of boxes ends at 110, the separator stands 5 lower at 115, and the grid starts 20
    // below that, at 135.
    EXPECT_EQ(mStampa::StampaProspettoSuA4_Testata(g, kPaper, system(10), kBand, 1), 135);
    const QList<GraphicsCall> rects = callsOf(g.calls(), "drawRect");
    // The frame round the page comes first, so box n has index n and its left edge at 90 + 20 * (n
    // - 1), which gives 270 for the tenth.
    ASSERT_EQ(rects.size(), 1 + 10);
    EXPECT_EQ(rects[1].args, (QList<double>{90, 90, 20, 20}));
    EXPECT_EQ(rects[10].args, (QList<double>{270, 90, 20, 20}));
    const QList<GraphicsCall> lines = callsOf(g.calls(), "drawLine");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].args, (QList<double>{10, 115, 549, 115}));
}

TEST(ReportHeader, FiftyFiveNumbersAndFiveConditions) {
    QVariantMap sistema = system(55);
    sistema.insert({{"SS01_SOMMA_MIN_MAX", 1},
                    {"SS01_SOMMA_MIN_VAL", 100},
                    {"SS01_SOMMA_MAX_VAL", 180},
                    {"SS01_PARI_DISP", 1},
                    {"SS01_PARI_DISP_23", 1},
                    {"SS01_PARI_DISP_32", 1},
                    {"SS01_DISTANZA_MIN", 1},
                    {"SS01_DISTANZA_MIN_VAL", 20},
                    {"SS01_DISTANZA_MAX", 1},
                    {"SS01_DISTANZA_MAX_VAL", 50},
                    {"SS01_GRUPPO1", 1},
                    {"SS01_GRUPPO1_NUMS", "1-2-3"},
                    {"SS01_GRUPPO1_MIN", 1},
                    {"SS01_GRUPPO1_MAX", 2}});
    RecordingGraphics g(559, 783);
    // Three rows of boxes end at 158 and the separator follows at 163. The condition lines have
    // their baselines at 178, 193 and 208, the second separator is at 213, and 20 more give 233.
    EXPECT_EQ(mStampa::StampaProspettoSuA4_Testata(g, kPaper, sistema, kBand, 1), 233);

    const QList<GraphicsCall> boxes = callsOf(g.calls(), "drawRect").mid(1);
    ASSERT_EQ(boxes.size(), 55);
    // Index, left edge and bottom of the first and last box of each row. A row holds 23 boxes,
    // from 90 to 530, so index 23 opens the second row and 46 the third, each 24 lower. The last
    // nine end at 90 + 8 * 20 = 250.
    for (const auto& [index, left, bottom] :
         {std::tuple{0, 90, 110}, {22, 530, 110}, {23, 90, 134}, {45, 530, 134}, {46, 90, 158}, {54, 250, 158}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(boxes[index].args[0], left);
        EXPECT_EQ(boxes[index].args[1] + 20, bottom);
    }
    const QList<GraphicsCall> lines = callsOf(g.calls(), "drawLine");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].args[1], 163);
    EXPECT_EQ(lines[1].args[1], 213);
    // Cells stand three to a row, 180 apart. The fourth wraps to the next row, and the group takes
    // a line of its own after it.
    const struct {
        const char* text;
        double x;
        double y;
    } conditions[] = {
        {"Somma: 100 - 180", 10, 178},     {"Pari/Disp.: 23,32", 190, 178},      {"Distanza Minima: 20", 370, 178},
        {"Distanza Massima: 50", 10, 193}, {"Gruppo 1 [1-2-3]: 1 - 2", 10, 208},
    };
    for (const auto& c : conditions) {
        SCOPED_TRACE(c.text);
        const GraphicsCall* call = textCall(g.calls(), c.text);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->args, (QList<double>{c.x, c.y}));
    }
}

TEST(ReportHeader, AnOversizedNumberListBoxesEachNumberOfTheBoardOnce) {
    QVariantMap sistema = system(55);
    // Each join leaves an empty entry and a 99 between two copies of the list. So 5500 valid
    // entries, 99 blanks and 99 numbers beyond the board must come down to 55 boxes, with the
    // height of three box rows and no conditions: 183.
    sistema["SS01_NUMERI"] = QStringList(100, sistema.value("SS01_NUMERI").toString()).join(",,99,");
    RecordingGraphics g(559, 783);
    EXPECT_EQ(mStampa::StampaProspettoSuA4_Testata(g, kPaper, sistema, kBand, 1), 135 + 2 * 24);
    const QList<GraphicsCall> boxes = callsOf(g.calls(), "drawRect").mid(1);
    ASSERT_EQ(boxes.size(), 55);
    EXPECT_NE(textCall(g.calls(), "55"), nullptr);
}

TEST(ReportHeader, TextsDatePageBandAndRightAlignment) {
    RecordingGraphics g(559, 783);
    (void)mStampa::StampaProspettoSuA4_Testata(g, kPaper, system(10), kBand, 7);
    const QList<GraphicsCall>& calls = g.calls();
    ASSERT_GE(calls.size(), 3);
    // The order counts: the logo is drawn after the band is filled, or the band would cover it.
    EXPECT_EQ(calls[0].op, "drawRect");
    EXPECT_EQ(calls[0].args, (QList<double>{0, 0, 559, 783}));
    EXPECT_EQ(calls[0].state.foreColor, Graphics::colorFromInt(kBand));
    EXPECT_EQ(calls[1].op, "fillRect");
    EXPECT_EQ(calls[2].op, "drawPicture");
    // The band is 4 higher than the logo, which stands 4 from the right edge and 2 from the top.
    EXPECT_EQ(calls[1].args[3], calls[2].args[3] + 4);
    EXPECT_EQ(calls[2].args[0] + calls[2].args[2], 559 - 4);
    EXPECT_EQ(calls[2].args[1], 2);

    const GraphicsCall* date = textCall(calls, "Data: 05/03/2024");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->args, (QList<double>{10, 17}));
    EXPECT_EQ(date->state.foreColor, QColor(Qt::white));
    const GraphicsCall* page = textCall(calls, "Pagina: 7");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->args, (QList<double>{10, 36}));
    const GraphicsCall* name = textCall(calls, "Nome sistema: Sistema di prova");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->state.foreColor, QColor(Qt::black));
    EXPECT_EQ(name->state.textSize, 12);
    for (const QString& rightAligned :
         {QStringLiteral("Totale colonne: 400"), QStringLiteral("Garanzia del: 3 con 4 numeri esatti.")}) {
        SCOPED_TRACE(rightAligned.toStdString());
        const GraphicsCall* call = textCall(calls, rightAligned);
        ASSERT_NE(call, nullptr);
        // stringWidth measures at the current text size, and drawing the header may have left
        // another one behind, so 12 is set first.
        g.setTextSize(12);
        EXPECT_NEAR(call->args[0] + g.stringWidth(rightAligned), 559 - 10, 1e-9);
    }
    EXPECT_NE(textCall(calls, "Totale Numeri: 10"), nullptr);
    EXPECT_NE(textCall(calls, "Numeri scelti: "), nullptr);
}

// A name keeps size 12 while it fits, then shrinks to no less than 9, and loses its end to an
// ellipsis only when 9 is still too wide. Eighty W's and 255 digits are both too wide even then.
TEST(ReportHeader, ALongNameEndsBeforeTheColumnTotalSmallerThenCut) {
    enum class Shown { Whole, Smaller, Cut };
    const struct {
        QString name;
        Shown shown;
    } cases[] = {
        {"Sistema di prova", Shown::Whole},
        {"Sistema ridotto dei numeri ritardatari e frequenti di marzo 2024", Shown::Smaller},
        {QString(80, u'W'), Shown::Cut},
        {QString(255, u'8'), Shown::Cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QVariantMap sistema = system(10);
        sistema["SS01_NOME"] = c.name;
        RecordingGraphics g(559, 783);
        (void)mStampa::StampaProspettoSuA4_Testata(g, kPaper, sistema, kBand, 1);
        const QList<GraphicsCall> texts = callsOf(g.calls(), "drawString");
        // Found by its label, since a cut name does not match a text known beforehand.
        const auto name = std::find_if(texts.begin(), texts.end(),
                                       [](const GraphicsCall& call) { return call.text.startsWith("Nome sistema: "); });
        ASSERT_NE(name, texts.end());
        EXPECT_EQ(name->args, (QList<double>{10, 60}));
        const QString line = QStringLiteral("Nome sistema: ") + c.name;
        switch (c.shown) {
        case Shown::Whole:
            EXPECT_EQ(name->text, line);
            EXPECT_EQ(name->state.textSize, 12);
            break;
        case Shown::Smaller:
            EXPECT_EQ(name->text, line);
            EXPECT_LT(name->state.textSize, 12);
            EXPECT_GE(name->state.textSize, 9);
            break;
        case Shown::Cut:
            ASSERT_TRUE(name->text.endsWith(u'…'));
            // Without the ellipsis the text must be an unchanged start of the full line. The label
            // alone takes 14 characters, so a length above 20 leaves at least 6 of the name.
            EXPECT_TRUE(line.startsWith(name->text.chopped(1)));
            EXPECT_GT(name->text.size(), 20);
            EXPECT_EQ(name->state.textSize, 9);
            break;
        }
        // The column total stays right-aligned at the header's size, and the name's glyphs end clear of it.
        const GraphicsCall* total = textCall(texts, "Totale colonne: 400");
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->state.textSize, 12);
        // Measured at the size the name was drawn in, and by ink, because a glyph can reach past
        // its advance width.
        g.setTextSize(name->state.textSize);
        EXPECT_LT(g.inkRect(name->text, 10, 60).right() + 2, total->args[0]);
        const GraphicsCall* numbers = textCall(texts, "Totale Numeri: 10");
        ASSERT_NE(numbers, nullptr);
        EXPECT_EQ(numbers->state.textSize, 12);
    }
}

TEST(ReportHeader, TheChosenNumbersLabelEndsClearOfTheFirstBox) {
    RecordingGraphics g(559, 783);
    (void)mStampa::StampaProspettoSuA4_Testata(g, kPaper, system(10), kBand, 1);
    const GraphicsCall* label = textCall(g.calls(), "Numeri scelti: ");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->args, (QList<double>{10, 105}));
    // The label gives way, not the box: it may shrink to 9 so that its ink, starting near 10, ends
    // by 88.
    EXPECT_GE(label->state.textSize, 9);
    g.setTextSize(label->state.textSize);
    // The first box's left edge stands at 90.
    EXPECT_LE(g.inkRect(label->text, 10, 105).right(), 90 - 2);
    EXPECT_EQ(callsOf(g.calls(), "drawRect")[1].args, (QList<double>{90, 90, 20, 20}));
}

// A flag of 0 or 2 leaves no cell. Pari/Disp. joins the suffixes that are set with commas and
// stops at the colon when there are none. Values are trimmed, so a 1 between blanks prints as 1.
// The cells keep an order of their own: sorted by key, as the map is, FISSA2 would come before
// GEMELLI and Grp.
TEST(ReportHeader, ConditionTexts) {
    const struct {
        QVariantMap flags;
        QStringList cells;
    } cases[] = {
        {{{"SS01_PARI_DISP", 1}}, {"Pari/Disp.:"}},
        {{{"SS01_PARI_DISP", 1}, {"SS01_PARI_DISP_05", 1}, {"SS01_PARI_DISP_50", 1}}, {"Pari/Disp.: 05,50"}},
        {{{"SS01_SOMMA_MIN_MAX", 2}, {"SS01_FISSA1", 0}}, {}},
        {{{"SS01_Grp_12_22", 1},
          {"SS01_Grp_12_22_MIN", 0},
          {"SS01_Grp_12_22_MAX", 2},
          {"SS01_GEMELLI", 1},
          {"SS01_GEMELLI_MIN", " 1 "},
          {"SS01_GEMELLI_MAX", 3},
          {"SS01_FISSA2", 1},
          {"SS01_FISSA2_NUM", 44}},
         {"Gruppo (12-22): 0 - 2", "Gemelli: 1 - 3", "Fissa 2: 44"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells.join('|').toStdString());
        EXPECT_EQ(reportConditionCells(c.flags), c.cells);
    }
    // Group 3 has the flag 2 and yields no line, and group 1 has no flag at all, so group 2 stands
    // alone.
    const QVariantMap groups{{"SS01_GRUPPO2", 1},
                             {"SS01_GRUPPO2_NUMS", "4-5"},
                             {"SS01_GRUPPO2_MIN", 0},
                             {"SS01_GRUPPO2_MAX", 1},
                             {"SS01_GRUPPO3", 2}};
    EXPECT_EQ(reportGroupLines(groups), QStringList{"Gruppo 2 [4-5]: 0 - 1"});
}

TEST(ReportHeader, FourCellsTakeTwoRowsAndAGroupStartsOnTheNext) {
    QVariantMap sistema = system(10);
    sistema.insert({{"SS01_FISSA1", 1},
                    {"SS01_FISSA1_NUM", 7},
                    {"SS01_FISSA2", 1},
                    {"SS01_FISSA2_NUM", 8},
                    {"SS01_GEMELLI", 1},
                    {"SS01_DISTANZA_MIN", 1},
                    {"SS01_GRUPPO3", 1}});
    // With the separator at 115 the first three cells have their baseline at 130 and the fourth
    // wraps to 145. The group leaves the two places beside it free and takes 160. Adding 5 gives
    // the second separator, and 20 more the grid.
    const ReportHeaderLayout layout = ReportHeaderLayout::of(sistema, 559, 559);
    ASSERT_EQ(layout.conditions.size(), 5);
    EXPECT_EQ(layout.conditions[3].x, 10);
    EXPECT_EQ(layout.conditions[3].baseline, 145);
    // Absent values print as empty text, so the brackets and the sides of the dash stay blank.
    EXPECT_EQ(layout.conditions[4].text, "Gruppo 3 []:  - ");
    EXPECT_EQ(layout.conditions[4].baseline, 160);
    EXPECT_EQ(layout.secondSeparator, 165);
    EXPECT_EQ(layout.gridTop, 185);
}

TEST(ReportGrid, ThirtyThreeRowsInFiveStripsOnTheWorkedPage) {
    const ReportGrid grid(135, 559, 783);
    // Rows are 20 apart: 135 + 32 * 20 = 775 still fits into 783, while 795 would not. Strips are
    // 80 wide and 96 apart: the fifth ends at 394 + 80 = 474, and a sixth would end at 570, past
    // 559.
    EXPECT_EQ(grid.rowsPerStrip(), 33);
    EXPECT_EQ(grid.stripsPerPage(), 5);
    EXPECT_EQ(grid.columnsPerPage(), 165);
    EXPECT_EQ(grid.rowAt(0), QPointF(10, 135));
    EXPECT_EQ(grid.rowAt(32), QPointF(10, 775));
    // Counting runs down a strip before it moves right, so index 33 opens the second strip, and
    // 164 = 4 * 33 + 32 is the last row of the fifth.
    EXPECT_EQ(grid.rowAt(33), QPointF(106, 135));
    EXPECT_EQ(grid.rowAt(164), QPointF(394, 775));
    // A grid top below the printable height still takes one row a strip; a page too narrow one row a page.
    EXPECT_EQ(ReportGrid(800, 559, 783).columnsPerPage(), 5);
    EXPECT_EQ(ReportGrid(135, 90, 783).columnsPerPage(), 1);
}

class ReportPrintTest : public PrintingTest {
protected:
    // A print reports its end through a callback; printToEnd supplies that callback and turns the
    // outcome into a return value.
    std::optional<PrintOutcome> printReport(const QVariantMap& sistema) {
        return printToEnd([&](PrintFinished f) { mStampa::StampaProspettoSuA4(sistema, kBand, f); });
    }

    // GoogleTest builds a new fixture for each test, so recordings, dialogs and preset answers
    // start afresh.
    PresetPrintService service{reportPaper()};
};

// Gives each column five consecutive numbers. i % 51 is at most 50, so the highest number is 50 +
// 5 = 55 and no column leaves the board; after 51 columns the series repeats.
std::vector<Column> columns(int count) {
    std::vector<Column> result;
    for (int i = 0; i < count; ++i)
        result.push_back({i % 51 + 1, i % 51 + 2, i % 51 + 3, i % 51 + 4, i % 51 + 5});
    return result;
}

TEST_F(ReportPrintTest, FourHundredColumnsFillTwoPagesAndSeventyOnTheThird) {
    QVariantMap sistema = system(10);
    sistema["SS01_ID"] = saveSystem(columns(400));
    ASSERT_EQ(printReport(sistema), PrintOutcome::Printed);
    ASSERT_EQ(service.recordings().size(), 1);
    const QList<QList<GraphicsCall>> pages = service.recordings().first()->pages();
    ASSERT_EQ(pages.size(), 3);
    // The header has the same height on each page, so two pages take 165 rows each and 400 - 330 =
    // 70 remain.
    const int rowsPerPage[] = {165, 165, 70};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_NE(textCall(pages[p], QStringLiteral("Pagina: %1").arg(p + 1)), nullptr);
        // Each column row is an outline 80 wide; the header's are the frame and the boxes.
        const QList<GraphicsCall> rows = callsOf(pages[p], "drawRect").mid(11);
        ASSERT_EQ(rows.size(), rowsPerPage[p]);
        // A row's position is its bottom left corner; the outline is 16 high, so its top lies at
        // 119.
        EXPECT_EQ(rows.first().args, (QList<double>{10, 135 - 16, 80, 16}));
    }
    // The last page goes on where the second ended, with the 331st column.
    const GraphicsCall* first = textCall(pages[2], QString::number(330 % 51 + 1));
    ASSERT_NE(first, nullptr);
    // The text sought is 330 % 51 + 1 = 25, which the header's boxes from 1 to 10 cannot supply. A
    // row's first cell spans 10 to 26 in the first strip, so a start left of 26 puts the number at
    // the head of such a row.
    EXPECT_LT(first->args[0], 26);
    EXPECT_EQ(first->state.textSize, 9);
}

TEST_F(ReportPrintTest, AColumnRowIsFiveBoxedNumbers) {
    QVariantMap sistema = system(10);
    // All five numbers are above 10, because textCall returns the first match and the header has
    // already written 1 to 10 in its boxes.
    sistema["SS01_ID"] = saveSystem({{13, 14, 25, 36, 47}});
    ASSERT_EQ(printReport(sistema), PrintOutcome::Printed);
    const QList<GraphicsCall> page = service.recordings().first()->pages().first();
    // Skips the header's single separator. What remains are the dividers between the five cells,
    // at 26, 42, 58 and 74.
    const QList<GraphicsCall> lines = callsOf(page, "drawLine").mid(1);
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].args, (QList<double>{10.0 + 16 * (i + 1), 134, 10.0 + 16 * (i + 1), 119}));
    RecordingGraphics measure(559, 783);
    measure.setTextSize(9);
    double cellLeft = 10;
    for (const char* number : {"13", "14", "25", "36", "47"}) {
        SCOPED_TRACE(number);
        const GraphicsCall* call = textCall(page, QLatin1String(number));
        ASSERT_NE(call, nullptr);
        // Centred in a cell 16 wide: a number 10 wide would start 3 from the cell's left edge. The
        // baseline rises from 133 by half the height left over.
        EXPECT_DOUBLE_EQ(call->args[0], cellLeft + (16 - measure.stringWidth(number)) / 2);
        EXPECT_DOUBLE_EQ(call->args[1], (135 - 2) - (16 - measure.stringHeight(number, 100)) / 2);
        cellLeft += 16;
    }
}

TEST_F(ReportPrintTest, ASystemWithoutColumnsPrintsItsHeader) {
    QVariantMap sistema = system(10);
    sistema["SS01_ID"] = saveSystem({});
    ASSERT_EQ(printReport(sistema), PrintOutcome::Printed);
    const QList<QList<GraphicsCall>> pages = service.recordings().first()->pages();
    ASSERT_EQ(pages.size(), 1);
    // The frame and ten boxes, with no row outline: a system without columns still counts as
    // printed.
    EXPECT_EQ(callsOf(pages.first(), "drawRect").size(), 11);
}

TEST_F(ReportPrintTest, ALastColumnEndingAPageOpensNoOther) {
    QVariantMap sistema = system(10);
    sistema["SS01_ID"] = saveSystem(columns(165));
    ASSERT_EQ(printReport(sistema), PrintOutcome::Printed);
    // 165 columns fill the page exactly. A new page may open only when another column is waiting,
    // or a page with nothing but a header would follow.
    EXPECT_EQ(service.recordings().first()->pages().size(), 1);
}

TEST_F(ReportPrintTest, ColumnsThatCannotBeReadStopTheReportWithAMessage) {
    ASSERT_TRUE(user.run("drop table SS02_COLONNE;"));
    EXPECT_EQ(printReport(system(10)), PrintOutcome::NotPrinted);
    // Both dialogs have been shown by now, so the failure ends a print the user has already
    // confirmed, and one message has to explain it.
    EXPECT_EQ(service.dialogsShown().size(), 2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Stampa interrotta"));
}

TEST_F(ReportPrintTest, ACancelledDialogOrAMissingCalibrationPrintsNothing) {
    service.setConfirmPrinter(false);
    EXPECT_EQ(printReport(system(10)), PrintOutcome::Cancelled);
    ASSERT_TRUE(user.run("delete from IM01_IMP_STAMPANTE;"));
    EXPECT_EQ(printReport(system(10)), PrintOutcome::NotPrinted);
    // These are still the two dialogs of the cancelled print: without its calibration row the
    // second print gives up before it shows one. The single message comes from that second print
    // as well.
    EXPECT_EQ(service.dialogsShown().size(), 2);
    EXPECT_EQ(service.jobsStarted(), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("Impostazioni di stampa non disponibili"));
}

} // namespace
