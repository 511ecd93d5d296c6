#pragma once

#include <QtGlobal>

#include <memory>
#include <optional>

#include "data/SS01_SISTEMI.h"
#include "data/userDBSavedColumns.h"
#include "engine/ClsColonna.h"

class ColumnBuffer;

// The reduced system that the creation page shows and saves: the columns of its latest run, complete or stopped,
// or those of a saved system that the saved-systems page loads back. It shares the columns it holds instead of
// copying them (a system can hold 3,478,761 columns), so a copy is cheap and stays valid whatever the page holds
// next. Changed on the main thread only; a copy may be read on another thread (the save worker reads its own).
class ReducedSystem {
public:
    enum class Origin {
        None,        // nothing generated or loaded
        CompleteRun, // every stage of the run ended
        StoppedRun,  // the columns kept before "Ferma": they do not hold the guarantee the reduction promises
        SavedSystem, // the columns of a saved system loaded back
    };

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    Origin origin() const { return m_origin; }

    // The column at an index below size(): its ID (its number within the system) and its five numbers as held.
    ClsColonna colonna(qsizetype index) const;

    void clear();
    // The header of a saved system as the run that made these columns took it from the page: its numbers,
    // reduction and conditions. None for the columns of a saved system loaded back.
    const std::optional<SS01_SISTEMI>& header() const { return m_header; }

    // The reduced columns a run left, every column it published, complete or not, with the run's header.
    void assignRun(std::shared_ptr<const ColumnBuffer> columns, bool complete, SS01_SISTEMI header);
    // The columns of a saved system, numbered as stored, shared with whoever read them.
    void assignSaved(std::shared_ptr<const userDB::SavedColumns> columns);

private:
    std::shared_ptr<const ColumnBuffer> m_run;
    std::shared_ptr<const userDB::SavedColumns> m_saved;
    qsizetype m_size = 0;
    Origin m_origin = Origin::None;
    std::optional<SS01_SISTEMI> m_header;
};
