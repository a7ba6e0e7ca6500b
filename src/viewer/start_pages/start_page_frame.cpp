/*
 * Builds the shared start page frame: a fixed-width column of section buttons beside a stacked
 * widget with one page per section, plus helpers that append texts, underlined clickable labels
 * and buttons to a page's vertical layout. Every link or button made by MakeLink or MakeButton
 * calls RunCommand with the command it was created with. RunCommand opens the video help itself
 * and emits commandRequested for every other command. A subclass must call BuildSections before
 * any Add helper, because those helpers write into the page fields and page layouts that
 * BuildSections creates. CreateStartPage maps a StartPageKind to its concrete frame.
 */
#include "viewer/start_pages/start_page_frame.h"

#include "platform/process_launcher.h"
#include "viewer/start_pages/start_page_astrev.h"
#include "viewer/start_pages/start_page_default.h"
#include "viewer/start_pages/start_page_sorbel.h"
#include "viewer/start_pages/start_page_tandrel.h"
#include "viewer/start_pages/start_page_wolkrath.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

QString VideoHilfeUrl()
{
    // The maker's video help page (a placeholder address until the maker
    // names its page).
    return QStringLiteral("https://www.example.com/videohilfe");
}

// The pointing-hand cursor marks the label as something to click, like a link.
ClickableLabel::ClickableLabel(const QString& aText, QWidget* aParent) : QLabel(aText, aParent)
{
    setCursor(Qt::PointingHandCursor);
}

// Emits clicked directly, so every connected RunCommand lambda runs just as for a mouse click,
// without the button and position checks of mouseReleaseEvent.
void ClickableLabel::click()
{
    emit clicked();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* aEvent)
{
    // Only a left-button release inside the label's own rect counts, so pressing and then dragging
    // off the label before releasing does not trigger the command.
    if (aEvent->button() == Qt::LeftButton && rect().contains(aEvent->position().toPoint()))
        emit clicked();
    // The base handler still runs after the signal, so QLabel's own release handling is kept.
    QLabel::mouseReleaseEvent(aEvent);
}

// Holds the ini by reference, so the ini must outlive the frame, and keeps its own copy of the
// switches in fSwitches. No widgets are built here; each subclass constructor calls BuildSections.
StartPageFrame::StartPageFrame(TVyn6ViewerIni& aIni, const EditionSwitches& aSwitches,
                               QWidget* aParent)
    : QWidget(aParent), fIni(aIni), fSwitches(aSwitches)
{
}

void StartPageFrame::RunCommand(StartPageCommand aCommand)
{
    // The video help never reaches commandRequested. It is handled here by opening the URL through
    // the platform process launcher. Subclasses may override RunCommand since it is virtual.
    if (aCommand == StartPageCommand::VideoHelp) {
        CurrentProcessLauncher().OpenUrl(QUrl(VideoHilfeUrl()));
        return;
    }
    emit commandRequested(aCommand);
}

void StartPageFrame::BtnUebersichtClick(QPushButton* aButton)
{
    // Pairs each section button field with its page field; the order is the same as in
    // BuildSections.
    const QList<std::pair<QPushButton*, QWidget*>> lSections = {
        {BtnUebersichtAllgemeineInfos, TsUebersichtAllgemeineInfos},
        {BtnUebersichtPreiseKalkulieren, TsUebersichtPreiseKalkulieren},
        {BtnUebersichtPreisseiten, TsPreisseitenAnschauen},
        {BtnUebersichtPreisseitenDrucken, TsPreisseitenDrucken},
        {BtnUebersichtVideohilfe, TsVideohilfe},
    };
    // The aButton null check matters because button fields that were never built are nullptr too;
    // without it a null argument would match them. An unknown button, or a pair whose page is
    // nullptr, leaves the shown page unchanged.
    for (const auto& lSection : lSections)
        if (aButton != nullptr && lSection.first == aButton && lSection.second != nullptr)
            PageControlUebersicht->setCurrentWidget(lSection.second);
}

QWidget* StartPageFrame::ShownSection() const
{
    // Returns nullptr until BuildSections has created the stacked widget.
    return PageControlUebersicht != nullptr ? PageControlUebersicht->currentWidget() : nullptr;
}

void StartPageFrame::BuildSections(const QStringList& aCaptions, bool aVideoPage, int aPanelWidth,
                                   bool aLogo)
{
    // A layout with zero margins and spacing, so the button panel and the page stack meet edge to
    // edge.
    auto* lLayout = new QHBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);

    PanelUebersichtButtons = new QWidget(this);
    PanelUebersichtButtons->setObjectName(QStringLiteral("PanelUebersichtButtons"));
    // The panel width comes from the edition; the subclasses shown pass 258 and 241.
    PanelUebersichtButtons->setFixedWidth(aPanelWidth);
    auto* lButtons = new QVBoxLayout(PanelUebersichtButtons);
    lButtons->setContentsMargins(10, 10, 10, 10);
    lButtons->setSpacing(10);
    lLayout->addWidget(PanelUebersichtButtons);

    PageControlUebersicht = new QStackedWidget(this);
    PageControlUebersicht->setObjectName(QStringLiteral("PageControlUebersicht"));
    // Stretch factor 1 gives the stack all the width left over beside the fixed panel.
    lLayout->addWidget(PageControlUebersicht, 1);

    // These four arrays run in parallel by index i and must keep the same order. Index 4 is the
    // video section.
    const QStringList lButtonNames = {QStringLiteral("BtnUebersichtAllgemeineInfos"),
                                      QStringLiteral("BtnUebersichtPreiseKalkulieren"),
                                      QStringLiteral("BtnUebersichtPreisseiten"),
                                      QStringLiteral("BtnUebersichtPreisseitenDrucken"),
                                      QStringLiteral("BtnUebersichtVideohilfe")};
    const QStringList lPageNames = {
        QStringLiteral("TsUebersichtAllgemeineInfos"),
        QStringLiteral("TsUebersichtPreiseKalkulieren"), QStringLiteral("TsPreisseitenAnschauen"),
        QStringLiteral("TsPreisseitenDrucken"), QStringLiteral("TsVideohilfe")};
    QPushButton** lButtonFields[] = {&BtnUebersichtAllgemeineInfos, &BtnUebersichtPreiseKalkulieren,
                                     &BtnUebersichtPreisseiten, &BtnUebersichtPreisseitenDrucken,
                                     &BtnUebersichtVideohilfe};
    QWidget** lPageFields[] = {&TsUebersichtAllgemeineInfos, &TsUebersichtPreiseKalkulieren,
                               &TsPreisseitenAnschauen, &TsPreisseitenDrucken, &TsVideohilfe};
    // With aVideoPage false only the first four indexes are built, so TsVideohilfe and
    // BtnUebersichtVideohilfe stay nullptr.
    const int lPages = aVideoPage ? 5 : 4;
    // A page is created for every index, whatever its caption. The caption only decides whether a
    // section button exists.
    for (int i = 0; i < lPages; ++i) {
        auto* lPage = new QWidget(PageControlUebersicht);
        lPage->setObjectName(lPageNames[i]);
        auto* lPageLayout = new QVBoxLayout(lPage);
        lPageLayout->setContentsMargins(20, 20, 20, 20);
        lPageLayout->setSpacing(10);
        // Top-left alignment makes the Add helpers stack content from the top of the page instead
        // of spreading it over the page height.
        lPageLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        PageControlUebersicht->addWidget(lPage);
        *lPageFields[i] = lPage;
        // QStringList::value returns an empty string past the end. For example, four captions with
        // aVideoPage true give index 4 an empty caption: the video page is built, but it has no
        // button and its button field stays nullptr.
        const QString lCaption = aCaptions.value(i);
        if (lCaption.isEmpty())
            continue;
        auto* lButton = new QPushButton(lCaption, PanelUebersichtButtons);
        lButton->setObjectName(lButtonNames[i]);
        lButton->setMinimumHeight(40);
        lButtons->addWidget(lButton);
        // The lambda captures the button itself, so the shared BtnUebersichtClick knows which
        // section was chosen.
        connect(lButton, &QPushButton::clicked, this,
                [this, lButton] { BtnUebersichtClick(lButton); });
        *lButtonFields[i] = lButton;
    }
    // The trailing stretch keeps the buttons at the top. The logo is not part of this layout.
    lButtons->addStretch(1);
    if (aLogo) {
        // The logo is a child of the panel and gets no text or pixmap here. A subclass fills it
        // in, as the frame with the stored logo text does.
        ImageLogo = new QLabel(PanelUebersichtButtons);
        ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
        ImageLogo->setAlignment(Qt::AlignCenter);
        // Placed by hand (eventFilter): centred, 20 pixels above the bottom.
        PanelUebersichtButtons->installEventFilter(this);
    }
    // The tabs are hidden: a stacked widget has none. The first section shows.
    PageControlUebersicht->setCurrentWidget(TsUebersichtAllgemeineInfos);
}

bool StartPageFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Runs on every resize of the button panel. Events for other objects, and panels without a
    // logo, pass straight through.
    if (aWatched == PanelUebersichtButtons && aEvent->type() == QEvent::Resize
        && ImageLogo != nullptr) {
        ImageLogo->adjustSize();
        // Centres the logo horizontally, 20 pixels above the bottom. For example, a panel 241 wide
        // and 600 high with a 100 by 40 logo gives x = 141 / 2 = 70 (integer division) and y = 600
        // - 40 - 20 = 540.
        ImageLogo->move((PanelUebersichtButtons->width() - ImageLogo->width()) / 2,
                        PanelUebersichtButtons->height() - ImageLogo->height() - 20);
    }
    // Always forwards to the base filter, so the panel still handles its own resize.
    return QWidget::eventFilter(aWatched, aEvent);
}

QVBoxLayout* StartPageFrame::PageLayout(QWidget* aPage) const
{
    // The static_cast relies on the page having received its QVBoxLayout in BuildSections. A page
    // from anywhere else, or a page with no layout, is not handled.
    return static_cast<QVBoxLayout*>(aPage->layout());
}

QLabel* StartPageFrame::AddText(QWidget* aPage, const QString& aName, const QString& aText)
{
    auto* lLabel = new QLabel(aText, aPage);
    lLabel->setObjectName(aName);
    // Word wrap keeps long texts within the page width. The label is appended below everything
    // already on the page.
    lLabel->setWordWrap(true);
    PageLayout(aPage)->addWidget(lLabel);
    return lLabel;
}

ClickableLabel* StartPageFrame::MakeLink(const QString& aName, const QString& aCaption,
                                         StartPageCommand aCommand)
{
    // The link is first parented to the frame. AddLink, AddSentenceWithLink or the caller moves it
    // to its final place.
    auto* lLink = new ClickableLabel(aCaption, this);
    lLink->setObjectName(aName);
    QFont lFont = lLink->font();
    lFont.setUnderline(true);
    lLink->setFont(lFont);
    // The command is captured by value, so each link always runs the command it was made with.
    connect(lLink, &ClickableLabel::clicked, this, [this, aCommand] { RunCommand(aCommand); });
    return lLink;
}

ClickableLabel* StartPageFrame::AddLink(QWidget* aPage, const QString& aName,
                                        const QString& aCaption, StartPageCommand aCommand)
{
    ClickableLabel* lLink = MakeLink(aName, aCaption, aCommand);
    // The link is reparented before being added, so it belongs to the page it is shown on.
    lLink->setParent(aPage);
    PageLayout(aPage)->addWidget(lLink);
    return lLink;
}

QPushButton* StartPageFrame::MakeButton(const QString& aName, const QString& aCaption,
                                        StartPageCommand aCommand)
{
    // Like MakeLink, the button starts as a child of the frame and is not yet in any layout.
    auto* lButton = new QPushButton(aCaption, this);
    lButton->setObjectName(aName);
    connect(lButton, &QPushButton::clicked, this, [this, aCommand] { RunCommand(aCommand); });
    return lButton;
}

QPushButton* StartPageFrame::AddButton(QWidget* aPage, const QString& aName,
                                       const QString& aCaption, StartPageCommand aCommand)
{
    QPushButton* lButton = MakeButton(aName, aCaption, aCommand);
    lButton->setParent(aPage);
    // Left alignment keeps the button at its size hint instead of stretching it across the page.
    PageLayout(aPage)->addWidget(lButton, 0, Qt::AlignLeft);
    return lButton;
}

// Builds one row with zero spacing, so only aGapBefore and aGapAfter separate the parts. The
// trailing stretch keeps the sentence together at the left. aLink is reparented into the row.
void StartPageFrame::AddSentenceWithLink(QWidget* aPage, const QString& aFirst,
                                         ClickableLabel* aLink, const QString& aRest,
                                         int aGapBefore, int aGapAfter)
{
    auto* lRow = new QWidget(aPage);
    auto* lLayout = new QHBoxLayout(lRow);
    lLayout->setContentsMargins(0, 0, 0, 0);
    lLayout->setSpacing(0);
    lLayout->addWidget(new QLabel(aFirst, lRow));
    lLayout->addSpacing(aGapBefore);
    aLink->setParent(lRow);
    lLayout->addWidget(aLink);
    lLayout->addSpacing(aGapAfter);
    lLayout->addWidget(new QLabel(aRest, lRow));
    lLayout->addStretch(1);
    PageLayout(aPage)->addWidget(lRow);
}

StartPageFrame* CreateStartPage(StartPageKind aKind, const EditionSwitches& aSwitches,
                                TVyn6ViewerIni& aIni, QWidget* aParent)
{
    // Each kind builds its frame with the arguments in the order ini, switches, parent. The new
    // frame is owned through aParent.
    switch (aKind) {
    case StartPageKind::Default:
        return new TFrameUebersicht(aIni, aSwitches, aParent);
    case StartPageKind::Nuvik:
        return new TFrameUebersichtNuvik(aIni, aSwitches, aParent);
    case StartPageKind::Tandrel:
        return new TFrameUebersichtTandrel(aIni, aSwitches, aParent);
    case StartPageKind::Astrev:
        return new TFrameUebersichtAstrev(aIni, aSwitches, aParent);
    case StartPageKind::Wolkrath:
        return new TFrameUebersichtWolkrath(aIni, aSwitches, aParent);
    case StartPageKind::Sorbel:
        return new TFrameUebersichtSorbel(aIni, aSwitches, aParent);
    case StartPageKind::CustomerData:
        // CustomerData leaves the switch and falls through to the nullptr return.
        break;
    }
    return nullptr;
}
