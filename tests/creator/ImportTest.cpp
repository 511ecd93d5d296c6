// Importing chosen numbers from the first line of a text file.
#include "CreatorTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include "platform/FileDialogs.h"
#include "ui/CustButton.h"
#include "ui/Numbers55.h"

namespace {

class ImportTest : public CreatorPageTest {
protected:
    // Imports a file holding the text, chosen through the page's import button.
    void importText(const QByteArray& text) {
        const QString path = m_folder.filePath(QStringLiteral("numeri.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        importPath(path);
    }
    void importPath(const QString& path) {
        const FileDialogs::PresetFileChoice chooser([&](const FileDialogs::OpenRequest& request) {
            requests.push_back(request);
            return path;
        });
        page.cmdImportaCSV->Push();
    }

    std::vector<FileDialogs::OpenRequest> requests;

private:
    QTemporaryDir m_folder;
};

TEST_F(ImportTest, TheFirstLineSelectsItsNumbers) {
    struct Case {
        const char* text;
        std::set<int> selected;
    };
    const Case cases[] = {
        {"5;12;0;33", {5, 12, 33}}, {"4;;abc;9", {4, 9}}, {"7.8", {7}},
        {"1;2\r\n3;4\n", {1, 2}},   {"8;8;40", {8, 40}},  {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setBoard({});
        page.bSistemaDaRiElaborare = false;
        importText(c.text);
        EXPECT_EQ(numbersIn(NumberBoard::kSelected), c.selected);
        EXPECT_TRUE(page.bSistemaDaRiElaborare);
        EXPECT_EQ(shownCounts()[0], static_cast<int>(c.selected.size()));
    }
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].title, "Importa numeri da CSV");
    EXPECT_EQ(requests[0].prompt, "Importa da CSV");
    EXPECT_EQ(requests[0].filters, QStringList({"All File (*)", "CSV File (*.csv)", "TXT File (*.txt)"}));
}

TEST_F(ImportTest, EachAcceptedItemIsLoggedAsReadAndTheBoardIsAddedTo) {
    setBoard({40}, {12});
    log.clear();
    importText("5;12;0;33");
    EXPECT_EQ(log.lines(), QStringList({"Numero: 5", "Numero: 12", "Numero: 33"}));
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({5, 12, 33, 40}));
    EXPECT_TRUE(numbersIn(NumberBoard::kDisabled).empty());
}

TEST_F(ImportTest, NumbersOutsideTheBoardAreSkippedWithALogLine) {
    setBoard({});
    importText("0.5;60;-3;20");
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({20}));
    for (const char* item : {"0.5", "60", "-3"})
        EXPECT_TRUE(log.contains(QStringLiteral("Numero %1 fuori intervallo").arg(QLatin1String(item)))) << item;
}

// The same files written with each platform's line end read alike: only the first line counts. A byte-order mark
// before it is no part of its first number.
TEST_F(ImportTest, EveryLineEndClosesTheFirstLine) {
    struct Case {
        QByteArray lines;
        std::set<int> selected;
    };
    const Case cases[] = {
        {"3;1|2;4", {1, 3}},
        {"10;20|30;40|", {10, 20}},
        {"1;2;3;4;5|6;7;8;9;10|", {1, 2, 3, 4, 5}},
        {"|7;8", {}},
        {"\xEF\xBB\xBF"
         "6;7|8",
         {6, 7}},
    };
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        for (const Case& c : cases) {
            const QByteArray text = QByteArray(c.lines).replace('|', lineEnd);
            SCOPED_TRACE(text.toPercentEncoding().toStdString());
            setBoard({});
            log.clear();
            importText(text);
            EXPECT_EQ(numbersIn(NumberBoard::kSelected), c.selected);
            EXPECT_FALSE(log.contains("fuori intervallo"));
        }
    }
}

// A first line of thousands of items selects every number it names, wherever it stands, while the log lists only
// the first items and then counts the rest.
TEST_F(ImportTest, ALongFirstLineSelectsAllItsNumbersAndKeepsTheLogShort) {
    QByteArray line;
    std::set<int> named;
    for (int i = 0; i < 10000; ++i) {
        const int value = i % 200 == 199 ? i / 200 + 1 : 100 + i;
        if (value <= 55)
            named.insert(value);
        line += QByteArray::number(value) + ';';
    }
    line += "55\n1;2;3\n";
    named.insert(55);
    setBoard({});
    log.clear();
    importText(line);
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), named);
    EXPECT_LT(log.lines().size(), 200);
    EXPECT_EQ(log.lines().first(), "Numero: 100");
    EXPECT_TRUE(log.lines().last().contains("altri 9946 numeri")) << log.lines().last().toStdString();
}

// Only so much of an endless first line is read: what lies beyond is ignored and the log says the line was cut.
TEST_F(ImportTest, AFirstLineBeyondTheBoundIsReadUpToIt) {
    QByteArray line = "5;";
    line += QByteArray(4 << 20, ';');
    line += "9\n";
    setBoard({});
    log.clear();
    importText(line);
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({5}));
    EXPECT_TRUE(log.contains("letta solo fino a lì"));
}

TEST_F(ImportTest, AnUnreadableFileIsReportedAndChangesNothing) {
    setBoard({3});
    page.bSistemaDaRiElaborare = false;
    importPath(QStringLiteral("/nonexistent/numeri.csv"));
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({3}));
    EXPECT_FALSE(page.bSistemaDaRiElaborare);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Importa numeri da CSV");
    EXPECT_EQ(dialogs[0].message, "Impossibile leggere il file.");
}

TEST_F(ImportTest, ACancelLeavesTheBoardAndTheMarkAndRecounts) {
    setBoard({3, 4});
    page.bSistemaDaRiElaborare = false;
    importPath(QString());
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({3, 4}));
    EXPECT_FALSE(page.bSistemaDaRiElaborare);
    EXPECT_EQ(shownCounts(), std::vector<int>({2, 53, 0}));
}

// A statistics window can import into the page before the user has ever shown it: showing the page later keeps the
// numbers.
TEST_F(ImportTest, NumbersImportedBeforeThePageIsFirstShownStayWhenItShows) {
    ASSERT_FALSE(page.oNumeri->isVisible());
    ASSERT_TRUE(page.importNumbers({22, 55}));
    page.window()->show();
    page.show();
    EXPECT_TRUE(page.oNumeri->isVisible());
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), std::set<int>({22, 55}));
    EXPECT_EQ(shownCounts(), std::vector<int>({2, 53, 0}));
}

} // namespace
