#include "services/online_info_form.h"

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
    (new QVBoxLayout(PanelBitteWarten))->addWidget(LabBitteWarten);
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
    const bool lResult = QWidget::event(aEvent);
    if (aEvent->type() == QEvent::WindowActivate && !FLoading) {
        LabBitteWarten->setText(QStringLiteral("Bitte warten. Info wird abgerufen"));
        LoadInfo();
    }
    return lResult;
}

void TFormOnlineInfo::LoadInfo()
{
    FLoading = true;
    BtnClose->setEnabled(false);
    PanelBitteWarten->setGeometry(rect());
    PanelBitteWarten->show();
    PanelBitteWarten->raise();
    MemoInfo->clear();
    QStringList lLines;
    if (FProcs.OnlineInfoToStrings(lLines) == 0)
        MemoInfo->setPlainText(lLines.join(QLatin1Char('\n')));
    PanelBitteWarten->hide();
    BtnClose->setEnabled(true);
    FLoading = false;
}

void TFormOnlineInfo::closeEvent(QCloseEvent* aEvent)
{
    if (!BtnClose->isEnabled()) {
        aEvent->ignore();
        return;
    }
    aEvent->accept(); // the window is only hidden; it lives to the program's end
}
