#pragma once

#include <QDialog>
#include <QPageLayout>

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QPrinter;

// The page-setup dialog: the paper (a standard size or one of the user's own in millimetres, such as the bet slip),
// its orientation and its margins. Confirming writes the choice into the printer. Qt's own page-setup dialog writes
// its choice only when run with a nested event loop on Linux, which the program never runs; this one is shown with
// open() and answers through finished(). Main thread only.
class PageSetupDialog final : public QDialog {
    Q_OBJECT
public:
    // The printer must outlive the dialog.
    PageSetupDialog(QPrinter& printer, QWidget* parent);

    // The layout that the fields describe, in millimetres.
    QPageLayout chosenLayout() const;

    QComboBox* paper() const { return m_paper; }
    QDoubleSpinBox* paperWidth() const { return m_width; }
    QDoubleSpinBox* paperHeight() const { return m_height; }
    QComboBox* orientation() const { return m_orientation; }
    // Left, top, right, bottom.
    QDoubleSpinBox* margin(int edge) const { return m_margins.at(static_cast<std::size_t>(edge)); }

    void accept() override;

    // Gives the printer the layout; when the printer refuses its margins (narrower than it can print), the paper
    // and orientation with the printer's own margins.
    static void applyLayout(QPrinter& printer, const QPageLayout& layout);

private:
    void buildForm();
    void showLayout(const QPageLayout& layout);
    void paperChosen();

    QPrinter& m_printer;
    QComboBox* m_paper = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QComboBox* m_orientation = nullptr;
    std::array<QDoubleSpinBox*, 4> m_margins{};
};
