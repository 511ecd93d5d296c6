#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QList>
#include <QVariantMap>

#include "data/AL01_ALGORITMI.h"
#include "data/AL02_REGOLE.h"
#include "platform/PageContainer.h"

class CustButton;
class Graphics;
class ListGrid;
class PageHost;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ReadAfterLongWrite;

// The algorithms page, page 3 of the main window: the player's algorithms, each a named, dated and described list
// of ordered rules that select, deselect or disable the numbers a typology and a range pick. The left half lists
// the algorithms and edits the selected one; the right half lists its rules and edits the selected rule. Every
// reload of the algorithm list also refills the creation page's algorithm menu, from which the creation page runs
// them. The selected algorithm and rule live only in the row tags of the two lists.
//
// Every write is checked: a failure is told to the player and changes nothing (the multi-row writes run in one
// transaction), and no success message follows it. Main thread only.
class contAlgoritmi : public PageContainer {
    Q_OBJECT
public:
    explicit contAlgoritmi(QWidget* parent = nullptr);

    // Colours of both lists (0x00RRGGBB).
    std::uint32_t ColorRowBack = 0xFFFFFF;
    std::uint32_t ColorRowBackAlt = 0xFFFBEC;
    // The main window, set when the page opens. Without it the creation page's menu is not filled.
    PageHost* ParentWindow = nullptr;
    std::uint32_t ColorCellText = 0x222222;
    std::uint32_t ColorCellTextSel = 0xFFFFFF;
    std::uint32_t ColorRowBackSel = 0x0F7FFE;

    // Controls. lbl gives the label with that index, 0 to 7 (6 is "Al", 7 is "Dal"); null for any other.
    QLabel* lbl(int index) const;
    ListGrid* grdAlgoritmi() const { return m_grdAlgoritmi; }
    ListGrid* grdRegole() const { return m_grdRegole; }
    QComboBox* cboComando() const { return m_cboComando; }
    QComboBox* cboTipologia() const { return m_cboTipologia; }
    QLineEdit* txtDal() const { return m_txtDal; }
    QLineEdit* txtAl() const { return m_txtAl; }
    CustButton* cmdSalvaRegola() const { return m_cmdSalvaRegola; }
    CustButton* cmdEliminaRegola() const { return m_cmdEliminaRegola; }
    CustButton* cmdSu() const { return m_cmdSu; }
    CustButton* cmdGiu() const { return m_cmdGiu; }
    // The separator line: 10 pixels right of the algorithm list, from 34 pixels below the page's top to 11 above
    // its bottom.
    QWidget* ln1() const { return m_ln1; }
    QLineEdit* txtNome() const { return m_txtNome; }
    QPlainTextEdit* txtDescrizione() const { return m_txtDescrizione; }
    CustButton* cmdSalvaAgoritmo() const { return m_cmdSalvaAgoritmo; }
    CustButton* cmdEliminaAlgoritmo() const { return m_cmdEliminaAlgoritmo; }
    CustButton* cmdNuovoAlgoritmo() const { return m_cmdNuovoAlgoritmo; }
    CustButton* cmdNuovaRegola() const { return m_cmdNuovaRegola; }

    // Algorithm list (contAlgoritmiList.cpp).
    // Refills the list and the creation page's menu (same rows, same order, at most 3000 by name), selects the
    // first algorithm in the list and keeps the menu's choice when that algorithm is still listed (else its first
    // row). A failed read leaves both empty; one that meets a long write of the program's own (on the rollback
    // journal) leaves both as they are and is read again once the write is over.
    void RefreshData();
    void AbilitaCampiAlgoritmo(bool enabled);
    void AzzeraCampiAlgoritmo();
    // Proposes "Algoritmo n." with one more than the highest identifier, asks for the name and stores it.
    void NuovoAlgoritmo();
    // Stores the edited name and description of the selected algorithm, keeping its date.
    void SalvaAlgoritmo();
    // Asks, then deletes the selected algorithm and its rules in one transaction.
    void EliminaAlgoritmo();

    // Rule list (contAlgoritmiRules.cpp).
    // Lists the algorithm's rules in position order and selects the given rule, or the first one when none is
    // given; a rule that is not listed leaves no row selected. Without an algorithm the list is only emptied. While
    // a long write of the program's own has the file locked (on the rollback journal), the list stays empty and is
    // read once the write is over.
    void RefreshDataRegole(const std::optional<AL01_ALGORITMI>& algoritmo, const std::optional<AL02_REGOLE>& regola);
    void AbilitaCampiRegole(bool enabled);
    // Brings the field's text to a whole number from 1 to 55.
    static void CheckNumero(QLineEdit& field);

    // Rule editing (contAlgoritmiRuleEditing.cpp). Each does nothing without the rows it needs.
    // Adds a rule (Seleziona, Numeri più ritardatari, 1 to 30) after the algorithm's last one and selects it.
    void NuovaRegola();
    // Stores the rule fields, clamped, into the selected rule.
    void SalvaRegola();
    // Exchanges the selected rule's position with the next or previous rule's, storing the rule fields into the
    // selected rule only.
    void SpostaRegolaGiu();
    void SpostaRegolaSu();
    void EliminaRegola();

    // The painting of both lists: the selected row in the selection colours, the others striped.
    bool CellBackgroundPaint(const ListGrid& list, Graphics& g, int row) const;
    bool CellTextPaint(const ListGrid& list, Graphics& g, int row) const;

signals:
    // A reload listed at least one algorithm.
    void AfterRefreshData();
    // The page has opened; the main window sets ParentWindow here.
    void Open();
    // A reload listed at least one rule.
    void AfterRefreshDataRegole();

protected:
    void opened() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Form (contAlgoritmiForm.cpp).
    void CreateControls();
    QLabel* addLabel(int index, const QString& text, const QRect& rect, Anchors::Edges edges);
    ListGrid* addList(const char* name, const QRect& rect, Anchors::Edges edges, int columns);
    QComboBox* addPopup(const char* name, const QRect& rect, const QStringList& rows);
    QLineEdit* addField(const char* name, const QRect& rect, Anchors::Edges edges);
    void createAlgorithmControls();
    void createRuleControls();
    void chainFocus();
    void bindHandlers();

    // Handlers.
    void grdAlgoritmi_Change();
    void grdRegole_Change();
    void cboTipologia_Change();
    void txtNome_LostFocus();
    void txtDescrizione_LostFocus();

    // The selected algorithm and rule, read from the row tags; none without a selected row.
    std::optional<AL01_ALGORITMI> selectedAlgorithm() const;
    std::optional<AL02_REGOLE> selectedRule() const;
    // The selected rule with the rule fields (clamped first) in place of its stored command, typology and range.
    std::optional<AL02_REGOLE> selectedRuleWithFields();
    void fillAlgorithmMenu(QComboBox& menu, const QList<QVariantMap>& tags, std::optional<qint64> previousChoice);
    void storeNewAlgorithm(const AL01_ALGORITMI& algoritmo);
    void removeAlgorithm(const AL01_ALGORITMI& algoritmo);
    void setMoveButtons();
    void SpostaRegola(int step);

    std::array<QLabel*, 8> m_lbl{};
    ListGrid* m_grdAlgoritmi = nullptr;
    ListGrid* m_grdRegole = nullptr;
    QComboBox* m_cboComando = nullptr;
    QComboBox* m_cboTipologia = nullptr;
    QLineEdit* m_txtDal = nullptr;
    QLineEdit* m_txtAl = nullptr;
    CustButton* m_cmdSalvaRegola = nullptr;
    CustButton* m_cmdEliminaRegola = nullptr;
    CustButton* m_cmdSu = nullptr;
    CustButton* m_cmdGiu = nullptr;
    QWidget* m_ln1 = nullptr;
    QLineEdit* m_txtNome = nullptr;
    QPlainTextEdit* m_txtDescrizione = nullptr;
    CustButton* m_cmdSalvaAgoritmo = nullptr;
    CustButton* m_cmdEliminaAlgoritmo = nullptr;
    CustButton* m_cmdNuovoAlgoritmo = nullptr;
    CustButton* m_cmdNuovaRegola = nullptr;
    // Read the list, and the rules, again once the long write that a read of theirs gave way to is over.
    ReadAfterLongWrite* m_listAgain = nullptr;
    ReadAfterLongWrite* m_rulesAgain = nullptr;
};
