#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <memory>

#include "CreatorTestSupport.h"
#include "StageGate.h"
#include "engine/GenerationRun.h"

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
