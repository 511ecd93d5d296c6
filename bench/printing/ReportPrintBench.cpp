// The A4 report of a large saved system printed to a PDF file: 142,506 columns (as many as every five-number column
// of 30 numbers), and a tenth of it to show that the memory a print takes does not grow with its columns.
// Each run reports its time, the size of the PDF file and how far the process's peak resident memory rose above the
// memory it held when the print started.

#include "BenchApplication.h"
#include "BenchDatabases.h"
#include "data/userDB.h"
#include "platform/PresetPrintService.h"
#include "printing/mStampa.h"

#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr qint64 kWholeSystem = 142506;

// A figure of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
long long statusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stoll(line.substr(key.size() + 1));
    }
    return 0;
}

// Starts a new peak of resident memory from what is resident now.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A copy of the shipped user database holding the two systems, connected as userDB::uDB.
class ReportDatabase {
public:
    ReportDatabase() {
        if (!m_copy.ready())
            return;
        m_whole = save(kWholeSystem);
        m_tenth = save(kWholeSystem / 10);
    }

    std::optional<QVariantMap> system(qint64 columns) const {
        const std::optional<qint64> id = columns == kWholeSystem ? m_whole : m_tenth;
        if (!id)
            return std::nullopt;
        return QVariantMap{{"SS01_ID", *id},
                           {"SS01_DATA", "2024-03-05"},
                           {"SS01_NOME", "Tutte le colonne"},
                           {"SS01_TOT_NUMERI", 30},
                           {"SS01_TOT_COLONNE", columns},
                           {"SS01_GARANZIA_DEL", 5},
                           {"SS01_GARANZIA_CON", 5},
                           {"SS01_NUMERI", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,"
                                           "20,21,22,23,24,25,26,27,28,29,30"}};
    }
    QString pdfPath() const { return m_folder.filePath(QStringLiteral("report.pdf")); }

private:
    // A system of count columns, each five numbers in a row that move along the board from column to column.
    static std::optional<qint64> save(qint64 count) {
        SS01_SISTEMI header;
        header.SS01_NOME = QStringLiteral("Tutte le colonne");
        const bool saved = userDB::saveSystem(header, count, [](qint64 index, SS02_COLONNE& c) {
            const qint64 first = index % 51 + 1;
            c.SS02_NCOL = index + 1;
            c.SS02_NUM1 = first;
            c.SS02_NUM2 = first + 1;
            c.SS02_NUM3 = first + 2;
            c.SS02_NUM4 = first + 3;
            c.SS02_NUM5 = first + 4;
        });
        return saved ? std::optional<qint64>(header.SS01_ID) : std::nullopt;
    }

    BenchDatabases::UserDatabaseCopy m_copy;
    QTemporaryDir m_folder;
    std::optional<qint64> m_whole;
    std::optional<qint64> m_tenth;
};

ReportDatabase& database() {
    static ReportDatabase db;
    return db;
}

void BM_ReportToPdf(benchmark::State& state) {
    const std::optional<QVariantMap> sistema = database().system(state.range(0));
    if (!sistema) {
        state.SkipWithError("the user database could not be prepared");
        return;
    }
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                         QPageLayout::Millimeter);
    PresetPrintService service(a4, database().pdfPath());
    long long peakGrowth = 0;
    for (auto _ : state) {
        const long long before = statusKilobytes("VmRSS");
        resetPeakMemory();
        QEventLoop loop;
        PrintOutcome outcome = PrintOutcome::NotPrinted;
        mStampa::StampaProspettoSuA4(*sistema, 0x7AB1C7, [&](PrintOutcome ended) {
            outcome = ended;
            loop.quit();
        });
        loop.exec();
        peakGrowth = std::max(peakGrowth, statusKilobytes("VmHWM") - before);
        if (outcome != PrintOutcome::Printed)
            state.SkipWithError("the report was not printed");
    }
    state.counters["columns"] = static_cast<double>(state.range(0));
    state.counters["pdf_MB"] = static_cast<double>(QFile(database().pdfPath()).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_growth_MB"] = static_cast<double>(peakGrowth) / 1024.0;
}
BENCHMARK(BM_ReportToPdf)->Arg(kWholeSystem / 10)->Arg(kWholeSystem)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return BenchApplication::run(argc, argv, [] { database(); });
}
