// The algorithms page's form: the algorithm list with its name and description fields and buttons on the left,
// the rule list with the rule fields and buttons on the right, the separator line between them. Positions are for
// the page's form size, 1200 by 700; controls are created in stacking order.
#include "algorithms/contAlgoritmi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "algorithms/RuleCodes.h"
#include "platform/ListGrid.h"
#include "platform/PopupMenu.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/PageForm.h"

namespace {

// Controls with these edges keep their distance from the right and bottom of the page. The second
// set also holds the left edge, so the control widens with the page.
constexpr auto kRightBottom = Anchors::Right | Anchors::Bottom;
constexpr auto kLeftRightBottom = Anchors::Left | Anchors::Right | Anchors::Bottom;

// A disabled field greys its text, as the disabled buttons do, so that it does not look editable.
void blackOnWhite(QWidget* field) {
    field->setFont(PageForm::openSans(14));
    WidgetColors::setColor(field, QPalette::Text, 0x000000u);
    WidgetColors::setColor(field, QPalette::Base, 0xFFFFFFu);
    // The palette is read back after the two colours are set, so that putting it back keeps them
    // and changes only the disabled text.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgb(0x808080));
    field->setPalette(palette);
}

} // namespace

// The order matters: the tab chain and the connections use pointers that the two creation methods
// fill. Connecting last also means that the initial rows and texts do not set off any handler.
void contAlgoritmi::CreateControls() {
    createAlgorithmControls();
    createRuleControls();
    chainFocus();
    bindHandlers();
}

void contAlgoritmi::createAlgorithmControls() {
    addLabel(0, QStringLiteral("Algoritmi salvati"), QRect(5, 0, 400, 24), Anchors::Left | Anchors::Top)
        ->setAutoFillBackground(true);
    // Held at all four edges, this list takes up the page's growth in both directions, while the
    // fields under it only widen. Its four columns match the four cells that algorithmCells builds
    // for each row.
    m_grdAlgoritmi = addList("grdAlgoritmi", QRect(5, 25, 530, 450),
                             Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom, 4);
    addLabel(1, QStringLiteral("Regole dell'algoritmo"), QRect(558, 0, 320, 24), Anchors::Top | Anchors::Right);
    // The rule list is not held on the left, so it keeps its 637 pixel width and moves with the
    // right edge. It ends at 558 + 637 = 1195, leaving the same 5 pixel margin as on the left.
    m_grdRegole = addList("grdRegole", QRect(558, 25, 637, 580), Anchors::Top | Anchors::Right | Anchors::Bottom, 6);
}

void contAlgoritmi::createRuleControls() {
    addLabel(4, QStringLiteral("Comando"), QRect(558, 604, 180, 28), kRightBottom);
    // The row order comes straight from RuleCodes, so the index chosen in either pop-up is also
    // the code to store.
    m_cboComando = addPopup("cboComando", QRect(558, 633, 180, 20), RuleCodes::commandTexts());
    addLabel(5, QStringLiteral("Tipologia"), QRect(750, 604, 180, 28), kRightBottom);
    m_cboTipologia = addPopup("cboTipologia", QRect(750, 633, 180, 20), RuleCodes::typologyTexts());
    // The four rule controls stand 12 pixels apart: 558 + 180 + 12 = 750, 750 + 180 + 12 = 942,
    // and 942 + 120 + 12 = 1074.
    m_txtDal = addField("txtDal", QRect(942, 629, 120, 28), kRightBottom);
    m_txtAl = addField("txtAl", QRect(1074, 629, 120, 28), kRightBottom);
    for (QLineEdit* field : {m_txtDal, m_txtAl}) {
        field->setAlignment(Qt::AlignCenter);
        // Two characters still admit values such as 0, 99 or letters; CheckNumero deals with those
        // when the field loses focus.
        field->setMaxLength(2);
        // Both fields start locked, like the other rule controls once the page opens, until a rule
        // is there to edit.
        field->setEnabled(false);
    }
    m_txtDal->setText(QStringLiteral("1"));
    m_txtAl->setText(QStringLiteral("30"));
    // The label numbers do not follow the order on screen: "Dal" on the left is 7 and "Al" on the
    // right is 6.
    addLabel(7, QStringLiteral("Dal"), QRect(942, 604, 120, 28), kRightBottom)->setAlignment(Qt::AlignCenter);
    addLabel(6, QStringLiteral("Al"), QRect(1074, 604, 120, 28), kRightBottom)->setAlignment(Qt::AlignCenter);
    m_cmdSalvaRegola = PageForm::addButton(*this, "cmdSalvaRegola", QStringLiteral("Salva regola"),
                                           QRect(942, 665, 120, 30), kRightBottom);
    m_cmdEliminaRegola = PageForm::addButton(*this, "cmdEliminaRegola", QStringLiteral("Elimina regola"),
                                             QRect(558, 665, 150, 30), kRightBottom);
    m_cmdSu =
        PageForm::addButton(*this, "cmdSu", QStringLiteral("Sposta prima"), QRect(720, 665, 100, 30), kRightBottom);
    m_cmdGiu =
        PageForm::addButton(*this, "cmdGiu", QStringLiteral("Sposta dopo"), QRect(830, 665, 100, 30), kRightBottom);

    // Locked like the algorithm list's right edge, the line stays 10 pixels right of it at every size.
    m_ln1 = PageForm::addLine(*this, "ln1", QRect(545, 34, 1, 655), Anchors::Top | Anchors::Right | Anchors::Bottom,
                              QColor::fromRgb(0xFFFFFF));

    m_txtNome = addField("txtNome", QRect(5, 502, 530, 28), kLeftRightBottom);
    m_txtNome->setEnabled(false);
    addLabel(2, QStringLiteral("Nome"), QRect(5, 477, 530, 28), kLeftRightBottom);
    addLabel(3, QStringLiteral("Descrizione"), QRect(5, 532, 530, 28), kLeftRightBottom);
    m_txtDescrizione = new QPlainTextEdit(this);
    m_txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    m_txtDescrizione->setFrameShape(QFrame::NoFrame);
    m_txtDescrizione->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_txtDescrizione->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    blackOnWhite(m_txtDescrizione);
    anchors().place(m_txtDescrizione, QRect(5, 557, 530, 100), kLeftRightBottom);

    // The save and new buttons close the row under the list: 223 + 150 + 12 = 385, and 385 + 150 =
    // 535, the list's right edge. When the page widens they follow that edge, while the delete
    // button stays at the left.
    m_cmdSalvaAgoritmo = PageForm::addButton(*this, "cmdSalvaAgoritmo", QStringLiteral("Salva algoritmo"),
                                             QRect(223, 665, 150, 30), kRightBottom);
    m_cmdEliminaAlgoritmo = PageForm::addButton(*this, "cmdEliminaAlgoritmo", QStringLiteral("Elimina algoritmo"),
                                                QRect(5, 665, 150, 30), Anchors::Left | Anchors::Bottom);
    m_cmdNuovoAlgoritmo = PageForm::addButton(*this, "cmdNuovoAlgoritmo", QStringLiteral("Nuovo algoritmo"),
                                              QRect(385, 665, 150, 30), kRightBottom);
    m_cmdNuovaRegola = PageForm::addButton(*this, "cmdNuovaRegola", QStringLiteral("Nuova regola"),
                                           QRect(1074, 665, 120, 30), kRightBottom);
}

// Tab goes from the algorithm list to the rule list, the rule fields, the name and the description.
void contAlgoritmi::chainFocus() {
    // The page itself takes no focus, so Tab moves only between its controls.
    setFocusPolicy(Qt::NoFocus);
    QWidget* const chain[] = {m_grdAlgoritmi, m_grdRegole, m_cboComando, m_cboTipologia,
                              m_txtDal,       m_txtAl,     m_txtNome,    m_txtDescrizione};
    // Starts at 1 because each step links a control to the one before it. Eight controls make
    // seven links, and every one of them must already exist.
    for (std::size_t k = 1; k < std::size(chain); ++k)
        setTabOrder(chain[k - 1], chain[k]);
}

void contAlgoritmi::bindHandlers() {
    // These connections drive the page: choosing an algorithm loads its fields and rules, and
    // every change of the selected row ends in one of these handlers.
    connect(m_grdAlgoritmi, &ListGrid::listIndexChanged, this, &contAlgoritmi::grdAlgoritmi_Change);
    connect(m_grdRegole, &ListGrid::listIndexChanged, this, &contAlgoritmi::grdRegole_Change);
    connect(m_cboTipologia, &QComboBox::currentIndexChanged, this, &contAlgoritmi::cboTipologia_Change);
    // The four text fields share eventFilter, which corrects their content on focus loss.
    // QPlainTextEdit has no signal for finished editing, so a filter treats it the same way as the
    // line edits.
    for (QWidget* field : std::initializer_list<QWidget*>{m_txtDal, m_txtAl, m_txtNome, m_txtDescrizione})
        field->installEventFilter(this);
    connect(m_cmdSalvaRegola, &CustButton::Action, this, &contAlgoritmi::SalvaRegola);
    connect(m_cmdEliminaRegola, &CustButton::Action, this, &contAlgoritmi::EliminaRegola);
    connect(m_cmdSu, &CustButton::Action, this, &contAlgoritmi::SpostaRegolaSu);
    connect(m_cmdGiu, &CustButton::Action, this, &contAlgoritmi::SpostaRegolaGiu);
    connect(m_cmdSalvaAgoritmo, &CustButton::Action, this, &contAlgoritmi::SalvaAlgoritmo);
    connect(m_cmdEliminaAlgoritmo, &CustButton::Action, this, &contAlgoritmi::EliminaAlgoritmo);
    connect(m_cmdNuovoAlgoritmo, &CustButton::Action, this, &contAlgoritmi::NuovoAlgoritmo);
    connect(m_cmdNuovaRegola, &CustButton::Action, this, &contAlgoritmi::NuovaRegola);
}

// The two list headings are bold.
QLabel* contAlgoritmi::addLabel(int index, const QString& text, const QRect& rect, Anchors::Edges edges) {
    QLabel* label = PageForm::addCaption(*this, index, text, rect, edges, {.bold = index <= 1});
    // The index is not checked here and must be 0 to 7, the slots of m_lbl. Using an index twice
    // would leave the earlier label on the page but out of reach of lbl() and of the colouring in
    // opened().
    m_lbl[static_cast<std::size_t>(index)] = label;
    return label;
}

ListGrid* contAlgoritmi::addList(const char* name, const QRect& rect, Anchors::Edges edges, int columns) {
    ListGrid* list =
        PageForm::addList(*this, name, rect, edges, {.columnCount = columns, .textFont = QStringLiteral("Open Sans")});
    // The list pointer is captured by value because the local variable is gone by the time a cell
    // is painted. Handing it on lets both lists share one painting method, each with its own
    // selection. The column is ignored, so a row looks the same all the way across.
    list->setCellBackgroundPaint(
        [this, list](Graphics& g, int row, int) { return CellBackgroundPaint(*list, g, row); });
    list->setCellTextPaint(
        [this, list](Graphics& g, int row, int, double, double) { return CellTextPaint(*list, g, row); });
    return list;
}

// The pop-up's rows carry their own text as data; the first row is chosen.
QComboBox* contAlgoritmi::addPopup(const char* name, const QRect& rect, const QStringList& rows) {
    auto* popup = new PopupMenu(this);
    popup->setObjectName(QString::fromLatin1(name));
    for (const QString& row : rows)
        popup->addItem(row, row);
    // No handler is connected yet at this point, so choosing the first typology does not run
    // cboTipologia_Change.
    popup->setCurrentIndex(0);
    anchors().place(popup, rect, kRightBottom);
    return popup;
}

QLineEdit* contAlgoritmi::addField(const char* name, const QRect& rect, Anchors::Edges edges) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    // The font and colours are applied here, so every line edit of the page looks like the
    // description box, which is styled by the same function.
    blackOnWhite(field);
    anchors().place(field, rect, edges);
    return field;
}
