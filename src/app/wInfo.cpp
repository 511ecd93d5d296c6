/*
 * Builds the about window's controls at fixed positions, then fills them from the theme, the
 * application and the two databases. The constructor must run CreateControls() before Open(),
 * which works on the labels and the band made there. Several labels start with placeholder text
 * that Open() replaces. The review button hands its page to HelpLinks and then closes the window.
 */
#include "app/wInfo.h"

#include <QDate>
#include <QLabel>

#include "app/App.h"
#include "app/HelpLinks.h"
#include "data/DbSettings.h"
#include "data/mDBVersion.h"
#include "data/userDB.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/WidgetColors.h"
#include "ui/CustButton.h"
#include "ui/CustImageButton.h"
#include "ui/Pictures.h"
#include "ui/mColor.h"

namespace {

// Sizes are in pixels to match the fixed rectangles; a point size would grow with the screen's DPI
// and could be cut off. The parent owns the label.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect rect, int pixelSize,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

} // namespace

wInfo::wInfo(QWidget* parent) : ModalWindow(parent, Frame::ModalDialog) {
    setObjectName(QStringLiteral("wInfo"));
    setFixedSize(580, 350);
    CreateControls();
    Open();
}

QString wInfo::kDel() {
    // The lookup uses the context, the source text and the key together; without a matching
    // translation the result is "del" itself.
    return QCoreApplication::translate("wInfo", "del", "wInfo.kDel");
}

void wInfo::CreateControls() {
    m_imgLogo = new Canvas(this);
    m_imgLogo->setObjectName(QStringLiteral("IMG_LOGO"));
    m_imgLogo->setGeometry(10, 10, 128, 128);
    // The logo is asked for at each repaint, which is cheap because the picture is cached after
    // its first load. A null result leaves the area undrawn.
    m_imgLogo->setPaintHandler([](Graphics& g) {
        if (const QImage* logo = imgLogo128())
            g.drawPicture(*logo, 0, 0);
    });

    m_lblTitle = addLabel(this, "lblTitle", QStringLiteral("Dorvane"), QRect(160, 10, 200, 40), 32);
    m_lblVersion = addLabel(this, "lblVersion", QStringLiteral("Ver X.YY"), QRect(165, 55, 280, 25), 20);

    m_cmdTrustPilot = new CustImageButton(this);
    m_cmdTrustPilot->setObjectName(QStringLiteral("cmdTrustPilot"));
    m_cmdTrustPilot->setGeometry(450, 10, 120, 60);
    if (const QImage* badge = img_trustpilot())
        m_cmdTrustPilot->Icon = *badge;
    m_cmdTrustPilot->Radius = 6;
    // The border stays 0xFDC300 in the normal, hover and pressed states; only the fill changes, to
    // the lighter 0xFFD953 under the pointer and the darker 0xD7A700 when pressed.
    m_cmdTrustPilot->ColorBack = 0xFDC300;
    m_cmdTrustPilot->ColorBorder = 0xFDC300;
    m_cmdTrustPilot->ColorBackOver = 0xFFD953;
    m_cmdTrustPilot->ColorBorderOver = 0xFDC300;
    m_cmdTrustPilot->ColorBackDown = 0xD7A700;
    m_cmdTrustPilot->ColorBorderDown = 0xFDC300;
    m_cmdTrustPilot->ColorBackDisable = 0xC0C0C0;
    m_cmdTrustPilot->ColorBorderDisable = 0x808080;
    connect(m_cmdTrustPilot, &CustImageButton::Action, this, &wInfo::cmdTrustPilot_Action);

    m_rctFascia = new QWidget(this);
    m_rctFascia->setObjectName(QStringLiteral("rctFascia"));
    // Starting at 1 and 578 wide, the band ends at 579 in a window of 580, leaving one pixel
    // column free on each side.
    m_rctFascia->setGeometry(1, 145, 578, 140);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // colour set in Open() would not show.
    m_rctFascia->setAutoFillBackground(true);

    m_cmdClose = new CustButton(this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setGeometry(10, 292, 150, 30);
    m_cmdClose->setCaption(QStringLiteral("Chiudi"));
    m_cmdClose->TextFont = QStringLiteral("Open Sans");
    m_cmdClose->TextSize = 14;
    m_cmdClose->Radius = 6;
    connect(m_cmdClose, &CustButton::Action, this, &wInfo::close);
    // Escape presses the close button.
    setCancelHandler([this] { m_cmdClose->Push(); });

    m_lblCopyright = addLabel(this, "lblCopyright", App::rightsNoticeTemplate(), QRect(10, 325, 450, 20), 14);
    m_lblVersDB = addLabel(this, "lblVersDB", QStringLiteral("(2.00-2.00)"), QRect(480, 325, 90, 20), 14,
                           Qt::AlignRight | Qt::AlignVCenter);
}

void wInfo::Open() {
    setBackgroundColor(QColor::fromRgb(mColor::WindowBackground()));
    for (QLabel* label : {m_lblTitle, m_lblVersion, m_lblCopyright, m_lblVersDB})
        WidgetColors::setColor(label, QPalette::WindowText, mColor::WindowBackText());
    QPalette band = m_rctFascia->palette();
    band.setColor(QPalette::Window, QColor::fromRgb(mColor::WindowMidBarBack()));
    m_rctFascia->setPalette(band);

    // Every YYYY in the template becomes the current year; a text without that mark stays as it
    // is.
    m_lblCopyright->setText(
        m_lblCopyright->text().replace(QStringLiteral("YYYY"), QString::number(QDate::currentDate().year())));
    m_lblVersion->setText(App::versionWithBuildDate(kDel()));
    const QString archiveVersion = mDB::GetDatabaseVersion();
    // The archive's version comes first, then the user database's: 2.00 and 2.10 show as
    // (2.00-2.10).
    m_lblVersDB->setText(u'(' + archiveVersion + u'-' + userDB::GetDatabaseVersion() + u')');
}

void wInfo::cmdTrustPilot_Action() {
    HelpLinks::open(DbSettings::reviewPageAddress());
    close();
}
