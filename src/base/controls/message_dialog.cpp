#include "base/controls/message_dialog.h"

#include "base/controls/dialog_answerer.h"
#include "base/conversions.h"
#include "base/texts/language_data_standard.h"
#include "platform/screen_cursor.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace {

constexpr int kMessageButtonWidth = 88;
constexpr int kMessageButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kPanelHeight = 38;
constexpr int kLabelMargin = 16;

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

} // namespace

MessageDlgLayout ComputeMessageDlgLayout(const MessageDlgLayoutInput& aInput)
{
    int lButtonsWidth = kButtonGap;
    for (int lWidth : aInput.VisibleButtonWidths)
        lButtonsWidth += lWidth + kButtonGap;
    const int lWantedWidth = std::max({280, aInput.Label.Right + 28, lButtonsWidth});
    const int lWidth = std::max(280, std::min(lWantedWidth, aInput.Screen.width() - 40));
    const int lWantedHeight =
        aInput.Label.Bottom + aInput.Label.Top + aInput.PanelHeight + 10;
    const int lHeight =
        std::max(aInput.PanelHeight + 30, std::min(lWantedHeight, aInput.Screen.height() - 60));

    MessageDlgLayout lLayout;
    lLayout.Client = QSize(lWidth, lHeight);
    lLayout.ButtonLefts.resize(aInput.VisibleButtonWidths.size());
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
    ScrollBox->setWidgetResizable(false);
    // Only the buttons take the focus, so that Enter and Space press one.
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    auto* lContent = new QWidget;
    LabInfo = new QLabel(lContent);
    LabInfo->setObjectName(QStringLiteral("LabInfo"));
    LabInfo->setTextFormat(Qt::PlainText);
    LabInfo->move(kLabelMargin, kLabelMargin);
    ScrollBox->setWidget(lContent);

    PanelOkCancel = new QFrame(this);
    PanelOkCancel->setObjectName(QStringLiteral("PanelOkCancel"));
    auto* lBevel = new QFrame(PanelOkCancel);
    lBevel->setFrameShape(QFrame::HLine);
    lBevel->setFrameShadow(QFrame::Sunken);
    lBevel->setGeometry(0, 0, 10000, 2);

    auto lMakeButton = [this](const char* aName, const QString& aCaption, int aResult) {
        auto* lButton = new QPushButton(aCaption, PanelOkCancel);
        lButton->setObjectName(QLatin1String(aName));
        lButton->setFixedSize(kMessageButtonWidth, kMessageButtonHeight);
        connect(lButton, &QPushButton::clicked, this, [this, aResult] { done(aResult); });
        return lButton;
    };
    BtnYes = lMakeButton("BtnYes", QStringLiteral("&Ja"), kvMrYes);
    BtnNo = lMakeButton("BtnNo", QStringLiteral("&Nein"), kvMrNo);
    BtnOk = lMakeButton("BtnOk", QStringLiteral("OK"), kvMrOk);
    BtnCancel = lMakeButton("BtnCancel", QStringLiteral("Abbrechen"), kvMrCancel);
    setTabOrder(BtnYes, BtnNo);
    setTabOrder(BtnNo, BtnOk);
    setTabOrder(BtnOk, BtnCancel);
}

QList<QPushButton*> TFormKVMessageDlg::Buttons() const
{
    return {BtnYes, BtnNo, BtnOk, BtnCancel};
}

void TFormKVMessageDlg::SetMessage(const QString& aMessagetext)
{
    QString lText = aMessagetext;
    lText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LabInfo->setText(lText);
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
    MessageDlgLayoutInput lInput;
    lInput.Label = EdgeRect::FromQRect(LabInfo->geometry());
    QList<QPushButton*> lVisible;
    for (QPushButton* lButton : Buttons())
        if (!lButton->isHidden()) {
            lVisible.append(lButton);
            lInput.VisibleButtonWidths.append(lButton->width());
        }
    lInput.PanelHeight = kPanelHeight;
    const QScreen* lScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    lInput.Screen = lScreen != nullptr ? lScreen->geometry().size() : QSize(1024, 768);
    const MessageDlgLayout lLayout = ComputeMessageDlgLayout(lInput);

    setFixedSize(lLayout.Client);
    const int lWidth = lLayout.Client.width();
    const int lHeight = lLayout.Client.height();
    ScrollBox->setGeometry(0, 0, lWidth, lHeight - kPanelHeight);
    ScrollBox->widget()->resize(lInput.Label.Right + lInput.Label.Left,
                                lInput.Label.Bottom + lInput.Label.Top);
    PanelOkCancel->setGeometry(0, lHeight - kPanelHeight, lWidth, kPanelHeight);
    for (qsizetype i = 0; i < lVisible.size(); ++i)
        lVisible[i]->move(lLayout.ButtonLefts[i], (kPanelHeight - kMessageButtonHeight) / 2);
}

void TFormKVMessageDlg::reject()
{
    done(kvMrCancel);
}

int TFormKVMessageDlg::Execute(QWidget* aOwner, const QString& aTitelText,
                               const QString& aMessagetext, int aButtons, const QString& aLngYes,
                               const QString& aLngNo, const QString& aLngOk,
                               const QString& aLngCancel)
{
    ArrowCursorScope lCursor;
    TFormKVMessageDlg lForm(aOwner);
    lForm.setWindowTitle(aTitelText);
    lForm.SetMessage(aMessagetext);
    lForm.SetButtonCaptions(aLngYes, aLngNo, aLngOk, aLngCancel);
    lForm.SetButtons(aButtons);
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
