#pragma once

#include <QString>

#include <functional>

class DateTime;

// Helpers that many pages share: the program's message dialog and Yes/No question, number and date texts, and a
// bounded random integer. The dialogs run on the main thread only; the other functions are safe on any thread.
namespace mFunz {

// Shows a modal message dialog over the active window; whenClosed runs once the user has closed it. With question
// set, the dialog carries the question icon and its one button is captioned with yesText(). The call itself does
// not wait: nothing after it may rely on the dialog having been seen.
void ShowDialog(const QString& title, const QString& message, const QString& explanation, bool question,
                std::function<void()> whenClosed = {});

// Shows a modal message dialog as ShowDialog does without the question flag, its one button captioned with the
// caption given instead of the platform's own.
void ShowNotice(const QString& title, const QString& message, const QString& explanation, const QString& caption,
                std::function<void()> whenClosed = {});

// Asks a modal Yes/No question over the active window; answered runs once with true only when the user pressed
// the button captioned with yesText(), and with false for "No" and every other way of closing the dialog. The call
// itself does not wait.
void ShowQuestionYesNo(const QString& title, const QString& message, const QString& explanation,
                       std::function<void(bool yes)> answered);

// Tells the player that a change was refused by a database, which has logged the reason: title names the
// operation, explanation what was not done and reason, when the database told one, why in plain words (a full disk,
// a read-only or busy file), on a line of its own. Every change the program makes is one statement or one
// transaction, so the dialog also says that nothing was changed. The call does not wait.
void ShowWriteFailure(const QString& title, const QString& explanation, const QString& reason = {});

// The value with exactly decimals places (a negative count counts as 0, more than 23 as 23), a point as decimal
// separator whatever the locale, no grouping.
QString FormatText(double value, qint64 decimals);

// A uniformly drawn integer between the two bounds, both included. Bounds given the wrong way round are swapped.
qint64 RandomNumber(qint64 minimum, qint64 maximum);

// The date as zero-padded day, month and four-digit year joined by the separator: "05/03/2024". A year past 9999
// keeps its last four digits.
QString LongEuropeanDate(const DateTime& date, const QString& separator);

// The caption of the dialogs' "Yes" button. The application sets its localised text at start; "Yes" until then.
QString yesText();
void setYesText(const QString& text);

// What a dialog asked: tests read it through PresetDialogAnswers.
struct DialogRequest {
    QString title;
    QString message;
    QString explanation;
    bool questionIcon = false;
    // Empty when the dialog keeps its platform's default button.
    QString actionCaption;
    // Empty when the dialog shows no cancel button.
    QString cancelCaption;
};

// While alive, every dialog of this module is handed to the given function instead of being shown, and the
// dialog's follow-up runs at once with the function's result as the answer (true: the action button closed the
// dialog). Create and destroy on the main thread.
class PresetDialogAnswers {
public:
    explicit PresetDialogAnswers(std::function<bool(const DialogRequest&)> answer);
    ~PresetDialogAnswers();
    PresetDialogAnswers(const PresetDialogAnswers&) = delete;
    PresetDialogAnswers& operator=(const PresetDialogAnswers&) = delete;

private:
    std::function<bool(const DialogRequest&)> m_previous;
};

} // namespace mFunz
