#pragma once

#include <QString>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "data/SS03_SISTEMI_MATRICE.h"
#include "data/SS04_MATRICE.h"
#include "engine/EngineLog.h"
#include "matrices/MatrixDevelopment.h"
#include "platform/PageContainer.h"

class CustButton;
class Graphics;
class ListGrid;
class MatrixColumnsImport;
class Numbers55light;
class PageHost;
class PageStep;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class ReadAfterLongWrite;
class SystemSaver;
class contCheckBox;
template <typename Columns> class ColumnsLoad;

// The matrices page, page 5 of the main window: the player's library of matrices (named patterns of five-position
// columns over the positions 1 to N, with a guarantee) filtered by guarantee, the editing of a matrix's header and
// of its columns and their order, the import of columns from a text file (read and stored by a worker), and the
// development of a matrix onto N chosen numbers, which can be saved as a saved system. Every change is written to
// the user database at once and checked; a failure is told to the user. A large matrix's columns are read, developed
// and saved on workers, so that a matrix of millions of columns never freezes the window. Main thread only.
class contMatrici : public PageContainer {
    Q_OBJECT
public:
    explicit contMatrici(QWidget* parent = nullptr);
    // Waits for an import or a save still writing, and for a development still running; stops a read of columns.
    ~contMatrici() override;

    // Controls.
    // The label with that index, 0 to 13; null for any other index.
    QLabel* lbl(int index) const;
    // The position field 1 to 5; null for any other index.
    QLineEdit* txtNum(int index) const;
    CustButton* cmdSalvaColonna() const { return m_cmdSalvaColonna; }
    CustButton* cmdEliminaColonna() const { return m_cmdEliminaColonna; }
    CustButton* cmdSu() const { return m_cmdSu; }
    CustButton* cmdGiu() const { return m_cmdGiu; }
    QWidget* ln1() const { return m_ln1; }
    QLineEdit* txtNome() const { return m_txtNome; }
    CustButton* cmdSalvaSistema() const { return m_cmdSalvaSistema; }
    CustButton* cmdEliminaSistema() const { return m_cmdEliminaSistema; }
    CustButton* cmdNuovoSistema() const { return m_cmdNuovoSistema; }
    CustButton* cmdNuovaColonna() const { return m_cmdNuovaColonna; }
    ListGrid* grdSistemi() const { return m_grdSistemi; }
    ListGrid* grdColonne() const { return m_grdColonne; }
    QLineEdit* txtTotNum() const { return m_txtTotNum; }
    QLineEdit* txtGarDel() const { return m_txtGarDel; }
    QLineEdit* txtConXnum() const { return m_txtConXnum; }
    QLineEdit* txtTotCol() const { return m_txtTotCol; }
    Numbers55light* oNumeri() const { return m_oNumeri; }
    QWidget* ln2() const { return m_ln2; }
    CustButton* cmdImpColDaFile() const { return m_cmdImpColDaFile; }
    CustButton* cmdAzzera() const { return m_cmdAzzera; }
    CustButton* cmdNumeriCasuali() const { return m_cmdNumeriCasuali; }
    CustButton* cmdSviluppo() const { return m_cmdSviluppo; }
    ListGrid* grdSviluppo() const { return m_grdSviluppo; }
    CustButton* cmdSalvaSviluppo() const { return m_cmdSalvaSviluppo; }
    // Shows how far a read of a large matrix's columns has got; hidden otherwise.
    QProgressBar* prgColonne() const { return m_prgColonne; }
    contCheckBox* optGar2() const { return m_optGar2; }
    contCheckBox* optGar3() const { return m_optGar3; }
    contCheckBox* optGar4() const { return m_optGar4; }

    // Colours of the grids' painting (0x00RRGGBB).
    std::uint32_t BorderColor = 0xFFFFFF;
    std::uint32_t ColorRowBack = 0xFFFFFF;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;
    // The main window; set by it when the page opens. Saving a development reloads its saved-systems page.
    PageHost* ParentWindow = nullptr;
    std::uint32_t ColorCellText = 0x222222;
    std::uint32_t ColorCellTextSel = 0xFFFFFF;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorCellDivider = 0xC0C0C0;
    std::uint32_t ColorRisBack = 0xFEFEFE;
    std::uint32_t ColorRisBackAlt = 0xEDEDED;
    std::uint32_t ColorRisBackSel = 0xAAAAAA;
    std::uint32_t ColorSchedBack = 0xEEEEEE;
    std::uint32_t ColorSchedBackAlt = 0xDDDDDD;
    std::uint32_t ColorSchedBackSel = 0x808080;
    std::uint32_t ColorTextPos = 0x808080;
    std::uint32_t ColorTextPosSel = 0xFDC301;

    // Reloads the matrix list from the user database with the filter clause (empty: every matrix, and the three
    // guarantee boxes are ticked) and selects the matrix with that identifier, else the first row; 0 names none.
    // With no matrix to list the page shows nothing selected. Raises AfterRefreshData when the list has rows. While a
    // long write of the program's own has the file locked (on the rollback journal), the list keeps what it shows and
    // is reloaded once the write is over.
    void RefreshData(qint64 idMatrice, const QString& filtro);

    // Reloads the columns of the matrix and selects the given column, else the first one; raises
    // AfterRefreshDataColonne.
    void RefreshDataColonne(const SS03_SISTEMI_MATRICE& matrice, const SS04_MATRICE& colonna);
    // The column listed at that row of the column grid; none outside its rows.
    std::optional<SS04_MATRICE> listedColumn(int row) const;

    // Whether an import of columns from a file is running: from the chosen file until the page has shown how it
    // went (importFinished). Until then the page refuses every change to the matrices.
    bool isImporting() const { return m_import != nullptr; }
    // Whether the last import that ended stored nothing (its message has been shown).
    bool lastImportFailed() const { return m_lastImportFailed; }

    // Whether the selected matrix's columns are being read on a worker, until the column list shows them. Meanwhile
    // the list is empty and "Sviluppa Sistema" waits for them.
    bool isLoadingColumns() const { return m_load != nullptr; }
    // Stops a read of columns still running and waits for it; the column list stays empty.
    void stopLoading();
    // Whether a development runs on a worker, until the development grid shows it.
    bool isDeveloping() const { return m_developing.valid(); }
    // Where a development on a worker writes "thrSviluppo" as it begins, on the worker: the tests hold it there.
    // None by default.
    void setDevelopmentTrace(EngineLog trace) { m_developmentTrace = std::move(trace); }
    // Whether a development is being saved as a saved system: from the confirmed name until the page has shown how
    // it went. Until then the page refuses every change to the matrices.
    bool isSaving() const { return m_saver != nullptr; }
    // Whether the last save of a development that ended stored nothing (its message has been shown).
    bool lastSaveFailed() const { return m_lastSaveFailed; }
    // Whether a matrix is being deleted on a worker; the page is locked meanwhile.
    bool isDeleting() const;
    // Whether the last delete that ended failed (its message has been shown).
    bool lastDeleteFailed() const;

signals:
    // The page has opened; the main window sets ParentWindow here.
    void Open();
    void AfterRefreshData();
    void AfterRefreshDataColonne();
    // An import has ended, stored or not, and the page has shown how it went.
    void importFinished();

protected:
    void opened() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Form (contMatriciForm.cpp).
    void CreateControls();
    void addLabels();
    void addMatrixBand();
    void addColumnBand();
    void addDevelopmentBand();
    void connectHandlers();
    QLabel* addLabel(int index, const QString& text, const QRect& rect, Anchors::Edges edges, bool bold = false,
                     bool centred = false);
    QLineEdit* addField(const char* name, const QRect& rect, Anchors::Edges edges, const QString& text = {},
                        int maxLength = 0);
    contCheckBox* addGuaranteeBox(const char* name, const QString& caption, const QRect& rect);
    QTimer* addTimer(const char* name, int periodMs);
    QWidget* addLine(const char* name, int x);
    void setUpColumnGrid(ListGrid& grid, int numberSize, int positionSize);

    // Painting (contMatriciPaint.cpp).
    bool grdSistemi_CellBackgroundPaint(Graphics& g, int row) const;
    void grdSistemi_CellTextPaint(Graphics& g, int row) const;
    bool columnGrid_CellBackgroundPaint(const ListGrid& grid, Graphics& g, int row, int column) const;
    void columnGrid_CellTextPaint(const ListGrid& grid, Graphics& g, int row, int column, int numberSize,
                                  int positionSize) const;

    // Matrix list and header fields (contMatriciList.cpp).
    void OptGarSisMatrici();
    void grdSistemi_Change();
    void AbilitaCampiSistema(bool abilita);
    void AzzeraCampiSistema();
    void CompilaCampiSistema(const QVariantMap& record);
    void showNoMatrixSelected();
    // The selected matrix's record; none while no matrix is selected.
    std::optional<SS03_SISTEMI_MATRICE> matriceSelezionata() const;

    // Header editing (contMatriciHeader.cpp).
    void NuovoSistema();
    void SalvaSistema();
    void EliminaSistema();
    // Deletes the matrix with its rows on a worker, the page locked and the delete button telling the progress.
    void deleteMatrix(const SS03_SISTEMI_MATRICE& matrice);
    void CheckNumeroDa1a5(QLineEdit* field);
    void txtNome_LostFocus();

    // Columns (contMatriciColumns.cpp).
    void CaricaColonneSistema(qint64 idMatrice, qint64 idColonna);
    void tmrColonne_Action();
    void finishLoading();
    // Lists the columns and selects the one with that identifier, else the first one; a read still running is
    // dropped.
    void showColumns(std::vector<SS04_MATRICE> colonne, qint64 idColonna);
    void grdColonne_Change();
    void AbilitaCampiColonne(bool abilita);
    void AzzeraCampiColonne();
    void CompilaCampiColonne(const SS04_MATRICE& colonna);
    void CheckNumero(QLineEdit* field);
    void NuovaColonna();
    void SalvaColonna();
    void EliminaColonna();
    void SpostaColonnaSu();
    void SpostaColonnaGiu();
    void SpostaColonna(int offset);
    std::optional<SS04_MATRICE> colonnaSelezionata() const;
    // The total of numbers that bounds the positions: the whole number of "Tot.Numeri" as it stands.
    qint64 totaleNumeri() const;

    // Import (contMatriciImport.cpp).
    void ImportaColonneDaFileCSV();
    void importFile(qint64 idMatrice, const QString& path);
    void tmrImportazione_Action();
    void showImportOutcome(MatrixColumnsImport& import);
    // While an import or a save runs, tells the player so and returns true (the caller then changes nothing).
    bool refuseDuringWrite();

    // Development (contMatriciDevelop.cpp).
    void oNumeri_Open();
    void AggiornaLabel();
    void cmdAzzera_Action();
    void cmdNumeriCasuali_Action();
    void cmdSviluppo_Action();
    void SviluppaSistema();
    void tmrSviluppo_Action();
    void showDevelopment(MatrixDevelopment::Development sviluppo);
    void grdSviluppo_Change();
    // "Sviluppa Sistema" waits for the matrix's columns and for a development running; the save needs developed
    // rows and no save running.
    void updateDevelopmentCommands();
    std::vector<int> numeriScelti() const;

    // Saving a development (contMatriciSave.cpp).
    void SalvaNeiSistemiSalvati();
    void storeDevelopment(std::shared_ptr<const MatrixDevelopment::Development> sviluppo, const QString& nome);
    void tmrSalvataggio_Action();

    std::array<QLabel*, 14> m_lbl{};
    std::array<QLineEdit*, 5> m_txtNum{};
    CustButton* m_cmdSalvaColonna = nullptr;
    CustButton* m_cmdEliminaColonna = nullptr;
    CustButton* m_cmdSu = nullptr;
    CustButton* m_cmdGiu = nullptr;
    QWidget* m_ln1 = nullptr;
    QLineEdit* m_txtNome = nullptr;
    CustButton* m_cmdSalvaSistema = nullptr;
    CustButton* m_cmdEliminaSistema = nullptr;
    CustButton* m_cmdNuovoSistema = nullptr;
    CustButton* m_cmdNuovaColonna = nullptr;
    ListGrid* m_grdSistemi = nullptr;
    ListGrid* m_grdColonne = nullptr;
    QLineEdit* m_txtTotNum = nullptr;
    QLineEdit* m_txtGarDel = nullptr;
    QLineEdit* m_txtConXnum = nullptr;
    QLineEdit* m_txtTotCol = nullptr;
    Numbers55light* m_oNumeri = nullptr;
    QWidget* m_ln2 = nullptr;
    CustButton* m_cmdImpColDaFile = nullptr;
    CustButton* m_cmdAzzera = nullptr;
    CustButton* m_cmdNumeriCasuali = nullptr;
    CustButton* m_cmdSviluppo = nullptr;
    ListGrid* m_grdSviluppo = nullptr;
    CustButton* m_cmdSalvaSviluppo = nullptr;
    contCheckBox* m_optGar2 = nullptr;
    contCheckBox* m_optGar3 = nullptr;
    contCheckBox* m_optGar4 = nullptr;
    QProgressBar* m_prgColonne = nullptr;
    // Watch a running import, read, development and save, and show their progress.
    QTimer* m_tmrImportazione = nullptr;
    QTimer* m_tmrColonne = nullptr;
    QTimer* m_tmrSviluppo = nullptr;
    QTimer* m_tmrSalvataggio = nullptr;
    // Reloads the matrix list once the long write that a reload gave way to is over.
    ReadAfterLongWrite* m_readAgain = nullptr;

    // The columns the column grid lists, in its order; null while it lists none.
    std::shared_ptr<const std::vector<SS04_MATRICE>> m_colonne;
    // The running read of the selected matrix's columns, and the column to select once they are in; null when none
    // runs.
    std::unique_ptr<ColumnsLoad<std::vector<SS04_MATRICE>>> m_load;
    qint64 m_idColonnaDaSelezionare = -1;
    // The development shown in the development grid; null before the first development and while one runs.
    std::shared_ptr<const MatrixDevelopment::Development> m_sviluppo;
    // The development running on a worker; not valid when none runs.
    std::future<MatrixDevelopment::Development> m_developing;
    EngineLog m_developmentTrace;
    // The running import and save; null when none runs.
    std::unique_ptr<MatrixColumnsImport> m_import;
    bool m_lastImportFailed = false;
    std::unique_ptr<SystemSaver> m_saver;
    bool m_lastSaveFailed = false;
    // The delete of a matrix running on its worker.
    PageStep* m_step = nullptr;
};
