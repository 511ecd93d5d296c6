/*
 * Builds a fixed-size window in which the ui library's controls stand at set positions, with their
 * states forced by hand instead of by mouse input. The constructor sets the background and then
 * calls one add method per family of controls. Each of these creates its controls through place,
 * which names them, positions them and records them in m_controls, and then sets captions, colours
 * and state. The recorded list is what the header's controls() hands out for rendering one by one.
 */
#include "ControlGallery.h"

#include <QPainter>
#include <QPalette>

#include "platform/Graphics.h"
#include "ui/BoxNumber.h"
#include "ui/CustButton.h"
#include "ui/CustImageButton.h"
#include "ui/CustTabButton.h"
#include "ui/Numbers55.h"
#include "ui/Numbers55light.h"
#include "ui/contCheckBox.h"
#include "ui/contOptionalBox.h"
#include "ui/mColor.h"

namespace {

// A small badge drawn here, so the picture button has something to show.
QImage badgePicture() {
    QImage picture(72, 36, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; otherwise the corners outside
    // the rounded badge would show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    // The badge is filled without an outline. The pen has to be set again below, because text is
    // drawn with the pen and would not appear with NoPen.
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 72, 36), 8, 8);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 72, 36), Qt::AlignCenter, QStringLiteral("5.10"));
    return picture;
}

// Sets the normal, pointer-over and pressed colours together. The border keeps the normal
// background colour in all three states, and the text colour does not change either.
void useAmberLook(CustButton* button) {
    button->ColorBack = 0xFDC301;
    button->ColorBackOver = 0xFFD954;
    button->ColorBackDown = 0xD7A701;
    button->ColorBorder = button->ColorBorderOver = button->ColorBorderDown = 0xFDC301;
    button->ColorText = button->ColorTextOver = button->ColorTextDown = 0x333333;
}

} // namespace

ControlGallery::ControlGallery(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Dorvane - controlli disegnati"));
    // The size has to hold the positions hard-coded in the add methods: the second tile ends at x
    // 640 + 170 = 810 and the light board at y 300 + 155 = 455.
    setFixedSize(820, 560);
    // palette() returns a read-only reference, so the colour is changed in a copy that is then set
    // back.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Graphics::colorFromInt(mColor::WindowBackground()));
    setPalette(pal);
    setAutoFillBackground(true);
    addTabs();
    addButtons();
    addBoxes();
    addTiles();
    addBoards();
}

// W must be a QWidget type that can be built from a parent pointer. The gallery owns the control
// as its Qt parent, so m_controls holds plain pointers that must not be deleted. Names must
// differ, since they become file names and a repeated one would overwrite the earlier picture. The
// template is defined here, so it can be used only from this source file.
template <typename W> W* ControlGallery::place(const QString& name, const QRect& geometry) {
    auto* control = new W(this);
    control->setObjectName(name);
    control->setGeometry(geometry);
    m_controls.append(control);
    return control;
}

void ControlGallery::addTabs() {
    const QStringList captions{QStringLiteral("Storico estrazioni"), QStringLiteral("Crea sistema"),
                               QStringLiteral("Sistemi salvati")};
    // Tabs start at x 10, 170 and 330; with a width of 155 that leaves 5 pixels between them, and
    // the pointer-over tab below continues the row at 490.
    for (int i = 0; i < captions.size(); ++i) {
        auto* tab = place<CustTabButton>(QStringLiteral("tab_%1").arg(i + 1), QRect(10 + i * 160, 10, 155, 30));
        tab->Caption = captions[i];
        tab->ColorBackSelected = mColor::WindowBackground();
        tab->ColorBorderSelected = mColor::WindowBorder();
        tab->ColorTextSelected = 0xFEFEFE;
        // Only the first tab is selected, so the row shows both looks side by side.
        tab->setSelected(i == 0);
    }
    auto* over = place<CustTabButton>(QStringLiteral("tab_over"), QRect(490, 10, 155, 30));
    over->Caption = QStringLiteral("Sotto il puntatore");
    // No pointer rests on the control while it is rendered, so the flag is set directly.
    over->bIsOver = true;
}

void ControlGallery::addButtons() {
    // One row per look: at rest, under the pointer, pressed and disabled. The name becomes the
    // object name, so a new row also adds a new picture.
    const struct {
        const char* name;
        const char* caption;
        bool over;
        bool down;
        bool enabled;
    } states[] = {
        {"button_normal", "Crea sistema", false, false, true},
        {"button_over", "Sotto il puntatore", true, false, true},
        {"button_down", "Premuto", false, true, true},
        {"button_disabled", "Disabilitato", false, false, false},
    };
    // The four buttons land at x 10, 170, 330 and 490, which leaves 650 for the help button placed
    // after the loop.
    int x = 10;
    for (const auto& state : states) {
        auto* button = place<CustButton>(QString::fromLatin1(state.name), QRect(x, 60, 150, 30));
        button->setCaption(QString::fromUtf8(state.caption));
        button->bIsOver = state.over;
        button->bIsDown = state.down;
        button->setEnabled(state.enabled);
        x += 160;
    }
    auto* help = place<CustButton>(QStringLiteral("button_help"), QRect(650, 60, 80, 30));
    help->setCaption(QStringLiteral("Guida"));
    useAmberLook(help);

    auto* picture = place<CustImageButton>(QStringLiteral("picture_button"), QRect(650, 100, 120, 60));
    picture->ColorBack = 0xFDC300;
    picture->ColorBackOver = 0xFFD953;
    picture->ColorBackDown = 0xD7A700;
    picture->ColorBorder = picture->ColorBorderOver = picture->ColorBorderDown = 0xFDC300;
    // The badge is 72 by 36, smaller than the 120 by 60 button, so the button's own colours have
    // room around it.
    picture->Icon = badgePicture();
}

void ControlGallery::addBoxes() {
    const struct {
        const char* name;
        const char* caption;
        bool value;
        bool enabled;
    } checks[] = {
        {"check_off", "Somma", false, true},
        {"check_on", "Pari/Dispari 2/3", true, true},
        {"check_disabled", "Gruppo 1 (disabilitato)", true, false},
    };
    // Rows at y 110, 138 and 166 end at 186, just above the number board that starts at 200.
    int y = 110;
    for (const auto& check : checks) {
        auto* box = place<contCheckBox>(QString::fromLatin1(check.name), QRect(10, y, 200, 20));
        box->TextSize = 14;
        box->ColorText = 0xFFFFFE;
        box->ColorCheck = 0x0F7FFE;
        box->ColorDisabled = 0xC0C0C0;
        box->setCaption(QString::fromUtf8(check.caption));
        box->setValue(check.value);
        box->setEnabled(check.enabled);
        y += 28;
    }
    // Starts again at the top for a second column at x 230, beside the check boxes, which end at x
    // 210.
    y = 110;
    for (int i = 0; i < 3; ++i) {
        auto* option = place<contOptionalBox>(QStringLiteral("option_%1").arg(i + 1), QRect(230, y, 200, 20));
        option->TextSize = 14;
        option->OffsetCheck = 2;
        option->setCaption(i == 2 ? QStringLiteral("Casella a destra")
                                  : QStringLiteral("Ordina per uscite %1").arg(i + 1));
        // The first and third options are on and the second is off; the third also moves its box
        // to the right side, so the three differ from one another.
        option->setValue(i != 1);
        option->CheckSide = i == 2 ? EnumCheckSide::Right : EnumCheckSide::Left;
        y += 28;
    }
}

void ControlGallery::addTiles() {
    const struct {
        const char* name;
        const char* caption;
        const char* value;
        std::uint32_t color;
    } tiles[] = {
        {"tile_maximum", "Ritardo Massimo", "87", 0xCC66FE},
        {"tile_current", "Ritardo Attuale", "12", 0x74B243},
    };
    int x = 460;
    for (const auto& tile : tiles) {
        auto* box = place<BoxNumber>(QString::fromLatin1(tile.name), QRect(x, 180, 170, 100));
        box->Etichetta = QString::fromLatin1(tile.caption);
        box->Valore = QString::fromLatin1(tile.value);
        // The two parts of a tile use the same pair of colours in reverse: the label is near-white
        // on the tile's colour, the value is the tile's colour on near-white.
        box->ColorValoreBack = box->ColorEtichettaText = 0xFFFFFE;
        box->ColorBorder = box->ColorEtichettaBack = box->ColorValoreText = tile.color;
        x += 180;
    }
}

void ControlGallery::addBoards() {
    auto* board = place<Numbers55>(QStringLiteral("numbers55"), QRect(10, 200, 384, 215));
    board->ColorBackground = mColor::WindowBackground();
    board->ColorBack = 0xFFFFFF;
    board->ColorBackSel = 0x0F7FFE;
    board->ColorBorder = board->ColorBorderSel = board->ColorBorderDisable = mColor::WindowBorder();
    board->TextSize = 13;
    // The board is opened once its colours and text size are set, and numbers are selected or
    // disabled only afterwards. The light board below follows the same order.
    board->open();
    for (const int n : {3, 7, 18, 25, 40, 52}) {
        board->SelezionaNumero(n);
    }
    // None of these is among the selected numbers above, so each number shows a single state.
    for (const int n : {11, 33, 44}) {
        board->DisabilitaNumero(n);
    }

    auto* light = place<Numbers55light>(QStringLiteral("numbers55light"), QRect(460, 300, 300, 155));
    light->ColorText = 0x333333; // the default near-white text only shows on the owners' coloured forms
    light->open();
    for (const int n : {1, 9, 17, 28, 36, 50, 55}) {
        light->SelezionaNumero(n);
    }
    // 23 is not in the selected list either, which keeps the disabled look apart from the selected
    // one.
    light->DisabilitaNumero(23);
}
