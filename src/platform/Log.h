#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// The program's one debug-log sink: every trace line and database error line goes through here.
namespace Log {

// Writes one line to the debug log. Safe to call from any thread.
void write(const QString& line);

// While alive, every line written is also handed to the given function (tests read the log this way).
// Captures nest; the newest receives the lines. Create and destroy on one thread.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    QStringList lines() const;
    bool contains(const QString& fragment) const;
    void clear();

    // The captured lines; public only so that the log sink can hold the newest capture.
    struct State;

private:
    std::unique_ptr<State> m_state;
    State* m_previous;
};

} // namespace Log
