#pragma once

#include <QStringList>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/userDBSavedColumns.h"
#include "platform/PageContainer.h"
#include "saved/Verification.h"

class Canvas;
class CustButton;
class Graphics;
class ListGrid;
class PageHost;
class PageStep;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class ReadAfterLongWrite;
class SystemColumnsLoad;
namespace PageForm {
struct ListLook;
}

// The saved systems page, page 2 of the main window. Its list shows the systems of the user database; the
// selected one's numbers and columns are shown and verified at once against the draw of the verification panel,
// which the player chooses from the archive by year and date, types in, or gets from the archive page. The page
// deletes, renames and exports the selected system. A system's columns are held compactly and shown through a
// row source, so a system of millions of columns is shown without an object per row; a large one is read on a
// worker while the page stays responsive. Main thread only.
class contSistemiSalvati : public PageContainer {
    Q_OBJECT
public:
    explicit contSistemiSalvati(QWidget* parent = nullptr);
    ~contSistemiSalvati() override;

    // Controls.
    // The label with that index, 0 to 15; null for any other index.
    QLabel* lbl(int index) const;
    ListGrid* grdSistemi() const { return m_grdSistemi; }
    ListGrid* grdColonne() const { return m_grdColonne; }
    CustButton* cmdStampaSistema() const { return m_cmdStampaSistema; }
    CustButton* cmdStampaProspetto() const { return m_cmdStampaProspetto; }
    CustButton* cmdVerificaSistema() const { return m_cmdVerificaSistema; }
    // The drawn-number field k and the extra-number field k, k from 1 to 5; null for any other k.
    QLineEdit* txtNum(int k) const;
    QLineEdit* txtExt(int k) const;
    CustButton* cmdCaricaSistema() const { return m_cmdCaricaSistema; }
    ListGrid* lstNumeri() const { return m_lstNumeri; }
    ListGrid* grdRis() const { return m_grdRis; }
    CustButton* cmdEliminaSistema() const { return m_cmdEliminaSistema; }
    CustButton* cmdEsportaCSV() const { return m_cmdEsportaCSV; }
    QWidget* LnSisSalv() const { return m_lnSisSalv; }
    QComboBox* cboConcorso() const { return m_cboConcorso; }
    QComboBox* cboAnno() const { return m_cboAnno; }
    Canvas* cnvVerifica() const { return m_cnvVerifica; }
    CustButton* cmdRinominaSistema() const { return m_cmdRinominaSistema; }
    // Shown over the column grid while a large system's columns are read.
    QProgressBar* prgColonne() const { return m_prgColonne; }

    // Colours of the lists' painting (0x00RRGGBB); the main window's form gives ColorTextPosSel another value.
    std::uint32_t ColorRowBack = 0xFFFFFF;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;
    std::uint32_t ColorCellDivider = 0xC0C0C0;
    // The main window; set by it when the page opens and whenever its tab is pressed. The rename shows its dialog
    // within it (within this page's window while it is unset).
    PageHost* ParentWindow = nullptr;
    std::uint32_t ColorCellText = 0x222222;
    std::uint32_t ColorCellTextSel = 0xFFFFFF;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;
    std::uint32_t ColorSchedBack = 0xEEEEEE;
    std::uint32_t ColorSchedBackAlt = 0xDDDDDD;
    std::uint32_t ColorSchedBackSel = 0x808080;
    std::uint32_t ColorTextPos = 0x808080;
    std::uint32_t ColorRisBackSel = 0xAAAAAA;
    std::uint32_t ColorRisBack = 0xFEFEFE;
    std::uint32_t ColorRisBackAlt = 0xEDEDED;
    std::uint32_t ColorTextPosSel = 0xFDC301;

    // How many of the selected system's numbers are among the drawn numbers and among the extra numbers of the
    // last verification.
    qint64 iNumeriVincenti = 0;
    qint64 iExtraVincenti = 0;

    // The columns of the system whose read completed last, in column-number order; shared, so that a reader may
    // keep them while the page goes on to another system.
    std::shared_ptr<const userDB::SavedColumns> Ridotte() const { return m_ridotte; }
    // The system whose columns Ridotte holds; 0 before the first read.
    qint64 idSistemaCaricato() const { return m_idCaricato; }
    // True while a large system's columns are being read; the verification waits for them.
    bool isLoadingColumns() const { return m_load != nullptr; }
    // Why the columns of the system last read cannot be read (a damaged file), as the player was told when it was
    // selected; none when they were read.
    const std::optional<QString>& columnsUnreadable() const { return m_unreadable; }
    // Stops a read of a system's columns that is running and waits for its worker; the commands that waited for the
    // columns are dropped.
    void stopLoading();

    // Reloads the list of saved systems (at most 3000, newest day first) and selects the one with that identifier,
    // or the first row for 0 or an identifier not listed; selecting loads and verifies it. Raises AfterRefreshData
    // when at least one system is listed. While a long write of the program's own has the file locked (a save on
    // the rollback journal), the list keeps what it shows and is reloaded once the write is over.
    void RefreshData(qint64 idSistema);

    // Reads the columns of the system into Ridotte and the column grid; a large system is read on a worker and
    // shown when the read completes.
    void CaricaColonneSistema(qint64 idSistema);

    // Fills the ten draw fields from the draw chosen in the draw menu. False when no draw is chosen, and when the
    // archive does not hold it: the fields are then emptied, so that they never show another draw than the menus name.
    bool CompilaCampiDaEstrazione();

    // Verifies the selected system against the draw fields, first bringing every field that holds text into 1 to
    // 55: the hits of every column, the columns counted by hits in the result grid, how many of the system's own
    // numbers came out, and the summary. Waits for the columns while they are being read.
    void VerificaSistema();

    // Brings the field's text into 1 to 55.
    void CheckNumero55(QLineEdit* field);

    // Puts the selected system back into the creation page, as if the player had entered it, with its columns as the
    // page's reduced system, and shows that page. Refused with a message while the creation page generates or saves;
    // waits for the columns while they are being read.
    void CaricaSistemaInCreaSistemi();
    // Prints the selected system's columns on bet slips, five to a slip.
    void StampaSchedine();
    // Prints the selected system's A4 report, whose columns the report reads from the user database itself.
    void StampaProspetto();

    // Asks, then deletes the selected system with its columns in one transaction, on a worker while the page is
    // locked and the button shows the progress, and reloads the list.
    void EliminaSistema();
    // Asks for a new name for the selected system, stores it and reloads the list with the system selected.
    void RinominaSistema();
    // Asks for a file and writes the selected system's columns to it, one column per line, on a worker while the
    // page is locked and the button shows the progress.
    void EsportaInCSV();
    // True while a delete or an export runs on its worker; the page is locked meanwhile.
    bool isRunningStep() const;
    // Whether the last delete or export that ended failed.
    bool lastStepFailed() const;

    // Shows a draw chosen on the archive page (the year, the draw as the draw menu lists it, its numbers and extra
    // numbers as text): selects it in the two menus, writes its ten numbers into the draw fields and verifies the
    // selected system against it. Both menus lose their choice when they do not list the draw, so that the summary
    // never names another draw than the fields hold.
    void MostraEstrazione(const QString& anno, const QString& concorso, const QStringList& numeri,
                          const QStringList& extra);

    // The cell painting of the page's four lists, as each list calls it. The background handlers paint the whole
    // cell and answer true; the text handlers set colours and weight (drawing marks and badges behind the text) and
    // answer false, so that the list draws the text, except for the number strip, whose numbers they draw themselves.
    bool CellBackgroundPaint(const ListGrid& list, Graphics& g, int row, int column) const;
    bool CellTextPaint(const ListGrid& list, Graphics& g, int row, int column) const;

signals:
    // The page has opened; the main window sets ParentWindow here.
    void Open();
    // A reload listed at least one system.
    void AfterRefreshData();

protected:
    void opened() override;
    void resizing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Form (contSistemiSalvatiForm.cpp).
    void CreateControls();
    void addListSide();
    void addVerificationPanel();
    QLabel* addLabel(int index, const QString& text, const QRect& rect, Qt::Alignment alignment, bool bold);
    ListGrid* addList(const char* name, const QRect& rect, Anchors::Edges edges, const PageForm::ListLook& look);
    QLineEdit* addDrawField(const QString& name, const QRect& rect, std::uint32_t textColour);
    void setFocusOrder();
    void grdColonne_Open();
    void grdRis_Open();

    // The list and the selected system (contSistemiSalvatiList.cpp).
    void grdSistemi_Change();
    QVariantMap selectedSystem() const;
    void updateCommands();
    void showSystemNumbers(const QStringList& numbers);
    void loadTimer_Action();
    void finishLoading();
    void tellColumnsUnreadable() const;
    // True when the selected system's columns are read and Ridotte holds them all.
    bool hasReadableColumns() const;
    // While a system's columns are being read, keeps the command to run once they are and answers true.
    using Command = void (contSistemiSalvati::*)();
    bool deferUntilColumnsRead(Command command);

    // The verification panel (contSistemiSalvatiVerify.cpp).
    void cboAnno_Open();
    void cboAnno_Change();
    void cboConcorso_Change();
    void drawField_Edited();
    void clearVerification();
    void showTallies(const Verification::Tallies& tallies);
    QStringList numberTexts() const;
    QStringList extraTexts() const;

    // The commands (contSistemiSalvatiCommands.cpp).
    void deleteSystem(qint64 idSistema);
    void storeName(qint64 idSistema, const QString& nome);

    // Painting (contSistemiSalvatiPaint.cpp).
    bool paintColumnsBackground(Graphics& g, int row, int column) const;
    void paintColumnsText(Graphics& g, int row, int column) const;
    bool paintResultsBackground(Graphics& g, int row, int column) const;
    void paintResultsText(Graphics& g, int row, int column) const;
    bool paintNumberStripText(Graphics& g, int row, int column) const;
    void cnvVerifica_Paint(Graphics& g) const;

    std::array<QLabel*, 16> m_lbl{};
    ListGrid* m_grdSistemi = nullptr;
    ListGrid* m_grdColonne = nullptr;
    CustButton* m_cmdStampaSistema = nullptr;
    CustButton* m_cmdStampaProspetto = nullptr;
    CustButton* m_cmdVerificaSistema = nullptr;
    std::array<QLineEdit*, 5> m_txtNum{};
    CustButton* m_cmdCaricaSistema = nullptr;
    ListGrid* m_lstNumeri = nullptr;
    ListGrid* m_grdRis = nullptr;
    CustButton* m_cmdEliminaSistema = nullptr;
    CustButton* m_cmdEsportaCSV = nullptr;
    QWidget* m_lnSisSalv = nullptr;
    QComboBox* m_cboConcorso = nullptr;
    QComboBox* m_cboAnno = nullptr;
    Canvas* m_cnvVerifica = nullptr;
    CustButton* m_cmdRinominaSistema = nullptr;
    std::array<QLineEdit*, 5> m_txtExt{};
    QProgressBar* m_prgColonne = nullptr;
    QTimer* m_loadTimer = nullptr;
    // Reloads the list once the long write that a reload gave way to is over.
    ReadAfterLongWrite* m_readAgain = nullptr;

    // The selected system's numbers as its header stores them, read once when it is selected.
    QStringList m_numeri;
    std::shared_ptr<const userDB::SavedColumns> m_ridotte;
    qint64 m_idCaricato = 0;
    // Why the columns of the system last read cannot be read, in plain words; none when they were read. Such a
    // system is shown without columns and the commands that need them stay off.
    std::optional<QString> m_unreadable;
    // The last verification of the columns in Ridotte: the hits that the column grid reads when it shows a row, and
    // the tallies that the summary's winnings come from (all 0 before the first verification).
    std::shared_ptr<Verification::Outcome> m_outcome;
    std::unique_ptr<SystemColumnsLoad> m_load;
    // The commands that wait for the columns being read, each once, in the order asked.
    std::vector<Command> m_whenLoaded;
    // The delete or the export that runs on its worker.
    PageStep* m_step = nullptr;
};
