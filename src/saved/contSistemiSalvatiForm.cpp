// The saved systems page's form: the list side (systems, numbers, columns, commands) and the verification panel,
// created in their stacking order.
#include "saved/contSistemiSalvati.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "platform/ListLayout.h"
#include "platform/PopupMenu.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/PageForm.h"

namespace {

// Edges for the controls of the lower part; the rectangles given with them are positions on the
// page's design size of 1260 by 719.
constexpr auto kLeftBottom = Anchors::Left | Anchors::Bottom;
constexpr auto kRightBottom = Anchors::Right | Anchors::Bottom;

} // namespace

// The two add methods must run first: the focus order, the connections and the column layouts all
// use the control pointers that they set. A connection made from a null pointer would leave its
// button without effect. Creation order is also stacking order, so moving a control between or
// within the add methods can change which one lies on top.
void contSistemiSalvati::CreateControls() {
    addListSide();
    addVerificationPanel();
    setFocusOrder();

    connect(m_grdSistemi, &ListGrid::listIndexChanged, this, &contSistemiSalvati::grdSistemi_Change);
    connect(m_cmdVerificaSistema, &CustButton::Action, this, &contSistemiSalvati::VerificaSistema);
    connect(m_cmdCaricaSistema, &CustButton::Action, this, &contSistemiSalvati::CaricaSistemaInCreaSistemi);
    connect(m_cmdStampaSistema, &CustButton::Action, this, &contSistemiSalvati::StampaSchedine);
    connect(m_cmdStampaProspetto, &CustButton::Action, this, &contSistemiSalvati::StampaProspetto);
    connect(m_cmdEliminaSistema, &CustButton::Action, this, &contSistemiSalvati::EliminaSistema);
    connect(m_cmdEsportaCSV, &CustButton::Action, this, &contSistemiSalvati::EsportaInCSV);
    connect(m_cmdRinominaSistema, &CustButton::Action, this, &contSistemiSalvati::RinominaSistema);
    // QComboBox reports an index change made by code as well as one made by the player, so filling
    // or resetting either menu later also reaches these handlers.
    connect(m_cboAnno, &QComboBox::currentIndexChanged, this, &contSistemiSalvati::cboAnno_Change);
    connect(m_cboConcorso, &QComboBox::currentIndexChanged, this, &contSistemiSalvati::cboConcorso_Change);
    m_cnvVerifica->setPaintHandler([this](Graphics& g) { cnvVerifica_Paint(g); });
    grdColonne_Open();
    grdRis_Open();
}

void contSistemiSalvati::addListSide() {
    addLabel(0, QStringLiteral("Sistemi salvati"), QRect(5, 0, 250, 24), Qt::AlignLeft, true);
    // Label 15 is the dash between the two groups of draw fields: the fifth number field ends at
    // 230 + 52 * 4 + 50 = 488 and the first extra field starts at 510.
    addLabel(15, QStringLiteral("-"), QRect(489, 486, 20, 22), Qt::AlignHCenter, true);
    // Anchored on all four sides, this list takes up the page's growth, while the column grid
    // beside it is not tied to the left edge. The list ends at 5 + 910 = 915, ten pixels before
    // the grid at 925.
    m_grdSistemi =
        addList("grdSistemi", QRect(5, 25, 910, 300), Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom,
                {.columnCount = 7, .textFont = QStringLiteral("Open Sans")});
    m_grdColonne = addList("grdColonne", QRect(925, 25, 330, 620), Anchors::Top | Anchors::Right | Anchors::Bottom,
                           {.columnCount = 8, .rowHeight = 25});
    // Created after the column grid so that it lies above it, and inset by 20 pixels on either
    // side: the grid spans 925 to 1255, the bar 945 to 1235. The explicit hide() keeps it out of
    // sight when the page itself is shown.
    m_prgColonne = new QProgressBar(this);
    m_prgColonne->setObjectName(QStringLiteral("prgColonne"));
    m_prgColonne->setRange(0, 100);
    m_prgColonne->hide();
    anchors().place(m_prgColonne, QRect(945, 70, 290, 20), Anchors::Top | Anchors::Right);
    m_cmdStampaSistema = PageForm::addButton(*this, "cmdStampaSistema", QStringLiteral("Stampa schedine"),
                                             QRect(925, 684, 330, 30), kRightBottom);
    m_cmdStampaProspetto = PageForm::addButton(*this, "cmdStampaProspetto", QStringLiteral("Stampa prospetto"),
                                               QRect(925, 650, 162, 30), kRightBottom);
}

void contSistemiSalvati::addVerificationPanel() {
    m_cmdVerificaSistema = PageForm::addButton(*this, "cmdVerificaSistema", QStringLiteral("Verifica sistema"),
                                               QRect(775, 484, 140, 30), kLeftBottom);
    addLabel(3, QStringLiteral("Anno"), QRect(5, 462, 70, 22), Qt::AlignHCenter, false);
    addLabel(4, QStringLiteral("Concorso"), QRect(100, 462, 70, 22), Qt::AlignHCenter, false);
    for (int k = 0; k < 5; ++k) {
        // Fields are 50 wide with a gap of 2, so they start at 230, 282, 334, 386 and 438. The
        // array counts from 0, while the object names and captions count from 1; the captions take
        // label indexes 5 to 9.
        const int left = 230 + 52 * k;
        m_txtNum[static_cast<std::size_t>(k)] =
            addDrawField(QStringLiteral("txtNum%1").arg(k + 1), QRect(left, 484, 50, 30), 0x333333);
        addLabel(5 + k, QStringLiteral("Num.%1").arg(k + 1), QRect(left, 462, 50, 22), Qt::AlignHCenter, false);
    }
    addLabel(1, QStringLiteral("Numeri giocati:"), QRect(5, 337, 110, 22), Qt::AlignLeft, false);
    m_cmdCaricaSistema = PageForm::addButton(*this, "cmdCaricaSistema", QStringLiteral("Crea sistema da qui..."),
                                             QRect(5, 382, 200, 30), kLeftBottom);
    // The strip shows numbers side by side in up to 20 columns, without a heading. A row of 21 in
    // a height of 40 leaves room for the horizontal scroll bar, which appears only when it is
    // needed.
    m_lstNumeri = addList("lstNumeri", QRect(125, 330, 790, 40), kLeftBottom | Anchors::Right,
                          {.columnCount = 20, .rowHeight = 21, .textFont = QStringLiteral("Open Sans")});
    m_lstNumeri->setHasHeading(false);
    m_lstNumeri->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lstNumeri->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grdRis = addList("grdRis", QRect(5, 522, 301, 192), kLeftBottom, {.columnCount = 3, .rowHeight = 25});
    m_cmdEliminaSistema = PageForm::addButton(*this, "cmdEliminaSistema", QStringLiteral("Elimina sistema"),
                                              QRect(217, 382, 200, 30), kLeftBottom);
    // Shares a row with the report button, which ends at 925 + 162 = 1087; this one runs from 1093
    // to 1255, level with the right edge of the column grid.
    m_cmdEsportaCSV = PageForm::addButton(*this, "cmdEsportaCSV", QStringLiteral("Esporta in CSV"),
                                          QRect(1093, 650, 162, 30), kRightBottom);
    // resizing() reads the top of this label to place the separator: at 435 the line falls at 430.
    // Moving the heading or giving it another index therefore moves the line too.
    addLabel(2, QStringLiteral("Verifica sistema"), QRect(5, 435, 250, 24), Qt::AlignLeft, true);

    // The line keeps its place and length whatever the page's size.
    m_lnSisSalv = PageForm::addLine(*this, "LnSisSalv", QRect(5, 430, 906, 1), Anchors::Left | Anchors::Top,
                                    Graphics::colorFromInt(0x0F7FFE));

    m_cboConcorso = new PopupMenu(this);
    m_cboConcorso->setObjectName(QStringLiteral("cboConcorso"));
    anchors().place(m_cboConcorso, QRect(80, 490, 140, 20), kLeftBottom);
    m_cboAnno = new PopupMenu(this);
    m_cboAnno->setObjectName(QStringLiteral("cboAnno"));
    anchors().place(m_cboAnno, QRect(5, 490, 68, 20), kLeftBottom);

    // Fills the space right of the result grid, which ends at 306, up to 915, the right edge of
    // the systems list. Only this control and the number strip in the panel stretch with the
    // page's width.
    m_cnvVerifica = new Canvas(this);
    m_cnvVerifica->setObjectName(QStringLiteral("cnvVerifica"));
    anchors().place(m_cnvVerifica, QRect(308, 522, 607, 192), kLeftBottom | Anchors::Right);

    m_cmdRinominaSistema = PageForm::addButton(*this, "cmdRinominaSistema", QStringLiteral("Rinomina sistema"),
                                               QRect(429, 382, 200, 30), kLeftBottom);
    const QStringList extraCaptions = {QStringLiteral("Ext.1"), QStringLiteral("Ext2."), QStringLiteral("Ext.3"),
                                       QStringLiteral("Ext.4"), QStringLiteral("Ext.5")};
    for (int k = 0; k < 5; ++k) {
        // The same spacing as the drawn numbers, starting at 510: the last field starts at 718 and
        // ends at 768, just before the verify button at 775. Their captions take label indexes 10
        // to 14.
        const int left = 510 + 52 * k;
        m_txtExt[static_cast<std::size_t>(k)] =
            addDrawField(QStringLiteral("txtExt%1").arg(k + 1), QRect(left, 484, 50, 30), 0x666666);
        addLabel(10 + k, extraCaptions[k], QRect(left, 462, 50, 22), Qt::AlignHCenter, false);
    }
}

// Creates a caption and files it under its index, the one that lbl() looks up. The index must be
// from 0 to 15 and used once: a second label with the same index would replace the first in the
// array, and opened() would no longer recolour the first.
QLabel* contSistemiSalvati::addLabel(int index, const QString& text, const QRect& rect, Qt::Alignment alignment,
                                     bool bold) {
    // The page heading stays put; every other label belongs to the lower part, which follows the bottom edge.
    QLabel* label =
        PageForm::addCaption(*this, index, text, rect, index == 0 ? Anchors::Left | Anchors::Top : kLeftBottom,
                             {.bold = bold, .alignment = alignment});
    m_lbl[static_cast<std::size_t>(index)] = label;
    return label;
}

// All four lists share the same two paint methods, so each handler captures its own list and
// passes it on to tell them apart. The two sizes offered to the text handler are not used.
ListGrid* contSistemiSalvati::addList(const char* name, const QRect& rect, Anchors::Edges edges,
                                      const PageForm::ListLook& look) {
    ListGrid* list = PageForm::addList(*this, name, rect, edges, look);
    list->setCellBackgroundPaint(
        [this, list](Graphics& g, int row, int column) { return CellBackgroundPaint(*list, g, row, column); });
    list->setCellTextPaint([this, list](Graphics& g, int row, int column, double, double) {
        return CellTextPaint(*list, g, row, column);
    });
    return list;
}

QLineEdit* contSistemiSalvati::addDrawField(const QString& name, const QRect& rect, std::uint32_t textColour) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFont(PageForm::openSans(14));
    field->setAlignment(Qt::AlignCenter);
    // Three characters leave room for input such as "7.9" or "999", which becomes "7" or "55" when
    // the field is left.
    field->setMaxLength(3);
    WidgetColors::setColor(field, QPalette::Base, 0xFEFEFEu);
    WidgetColors::setColor(field, QPalette::Text, textColour);
    // Leaving a field brings it into 1 to 55.
    field->installEventFilter(this);
    // textEdited is raised by the player's typing but not by setText(), so filling the fields from
    // a draw does not count as an edit.
    connect(field, &QLineEdit::textEdited, this, &contSistemiSalvati::drawField_Edited);
    anchors().place(field, rect, kLeftBottom);
    return field;
}

void contSistemiSalvati::setFocusOrder() {
    // The form's focus order: the two lists, the drawn numbers, the number strip, the result grid, the draw menu
    // before the year menu, then the extra numbers. The drawn buttons take no focus.
    QList<QWidget*> order = {m_grdSistemi, m_grdColonne};
    for (QLineEdit* field : m_txtNum)
        order.append(field);
    order += {m_lstNumeri, m_grdRis, m_cboConcorso, m_cboAnno};
    for (QLineEdit* field : m_txtExt)
        order.append(field);
    // Each call links a widget to the one before it, so the loop starts at 1 and the pairs must
    // run in list order to form one chain.
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}

// The eight widths and eight headings match the columnCount of 8 given to addList(); a change to
// the columns has to be made in all three places, and in the painting that goes by column number.
void contSistemiSalvati::grdColonne_Open() {
    ListLayout{0,
               QStringLiteral("50,*,*,*,*,*,*,40"),
               {QStringLiteral("Col."), QStringLiteral("N.1"), QStringLiteral("N.2"), QStringLiteral("N.3"),
                QStringLiteral("N.4"), QStringLiteral("N.5"), QStringLiteral("Ris."), QStringLiteral("Ext.")},
               {Qt::AlignRight}}
        .applyTo(*m_grdColonne);
}

// The three headings match the columnCount of 3 that addVerificationPanel() gives this grid, which
// must exist before the layout is applied.
void contSistemiSalvati::grdRis_Open() {
    ListLayout{0,
               QStringLiteral("50,*"),
               {QStringLiteral("Punti"), QStringLiteral("Vincite Normali"), QStringLiteral("Vincite Extra")}}
        .applyTo(*m_grdRis);
}
