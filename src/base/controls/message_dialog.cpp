/*
 * Builds and runs the modal message dialog: a scroll area holding the message label above a panel
 * of up to four buttons. Execute creates the form, sets the message, captions and visible buttons,
 * and then calls Doresize. Doresize breaks wide path lines through TMessageLabel::FitWidth, feeds
 * the label geometry and the visible button widths to ComputeMessageDlgLayout, and places the
 * widgets from its result before RunDialog runs the form. TMessageLabel keeps the broken text
 * beside text() and paints and sizes from it only while text() is unchanged. The free box
 * functions pick a title and a button set and caption the buttons from the standard language
 * table.
 */
#include "base/controls/message_dialog.h"

#include "base/controls/dialog_answerer.h"
#include "base/conversions.h"
#include "base/texts/language_data_standard.h"
#include "platform/screen_cursor.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr int kMessageButtonWidth = 88;
// Buttons have this fixed size, and Doresize centres them in the panel: (38 - 26) / 2 = 6 px from
// the top.
constexpr int kMessageButtonHeight = 26;
constexpr int kButtonGap = 8;
// Height of the bottom button panel; Doresize passes it to the layout as PanelHeight.
constexpr int kPanelHeight = 38;
constexpr int kLabelMargin = 16;
// Narrowest client width; it is also the floor from which Doresize derives the break width.
constexpr int kMinClientWidth = 280;
// The box stays this much narrower than the screen.
constexpr int kScreenGapX = 40;
// Room right of the label's right edge.
constexpr int kLabelRightGap = 28;

// Pops the cursor pushed by its constructor, whatever happens in between.
class ArrowCursorScope {
public:
    ArrowCursorScope() { PushScreenCursor(Qt::ArrowCursor); }
    ~ArrowCursorScope() { PopScreenCursor(); }
    ArrowCursorScope(const ArrowCursorScope&) = delete;
    ArrowCursorScope& operator=(const ArrowCursorScope&) = delete;
};

QString StandardText(TkvLanguageItems_Standard aItem)
{
    return kvLanguageDataStandard::kvLanguageObject().LanguageItemValueFromType(aItem);
}

QString ConfirmationTitle()
{
    return StandardText(TkvLanguageItems_Standard::kvLng_Bestaetigung);
}

bool IsPathSeparator(QChar aChar)
{
    return aChar == u'/' || aChar == u'\\';
}

// The width of aLine[aFrom, aTo) without its trailing spaces, which a line
// end hides.
int PieceWidth(const QString& aLine, qsizetype aFrom, qsizetype aTo, const QFontMetrics& aMetrics)
{
    while (aTo > aFrom && aLine[aTo - 1].isSpace())
        --aTo;
    return aMetrics.horizontalAdvance(aLine.mid(aFrom, aTo - aFrom));
}

// Where the piece of aLine that starts at aFrom ends: the line's end when
// the rest fits into aWidth, else a place after aFrom and before the end.
qsizetype PieceEnd(const QString& aLine, qsizetype aFrom, const QFontMetrics& aMetrics, int aWidth)
{
    const qsizetype lSize = aLine.size();
    qsizetype lAfterSeparator = 0;
    qsizetype lAfterSpace = 0;
    // The last end whose piece still fits; it stays aFrom when not even the first character fits.
    qsizetype lFits = aFrom;
    for (qsizetype lEnd = aFrom + 1; lEnd <= lSize; ++lEnd) {
        // Trailing spaces are not counted, so a run of spaces past the edge still fits and a break
        // can land right after it.
        if (PieceWidth(aLine, aFrom, lEnd, aMetrics) > aWidth)
            break;
        if (lEnd == lSize)
            return lSize;
        lFits = lEnd;
        // Break points lie after the last of a run of separators or spaces, so "a//b" is never
        // split between the two slashes.
        if (IsPathSeparator(aLine[lEnd - 1]) && !IsPathSeparator(aLine[lEnd]))
            lAfterSeparator = lEnd;
        else if (aLine[lEnd - 1].isSpace() && !aLine[lEnd].isSpace())
            lAfterSpace = lEnd;
    }
    // The last separator break wins over any space break. Each is used only when it was found in
    // this call, since every value set here is above aFrom.
    if (lAfterSeparator > aFrom)
        return lAfterSeparator;
    if (lAfterSpace > aFrom)
        return lAfterSpace;
    // No separator or space fits: between two characters (never inside one
    // that takes several code units), at least one character. The search
    // looks at the piece and a few code units beyond it only.
    const QString lNear = aLine.mid(aFrom, lFits - aFrom + 16);
    // Grapheme boundaries keep a base character together with its combining marks, and a surrogate
    // pair together.
    QTextBoundaryFinder lCharacters(QTextBoundaryFinder::Grapheme, lNear);
    lCharacters.setPosition(lFits - aFrom);
    if (lFits > aFrom && !lCharacters.isAtBoundary())
        lCharacters.toPreviousBoundary();
    // No boundary after aFrom lies within the fitting part when nothing fits or the first
    // character is wider than it. Then the piece takes the whole first character, so each call
    // moves forward.
    if (lCharacters.position() <= 0) {
        lCharacters.setPosition(0);
        lCharacters.toNextBoundary();
    }
    return aFrom + std::max<qsizetype>(1, lCharacters.position());
}

} // namespace

QString BreakWideMessageLines(const QString& aText, const QFontMetrics& aMetrics, int aWidth)
{
    // A width of 0 or less means no breaks, which gives FitWidth its "0: no breaks" case.
    if (aWidth <= 0)
        return aText;
    QStringList lLines = aText.split(u'\n');
    for (QString& lLine : lLines) {
        // Only lines that hold a path separator and are too wide are broken; all other lines stay
        // whole.
        const bool lPath = lLine.contains(u'/') || lLine.contains(u'\\');
        if (!lPath || PieceWidth(lLine, 0, lLine.size(), aMetrics) <= aWidth)
            continue;
        QString lShown;
        qsizetype lFrom = 0;
        for (;;) {
            // Each PieceEnd result lies after lFrom, so the loop always advances and stops once
            // the rest of the line fits.
            const qsizetype lEnd = PieceEnd(lLine, lFrom, aMetrics, aWidth);
            if (lEnd >= lLine.size())
                break;
            lShown += QStringView(lLine).mid(lFrom, lEnd - lFrom);
            // A LineSeparator rather than '\n' keeps the inserted breaks apart from the message's
            // own lines, which the split and join leave as they are.
            lShown += QChar::LineSeparator;
            lFrom = lEnd;
        }
        lShown += QStringView(lLine).mid(lFrom);
        lLine = lShown;
    }
    return lLines.join(u'\n');
}

void TMessageLabel::FitWidth(int aWidth)
{
    FShownFor = text();
    FShown = BreakWideMessageLines(FShownFor, fontMetrics(), aWidth);
    // updateGeometry lets a layout pick up the new size hint, and update repaints with the broken
    // text.
    updateGeometry();
    update();
}

QString TMessageLabel::ShownText() const
{
    return FShownFor == text() ? FShown : text();
}

QSize TMessageLabel::sizeHint() const
{
    const QString lShown = ShownText();
    // Without inserted breaks, QLabel's own sizing applies.
    if (lShown == text())
        return QLabel::sizeHint();
    // As the label measures its own plain text.
    const int lFlags = int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    // The 2000 by 2000 box only bounds the measuring. The size is the text's extent plus margin()
    // on each side and the contents margins.
    const QRect lBounds = fontMetrics().boundingRect(0, 0, 2000, 2000, lFlags, lShown);
    const QMargins lMargins = contentsMargins();
    const int lExtra = 2 * margin();
    return QSize(lBounds.width() + lExtra + lMargins.left() + lMargins.right(),
                 lBounds.height() + lExtra + lMargins.top() + lMargins.bottom())
        .expandedTo(minimumSize());
}

QSize TMessageLabel::minimumSizeHint() const
{
    // With breaks, the minimum equals the full hint, so the label is never shrunk below its broken
    // lines.
    return ShownText() == text() ? QLabel::minimumSizeHint() : sizeHint();
}

void TMessageLabel::paintEvent(QPaintEvent* aEvent)
{
    const QString lShown = ShownText();
    if (lShown == text()) {
        QLabel::paintEvent(aEvent);
        return;
    }
    // Paints as QLabel does for plain text but with the broken text: first the frame, then the
    // text inside the contents rect less margin(). visualAlignment mirrors the alignment for
    // right-to-left layouts.
    QPainter lPainter(this);
    drawFrame(&lPainter);
    const QRect lRect = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int lFlags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    style()->drawItemText(&lPainter, lRect, lFlags, palette(), isEnabled(), lShown,
                          foregroundRole());
}

MessageDlgLayout ComputeMessageDlgLayout(const MessageDlgLayoutInput& aInput)
{
    // There is a gap before each button and after the last one, e.g. two 88 px buttons give 8 + 96
    // + 96 = 200.
    int lButtonsWidth = kButtonGap;
    for (int lWidth : aInput.VisibleButtonWidths)
        lButtonsWidth += lWidth + kButtonGap;
    // The widest of the minimum, the label's right edge plus room, and the button row is taken. It
    // is then capped at the screen width less 40 but never below 280, e.g. a label reaching 1200
    // on a 1024 px screen gives 984.
    const int lWantedWidth =
        std::max({kMinClientWidth, aInput.Label.Right + kLabelRightGap, lButtonsWidth});
    const int lWidth =
        std::max(kMinClientWidth, std::min(lWantedWidth, aInput.Screen.width() - kScreenGapX));
    // Label.Top is reused as the margin below the label, then come the panel and 10 px.
    const int lWantedHeight =
        aInput.Label.Bottom + aInput.Label.Top + aInput.PanelHeight + 10;
    // Capped at the screen height less 60, but at least the panel plus 30 px (68 with the usual
    // 38).
    const int lHeight =
        std::max(aInput.PanelHeight + 30, std::min(lWantedHeight, aInput.Screen.height() - 60));

    MessageDlgLayout lLayout;
    lLayout.Client = QSize(lWidth, lHeight);
    lLayout.ButtonLefts.resize(aInput.VisibleButtonWidths.size());
    // Buttons are right-aligned. Walking from the last one, each left edge is the previous one
    // less its width and a gap, e.g. client width 300 with OK and Cancel of 88 gives Cancel 204
    // and OK 108.
    int lPos = lWidth;
    for (qsizetype i = aInput.VisibleButtonWidths.size() - 1; i >= 0; --i) {
        lPos -= aInput.VisibleButtonWidths[i] + kButtonGap;
        lLayout.ButtonLefts[i] = lPos;
    }
    return lLayout;
}

TFormKVMessageDlg::TFormKVMessageDlg(QWidget* aOwner) : QDialog(aOwner)
{
    setObjectName(QStringLiteral("TFormKVMessageDlg"));
    setWindowTitle(QStringLiteral("Hinweis"));

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The content widget keeps the size Doresize gives it, so a long message scrolls instead of
    // being squeezed.
    ScrollBox->setWidgetResizable(false);
    // Only the buttons take the focus, so that Enter and Space press one.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    auto* lContent = new QWidget;
    LabInfo = new TMessageLabel(lContent);
    LabInfo->setObjectName(QStringLiteral("LabInfo"));
    LabInfo->setTextFormat(Qt::PlainText);
    // Doresize reads this 16 px offset back from the label's geometry for both the content size
    // and the break width.
    LabInfo->move(kLabelMargin, kLabelMargin);
    ScrollBox->setWidget(lContent);

    PanelOkCancel = new QFrame(this);
    PanelOkCancel->setObjectName(QStringLiteral("PanelOkCancel"));
    auto* lBevel = new QFrame(PanelOkCancel);
    lBevel->setFrameShape(QFrame::HLine);
    lBevel->setFrameShadow(QFrame::Sunken);
    // Wider than any panel; as a child it is clipped to the panel's width.
    lBevel->setGeometry(0, 0, 10000, 2);

    auto lMakeButton = [this](const char* aName, const QString& aCaption, int aResult) {
        auto* lButton = new QPushButton(aCaption, PanelOkCancel);
        lButton->setObjectName(QLatin1String(aName));
        lButton->setFixedSize(kMessageButtonWidth, kMessageButtonHeight);
        // Each button ends the dialog with its own result code.
        connect(lButton, &QPushButton::clicked, this, [this, aResult] { done(aResult); });
        return lButton;
    };
    // Execute replaces these captions through SetButtonCaptions.
    BtnYes = lMakeButton("BtnYes", QStringLiteral("&Ja"), kvMrYes);
    BtnNo = lMakeButton("BtnNo", QStringLiteral("&Nein"), kvMrNo);
    BtnOk = lMakeButton("BtnOk", QStringLiteral("OK"), kvMrOk);
    BtnCancel = lMakeButton("BtnCancel", QStringLiteral("Abbrechen"), kvMrCancel);
    // Tab order follows Buttons(), which is also the order FirstVisibleButton searches.
    setTabOrder(BtnYes, BtnNo);
    setTabOrder(BtnNo, BtnOk);
    setTabOrder(BtnOk, BtnCancel);
}

QList<QPushButton*> TFormKVMessageDlg::Buttons() const
{
    // The order matches the button set bits: index i is bit 1 << i, which SetButtons relies on.
    return {BtnYes, BtnNo, BtnOk, BtnCancel};
}

void TFormKVMessageDlg::SetMessage(const QString& aMessagetext)
{
    QString lText = aMessagetext;
    // CRLF is replaced first so that it becomes one line break and not two.
    lText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LabInfo->setText(lText);
    // This sizes the label to the unbroken text; Doresize refits it later.
    LabInfo->adjustSize();
}

void TFormKVMessageDlg::SetButtons(int aButtons)
{
    FButtons = aButtons;
    const QList<QPushButton*> lButtons = Buttons();
    for (qsizetype i = 0; i < lButtons.size(); ++i)
        lButtons[i]->setVisible((aButtons & (1 << i)) != 0);
    // The first visible button in tab order is the default: Enter presses it
    // wherever the focus is, and it has the focus when the dialog shows.
    QPushButton* lFirst = FirstVisibleButton();
    for (QPushButton* lButton : lButtons)
        lButton->setDefault(lButton == lFirst);
}

QPushButton* TFormKVMessageDlg::FirstVisibleButton() const
{
    for (QPushButton* lButton : Buttons())
        if (!lButton->isHidden())
            return lButton;
    return nullptr;
}

void TFormKVMessageDlg::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    // The focus is set after the base showEvent, once the dialog is being shown.
    if (QPushButton* lFirst = FirstVisibleButton())
        lFirst->setFocus(Qt::ActiveWindowFocusReason);
}

void TFormKVMessageDlg::SetButtonCaptions(const QString& aLngYes, const QString& aLngNo,
                                          const QString& aLngOk, const QString& aLngCancel)
{
    BtnYes->setText(aLngYes);
    BtnNo->setText(aLngNo);
    BtnOk->setText(aLngOk);
    BtnCancel->setText(aLngCancel);
}

void TFormKVMessageDlg::Doresize()
{
    // Falls back to the primary screen, and to 1024 by 768 when there is no screen.
    const QScreen* lScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QSize lScreenSize = lScreen != nullptr ? lScreen->geometry().size() : QSize(1024, 768);
    // Lines wider than the widest box break at their path separators.
    LabInfo->FitWidth(std::max(kMinClientWidth, lScreenSize.width() - kScreenGapX) - kLabelRightGap
                      - LabInfo->x());
    // Resizes the label to the broken text's hint before its geometry is read below.
    LabInfo->adjustSize();

    MessageDlgLayoutInput lInput;
    lInput.Label = EdgeRect::FromQRect(LabInfo->geometry());
    QList<QPushButton*> lVisible;
    // lVisible and VisibleButtonWidths are filled together, so ButtonLefts[i] belongs to
    // lVisible[i].
    for (QPushButton* lButton : Buttons())
        if (!lButton->isHidden()) {
            lVisible.append(lButton);
            lInput.VisibleButtonWidths.append(lButton->width());
        }
    lInput.PanelHeight = kPanelHeight;
    lInput.Screen = lScreenSize;
    const MessageDlgLayout lLayout = ComputeMessageDlgLayout(lInput);

    setFixedSize(lLayout.Client);
    const int lWidth = lLayout.Client.width();
    const int lHeight = lLayout.Client.height();
    ScrollBox->setGeometry(0, 0, lWidth, lHeight - kPanelHeight);
    // The margin right of the label gives way to the vertical scroll bar of
    // a long message, so that a label that fits needs no sideways scrolling.
    const int lContentHeight = lInput.Label.Bottom + lInput.Label.Top;
    int lContentWidth = lInput.Label.Right + lInput.Label.Left;
    // When the content is taller than the scroll box, the vertical scroll bar's extent is taken
    // from the view width.
    const int lViewWidth =
        lContentHeight > lHeight - kPanelHeight
            ? lWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                            ScrollBox->verticalScrollBar())
            : lWidth;
    // Only a label that fits the narrower view gets its right margin trimmed; a wider label keeps
    // the full width and scrolls sideways.
    if (lInput.Label.Right <= lViewWidth)
        lContentWidth = std::min(lContentWidth, lViewWidth);
    ScrollBox->widget()->resize(lContentWidth, lContentHeight);
    PanelOkCancel->setGeometry(0, lHeight - kPanelHeight, lWidth, kPanelHeight);
    for (qsizetype i = 0; i < lVisible.size(); ++i)
        lVisible[i]->move(lLayout.ButtonLefts[i], (kPanelHeight - kMessageButtonHeight) / 2);
}

void TFormKVMessageDlg::reject()
{
    // Ends with kvMrCancel (2) instead of QDialog::Rejected (0).
    done(kvMrCancel);
}

int TFormKVMessageDlg::Execute(QWidget* aOwner, const QString& aTitelText,
                               const QString& aMessagetext, int aButtons, const QString& aLngYes,
                               const QString& aLngNo, const QString& aLngOk,
                               const QString& aLngCancel)
{
    // The arrow cursor stays for the whole run and is popped on any return.
    ArrowCursorScope lCursor;
    // The form lives on the stack and is destroyed when Execute returns.
    TFormKVMessageDlg lForm(aOwner);
    lForm.setWindowTitle(aTitelText);
    lForm.SetMessage(aMessagetext);
    lForm.SetButtonCaptions(aLngYes, aLngNo, aLngOk, aLngCancel);
    lForm.SetButtons(aButtons);
    // Doresize comes last because it reads the message, the captions' buttons and their
    // visibility.
    lForm.Doresize();
    return RunDialog(lForm);
}

int TFormKVMessageDlg::Execute(const QString& aTitelText, const QString& aMessagetext,
                               int aButtons, const QString& aLngYes, const QString& aLngNo,
                               const QString& aLngOk, const QString& aLngCancel)
{
    return Execute(nullptr, aTitelText, aMessagetext, aButtons, aLngYes, aLngNo, aLngOk,
                   aLngCancel);
}

int LanguageMessageBox(QWidget* aOwner, const QString& aTitle, const QString& aMessage,
                       int aButtons)
{
    // The captions are looked up on every call, so they follow the current language.
    return TFormKVMessageDlg::Execute(aOwner, aTitle, aMessage, aButtons,
                                      StandardText(TkvLanguageItems_Standard::kvLng_ja),
                                      StandardText(TkvLanguageItems_Standard::kvLng_nein),
                                      StandardText(TkvLanguageItems_Standard::kvLng_OK),
                                      StandardText(TkvLanguageItems_Standard::kvLng_Abbrechen));
}

int InfoMessageBox(QWidget* aOwner, const QString& aMessage, const QString& aTitle,
                   int aLineLength)
{
    const QString lTitle = aTitle.isEmpty() ? ConfirmationTitle() : aTitle;
    const QString lMessage = aLineLength > 0 ? HardWrapText(aMessage, aLineLength) : aMessage;
    return LanguageMessageBox(aOwner, lTitle, lMessage, kvMbOk);
}

int ShowInfoBox(const QString& aMessage, const QString& aTitle, int aLineLength)
{
    return InfoMessageBox(nullptr, aMessage, aTitle, aLineLength);
}

int OkCancelMessageBox(QWidget* aOwner, const QString& aMessage)
{
    // Esc also yields kvMrCancel here, the same as the Cancel button.
    return LanguageMessageBox(aOwner, ConfirmationTitle(), aMessage, kvMbOk | kvMbCancel);
}

int AskOkCancel(const QString& aMessage)
{
    return OkCancelMessageBox(nullptr, aMessage);
}

int YesNoMessageBox(QWidget* aOwner, const QString& aMessage)
{
    return LanguageMessageBox(aOwner, ConfirmationTitle(), aMessage, kvMbYes | kvMbNo);
}

int AskYesNo(const QString& aMessage)
{
    return YesNoMessageBox(nullptr, aMessage);
}

int YesNoCancelMessageBox(QWidget* aOwner, const QString& aMessage)
{
    return LanguageMessageBox(aOwner, ConfirmationTitle(), aMessage,
                              kvMbYes | kvMbNo | kvMbCancel);
}

int AskYesNoCancel(const QString& aMessage)
{
    return YesNoCancelMessageBox(nullptr, aMessage);
}
