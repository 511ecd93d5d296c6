// Prints to PDF files through the same QPrinter surface as a real printer, and reads them back with poppler's
// tools: the page count and size, where the texts stand, and the pixels at the markers' centres.
#include "PrintingTestSupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/PresetPrintService.h"
#include "printing/SlipGeometry.h"
#include "printing/mStampa.h"

namespace {

// Where the PDF files go: DORVANE_PRINT_OUTPUT_DIR when set, to look at them afterwards, else a folder of the test.
class OutputFolder {
public:
    QString file(const QString& name) const {
        const QString kept = qEnvironmentVariable("DORVANE_PRINT_OUTPUT_DIR");
        // The variable must name an existing folder, since filePath() only joins the names. The
        // temporary folder is removed with this object, so its files last no longer than the test.
        return QDir(kept.isEmpty() ? m_temporary.path() : kept).filePath(name);
    }

private:
    QTemporaryDir m_temporary;
};

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that is not installed, takes over 30 seconds, crashes or exits with a code other
    // than 0 fails the test here. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value, so the caller goes on with whatever output there was.
    const bool ran =
        process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(ran) << program.toStdString()
                     << " failed (poppler-utils installed?): " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfInfo {
    // Stays 0 when the output has no page count, as after a failed run, so that a comparison with
    // a real count fails.
    int pages = 0;
    QSizeF pageSize;
};

PdfInfo pdfInfo(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    PdfInfo result;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (pages.hasMatch())
        result.pages = pages.captured(1).toInt();
    if (size.hasMatch())
        result.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return result;
}

// The boxes of the words on a page (from 1), in points from the page's top-left corner.
QList<std::pair<QString, QRectF>> words(const QString& pdf, int page) {
    // The same number for first and last limits the output to one page, and the final "-" sends it
    // to standard output, where run() collects it.
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // Captures left, top, right, bottom and then the text. The text is taken as it stands in the
    // markup, so a character written as an entity is not turned back.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<std::pair<QString, QRectF>> found;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        found.append({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return found;
}

std::optional<QRectF> wordBox(const QList<std::pair<QString, QRectF>>& all, const QString& text) {
    // The first match in the tool's order wins, so a text that occurs several times on the page
    // needs a search of its own, like the one for the name's line below.
    for (const auto& [word, box] : all) {
        if (word == text)
            return box;
    }
    return std::nullopt;
}

// A page (from 1) rendered at 4 pixels a point.
QImage rendered(const QString& pdf, int page) {
    // A point is 1/72 inch, so 288 / 72 = 4 pixels a point. pixelAt() multiplies by the same 4:
    // change both together.
    constexpr int kDpi = 288;
    const QString prefix = pdf + QStringLiteral("-page");
    // With -singlefile the tool adds no page number to the name, so the picture is exactly prefix
    // + ".png". A second page of the same PDF overwrites it, which does no harm because QImage has
    // read the first one by then.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
         QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

QColor pixelAt(const QImage& image, QPointF points) {
    // The point (141.5, 20) becomes pixel (566, 80). A place outside the picture gives an invalid
    // colour, which dark() tells apart from black.
    const QPoint pixel(static_cast<int>(points.x() * 4), static_cast<int>(points.y() * 4));
    return image.valid(pixel) ? image.pixelColor(pixel) : QColor();
}

// Off the image counts as light: a mark that missed the paper is no mark.
bool dark(const QColor& colour) {
    // The validity test has to come first: an invalid colour reads as black, whose grey is 0, and
    // would pass for a mark.
    return colour.isValid() && qGray(colour.rgb()) < 100;
}

class PdfPrintTest : public PrintingTest {
protected:
    // The columns to print are static state that outlives the fixture, so they are dropped here to
    // keep them from the next test.
    ~PdfPrintTest() override { mStampa::VirtualRidotte.reset(); }
    OutputFolder folder;
};

TEST_F(PdfPrintTest, SlipsAreSlipSizedPagesWithTheMarkersWhereTheCalibrationPutsThem) {
    const QString pdf = folder.file(QStringLiteral("slips.pdf"));
    PresetPrintService service(slipPaper(), pdf);
    // Seven columns at five a slip fill page 1 and two places of page 2, so the last three places
    // must come out blank.
    const std::vector<Column> columns = {{1, 6, 15, 46, 55}, {2, 13, 24, 35, 41}, {3, 7, 18, 29, 50},
                                         {4, 9, 20, 31, 42}, {5, 10, 11, 33, 54}, {12, 22, 32, 42, 52},
                                         {8, 19, 27, 38, 49}};
    mStampa::VirtualRidotte = columnsInMemory(columns);
    ASSERT_EQ(printToEnd([](PrintFinished f) { mStampa::StampaSchedine(1, true, f); }), PrintOutcome::Printed);
    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.pageSize, QSizeF(283, 638));

    // The default measures suffice here because the calibration row of the test database holds the
    // same ones.
    const SlipGeometry geometry(SlipMeasures{}, 283, 638);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage image = rendered(pdf, page);
        ASSERT_FALSE(image.isNull());
        for (int place = 1; place <= 5; ++place) {
            // Index from 0 of the column expected in this place. Page 2, place 3 gives 5 * 1 + 3 -
            // 1 = 7, past the last index 6, so none of its numbers may be marked.
            const std::size_t index = static_cast<std::size_t>(5 * (page - 1) + place - 1);
            for (int n = 1; n <= 55; ++n) {
                const QRectF marker = geometry.marker(place, static_cast<int>(mStampa::GetPosXX(n)),
                                                      static_cast<int>(mStampa::GetPosYY(n)));
                // The size is compared first, since an empty place has no column to search.
                // Unmarked numbers are checked as well, so a stray mark fails the test as surely
                // as a lacking one.
                const bool marked = index < columns.size() &&
                                    std::find(columns[index].begin(), columns[index].end(), n) != columns[index].end();
                EXPECT_EQ(dark(pixelAt(image, marker.center())), marked) << "place " << place << ", number " << n;
            }
        }
    }
}

TEST_F(PdfPrintTest, TheTestSlipShowsItsTextsAndEveryCell) {
    const QString pdf = folder.file(QStringLiteral("test-slip.pdf"));
    PresetPrintService service(slipPaper(), pdf);
    // The extra marker level with the first row, so that it stays on this narrow paper.
    ASSERT_TRUE(user.run("update IM01_IMP_STAMPANTE set IM01_EXTRA_X = 0, IM01_EXTRA_Y = 0;"));
    ASSERT_EQ(printToEnd([](PrintFinished f) { mStampa::AvviaTestDiStampa(f); }), PrintOutcome::Printed);
    EXPECT_EQ(pdfInfo(pdf).pages, 1);

    // Built after the update, from the measures the print itself uses, so that the extra markers
    // are looked for where the changed calibration puts them.
    const SlipGeometry geometry(mStampa::Misure(), 283, 638);
    // Turns the slip's vertical measures into points; the text offsets below are given in those
    // measures.
    const double v = geometry.verticalScale();
    const auto all = words(pdf, 1);
    const std::optional<QRectF> heading = wordBox(all, QStringLiteral("Test"));
    ASSERT_TRUE(heading.has_value());
    EXPECT_NEAR(heading->left(), geometry.place(1).left(), 1.0);
    // The baseline lies between the word's top and bottom, near the bottom.
    const double headingBaseline = (mStampa::Misure().OffsetTop + 7) * v;
    EXPECT_LT(heading->top(), headingBaseline);
    // The box reaches below the baseline to make room for descenders, hence 4 points of leeway
    // here against 1 for the left edge.
    EXPECT_NEAR(heading->bottom(), headingBaseline, 4.0);
    for (int place = 1; place <= 5; ++place) {
        SCOPED_TRACE(place);
        const std::optional<QRectF> label = wordBox(all, QStringLiteral("C%1").arg(place));
        ASSERT_TRUE(label.has_value());
        EXPECT_NEAR(label->left(), geometry.place(place).right() + 3 * v, 1.0);
        EXPECT_NEAR(label->bottom(), geometry.place(place).top() + 4 * v, 4.0);
    }
    const QImage image = rendered(pdf, 1);
    for (int place = 1; place <= 5; ++place) {
        EXPECT_TRUE(dark(pixelAt(image, geometry.extraMarker(place).center()))) << place;
        // Six rows of ten are 60 cells a place, more than the 55 numbers, so the cells without a
        // number are checked too.
        for (int row = 1; row <= 6; ++row) {
            for (int column = 1; column <= 10; ++column)
                EXPECT_TRUE(dark(pixelAt(image, geometry.marker(place, column, row).center())));
        }
        // Between two cells of a row the paper shows.
        const QRectF cell = geometry.marker(place, 1, 1);
        // One point to the right of the first cell. Without this check a slip filled with solid
        // black would pass all the others.
        EXPECT_FALSE(dark(pixelAt(image, QPointF(cell.right() + 1, cell.center().y()))));
    }
}

TEST_F(PdfPrintTest, ATwoPageReportOnTheSheetsPrintableArea) {
    const QString pdf = folder.file(QStringLiteral("report.pdf"));
    PresetPrintService service(reportPaper(), pdf);
    std::vector<Column> columns;
    // The remainder runs from 0 to 50, so the largest column is 51 to 55 and no number passes 55.
    // 200 columns are enough to need a second page.
    for (int i = 0; i < 200; ++i)
        columns.push_back({i % 51 + 1, i % 51 + 2, i % 51 + 3, i % 51 + 4, i % 51 + 5});
    // The map holds header values only. The columns reach the report through the identifier of the
    // system just stored.
    QVariantMap sistema = {{"SS01_ID", saveSystem(columns)}, {"SS01_DATA", "2024-03-05"},
                           {"SS01_NOME", "Prova"},           {"SS01_TOT_NUMERI", 10},
                           {"SS01_TOT_COLONNE", 200},        {"SS01_GARANZIA_DEL", 3},
                           {"SS01_GARANZIA_CON", 4},         {"SS01_NUMERI", "1,2,3,4,5,6,7,8,9,10"},
                           {"SS01_SOMMA_MIN_MAX", 1},        {"SS01_SOMMA_MIN_VAL", 90},
                           {"SS01_SOMMA_MAX_VAL", 170}};
    ASSERT_EQ(printToEnd([&](PrintFinished f) { mStampa::StampaProspettoSuA4(sistema, 0x7AB1C7, f); }),
              PrintOutcome::Printed);
    const PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_EQ(info.pageSize, QSizeF(595, 842));

    // The printable area begins 18 from the sheet's left and top edges.
    const QPointF origin(18, 18);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const auto all = words(pdf, page);
        const auto pageWord = std::find_if(all.begin(), all.end(), [](const auto& w) { return w.first == "Pagina:"; });
        ASSERT_NE(pageWord, all.end());
        // The page number is the word that follows the label in the tool's output; it must exist
        // before it is read.
        ASSERT_NE(pageWord + 1, all.end());
        EXPECT_EQ((pageWord + 1)->first, QString::number(page));
        EXPECT_NEAR(pageWord->second.left(), origin.x() + 10, 1.0);
        EXPECT_NEAR(pageWord->second.bottom(), origin.y() + 36, 4.0);
        const std::optional<QRectF> sum = wordBox(all, QStringLiteral("Somma:"));
        ASSERT_TRUE(sum.has_value());
        EXPECT_NEAR(sum->left(), origin.x() + 10, 1.0);
        EXPECT_NEAR(sum->bottom(), origin.y() + 130, 4.0);
        const QImage image = rendered(pdf, page);
        // A point inside the coloured band. Its three parts must give back the colour passed to
        // the print, 0x7AB1C7, within 8 levels each.
        const QColor band = pixelAt(image, origin + QPointF(60, 20));
        EXPECT_NEAR(band.red(), 0x7A, 8);
        EXPECT_NEAR(band.green(), 0xB1, 8);
        EXPECT_NEAR(band.blue(), 0xC7, 8);
        // The top edge of the first column row, whose baseline is 20 under the second separator at 135.
        EXPECT_TRUE(dark(pixelAt(image, origin + QPointF(50, 155 - 16 + 0.5))));
    }
}

TEST_F(PdfPrintTest, ALongNameStaysLeftOfTheColumnTotalAndInsideTheMargins) {
    const QString pdf = folder.file(QStringLiteral("report-long-name.pdf"));
    PresetPrintService service(reportPaper(), pdf);
    const QVariantMap sistema = {{"SS01_ID", saveSystem({{1, 2, 3, 4, 5}})},
                                 {"SS01_DATA", "2024-03-05"},
                                 {"SS01_NOME", QString(80, u'W')},
                                 {"SS01_TOT_NUMERI", 10},
                                 {"SS01_TOT_COLONNE", 6},
                                 {"SS01_GARANZIA_DEL", 3},
                                 {"SS01_GARANZIA_CON", 4},
                                 {"SS01_NUMERI", "1,2,3,4,5,6,7,8,9,10"}};
    ASSERT_EQ(printToEnd([&](PrintFinished f) { mStampa::StampaProspettoSuA4(sistema, 0x7AB1C7, f); }),
              PrintOutcome::Printed);
    const auto all = words(pdf, 1);
    // The printable area runs from 18 to 577 across the sheet.
    constexpr double kRightMargin = 18 + 559;
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].first.toStdString());
        // Half a point is allowed for rounding in the tool's boxes.
        EXPECT_LE(all[i].second.right(), kRightMargin + 0.5);
        // Starting at i + 1 compares each pair once and no word with itself.
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            const QRectF common = all[i].second & all[j].second;
            // Boxes that are apart have an empty intersection and pass. Neighbours may touch or
            // share a sliver, so only an overlap of half a point or more in both directions fails.
            EXPECT_TRUE(common.width() < 0.5 || common.height() < 0.5) << "overlaps " << all[j].first.toStdString();
        }
    }
    // The words of the name's line, whose baseline stands at 60.
    const auto onNameLine = [&](const auto& test) {
        // Takes the test for the text as a parameter and adds the line: the box must end within 4
        // points of 18 + 60 = 78. This keeps a "Totale" on another line from being taken for the
        // column total.
        return std::find_if(all.begin(), all.end(), [&](const auto& w) {
            return test(w.first) && std::abs(w.second.bottom() - (18 + 60)) < 4;
        });
    };
    const auto cut = onNameLine([](const QString& w) { return w.startsWith("WWW"); });
    const auto total = onNameLine([](const QString& w) { return w == "Totale"; });
    ASSERT_NE(cut, all.end());
    ASSERT_NE(total, all.end());
    // The ellipsis shows that the name was shortened on purpose and not merely clipped at the
    // edge.
    EXPECT_TRUE(cut->first.endsWith(u'…')) << cut->first.toStdString();
    EXPECT_LT(cut->second.right(), total->second.left());
    // The label of the chosen numbers ends clear of the first box, whose left edge stands at 90.
    const std::optional<QRectF> chosen = wordBox(all, QStringLiteral("scelti:"));
    ASSERT_TRUE(chosen.has_value());
    // 18 + 90 is the box's edge on the sheet, and at least 2 points must stay free before it, so
    // the label may reach 106.
    EXPECT_LE(chosen->right(), 18 + 90 - 2);
}

} // namespace
