/*
 * Builds a form of page settings, fills it from a printer's current layout and, when the user
 * confirms, writes what it shows back to that printer. The paper list drives the width and height
 * fields: a standard sheet locks them at its size, the user's own opens them for typing. The
 * fields are the only store of the choice, so chosenLayout reads them afresh. The form has to be
 * built before a layout is shown in it.
 */
#include "platform/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPrinter>
#include <QPushButton>

#include "platform/Log.h"
#include "platform/PopupMenu.h"

namespace {

// The sheets offered by name; any other size is the user's own.
constexpr std::array kStandardSizes = {QPageSize::A4,     QPageSize::A5,    QPageSize::A3,       QPageSize::B5,
                                       QPageSize::Letter, QPageSize::Legal, QPageSize::Executive};
const QString kOwnSizeName = QStringLiteral("Personalizzato");

// The box has no parent until buildForm installs the layout on the dialog. It keeps one decimal,
// so a margin of 4.23 mm reads back as 4.2, and a value past the maximum is cut to it.
QDoubleSpinBox* millimetres(double maximum) {
    auto* box = new QDoubleSpinBox;
    box->setDecimals(1);
    box->setRange(0.0, maximum);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

} // namespace

PageSetupDialog::PageSetupDialog(QPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer) {
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("Imposta pagina"));
    buildForm();
    showLayout(printer.pageLayout());
}

void PageSetupDialog::buildForm() {
    m_paper = new PopupMenu;
    for (const QPageSize::PageSizeId id : kStandardSizes)
        m_paper->addItem(QPageSize::name(id), static_cast<int>(id));
    // Must stay the last entry: showLayout falls back to the last index for a sheet that the list
    // lacks.
    m_paper->addItem(kOwnSizeName, static_cast<int>(QPageSize::Custom));
    m_width = millimetres(2000.0);
    m_height = millimetres(2000.0);
    m_orientation = new PopupMenu;
    m_orientation->addItem(QStringLiteral("Verticale"), static_cast<int>(QPageLayout::Portrait));
    m_orientation->addItem(QStringLiteral("Orizzontale"), static_cast<int>(QPageLayout::Landscape));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Formato carta:"), m_paper);
    form->addRow(QStringLiteral("Larghezza:"), m_width);
    form->addRow(QStringLiteral("Altezza:"), m_height);
    form->addRow(QStringLiteral("Orientamento:"), m_orientation);
    const std::array<QString, 4> edges = {QStringLiteral("Margine sinistro:"), QStringLiteral("Margine in alto:"),
                                          QStringLiteral("Margine destro:"), QStringLiteral("Margine in basso:")};
    for (std::size_t edge = 0; edge < m_margins.size(); ++edge) {
        m_margins[edge] = millimetres(500.0);
        form->addRow(edges[edge], m_margins[edge]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PageSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageSetupDialog::reject);
    form->addRow(buttons);
    setLayout(form);
    // Connected only now: the first addItem moves the current index from -1 to 0, and paperChosen
    // would then use width and height fields not yet made.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSetupDialog::paperChosen);
}

void PageSetupDialog::showLayout(const QPageLayout& layout) {
    const QPageSize size = layout.pageSize();
    const int index = m_paper->findData(static_cast<int>(size.id()));
    // A sheet without an entry, such as A6, appears as the user's own, with its measures in the
    // fields.
    m_paper->setCurrentIndex(index >= 0 ? index : m_paper->count() - 1);
    const QSizeF sheet = size.size(QPageSize::Millimeter);
    m_width->setValue(sheet.width());
    m_height->setValue(sheet.height());
    m_orientation->setCurrentIndex(m_orientation->findData(static_cast<int>(layout.orientation())));
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const std::array<double, 4> values = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (std::size_t edge = 0; edge < m_margins.size(); ++edge)
        m_margins[edge]->setValue(values[edge]);
    // Called directly because setCurrentIndex signals nothing when the index stays the same: A4,
    // at 0, is already current after buildForm, and its size fields would stay editable.
    paperChosen();
}

void PageSetupDialog::paperChosen() {
    const auto id = static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt());
    const bool own = id == QPageSize::Custom;
    m_width->setEnabled(own);
    m_height->setEnabled(own);
    if (!own) {
        const QSizeF sheet = QPageSize::size(id, QPageSize::Millimeter);
        m_width->setValue(sheet.width());
        m_height->setValue(sheet.height());
    }
}

QPageLayout PageSetupDialog::chosenLayout() const {
    const auto id = static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt());
    // A standard sheet comes from its id, free of the fields' rounding. ExactMatch keeps a typed
    // 210.5 by 297 mm as it is, where a fuzzy match could turn it into A4.
    const QPageSize size = id == QPageSize::Custom
                               ? QPageSize(QSizeF(m_width->value(), m_height->value()), QPageSize::Millimeter,
                                           kOwnSizeName, QPageSize::ExactMatch)
                               : QPageSize(id);
    const auto orientation = static_cast<QPageLayout::Orientation>(m_orientation->currentData().toInt());
    const QMarginsF margins(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

void PageSetupDialog::accept() {
    // Done before the base accept, which emits finished: its handlers then find the printer
    // already changed.
    applyLayout(m_printer, chosenLayout());
    QDialog::accept();
}

void PageSetupDialog::applyLayout(QPrinter& printer, const QPageLayout& layout) {
    if (printer.setPageLayout(layout))
        return;
    Log::write(QStringLiteral("PageSetupDialog - the printer refused the margins; its own are kept"));
    // Neither call carries the margins, so the four values from the form are dropped here.
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
}
