// The archive page's form: its captions, lists, prize table and download button, in creation order, which is also
// the keyboard focus order.
#include "archive/contStorico.h"

#include <QLabel>

#include "archive/contRiepilogo.h"
#include "platform/Graphics.h"
#include "platform/ListGrid.h"
#include "ui/CustButton.h"
#include "ui/PageForm.h"

namespace {

// Lists and captions with these edges keep their height and their distance to the bottom edge, so
// extra page height goes to the draw list and the prize table, which are tied to top and bottom.
constexpr auto kLeftBottom = Anchors::Left | Anchors::Bottom;
constexpr auto kRightBottom = Anchors::Right | Anchors::Bottom;

} // namespace

void contStorico::CreateControls() {
    addCaption(0, QStringLiteral("Ultime 3000 estrazioni"), QRect(5, 2, 250, 20), 14, Anchors::Left | Anchors::Top);
    m_grdEstrazioni = addList("grdEstrazioni", QRect(5, 25, 970, 373),
                              Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom, 28);
    m_grdRitardatari = addList("grdRitardatari", QRect(5, 425, 220, 289), kLeftBottom, 4);
    addCaption(1, QStringLiteral("Ritardatari"), QRect(5, 405, 220, 20), 12, kLeftBottom);
    addCaption(2, QStringLiteral("Più Frequenti"), QRect(230, 405, 160, 20), 12, kLeftBottom);
    // RefreshFrequenti passes a column count of 0 and so keeps these three columns, which must
    // match its width list "40,40,*".
    m_grdFrequenti = addList("grdFrequenti", QRect(230, 425, 160, 289), kLeftBottom, 3);
    addCaption(3, QStringLiteral("Gruppi da 11"), QRect(395, 405, 440, 20), 12, kLeftBottom);
    // The one list of the lower row tied to both sides: it takes up the extra page width, while
    // its neighbours keep their size.
    m_grdGruppi11 = addList("grdGruppi11", QRect(395, 425, 440, 289), kLeftBottom | Anchors::Right, 6);
    addCaption(4, QStringLiteral("Gruppi da 11 (totali)"), QRect(840, 405, 415, 20), 12, kRightBottom);
    m_grdGruppi11Tot = addList("grdGruppi11Tot", QRect(840, 425, 415, 47), kRightBottom, 5);
    addCaption(5, QStringLiteral("Media Somme"), QRect(840, 484, 135, 20), 12, kRightBottom);
    m_grdSomma = addList("grdSomma", QRect(840, 504, 135, 95), kRightBottom, 2);
    addCaption(6, QStringLiteral("Pari / Dispari"), QRect(980, 484, 135, 20), 12, kRightBottom);
    m_grdDistanze = addList("grdDistanze", QRect(1120, 504, 135, 95), kRightBottom, 2);
    addCaption(7, QStringLiteral("Media Distanze"), QRect(1120, 484, 135, 20), 12, kRightBottom);
    addPrizeTable();
    addDownloadButton();
    // Created last, so the keyboard reaches this list after the download button although it stands
    // left of the distance list.
    m_grdPariDispari = addList("grdPariDispari", QRect(980, 504, 135, 95), kRightBottom, 2);

    // Connected once the lists exist, since the handler reads the draw list and repaints both
    // rankings.
    connect(m_grdEstrazioni, &ListGrid::listIndexChanged, this, &contStorico::grdEstrazioni_Change);
}

ListGrid* contStorico::addList(const char* name, const QRect& rect, Anchors::Edges edges, int columns) {
    ListGrid* list = PageForm::addList(
        *this, name, rect, edges, {.columnCount = columns, .textFont = QStringLiteral("Open Sans"), .textSize = 12});
    // The paint functions tell the lists apart by address, so the caller must store the returned
    // pointer in its member; otherwise the cells get the plain summary background.
    list->setCellBackgroundPaint(
        [this, list](Graphics& g, int row, int column) { return CellBackgroundPaint(*list, g, row, column); });
    list->setCellTextPaint([this, list](Graphics& g, int row, int column, double, double) {
        return CellTextPaint(*list, g, row, column);
    });
    return list;
}

QLabel* contStorico::addCaption(int index, const QString& text, const QRect& rect, int pixelSize,
                                Anchors::Edges edges) {
    QLabel* label = PageForm::addCaption(*this, index, text, rect, edges, {.pixelSize = pixelSize, .bold = true});
    m_lbl[static_cast<std::size_t>(index)] = label;
    return label;
}

void contStorico::addPrizeTable() {
    m_cntRiep = new contRiepilogo(this);
    // Starting values: opened() replaces the three colours with those of mColor, while the border
    // width of 1 stays.
    m_cntRiep->setBorderWith(1);
    m_cntRiep->setColorBack(0xB1D6D6);
    m_cntRiep->setColorBorder(0x0F7FFE);
    m_cntRiep->setColorText(0x000000);
    // The right edge falls at 985 + 270 = 1255, as for the lists below, and leaves 5 of the page's
    // width of 1260.
    anchors().place(m_cntRiep, QRect(985, 25, 270, 373), Anchors::Top | Anchors::Right | Anchors::Bottom);
}

void contStorico::addDownloadButton() {
    m_cmdAggiornaEstrazioni = PageForm::addButton(*this, "cmdAggiornaEstrazioni", QStringLiteral("Scarica estrazioni"),
                                                  QRect(840, 667, 415, 47), kRightBottom);
    connect(m_cmdAggiornaEstrazioni, &CustButton::Action, this, &contStorico::cmdAggiornaEstrazioni_Action);
}
