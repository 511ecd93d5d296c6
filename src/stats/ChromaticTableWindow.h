#pragma once

#include <functional>
#include <memory>

#include "stats/ChromaticTable.h"
#include "stats/StatsWindow.h"

class Canvas;

// The two chromatic table windows: the 55 numbers coloured by their rank in a ranking of the archive, on a band
// across the window. The ranking is read once, when the window opens, so the table shows the archive as it was
// then. The windows differ only in the settings below. Main thread only.
class ChromaticTableWindow : public StatsWindow {
    Q_OBJECT
public:
    struct Settings {
        const char* objectName;
        QString title;
        QString heading;
        QString description;
        QString helpPath;
        // The ranking, best first, with ST03_NUMBER, at most that many rows; null when it is empty or fails.
        std::function<std::unique_ptr<RecordSet>(qint64 rows)> ranking;
        // The value a row writes in its number's cell.
        std::function<QString(RecordSet&)> value;
        ChromaticTable::Look look;
    };

    Canvas* picNumeri() const { return m_picNumeri; }
    const ChromaticTable::Entries& entries() const { return m_entries; }
    const ChromaticTable::Look& look() const { return m_look; }

protected:
    ChromaticTableWindow(const Settings& settings, QWidget* parent);

private:
    void SettaColori(const Settings& settings);

    Canvas* m_picNumeri;
    ChromaticTable::Look m_look;
    ChromaticTable::Entries m_entries;
};
