// "Crea sistema da qui...": the selected saved system put back into the creation page, and the restore refused
// while the creation page generates.
#include "SavedTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <atomic>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include "StageGate.h"
#include "creator/contCreaSistema.h"
#include "engine/GenerationRun.h"
#include "platform/ListGrid.h"
#include "saved/SystemColumnsLoad.h"
#include "ui/CustButton.h"
#include "ui/NumberBoard.h"
#include "ui/Numbers55.h"
#include "ui/contCheckBox.h"

namespace {

// Restores stored systems into the creation page and compares its controls, groups, number board
// and reduced columns with what the database held. A test writes the system's header and columns,
// opens the saved page on the host, pushes cmdCaricaSistema and inspects the panel, which is the
// host's own creation page. Values out of range are brought within their limits or ignored with a
// log line, while the numbers of the columns come back untouched. The later tests cover a restore
// that has to wait for the columns, one whose columns cannot be read, and one refused during a
// generation.
class RestoreTest : public SavedPageTest {
protected:
    // The page goes before the host it reaches.
    ~RestoreTest() override { page.reset(); }

    // Stores a system of the columns numbered 1, 2 and 5, with its header then changed by the SQL assignments.
    qint64 addStoredSystem(const QString& numeri, const QString& assignments = {}) {
        // The column numbers skip 3 and 4, so a restore that renumbered the columns by position
        // would be noticed.
        const qint64 id = addSystem("Da ripristinare", "2024-03-02", numeri,
                                    {{1, {1, 2, 3, 4, 5}}, {2, {2, 3, 4, 5, 6}}, {5, {7, 8, 9, 10, 11}}});
        if (!assignments.isEmpty()) {
            // The assignments are pasted in as SQL text and bring their own quotes. They must hold
            // no place marker such as %1, because the second arg() would put the id there.
            EXPECT_TRUE(
                user.run(QStringLiteral("update SS01_SISTEMI set %1 where SS01_ID = %2;").arg(assignments).arg(id)));
        }
        return id;
    }
    void openOnHost() {
        openPage();
        page->ParentWindow = &host;
    }
    // The board's array is indexed by the number itself, so the scan runs from 1 to 55 and never
    // looks at element 0.
    std::set<int> numbersIn(int state) const {
        std::set<int> numbers;
        for (int n = 1; n <= 55; ++n) {
            if (panel.oNumeri->Numeri[static_cast<std::size_t>(n)] == state)
                numbers.insert(n);
        }
        return numbers;
    }

    // The order matters: panel is a reference obtained from host, and members are initialised in
    // the order they are declared.
    SavedHost host;
    contCreaSistema& panel = *host.cntCreaSist();
};

// One row of the table test: the SQL that alters the stored header, and a check that receives the
// panel and the log after the restore.
struct RestoreCase {
    const char* name;
    QString numeri;
    QString assignments;
    std::function<void(const contCreaSistema&, const Log::Capture&)> expect;
};

// A group's lowest and highest count.
using Bounds = std::pair<std::int64_t, std::int64_t>;

// Gives EXPECT_EQ a vector of the right type; a bare braced list would be split at its commas by
// the macro.
std::vector<std::int64_t> members(std::initializer_list<std::int64_t> numbers) {
    return numbers;
}

TEST_F(RestoreTest, StoredRecordsComeBackThroughTheCreationPagesControls) {
    const RestoreCase cases[] = {
        {"only a flag of exactly 1 is on", "1,2,3,4,5",
         "SS01_SOMMA_MIN_MAX = 2, SS01_PARI_DISP = -1, SS01_DISTANZA_MIN = 2, SS01_DISTANZA_MIN_VAL = 10, "
         "SS01_Grp_01_11 = -1, SS01_Grp_01_11_MIN = 3, SS01_GEMELLI = 0, SS01_FISSA1 = 2, SS01_FISSA1_NUM = 9, "
         "SS01_GRUPPO1 = 2, SS01_GRUPPO1_NUMS = '1-2', SS01_GRUPPO2 = -1, SS01_GRUPPO3 = null",
         [](const contCreaSistema& p, const Log::Capture&) {
             // The flags here are 2, -1, 0 and null, and each of them must leave its box off.
             for (const contCheckBox* box : {p.chkSomme, p.chkPariDispari, p.chkDistanzaMin, p.chkGrp_01_11,
                                             p.chkGemelli, p.chkFissa1, p.chkGrpNum1, p.chkGrpNum2, p.chkGrpNum3})
                 EXPECT_FALSE(box->Value()) << box->objectName().toStdString();
             // Values stored beside a flag that is off are not shown: the stored gap of 10 leaves
             // the slider at 4, the block minimum of 3 leaves "1" and the fixed number 9 leaves
             // "0".
             EXPECT_EQ(p.sldDistanzaMin->value(), 4);
             EXPECT_FALSE(p.sldDistanzaMin->isEnabled());
             EXPECT_EQ(p.txtGrp01_11_Min->text(), "1");
             EXPECT_EQ(p.txtFissa1->text(), "0");
             EXPECT_FALSE(p.bGrpNum1 || p.bGrpNum2 || p.bGrpNum3);
             // A group that is off gets the bounds 0 and 1 and no members, although '1-2' is
             // stored for group 1.
             EXPECT_EQ(Bounds(p.GrpNum1Min, p.GrpNum1Max), Bounds(0, 1));
             EXPECT_TRUE(p.GrpNums1.empty());
             EXPECT_FALSE(p.cmdGrpNum1->isEnabled());
         }},
        {"a sum of 1200 is brought to 999", "1,2,3,4,5",
         "SS01_SOMMA_MIN_MAX = 1, SS01_SOMMA_MIN_VAL = 100, SS01_SOMMA_MAX_VAL = 1200",
         [](const contCreaSistema& p, const Log::Capture&) {
             EXPECT_TRUE(p.chkSomme->Value());
             EXPECT_TRUE(p.txtSommaMin->isEnabled());
             EXPECT_EQ(p.txtSommaMin->text(), "100");
             // Only the bound out of range changes; the minimum of 100 is kept.
             EXPECT_EQ(p.txtSommaMax->text(), "999");
         }},
        {"a fixed number of 0 switches its box off, one of 60 becomes 55", "1,2,3,4,5",
         "SS01_FISSA1 = 1, SS01_FISSA1_NUM = 0, SS01_FISSA2 = 1, SS01_FISSA2_NUM = 60",
         [](const contCreaSistema& p, const Log::Capture&) {
             // The flag is 1, but 0 is no playable number, so the box goes off instead of the
             // number being raised to 1.
             EXPECT_FALSE(p.chkFissa1->Value());
             EXPECT_EQ(p.txtFissa1->text(), "0");
             EXPECT_TRUE(p.chkFissa2->Value());
             EXPECT_EQ(p.txtFissa2->text(), "55");
             EXPECT_TRUE(p.bUsaFissa2);
         }},
        {"a block or twin bound of 7 is brought to 5", "1,2,3,4,5",
         "SS01_Grp_12_22 = 1, SS01_Grp_12_22_MIN = 7, SS01_Grp_12_22_MAX = 7, SS01_GEMELLI = 1, "
         "SS01_GEMELLI_MIN = 0, SS01_GEMELLI_MAX = 7",
         [](const contCreaSistema& p, const Log::Capture&) {
             EXPECT_TRUE(p.chkGrp_12_22->Value());
             EXPECT_EQ(p.txtGrp12_22_Min->text(), "5");
             EXPECT_EQ(p.txtGrp12_22_Max->text(), "5");
             EXPECT_TRUE(p.chkGemelli->Value());
             // Zero is a valid lower bound for the twins and stays, while the upper bound goes
             // from 7 to 5.
             EXPECT_EQ(p.txtGemelliMin->text(), "0");
             EXPECT_EQ(p.txtGemelliMax->text(), "5");
         }},
        {"even/odd patterns and gaps, a gap outside its slider clamped", "1,2,3,4,5",
         "SS01_PARI_DISP = 1, SS01_PARI_DISP_23 = 1, SS01_PARI_DISP_32 = 2, SS01_DISTANZA_MIN = 1, "
         "SS01_DISTANZA_MIN_VAL = 9, SS01_DISTANZA_MAX = 1, SS01_DISTANZA_MAX_VAL = 90",
         [](const contCreaSistema& p, const Log::Capture& log) {
             EXPECT_TRUE(p.chkPariDispari->Value());
             // Of the patterns only 2-3 was stored as exactly 1. The 3-2 pattern holds 2 and so
             // counts as off, like those that were not set.
             EXPECT_TRUE(p.chkPariDisp23->Value());
             EXPECT_TRUE(p.chkPariDisp05->isEnabled());
             for (const contCheckBox* box :
                  {p.chkPariDisp05, p.chkPariDisp14, p.chkPariDisp32, p.chkPariDisp41, p.chkPariDisp50})
                 EXPECT_FALSE(box->Value()) << box->objectName().toStdString();
             EXPECT_EQ(p.sldDistanzaMin->value(), 9);
             // The gap of 9 lies within its slider and is kept; 90 goes down to 84, and the log
             // names the field with its stored value.
             EXPECT_EQ(p.sldDistanzaMax->value(), 84);
             EXPECT_TRUE(log.contains("SS01_DISTANZA_MAX_VAL = 90"));
         }},
        {"groups with their members as stored and bounds clamped", "1,2,3,4,5",
         "SS01_GRUPPO1 = 1, SS01_GRUPPO1_MIN = 1, SS01_GRUPPO1_MAX = 7, SS01_GRUPPO1_NUMS = '33-7-7-12.9', "
         "SS01_GRUPPO2 = 0, SS01_GRUPPO2_MIN = 2, SS01_GRUPPO2_NUMS = '1-2', "
         "SS01_GRUPPO3 = 1, SS01_GRUPPO3_MIN = -2, SS01_GRUPPO3_MAX = 2, SS01_GRUPPO3_NUMS = ''",
         [](const contCreaSistema& p, const Log::Capture& log) {
             EXPECT_TRUE(p.chkGrpNum1->Value());
             EXPECT_TRUE(p.bGrpNum1);
             EXPECT_TRUE(p.cmdGrpNum1->isEnabled());
             EXPECT_EQ(Bounds(p.GrpNum1Min, p.GrpNum1Max), Bounds(1, 6));
             // Stored order and repeats survive, and a fraction is cut: '33-7-7-12.9' gives 33, 7,
             // 7, 12.
             EXPECT_EQ(p.GrpNums1, members({33, 7, 7, 12}));
             EXPECT_FALSE(p.bGrpNum2);
             EXPECT_EQ(Bounds(p.GrpNum2Min, p.GrpNum2Max), Bounds(0, 1));
             EXPECT_TRUE(p.GrpNums2.empty());
             EXPECT_TRUE(p.bGrpNum3);
             // The minimum of -2 is raised to 0 and logged, while the maximum of 2 stands.
             EXPECT_EQ(Bounds(p.GrpNum3Min, p.GrpNum3Max), Bounds(0, 2));
             EXPECT_TRUE(p.GrpNums3.empty());
             EXPECT_TRUE(log.contains("SS01_GRUPPO1_MAX = 7"));
             EXPECT_TRUE(log.contains("SS01_GRUPPO3_MIN = -2"));
         }},
        {"the reduction row is clamped to the menu", "1,2,3,4,5", "SS01_IDX_GARANZIA = 9",
         [](const contCreaSistema& p, const Log::Capture&) { EXPECT_EQ(p.cboRiduzione->currentIndex(), 3); }},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and one panel. The rows of the case before are deleted so
        // that the page opens on this case's system, but the panel keeps what the last restore
        // left, and the new one has to overwrite it.
        user.run("delete from SS02_COLONNE; delete from SS01_SISTEMI;");
        addStoredSystem(c.numeri, c.assignments);
        openOnHost();
        // Clearing after the page is open leaves only the messages of the restore for the checks.
        log.clear();
        // Twice, as a player may: the second restore gives the same page, not doubled groups or columns.
        page->cmdCaricaSistema()->Push();
        page->cmdCaricaSistema()->Push();
        c.expect(panel, log);
        // Three columns after two restores, not six: the second replaces the first.
        EXPECT_EQ(panel.Ridotte.size(), 3);
    }
}

TEST_F(RestoreTest, TheBoardHoldsExactlyTheStoredNumbersOfTheBoard) {
    // Eight entries: 3, 17 and 42 are taken, and the other five are the gap between two commas, 0,
    // 56, -4 and the second 3.
    addStoredSystem("3,17,,42,0,56,-4,3");
    openOnHost();
    // The board starts with a state that must vanish: 5 is selected though not stored, 30 is
    // disabled, and 17 is disabled although the system needs it selected.
    panel.oNumeri->SelezionaNumero(5);
    panel.oNumeri->DisabilitaNumero(17);
    panel.oNumeri->DisabilitaNumero(30);
    log.clear();
    page->cmdCaricaSistema()->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{3, 17, 42}));
    EXPECT_TRUE(numbersIn(NumberBoard::kDisabled).empty());
    EXPECT_EQ(panel.lblNumSel->text(), "Numeri selezionati: 3");
    // All rejected entries share one log line, in the order they are stored.
    EXPECT_EQ(
        log.lines().filter("SS01_NUMERI"),
        QStringList{R"(SS01_NUMERI - 5 voci ignorate, non numeri da 1 a 55 o ripetute: "", "0", "56", "-4", "3")"});
    // The creation page shown for the first time keeps them.
    host.hostWindow()->show();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{3, 17, 42}));
}

TEST_F(RestoreTest, TheStoredColumnsBecomeTheReducedSystemAndTheCreationPageIsShown) {
    addStoredSystem("1,2,3,4,5,6,7,8,9,10,11", "SS01_GRUPPO1 = 1, SS01_GRUPPO1_MAX = 2, SS01_GRUPPO1_NUMS = '7-8'");
    openOnHost();
    page->cmdCaricaSistema()->Push();
    ASSERT_EQ(panel.Ridotte.size(), 3);
    EXPECT_EQ(panel.Ridotte.origin(), ReducedSystem::Origin::SavedSystem);
    std::vector<std::int64_t> ids;
    // The ids must be the stored column numbers 1, 2 and 5, not the positions 1, 2 and 3.
    for (qsizetype i = 0; i < panel.Ridotte.size(); ++i)
        ids.push_back(panel.Ridotte.colonna(i).ID);
    EXPECT_EQ(ids, members({1, 2, 5}));
    EXPECT_EQ(panel.Ridotte.colonna(2).Num1, 7);
    EXPECT_EQ(panel.grdSistema->rowCount(), 3);
    // Row 2 is the third row, yet it is labelled with the stored number 5.
    EXPECT_EQ(panel.grdSistema->cell(2, 0), "5°");
    EXPECT_EQ(panel.lblColRidottoNum->text(), "3");
    EXPECT_TRUE(panel.bSistemaDaRiElaborare);
    EXPECT_EQ(host.creationPageShown, 1);
    // The saved page keeps its own selection and columns.
    EXPECT_EQ(page->grdSistemi()->listIndex(), 0);
    EXPECT_EQ(page->grdColonne()->rowCount(), 3);
}

TEST_F(RestoreTest, ASystemWithoutColumnsStillShowsTheCreationPage) {
    // With no columns the reduced system is empty, but the numbers are still restored and the page
    // is still shown.
    addSystem("Vuoto", "2024-03-01", "5,6,7,8,9", {});
    openOnHost();
    page->cmdCaricaSistema()->Push();
    EXPECT_TRUE(panel.Ridotte.isEmpty());
    EXPECT_EQ(panel.grdSistema->rowCount(), 0);
    EXPECT_EQ(panel.lblColRidottoNum->text(), "0");
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(host.creationPageShown, 1);
}

TEST_F(RestoreTest, ARestoreAskedWhileTheColumnsAreReadWaitsForThem) {
    addLargeSystem("Grande", "2024-03-01", "1,2,3,4,5,6", SystemColumnsLoad::kBackgroundFrom);
    page = std::make_unique<contSistemiSalvati>();
    page->open();
    // The host is set before the refresh, because the restore that runs when the read ends has to
    // reach the creation page through it.
    page->ParentWindow = &host;
    page->RefreshData(0);
    // If the read were already over, the push would restore at once and the test would prove
    // nothing.
    ASSERT_TRUE(page->isLoadingColumns());
    page->cmdCaricaSistema()->Push();
    // The push is remembered: the command is disabled and the creation page untouched until the
    // read ends, and then the restore runs without a second push.
    EXPECT_FALSE(page->cmdCaricaSistema()->isEnabled());
    EXPECT_EQ(host.creationPageShown, 0);
    EXPECT_TRUE(panel.Ridotte.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isLoadingColumns(); }, 10000));
    EXPECT_EQ(panel.Ridotte.size(), SystemColumnsLoad::kBackgroundFrom);
    EXPECT_EQ(host.creationPageShown, 1);
}

TEST_F(RestoreTest, NumbersNoDrawHoldsComeBackAsStoredWithTheRestOfTheSystem) {
    addStoredSystem("1,2,3,4,5,6,7,8,9,10,11", "SS01_TOT_COLONNE = 12");
    // The update hits the third column, numbered 5, with values at both ends of the 64-bit range,
    // so any narrowing or clamping on the way would show.
    ASSERT_TRUE(user.run("update SS02_COLONNE set SS02_NUM1 = 0, SS02_NUM2 = 99, SS02_NUM3 = -4, "
                         "SS02_NUM4 = 9223372036854775807, SS02_NUM5 = -9223372036854775808 where SS02_NCOL = 5;"));
    openOnHost();
    EXPECT_TRUE(page->cmdCaricaSistema()->isEnabled());
    page->cmdCaricaSistema()->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    ASSERT_EQ(panel.Ridotte.size(), 3);
    // Going by the update above, the leading 0 is the first number and the 5 after it is the
    // column's own number; the other four numbers follow.
    EXPECT_EQ(panel.Ridotte.colonna(2), (ClsColonna{0, 5, 99, -4, std::numeric_limits<std::int64_t>::max(),
                                                    std::numeric_limits<std::int64_t>::min()}));
    ASSERT_EQ(panel.grdSistema->rowCount(), 3);
    QStringList shown;
    for (int column = 0; column <= 5; ++column)
        shown.append(panel.grdSistema->cell(2, column));
    EXPECT_EQ(shown, (QStringList{"5°", "0", "99", "-4", "9223372036854775807", "-9223372036854775808"}));
    // The row's figures take such numbers too: the sum of the extremes wraps back to the true sum, and a number
    // outside 1 to 55 is in no block.
    EXPECT_EQ(panel.grdSistema->cell(2, 6), "94");
    EXPECT_EQ(panel.grdSistema->cell(2, 12), "0");
    EXPECT_EQ(host.creationPageShown, 1);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(RestoreTest, ASystemWhoseColumnsCannotBeReadLeavesTheCreationPageAsItIs) {
    addStoredSystem("1,2,3,4,5,6,7");
    // Without the table the columns cannot be read, while the header row is still there.
    ASSERT_TRUE(user.run("drop table SS02_COLONNE;"));
    openOnHost();
    // A number the stored system does not hold, so even a partial restore would change the board.
    panel.oNumeri->SelezionaNumero(40);
    page->cmdCaricaSistema()->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{40}));
    EXPECT_EQ(host.creationPageShown, 0);
    // Exactly one dialog has been recorded by the end of the opening and the push together.
    EXPECT_EQ(dialogTitles(), QStringList{"Sistemi salvati"});
}

TEST_F(RestoreTest, ARestoreWhileTheCreationPageGeneratesIsRefusedAndChangesNothing) {
    // The gate can stop the run at a named stage, and the clock stands at 0. Both are shared
    // pointers, so the run can go on using them whatever the test does with its own copies.
    auto gate = std::make_shared<StageGate>();
    auto clock = std::make_shared<std::atomic<std::int64_t>>(0);
    panel.setGenerationRun(
        std::make_unique<GenerationRun>(RandomSource(7), StageGate::sink(gate), [clock] { return clock->load(); }));
    addStoredSystem("40,41,42,43,44,45", "SS01_SOMMA_MIN_MAX = 1, SS01_GRUPPO1 = 1, SS01_GRUPPO1_NUMS = '40'");
    openOnHost();
    for (int n = 1; n <= 8; ++n)
        panel.oNumeri->SelezionaNumero(n);
    // The hold is set before the push; otherwise the run could pass the stage before anyone
    // stopped it.
    gate->holdAt("thrIntegrali");
    panel.cmdElabora->Push();
    ASSERT_TRUE(gate->waitUntilHeld());
    // Only the refusal of the restore should be counted below.
    dialogs.clear();

    page->cmdCaricaSistema()->Push();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Elaborazione in corso");
    // The board, the sum box and group 1 would all differ if any part of the stored system had
    // been applied before the refusal.
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(panel.chkSomme->Value());
    EXPECT_FALSE(panel.bGrpNum1);
    EXPECT_TRUE(panel.GrpNums1.empty());
    EXPECT_EQ(host.creationPageShown, 0);

    // The run must end normally, which its origin CompleteRun shows; the same push that was
    // refused then works.
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !panel.isGenerating(); }, 20000));
    EXPECT_EQ(panel.Ridotte.origin(), ReducedSystem::Origin::CompleteRun);
    page->cmdCaricaSistema()->Push();
    EXPECT_EQ(numbersIn(NumberBoard::kSelected), (std::set<int>{40, 41, 42, 43, 44, 45}));
    EXPECT_EQ(panel.Ridotte.origin(), ReducedSystem::Origin::SavedSystem);
    // The count is 1 after two pushes, because the refused one did not show the page.
    EXPECT_EQ(host.creationPageShown, 1);
}

} // namespace
