/*
 * Builds the online-information window and fetches its text each time the window becomes active. A
 * memo and a close button fill the window, and a waiting panel with a cancel button covers it
 * while a request runs. event() starts LoadInfo on activation. LoadInfo hands the request to
 * TFormInternetProcs::StartOnlineInfo, and InfoLoaded then fills the memo and removes the panel.
 * FLoading keeps requests from overlapping, and FSkipActivation swallows the one activation that
 * follows a failure message.
 */
#include "services/online_info_form.h"

#include "services/http_get.h"
#include "services/internet_procs.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormOnlineInfo::TFormOnlineInfo(TFormInternetProcs& aProcs, QWidget* aOwner)
    : QWidget(aOwner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , FProcs(aProcs)
{
    setObjectName(QStringLiteral("FormOnlineInfo"));
    setWindowTitle(QStringLiteral("Online Info"));
    MemoInfo = new QPlainTextEdit(this);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    PanelBitteWarten = new QFrame(this);
    PanelBitteWarten->setObjectName(QStringLiteral("PanelBitteWarten"));
    PanelBitteWarten->setAutoFillBackground(true);
    LabBitteWarten = new QLabel(PanelBitteWarten);
    LabBitteWarten->setObjectName(QStringLiteral("LabBitteWarten"));
    LabBitteWarten->setAlignment(Qt::AlignCenter);
    BtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), PanelBitteWarten);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    auto* lPanelLayout = new QVBoxLayout(PanelBitteWarten);
    lPanelLayout->addStretch();
    lPanelLayout->addWidget(LabBitteWarten);
    lPanelLayout->addWidget(BtnAbbrechen, 0, Qt::AlignCenter);
    lPanelLayout->addStretch();
    // FRequest is null outside a load, so a click then does nothing.
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] {
        if (FRequest)
            FRequest->Cancel();
    });
    PanelBitteWarten->hide();
    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(MemoInfo);
    lLayout->addWidget(BtnClose, 0, Qt::AlignRight);
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    resize(500, 400);
}

bool TFormOnlineInfo::event(QEvent* aEvent)
{
    // The base class handles the event first, and its result is returned unchanged.
    const bool lResult = QWidget::event(aEvent);
    // The skip flag consumes exactly one activation and is then cleared.
    if (aEvent->type() == QEvent::WindowActivate && FSkipActivation) {
        FSkipActivation = false;
    } else if (aEvent->type() == QEvent::WindowActivate && !FLoading) {
        LabBitteWarten->setText(QStringLiteral("Bitte warten. Info wird abgerufen"));
        LoadInfo();
    }
    return lResult;
}

void TFormOnlineInfo::LoadInfo()
{
    if (FLoading)
        return;
    FLoading = true;
    BtnClose->setEnabled(false);
    // The panel is resized to the whole window on each load, since the window may have been
    // resized since the last one.
    PanelBitteWarten->setGeometry(rect());
    PanelBitteWarten->show();
    PanelBitteWarten->raise();
    BtnAbbrechen->setEnabled(true);
    MemoInfo->clear();
    FRequest = FProcs.StartOnlineInfo(this, [this](int aResult, const QStringList& aLines) {
        InfoLoaded(aResult, aLines);
    });
}

void TFormOnlineInfo::InfoLoaded(int aResult, const QStringList& aLines)
{
    // Cleared first: the request deletes itself after this callback, so the cancel button must not
    // reach it afterwards.
    FRequest = nullptr;
    if (aResult == 0)
        MemoInfo->setPlainText(aLines.join(QLatin1Char('\n')));
    // The failure message took the activation away: getting it back is no
    // reason to ask the server again at once (that would repeat forever
    // while the server can't be reached).
    FSkipActivation = aResult != 0 && !isActiveWindow();
    PanelBitteWarten->hide();
    BtnClose->setEnabled(true);
    FLoading = false;
}

void TFormOnlineInfo::closeEvent(QCloseEvent* aEvent)
{
    // Closing is refused while a load runs. The close button is disabled exactly from LoadInfo
    // until InfoLoaded.
    if (!BtnClose->isEnabled()) {
        aEvent->ignore();
        return;
    }
    aEvent->accept(); // the window is only hidden; it lives to the program's end
}
