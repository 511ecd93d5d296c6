// The program's message box shows every text whole, within the screen, and keeps Qt's own look for ordinary texts.
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/ScreenFit.h"

namespace {

// How a widget of a message box lays out a text: the characters its lines hold, the widest line, and the width and
// height those lines have to fit in.
struct ShownLines {
    qsizetype characters = 0;
    qreal widestLine = 0;
    int lineWidth = 0;
    qreal height = 0;
    int heightAvailable = 0;
};

void addLines(QTextLayout& layout, ShownLines& shown) {
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        shown.characters += line.textLength();
        shown.widestLine = std::max(shown.widestLine, line.naturalTextWidth());
        shown.height += line.height();
    }
}

// A label draws its plain text wrapped at word boundaries, within its contents.
ShownLines labelLines(const QLabel& label) {
    ShownLines shown;
    shown.lineWidth = label.contentsRect().width();
    shown.heightAvailable = label.contentsRect().height();
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : label.text().split(u'\n')) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(shown.lineWidth);
        layout.endLayout();
        addLines(layout, shown);
    }
    return shown;
}

ShownLines documentLines(const QTextEdit& edit) {
    ShownLines shown;
    shown.lineWidth = edit.viewport()->width();
    shown.heightAvailable = edit.viewport()->height();
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        addLines(*block.layout(), shown);
    return shown;
}

// The visible widget of the box that shows the text, with the lines it lays it out in; null when no widget shows
// exactly that text as plain text.
QWidget* widgetShowing(QMessageBox& box, const QString& text, ShownLines& shown) {
    for (auto* label : box.findChildren<QLabel*>()) {
        const bool plain = label->textFormat() == Qt::PlainText ||
                           (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        if (label->isVisible() && plain && label->text() == text) {
            shown = labelLines(*label);
            return label;
        }
    }
    for (auto* edit : box.findChildren<QTextEdit*>()) {
        if (edit->isVisible() && edit->toPlainText() == text) {
            shown = documentLines(*edit);
            return edit;
        }
    }
    return nullptr;
}

void expectShownWhole(QMessageBox& box, const QString& text) {
    if (text.isEmpty())
        return;
    ShownLines shown;
    QWidget* widget = widgetShowing(box, text, shown);
    ASSERT_NE(widget, nullptr) << "no widget of the box shows the text as it is";
    EXPECT_EQ(shown.characters, text.size() - text.count(u'\n')) << "every character is on a line";
    EXPECT_LE(shown.widestLine, shown.lineWidth) << "a line runs past the edge";
    EXPECT_LE(shown.height, shown.heightAvailable) << "a line falls below the bottom";
    EXPECT_TRUE(box.rect().contains(QRect(widget->mapTo(&box, QPoint(0, 0)), widget->size())));
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        QApplication::clipboard()->clear();
        edit->selectAll();
        edit->copy();
        EXPECT_EQ(QApplication::clipboard()->text(), text) << "what the player copies is the text as it is";
    }
}

// A box of the given kind with the texts and the one button the program's messages have, on show, once it has
// handled what its showing posted (Qt lays a box out again when its contents change). Qt's own box is given the texts
// as plain text, so that it lays out the same characters.
template <class Box> std::unique_ptr<QMessageBox> shown(const QString& message, const QString& explanation) {
    auto box = std::make_unique<Box>();
    box->setWindowTitle(QStringLiteral("Salva sistema"));
    box->setText(message);
    box->setInformativeText(explanation);
    if constexpr (std::is_same_v<Box, QMessageBox>) {
        for (auto* label : box->template findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
    }
    box->addButton(QMessageBox::Ok);
    box->show();
    QCoreApplication::sendPostedEvents();
    return box;
}

QString digits(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + (i + 1) % 10);
    return text;
}

TEST(MessageBox, ShowsALongNameOrPathWholeWithinTheScreen) {
    const QString folder = QStringLiteral("/home/giocatore/Documenti/") + QString(120, u'x') + u'/';
    const struct {
        const char* name;
        QString message;
        QString explanation;
    } cases[] = {
        {"a saved system of 200 digits", "Sistema salvato",
         QStringLiteral("Il sistema \"%1\" è stato salvato con 84 colonne.").arg(digits(200))},
        {"a saved system of one long word", "Sistema salvato",
         QStringLiteral("Il sistema \"%1\" è stato salvato con 6 colonne.").arg(QString(200, u'W'))},
        {"a path the export could not write", "Esportazione non riuscita",
         QStringLiteral("Il file ") + folder + digits(200) +
             QStringLiteral(".csv non è stato scritto: Permesso negato")},
        {"a long run in the message itself", digits(200), ""},
        {"a name that reads like mark-up", "Sistema salvato",
         "Il sistema \"<b>Sistema</b> &amp; <i>1</i>\" è stato salvato con 6 colonne."},
    };
    const struct {
        const char* name;
        std::optional<QRect> area;
    } screens[] = {{"the screen", std::nullopt}, {"a narrow screen", QRect(0, 0, 480, 700)}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        const std::optional<QRect> previous = ScreenFit::setAreaForTests(screen.area);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const auto box = shown<MessageBox>(c.message, c.explanation);
            expectShownWhole(*box, c.message);
            expectShownWhole(*box, c.explanation);
            const QRect area = ScreenFit::areaAt(box->geometry().center());
            EXPECT_TRUE(area.contains(box->frameGeometry()));
            // As wide as Qt makes a box for a long text, where the screen lets it (Qt's own layout passes of one
            // box differ by a few pixels).
            EXPECT_NEAR(box->width(), std::min(shown<QMessageBox>(c.message, c.explanation)->width(), area.width()),
                        10);
        }
        ScreenFit::setAreaForTests(previous);
    }
}

// Ordinary texts, short or long with blanks, are laid out by Qt's own box as they always were.
TEST(MessageBox, LaysOutOrdinaryTextsAsQtsOwnBox) {
    const struct {
        const char* message;
        const char* explanation;
    } cases[] = {
        {"Sistema salvato", "Il sistema \"Sistema 1\" è stato salvato con 84 colonne."},
        {"Operazione non riuscita", "Il sistema non è stato salvato.\nMotivo: il disco è pieno.\n\nNessun dato è "
                                    "stato modificato. Riprova quando ci sarà spazio sul disco del computer."},
        {"Una domanda un po' più lunga del solito, che Qt manda a capo tra una parola e l'altra quando serve", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto reference = shown<QMessageBox>(QString::fromUtf8(c.message), QString::fromUtf8(c.explanation));
        const auto box = shown<MessageBox>(QString::fromUtf8(c.message), QString::fromUtf8(c.explanation));
        EXPECT_EQ(box->size(), reference->size());
        EXPECT_TRUE(box->findChildren<QTextEdit*>().isEmpty());
        for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            const auto* label = box->findChild<QLabel*>(name);
            const auto* expected = reference->findChild<QLabel*>(name);
            ASSERT_EQ(label == nullptr, expected == nullptr) << name;
            if (label != nullptr) {
                EXPECT_EQ(label->geometry(), expected->geometry()) << name;
            }
        }
    }
}

} // namespace
