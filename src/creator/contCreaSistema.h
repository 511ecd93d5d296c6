#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "creator/ReducedSystem.h"
#include "data/SS01_SISTEMI.h"
#include "engine/GenerationInput.h"
#include "engine/GenerationStage.h"
#include "platform/PageContainer.h"

class CustButton;
class GenerationRun;
class Graphics;
class SystemSaver;
class ListGrid;
class Numbers55;
class PageHost;
class QComboBox;
class RecordSet;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QTimer;
class contCheckBox;

// The system creation page "Crea sistema", page 1 of the main window: the player chooses the numbers on the board
// (by hand, with the selection tools, from the archive's rankings and last draws, by a stored algorithm or from a
// file), sets the conditions, generates the system in four stages off the main thread, shows it and saves it.
//
// The controls are public members named as the page's form names them, so that the main window, the archive,
// saved-systems and algorithms pages and the statistics windows reach them. While a generation runs the page locks
// its inputs and everything from outside that would change them is refused or deferred (isGenerating).
// The form is built in contCreaSistemaForm*.cpp, the tools, picks, algorithm, import and run in files of their own.
// Main thread only.
class contCreaSistema : public PageContainer {
    Q_OBJECT
public:
    explicit contCreaSistema(QWidget* parent = nullptr);
    ~contCreaSistema() override;

    PageHost* ParentWindow = nullptr;

    // Colours of the grid of the reduced system (0x00RRGGBB): the position column, the number columns and the
    // figures each have an even row, an odd row and a selected-row colour; the main window's form gives
    // ColorTextPosSel 0xCCCCCC.
    std::uint32_t ColorCellDivider = 0xC0C0C0;
    std::uint32_t ColorRowBack = 0xFFFFFF;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;
    std::uint32_t ColorCellText = 0x222222;
    std::uint32_t ColorCellTextSel = 0xFFFFFF;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorSchedBack = 0xEEEEEE;
    std::uint32_t ColorSchedBackAlt = 0xDDDDDD;
    std::uint32_t ColorSchedBackSel = 0x808080;
    std::uint32_t ColorTextPos = 0x808080;
    std::uint32_t ColorRisBack = 0xFEFEFE;
    std::uint32_t ColorRisBackAlt = 0xEDEDED;
    std::uint32_t ColorRisBackSel = 0xCCCCCC;
    std::uint32_t ColorTextPosSel = 0xFDC301;

    // The inputs changed since the snapshot of the last complete generation, so the next one builds every stage
    // afresh. Every change of the board or of a condition sets it; only a run that ends with nothing changed since
    // its snapshot leaves it false.
    bool bSistemaDaRiElaborare = false;

    // The reduced system: the columns of the latest run or of a saved system loaded back.
    ReducedSystem Ridotte;

    // The three number groups of the conditions: their numbers, the least and greatest count of a column's numbers
    // in each, and whether each group's condition is on (kept in step with its box).
    std::vector<std::int64_t> GrpNums1;
    std::vector<std::int64_t> GrpNums2;
    std::vector<std::int64_t> GrpNums3;
    std::int64_t GrpNum1Min = 0;
    std::int64_t GrpNum1Max = 1;
    std::int64_t GrpNum2Min = 0;
    std::int64_t GrpNum2Max = 1;
    std::int64_t GrpNum3Min = 0;
    std::int64_t GrpNum3Max = 1;
    bool bGrpNum1 = false;
    bool bGrpNum2 = false;
    bool bGrpNum3 = false;
    // The twin and fixed-number conditions are on; kept in step with their boxes for the grid's marks.
    bool bGemelli = false;
    bool bUsaFissa1 = false;
    bool bUsaFissa2 = false;

    // Selection area: the board, the nine tools, the three archive picks, the algorithm row, the import row and
    // the three counts under the conditions column.
    Numbers55* oNumeri = nullptr;
    CustButton* cmdAzzera = nullptr;
    CustButton* cmdSelTutti = nullptr;
    CustButton* cmdInvertiSel = nullptr;
    CustButton* cmdDeselAbilitati = nullptr;
    CustButton* cmdSelAbilitati = nullptr;
    CustButton* cmdAbilitaTutti = nullptr;
    CustButton* cmdSelGemelli = nullptr;
    CustButton* cmdNumeriCasuali = nullptr;
    CustButton* cmdDisabSel = nullptr;
    CustButton* cmdRitardatari = nullptr;
    QComboBox* cboRitardatari = nullptr;
    QLineEdit* txtRitardatari = nullptr;
    CustButton* cmdFrequenti = nullptr;
    QComboBox* cboFrequenti = nullptr;
    QLineEdit* txtFrequenti = nullptr;
    CustButton* cmdEstrazioni = nullptr;
    QComboBox* cboEstrazioni = nullptr;
    QLineEdit* txtEstrazioni = nullptr;
    CustButton* cmdEseguiAlgoritmo = nullptr;
    // The stored algorithms, filled by the algorithms page; each row's Qt::UserRole data is the algorithm's
    // row-tag record (AL01_ID, AL01_DATA, AL01_NOME, AL01_DESCR).
    QComboBox* cboAlgoritmi = nullptr;
    QLabel* lblImportaCSV = nullptr;
    CustButton* cmdImportaCSV = nullptr;
    QLabel* lblNumSel = nullptr;
    QLabel* lblNumDesel = nullptr;
    QLabel* lblNumDis = nullptr;

    // Conditions area. The archive page and the main window seed the sum bounds and the distance sliders from the
    // archive (seedFromArchive); the main window presses cmdAzzeraCondizioni once it has opened.
    contCheckBox* chkSomme = nullptr;
    QLineEdit* txtSommaMin = nullptr;
    QLineEdit* txtSommaMax = nullptr;
    contCheckBox* chkPariDispari = nullptr;
    contCheckBox* chkPariDisp05 = nullptr;
    contCheckBox* chkPariDisp14 = nullptr;
    contCheckBox* chkPariDisp23 = nullptr;
    contCheckBox* chkPariDisp32 = nullptr;
    contCheckBox* chkPariDisp41 = nullptr;
    contCheckBox* chkPariDisp50 = nullptr;
    contCheckBox* chkDistanzaMin = nullptr;
    QSlider* sldDistanzaMin = nullptr;
    QLabel* lblDistanzaEsemp = nullptr;
    contCheckBox* chkDistanzaMax = nullptr;
    QSlider* sldDistanzaMax = nullptr;
    contCheckBox* chkGrp_01_11 = nullptr;
    contCheckBox* chkGrp_12_22 = nullptr;
    contCheckBox* chkGrp_23_33 = nullptr;
    contCheckBox* chkGrp_34_44 = nullptr;
    contCheckBox* chkGrp_45_55 = nullptr;
    QLineEdit* txtGrp01_11_Min = nullptr;
    QLineEdit* txtGrp01_11_Max = nullptr;
    QLineEdit* txtGrp12_22_Min = nullptr;
    QLineEdit* txtGrp12_22_Max = nullptr;
    QLineEdit* txtGrp23_33_Min = nullptr;
    QLineEdit* txtGrp23_33_Max = nullptr;
    QLineEdit* txtGrp34_44_Min = nullptr;
    QLineEdit* txtGrp34_44_Max = nullptr;
    QLineEdit* txtGrp45_55_Min = nullptr;
    QLineEdit* txtGrp45_55_Max = nullptr;
    contCheckBox* chkGemelli = nullptr;
    QLineEdit* txtGemelliMin = nullptr;
    QLineEdit* txtGemelliMax = nullptr;
    contCheckBox* chkFissa1 = nullptr;
    QLineEdit* txtFissa1 = nullptr;
    contCheckBox* chkFissa2 = nullptr;
    QLineEdit* txtFissa2 = nullptr;
    contCheckBox* chkGrpNum1 = nullptr;
    CustButton* cmdGrpNum1 = nullptr;
    contCheckBox* chkGrpNum2 = nullptr;
    CustButton* cmdGrpNum2 = nullptr;
    contCheckBox* chkGrpNum3 = nullptr;
    CustButton* cmdGrpNum3 = nullptr;
    CustButton* cmdAzzeraCondizioni = nullptr;

    // Run area: start and stop, the reduction, one caption, count and bar per stage, the grid and its buttons.
    CustButton* cmdElabora = nullptr;
    CustButton* cmdFerma = nullptr;
    QLabel* lblRiduzione = nullptr;
    QComboBox* cboRiduzione = nullptr;
    QLabel* lblColSistMat = nullptr;
    QLabel* lblColMatriceNum = nullptr;
    QProgressBar* prgMat = nullptr;
    QLabel* lblColSistInt = nullptr;
    QLabel* lblColIntegraliNum = nullptr;
    QProgressBar* prgInt = nullptr;
    QLabel* lblColSistCond = nullptr;
    QLabel* lblColCondizionateNum = nullptr;
    QProgressBar* prgCond = nullptr;
    QLabel* lblColSistRid = nullptr;
    QLabel* lblColRidottoNum = nullptr;
    QProgressBar* prgRid = nullptr;
    CustButton* cmdVisualRidotto = nullptr;
    ListGrid* grdSistema = nullptr;
    CustButton* cmdSalvaSistema = nullptr;

    // The separator lines between the three columns and above the counts.
    QWidget* ln1 = nullptr;
    QWidget* ln2 = nullptr;
    QWidget* ln3 = nullptr;

    // The heading with that index, 0 to 7; null for any other index.
    QLabel* lbl(int index) const;

    // Recounts the board and writes the three counts under it.
    void AggiornaLabel();
    // A count of columns as the page's column counters show it, its thousands grouped as the locale groups them.
    static QString columnCountText(qint64 count);

    // Whether a generation is running: from "Elabora sistema" until the page has wound the run up. Until then
    // nothing from outside may change the page's inputs.
    bool isGenerating() const { return m_generating; }

    // Whether a save is writing the reduced system; the page stays locked until it ends.
    bool isSaving() const { return m_saver != nullptr; }
    // Whether the last save that ended failed (the player has been shown why); false before any save.
    bool lastSaveFailed() const { return m_lastSaveFailed; }

    // Asks a running generation to stop and waits until its worker has ended, as the program's end needs; the page
    // winds the run up at its timer's next tick, as after "Ferma". Returns at once when no generation runs.
    void stopGeneration();

    // For other pages and windows that would change the page's inputs: while a generation or a save runs, tells
    // the player so and returns true (the caller then changes nothing); otherwise returns false.
    bool refuseDuringGeneration();

    // Selects the given numbers on the board for another page or window (a statistics window's import). Refused
    // with a message, changing nothing, while a generation or a save runs (returns false). A number outside 1 to 55 is
    // skipped with a log line and a disabled number stays disabled. The counts are refreshed and the system is
    // marked for a new run.
    bool importNumbers(const std::vector<int>& numbers);

    // The archive's suggestions for the conditions, after a reload of the archive page: the sum bounds around the
    // average sum (written only while the sum condition is off, so bounds the player switched on stay) and, when
    // given, the average smallest and largest distances for the sliders. During a generation they are kept and
    // written when the run ends, so the run's inputs never change under it.
    void seedFromArchive(qint64 sommaMedia, std::optional<std::pair<qint64, qint64>> distanze);

    // Resets every condition; the distance sliders only once the page sits in the main window.
    void AzzeraCondizioni();
    // Switches off a fixed-number condition whose number is 0 or less, whatever its box says (its field then reads
    // "0"); a run, a save and a restore of a saved system call it, since the field's own check runs only on a change.
    void NormalizzaFisse();
    // Writes the example line of the smallest distance: six numbers that many apart, from 1.
    void CambiaEsempioDistanzaMin();
    // Whether any condition box is ticked, the three number groups included.
    bool IsCondizionato() const;

    // Asks the file of numbers to import and selects the numbers of its first line.
    void ImportaNumeriCSV();

    // Shows the reduced system in the grid, one row per column with its figures.
    void VisualizzaRidotto();
    // The grid's cell painting, as the grid calls it: the background handler paints the whole cell with its marks
    // and answers true; the text handler sets the text colour and answers false, so the grid draws the text.
    bool grdSistema_CellBackgroundPaint(Graphics& g, int row, int column);
    bool grdSistema_CellTextPaint(Graphics& g, int row, int column) const;

    // Asks the name of the reduced system and saves it with the header of the run that made it; a stopped run's
    // columns are refused with a message. The outcome is told to the player; SistemaSalvato follows a save.
    void SalvaSistema();
    // The name proposed for a system: "10N - G3 - C30", with " - Condizionato" when any condition box was on.
    static QString NomeProposto(const SS01_SISTEMI& header);

    // Enables (true) or locks (false) the page's inputs around a run; "Ferma" takes the opposite state.
    void AbilitaOggettiPerElaborazione(bool enable);

    // Replaces the engine that the page drives; tests fix its random source, clock and log this way. Only while
    // no generation runs.
    void setGenerationRun(std::unique_ptr<GenerationRun> run);

signals:
    void Open();
    // A system was saved under that identifier; the saved-systems page reloads.
    void SistemaSalvato(qint64 id);

protected:
    void opened() override;
    void resizing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Form (contCreaSistemaForm*.cpp).
    void CreateControls();
    void CreateSelectionArea();
    void CreatePickRows();
    void CreateConditionsArea();
    void CreateBlockAndFixedInputs();
    void CreateGroupInputs();
    void CreateRunArea();
    void CreateStageRows();
    void SetTabOrder();
    QLabel* addLabel(const char* name, const QString& text, const QRect& rect, int pixelSize = 14,
                     Anchors::Edges edges = Anchors::Left | Anchors::Top);
    QLabel* addHeading(int index, const QString& text, const QRect& rect, bool bold = false);
    QLineEdit* addField(const char* name, const QString& text, const QRect& rect, int maxLength);
    QComboBox* addPopup(const char* name, const QStringList& items, int selected, const QRect& rect,
                        Anchors::Edges edges = Anchors::Left | Anchors::Top);
    contCheckBox* addBox(const char* name, const QString& caption, const QRect& rect, bool value = false,
                         std::uint32_t checkColor = 0x0F7FFE);
    QSlider* addSlider(const char* name, int minimum, int maximum, int value, const QRect& rect);
    QProgressBar* addBar(const char* name, const QRect& rect);
    QWidget* addLine(const char* name, std::uint32_t rgb);

    // Conditions (contCreaSistemaConditions.cpp).
    // The fifteen condition boxes, in the order the reset sets them.
    std::array<contCheckBox*, 15> conditionBoxes() const;
    // Each value control, pattern box and group button with the box that governs it (contCreaSistemaLock.cpp).
    std::vector<std::pair<QWidget*, contCheckBox*>> governedControls() const;
    void BindConditionBoxes();
    struct GroupFields {
        std::vector<std::int64_t>& numbers;
        std::int64_t& minimum;
        std::int64_t& maximum;
    };
    GroupFields groupFields(int group);
    void cmdGrpNum_Action(int group);
    void conditionBox_Action(const contCheckBox& box);
    void cmdAzzeraCondizioni_Action();
    void CambiaCaptionDistanze();

    // Condition inputs (contCreaSistemaConditionInputs.cpp).
    void BindConditionInputs();
    std::array<std::pair<QLineEdit*, contCheckBox*>, 2> fixedNumbers() const;
    void boundField_TextChange(QLineEdit& field, int highest);
    void txtFissa_TextChange(QLineEdit& field, contCheckBox& box);
    void txtFissa_LostFocus(QLineEdit& field, contCheckBox& box);
    void sldDistanzaMin_ValueChanged();
    void sldDistanzaMax_ValueChanged();
    void lblDistanzaEsemp_MouseDown();

    // Opening and layout (contCreaSistema.cpp).
    void ResizeLine();

    // Board and tools (contCreaSistemaTools.cpp).
    void oNumeri_Action();
    // Marks the system for a new run, hands each number 1 to 55 with its state to change, then recounts.
    void applyTool(const std::function<void(int number, int state)>& change);
    void cmdAzzera_Action();
    void cmdSelTutti_Action();
    void cmdSelAbilitati_Action();
    void cmdDeselAbilitati_Action();
    void cmdInvertiSel_Action();
    void cmdAbilitaTutti_Action();
    void cmdDisabSel_Action();
    void cmdSelGemelli_Action();
    void cmdNumeriCasuali_Action();

    // Archive picks (contCreaSistemaPicks.cpp).
    void cmdRitardatari_Action();
    void cmdFrequenti_Action();
    void cmdEstrazioni_Action();
    void applyPick(const QComboBox& command, std::unique_ptr<RecordSet> result, const QStringList& numberFields,
                   const char* source);
    // Gives one number the command of a pick or a rule: 0 select, 1 deselect, 2 disable, any other nothing. A
    // number outside 1 to 55 is skipped with a log line naming the source.
    void applyCommand(qint64 command, qint64 number, const char* source);

    // Algorithm (contCreaSistemaAlgorithm.cpp).
    void cmdEseguiAlgoritmo_Action();

    // Import (contCreaSistemaImport.cpp).
    void importFirstLine(const QString& path);

    // Run (contCreaSistemaRun.cpp).
    struct StageControls {
        QLabel* caption;
        QLabel* count;
        QProgressBar* bar;
    };
    std::array<StageControls, kGenerationStageCount> stageControls() const;
    void cmdElabora_Action();
    void cmdFerma_Action();
    void AvviaProcessoMatrice(GenerationInput input);
    void tmrElaborazione_Action();
    void showStageProgress(GenerationStage stage);
    void endStage(GenerationStage stage);
    void endRun(bool complete);
    void FineElaborazione();
    void FermaElaborazione();
    void applyPendingSeed();

    // Grid (contCreaSistemaGrid.cpp, contCreaSistemaGridPaint.cpp).
    void grdSistema_Open();
    void paintNumberMarks(Graphics& g, std::int64_t value);

    // Saving (contCreaSistemaSave.cpp).
    void cmdSalvaSistema_Action();
    void startSave(SS01_SISTEMI header);
    void tmrSalvataggio_Action();

    // The run's snapshot of the page (contCreaSistemaSnapshot.cpp).
    GenerationInput takeSnapshot() const;
    // The header a system made from that snapshot is saved with.
    static SS01_SISTEMI headerOf(const GenerationInput& input);
    std::vector<std::int64_t> selectedNumbers() const;

    std::array<QLabel*, 8> m_lbl{};
    QTimer* tmrElaborazione = nullptr;
    QTimer* tmrSalvataggio = nullptr;
    std::unique_ptr<GenerationRun> m_run;
    // The header the running generation took from the page, for the system it makes.
    SS01_SISTEMI m_runHeader;
    std::unique_ptr<SystemSaver> m_saver;
    bool m_lastSaveFailed = false;
    bool m_generating = false;
    // The stage whose end the timer waits for.
    int m_watchedStage = 0;
    // Whether the running generation rebuilds its first stages: restored after a stop, which leaves them partial.
    bool m_runRecomputes = false;
    struct ArchiveSeed {
        qint64 sommaMedia;
        std::optional<std::pair<qint64, qint64>> distanze;
    };
    std::optional<ArchiveSeed> m_pendingSeed;
};
