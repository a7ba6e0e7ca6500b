/*
 * Shows a centred notice with one button that opens the configuration dialog. Once the dialog is
 * accepted, it tells the user the program will end and emits closeMainWindowRequested.
 */
#include "viewer/start_pages/customer_data_frame.h"

#include "base/controls/message_dialog.h"
#include "viewer/configuration_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrameInfoKundendatenEingeben::TFrameInfoKundendatenEingeben(TVyn6ViewerIni& aIni, QWidget* aParent)
    : QWidget(aParent), fIni(aIni)
{
    setObjectName(QStringLiteral("FrameInfoKundendatenEingeben"));
    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    auto* lLayout = new QVBoxLayout(PanelMain);
    lLayout->setSpacing(20);
    LabInfo = new QLabel(QStringLiteral("Ihre Kundendaten sind nicht vollständig."), PanelMain);
    LabInfo->setObjectName(QStringLiteral("infoLabel"));
    LabInfo->setAlignment(Qt::AlignCenter);
    BtnKundendatenEingeben = new QPushButton(QStringLiteral("Kundendaten Eingeben"), PanelMain);
    BtnKundendatenEingeben->setObjectName(QStringLiteral("BtnKundendatenEingeben"));
    lLayout->addWidget(LabInfo);
    lLayout->addWidget(BtnKundendatenEingeben, 0, Qt::AlignCenter);
    // PanelMain is not placed in a layout of the frame, so it keeps this fixed size, and
    // resizeEvent centres it by hand.
    PanelMain->adjustSize();
    connect(BtnKundendatenEingeben, &QPushButton::clicked, this,
            &TFrameInfoKundendatenEingeben::BtnKundendatenEingebenClick);
}

void TFrameInfoKundendatenEingeben::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    // For example, an 800x600 frame with a 300x100 panel puts the panel at (250, 250). A frame
    // smaller than the panel gives negative offsets.
    PanelMain->move((width() - PanelMain->width()) / 2, (height() - PanelMain->height()) / 2);
}

void TFrameInfoKundendatenEingeben::BtnKundendatenEingebenClick()
{
    // A cancelled dialog returns false and leaves the frame as it is.
    if (!TFormKonfiguration::Execute(fIni, this))
        return;
    InfoMessageBox(
        this,
        QStringLiteral("Das Programm wird nun beendet. Bitte Starten Sie das Programm erneut."));
    emit closeMainWindowRequested();
}
