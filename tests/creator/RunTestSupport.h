#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CreatorTestSupport.h"
#include "engine/GenerationRun.h"

// Holds the run's worker as it begins a chosen stage (the engine traces each stage's start with the name of its
// worker) until released; keeps the engine's trace.
class StageGate {
public:
    static EngineLog sink(const std::shared_ptr<StageGate>& gate) {
        return [gate](const std::string& line) { gate->trace(line); };
    }
    void holdAt(const std::string& stageThread) {
        const std::lock_guard lock(m_mutex);
        m_hold = stageThread;
        m_held = m_released = false;
    }
    bool waitUntilHeld() {
        return QTest::qWaitFor([this] {
            const std::lock_guard lock(m_mutex);
            return m_held;
        });
    }
    void release() {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_hold.clear();
        m_changed.notify_all();
    }
    int count(const std::string& prefix) const {
        const std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                              [&](const std::string& line) { return line.starts_with(prefix); }));
    }

private:
    void trace(const std::string& line) {
        std::unique_lock lock(m_mutex);
        m_lines.push_back(line);
        if (line == m_hold) {
            m_held = true;
            m_changed.wait(lock, [this] { return m_released; });
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_hold;
    bool m_held = false;
    bool m_released = false;
    std::vector<std::string> m_lines;
};

// A creation page driving an engine with a fixed shuffle, a clock the test sets and a gate on its stages.
class RunTest : public CreatorPageTest {
protected:
    RunTest() {
        auto run = std::make_unique<GenerationRun>(RandomSource(7), StageGate::sink(gate),
                                                   [clock = clock] { return clock->load(); });
        engine = run.get();
        page.setGenerationRun(std::move(run));
        // Fixed numbers above 0, so that starting a run switches no box off and an unchanged system stays so.
        page.txtFissa1->setText(QStringLiteral("1"));
        page.txtFissa2->setText(QStringLiteral("2"));
    }
    ~RunTest() override { gate->release(); }

    bool waitForEnd() {
        return QTest::qWaitFor([this] { return !page.isGenerating(); }, 20000);
    }
    QStringList texts(std::initializer_list<const QLabel*> labels) const {
        QStringList result;
        for (const QLabel* label : labels)
            result.append(label->text());
        return result;
    }
    QStringList counts() const {
        return texts(
            {page.lblColMatriceNum, page.lblColIntegraliNum, page.lblColCondizionateNum, page.lblColRidottoNum});
    }
    // The count a stage label shows, whatever the locale's grouping.
    static qint64 shownCount(const QLabel* label) {
        QString digits = label->text();
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return digits.toLongLong();
    }
    QStringList captions() const {
        return texts({page.lblColSistMat, page.lblColSistInt, page.lblColSistCond, page.lblColSistRid});
    }

    std::shared_ptr<StageGate> gate = std::make_shared<StageGate>();
    std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>>(0);
    GenerationRun* engine = nullptr;
};
