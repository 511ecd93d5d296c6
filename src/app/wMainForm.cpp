// The main window's form: its controls with their places, edge locks, captions and colours, and the top bar.
#include "app/wMain.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "algorithms/contAlgoritmi.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "archive/contStorico.h"
#include "creator/contCreaSistema.h"
#include "matrices/contMatrici.h"
#include "platform/Anchors.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/WidgetColors.h"
#include "printing/contImpStampante.h"
#include "saved/contSistemiSalvati.h"
#include "ui/CustButton.h"
#include "ui/CustTabButton.h"
#include "ui/Pictures.h"
#include "ui/TabRow.h"
#include "ui/mColor.h"

namespace {

const QSize kFormSize(1260, 800);
const QSize kMinimumSize(1100, 686);
const QRect kPageRect(0, 81, 1260, 719);
constexpr Anchors::Edges kAllEdges = Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom;

void setTabColours(CustTabButton& tab) {
    tab.TextFont = QStringLiteral("Open Sans");
    tab.TextSize = 14;
    tab.TextBold = false;
    tab.TextUnderline = false;
    tab.Radius = 10;
    tab.ColorBackUnselected = 0x0F7FFE;
    tab.ColorBorderUnselected = 0x0F7FFE;
    tab.ColorTextUnselected = 0xFFFFFE;
    tab.ColorBackOver = 0x2BA5FE;
    tab.ColorBorderOver = 0x0F7FFE;
    tab.ColorTextOver = 0xFFFFFE;
    tab.ColorBackDown = 0x0D6FDF;
    tab.ColorBorderDown = 0x0F7FFE;
    tab.ColorTextDown = 0xFFFFFE;
    tab.ColorBackSelected = 0x64C2DC;
    tab.ColorBorderSelected = 0x0F7FFE;
    tab.ColorTextSelected = 0xFEFEFE;
    tab.ColorBackDisable = 0xC0C0C0;
    tab.ColorBorderDisable = 0x808080;
    tab.ColorTextDisable = 0x808080;
}

void setGuidaColours(CustButton& button) {
    button.setCaption(QStringLiteral("Guida"));
    button.TextFont = QStringLiteral("Open Sans");
    button.TextSize = 14;
    button.TextBold = false;
    button.TextUnderline = false;
    button.Radius = 6;
    button.ColorBack = 0xFDC301;
    button.ColorBorder = 0xFDC301;
    button.ColorText = 0x333333;
    button.ColorBackOver = 0xFFD954;
    button.ColorBorderOver = 0xFDC301;
    button.ColorTextOver = 0x333333;
    button.ColorBackDown = 0xD7A701;
    button.ColorBorderDown = 0xFDC301;
    button.ColorTextDown = 0x333333;
    button.ColorBackDisable = 0xC0C0C0;
    button.ColorBorderDisable = 0x808080;
    button.ColorTextDisable = 0x808080;
}

// Each page names itself.
template <typename Page> Page* addPage(QStackedWidget* panel) {
    auto* page = new Page(panel);
    page->setBackgroundColor(QColor::fromRgb(0x999999));
    return page;
}

} // namespace

void wMain::fillWith(QWidget* widget, std::uint32_t rgb) {
    WidgetColors::fillBackground(widget, QColor::fromRgb(rgb));
}

void wMain::CreateControls() {
    setMenuBar(MainMenuBar::instance());
    setWindowTitle(QStringLiteral("Dorvane"));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("wMainClient"));
    m_client->resize(kFormSize);
    fillWith(m_client, 0xCCCCCC);
    m_client->setMinimumSize(kMinimumSize);
    setCentralWidget(m_client);
    m_anchors = new Anchors(m_client, kFormSize);

    m_ln1 = new QWidget(m_client);
    m_ln1->setObjectName(QStringLiteral("Ln1"));
    fillWith(m_ln1, 0x0F7FFE);
    m_ln1->setGeometry(0, 80, 5000, 1);

    m_cnvTop = new Canvas(m_client);
    m_cnvTop->setObjectName(QStringLiteral("cnvTop"));
    m_anchors->place(m_cnvTop, QRect(0, 0, 1260, 44), Anchors::Left | Anchors::Top | Anchors::Right);
    m_cnvTop->setPaintHandler([this](Graphics& g) { cnvTop_Paint(g); });

    m_cmdGuida = new CustButton(m_cnvTop);
    m_cmdGuida->setObjectName(QStringLiteral("cmdGuida"));
    setGuidaColours(*m_cmdGuida);
    (new Anchors(m_cnvTop, QSize(1260, 44)))->place(m_cmdGuida, QRect(1075, 7, 180, 30), Anchors::Top | Anchors::Right);
    connect(m_cmdGuida, &CustButton::Action, this, &wMain::cmdGuida_Action);

    m_tbPage = new QStackedWidget(m_client);
    m_tbPage->setObjectName(QStringLiteral("tbPage"));
    m_anchors->place(m_tbPage, kPageRect, kAllEdges);
    createPages();
    createTabs();
    createClosingNotice(*m_anchors);
    m_screenFit = new ScreenFit(this, [this](const ScreenFit::Placement& placement) { applyPlacement(placement); });
}

void wMain::fitToScreen() {
    // The form's size is that of the window's content, below the menu bar.
    const QSize size(kFormSize.width(), kFormSize.height() + menuBar()->sizeHint().height());
    const QRect area = ScreenFit::mainScreenArea();
    m_screenFit->fit(QRect(area.center() - QRect(QPoint(0, 0), size).center(), size), ScreenFit::Corner::Frame);
}

// Below its form's size the window lets the user shrink it no further than the area it was given.
void wMain::applyPlacement(const ScreenFit::Placement& placement) {
    const QSize content = placement.geometry.size() - QSize(0, menuBar()->sizeHint().height());
    m_client->setMinimumSize(kMinimumSize.boundedTo(content));
    setPageAreaScrolling(placement.scrolls());
    // A shown window takes its new minimum from its layout.
    layout()->activate();
    resize(placement.geometry.size());
}

// The pages keep their form's size in a scroll area that takes the page panel's place, under the top bar and the
// tabs, which stay in view; without it the panel lies on the window again, as the form has it.
void wMain::setPageAreaScrolling(bool scrolling) {
    if (scrolling == (m_pageScroll != nullptr))
        return;
    if (scrolling) {
        m_pageScroll = ScreenFit::newScrollArea(m_tbPage, kPageRect.size(), m_client);
        m_pageScroll->setObjectName(QStringLiteral("tbPageScroll"));
        m_anchors->place(m_pageScroll, kPageRect, kAllEdges);
        return;
    }
    m_pageScrollPositions.fill(QPoint());
    m_pageScroll->takeWidget();
    m_tbPage->setParent(m_client);
    m_tbPage->setAutoFillBackground(false);
    m_anchors->place(m_tbPage, kPageRect, kAllEdges);
    m_tbPage->show();
    delete m_pageScroll;
    m_pageScroll = nullptr;
}

// The pages share one scroll area, but each keeps its own place in it: the page that goes keeps where it was
// scrolled to, and the page that comes back is shown where it was left, at its top the first time.
void wMain::tbPage_CurrentChanged(int index) {
    if (index < 0)
        return;
    if (m_pageScroll != nullptr) {
        QScrollBar* across = m_pageScroll->horizontalScrollBar();
        QScrollBar* down = m_pageScroll->verticalScrollBar();
        m_pageScrollPositions[static_cast<std::size_t>(m_pageShown)] = QPoint(across->value(), down->value());
        const QPoint shown = m_pageScrollPositions[static_cast<std::size_t>(index)];
        across->setValue(shown.x());
        down->setValue(shown.y());
    }
    m_pageShown = index;
}

// When a page has opened it takes the theme's background and the window as its ParentWindow.
template <typename Page> void wMain::hookPageOpen(Page* page) {
    connect(page, &Page::Open, this, [this, page] {
        colourOpenedPage(page);
        page->ParentWindow = this;
    });
}

void wMain::createPages() {
    // Created in the form's order; the panel's page numbers are the form's, the print settings being page 4.
    m_cntImpStampa = addPage<contImpStampante>(m_tbPage);
    m_cntStorico = addPage<contStorico>(m_tbPage);
    m_cntStorico->ColorRowBackSel = 0x1165FD;
    m_cntStorico->ColorRowBackExtSel = 0x158BFD;
    m_cntStorico->ColorTextPosSel = 0xCCCCCC;
    m_cntCreaSist = addPage<contCreaSistema>(m_tbPage);
    m_cntCreaSist->ColorTextPosSel = 0xCCCCCC;
    m_cntSistSalvati = addPage<contSistemiSalvati>(m_tbPage);
    m_cntSistSalvati->ColorTextPosSel = 0x444444;
    m_cntAlgoritmi = addPage<contAlgoritmi>(m_tbPage);
    m_cntMatrici = addPage<contMatrici>(m_tbPage);
    for (QWidget* page : std::initializer_list<QWidget*>{m_cntStorico, m_cntCreaSist, m_cntSistSalvati, m_cntAlgoritmi,
                                                         m_cntImpStampa, m_cntMatrici})
        m_tbPage->addWidget(page);
    m_tbPage->setCurrentIndex(0);
    connect(m_tbPage, &QStackedWidget::currentChanged, this, &wMain::tbPage_CurrentChanged);

    hookPageOpen(m_cntStorico);
    connect(m_cntStorico, &contStorico::AfterRefreshData, this, &wMain::cntStorico_AfterRefreshData);
    // A draw selected in the archive is the one the saved systems are verified against.
    connect(m_cntStorico, &contStorico::EstrazioneSelezionata, m_cntSistSalvati, &contSistemiSalvati::MostraEstrazione);
    hookPageOpen(m_cntCreaSist);
    connect(m_cntCreaSist, &contCreaSistema::SistemaSalvato, this, [this] { m_cntSistSalvati->RefreshData(0); });
    hookPageOpen(m_cntSistSalvati);
    hookPageOpen(m_cntAlgoritmi);
    hookPageOpen(m_cntMatrici);
}

// The tabs keep their form's places while the window is as wide as their row; on a narrower window, fitted to a
// small screen, they narrow toward their captions so that none lies under another.
void wMain::createTabs() {
    struct TabSpec {
        CustTabButton** tab;
        const char* name;
        const char* caption;
        QRect rect;
        Anchors::Edges edges;
    };
    const TabSpec specs[] = {
        {&m_cmdStorico, "cmdStorico", "Storico estrazioni", {5, 51, 150, 30}, Anchors::Left | Anchors::Top},
        {&m_cmdCreaSistema, "cmdCreaSistema", "Crea sistema", {160, 51, 150, 30}, Anchors::Left | Anchors::Top},
        {&m_cmdSistemiSalvati,
         "cmdSistemiSalvati",
         "Sistemi salvati",
         {315, 51, 150, 30},
         Anchors::Left | Anchors::Top},
        {&m_cmdTestStampa,
         "cmdTestStampa",
         "Impostazioni di stampa",
         {1075, 51, 180, 30},
         Anchors::Top | Anchors::Right},
        {&m_cmdAlgoritmi, "cmdAlgoritmi", "Algoritmi", {470, 51, 150, 30}, Anchors::Left | Anchors::Top},
        {&m_cmdMatrici, "cmdMatrici", "Matrici", {625, 51, 150, 30}, Anchors::Left | Anchors::Top},
    };
    auto* row = new TabRow(m_client, kFormSize);
    for (const TabSpec& spec : specs) {
        auto* tab = new CustTabButton(m_client);
        tab->setObjectName(QString::fromLatin1(spec.name));
        tab->Caption = QString::fromUtf8(spec.caption);
        setTabColours(*tab);
        row->add(tab, spec.rect, spec.edges);
        connect(tab, &CustTabButton::Action, this, [this, tab] { showPage(tab); });
        *spec.tab = tab;
    }
    m_cmdStorico->ColorTextSelected = 0xFFFEFE;
    m_cmdStorico->setSelected(true);
    m_tabs = {m_cmdStorico, m_cmdCreaSistema, m_cmdSistemiSalvati, m_cmdTestStampa, m_cmdAlgoritmi, m_cmdMatrici};
}

// Laid over the pages, which show dimmed through it, so that it is seen whichever page is shown; hidden until a close
// waits for a save.
void wMain::createClosingNotice(Anchors& anchors) {
    m_lblChiusura = new QLabel(m_client);
    m_lblChiusura->setObjectName(QStringLiteral("lblChiusura"));
    m_lblChiusura->setTextFormat(Qt::RichText);
    m_lblChiusura->setText(
        QStringLiteral("<p style=\"font-size:28px; font-weight:bold\">Salvataggio in corso...</p>"
                       "<p style=\"font-size:16px\">Il programma si chiuderà al termine del salvataggio.</p>"));
    m_lblChiusura->setAlignment(Qt::AlignCenter);
    QColor dim = QColor::fromRgb(mColor::WindowBorder());
    dim.setAlpha(200);
    WidgetColors::fillBackground(m_lblChiusura, dim);
    WidgetColors::setColor(m_lblChiusura, QPalette::WindowText, mColor::WindowBackText());
    anchors.place(m_lblChiusura, kPageRect, kAllEdges);
    m_lblChiusura->hide();
}

void wMain::cnvTop_Paint(Graphics& g) {
    if (const QImage* logo = ImgDorvane())
        g.drawPicture(*logo, 3, 3);
    g.setForeColor(mColor::WindowTopBarText());
    g.setTextSize(16);
    g.setBold(false);
    const QString text = App::versionWithBuildDate(QStringLiteral("del"));
    g.drawString(text, g.width() - g.stringWidth(text) - 200, 20);
}
