#include "ui/mFunz.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <random>
#include <utility>

#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "platform/ModalWindow.h"
#include "platform/Text.h"

namespace mFunz {

namespace {

QString g_yesText = QStringLiteral("Yes");
std::function<bool(const DialogRequest&)> g_presetAnswer;

// The window a message box belongs to: the active one, unless that is a window on its way out (hidden, or one of
// Qt's own dialogs, such as a file chooser, which closes and deletes itself right after it answered). A box parented
// to such a window would vanish with it before the player saw it.
QWidget* messageBoxParent() {
    QWidget* window = QApplication::activeWindow();
    while (window && window->parentWidget() &&
           (!window->isVisible() || (qobject_cast<QDialog*>(window) && !qobject_cast<ModalWindow*>(window)))) {
        window = window->parentWidget()->window();
    }
    return window;
}

// Shows the request in a message box modal over the whole application, without waiting; answered runs when it
// closes, with true when its action button closed it.
void openMessageBox(const DialogRequest& request, std::function<void(bool)> answered) {
    auto* box = new MessageBox(messageBoxParent());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(request.title);
    box->setText(request.message);
    box->setInformativeText(request.explanation);
    if (request.questionIcon) {
        box->setIcon(QMessageBox::Question);
    } else if (!QApplication::windowIcon().isNull()) {
        box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    }
    QAbstractButton* action = request.actionCaption.isEmpty()
                                  ? box->addButton(QMessageBox::Ok)
                                  : box->addButton(request.actionCaption, QMessageBox::AcceptRole);
    box->setDefaultButton(qobject_cast<QPushButton*>(action));
    if (!request.cancelCaption.isEmpty()) {
        box->setEscapeButton(box->addButton(request.cancelCaption, QMessageBox::RejectRole));
    }
    QObject::connect(box, &QMessageBox::finished, box, [box, action, answered = std::move(answered)](int) {
        if (answered) {
            answered(box->clickedButton() == action);
        }
    });
    box->show();
}

void ask(const DialogRequest& request, std::function<void(bool)> answered) {
    if (g_presetAnswer) {
        const bool yes = g_presetAnswer(request);
        if (answered) {
            answered(yes);
        }
        return;
    }
    openMessageBox(request, std::move(answered));
}

} // namespace

void ShowDialog(const QString& title, const QString& message, const QString& explanation, bool question,
                std::function<void()> whenClosed) {
    DialogRequest request{title, message, explanation, question, QString(), QString()};
    if (question) {
        request.actionCaption = yesText();
    }
    ask(request, [whenClosed = std::move(whenClosed)](bool) {
        if (whenClosed) {
            whenClosed();
        }
    });
}

void ShowWriteFailure(const QString& title, const QString& explanation, const QString& reason) {
    const QString why = reason.isEmpty() ? QString() : QStringLiteral("\nMotivo: ") + reason + u'.';
    ShowDialog(title, QStringLiteral("Operazione non riuscita"),
               explanation + why + QStringLiteral("\n\nNessun dato è stato modificato."), false);
}

void ShowQuestionYesNo(const QString& title, const QString& message, const QString& explanation,
                       std::function<void(bool yes)> answered) {
    ask(DialogRequest{title, message, explanation, true, yesText(), QStringLiteral("No")}, std::move(answered));
}

void ShowNotice(const QString& title, const QString& message, const QString& explanation, const QString& caption,
                std::function<void()> whenClosed) {
    ask(DialogRequest{title, message, explanation, false, caption, QString()},
        [whenClosed = std::move(whenClosed)](bool) {
            if (whenClosed) {
                whenClosed();
            }
        });
}

QString FormatText(double value, qint64 decimals) {
    static const QString decimalsSource = QStringLiteral("######################0");
    const qsizetype places = std::clamp<qint64>(decimals, 0, decimalsSource.size());
    // The last integer place is always written and a negative value keeps its sign: a measure of -0.5 mm must not
    // read as ".5".
    QString mask = QStringLiteral("-########0");
    if (places > 0) {
        mask += u'.' + decimalsSource.right(places);
    }
    return Text::FormatPattern(value, mask, QLocale::c());
}

qint64 RandomNumber(qint64 minimum, qint64 maximum) {
    if (minimum > maximum) {
        std::swap(minimum, maximum);
    }
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_int_distribution<qint64>(minimum, maximum)(generator);
}

QString LongEuropeanDate(const DateTime& date, const QString& separator) {
    const auto padded = [](int value, int width) {
        return QString::number(value).rightJustified(width, u'0').right(width);
    };
    return padded(date.day(), 2) + separator + padded(date.month(), 2) + separator + padded(date.year(), 4);
}

QString yesText() {
    return g_yesText;
}

void setYesText(const QString& text) {
    g_yesText = text;
}

PresetDialogAnswers::PresetDialogAnswers(std::function<bool(const DialogRequest&)> answer)
    : m_previous(std::exchange(g_presetAnswer, std::move(answer))) {}

PresetDialogAnswers::~PresetDialogAnswers() {
    g_presetAnswer = std::move(m_previous);
}

} // namespace mFunz
