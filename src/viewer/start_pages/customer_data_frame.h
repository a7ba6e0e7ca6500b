#pragma once
// The customer-data frame (TFrameInfoKundendatenEingeben): in the Wolkrath
// edition, while the optician's customer data are empty, it takes the start
// page's place. Its button runs the configuration dialog; after OK the
// program ends (closeMainWindowRequested), so the next start finds the data
// and builds the start page. After Cancel the frame stays.

#include <QWidget>

class QLabel;
class QPushButton;
class TVyn6ViewerIni;

class TFrameInfoKundendatenEingeben : public QWidget {
    Q_OBJECT
public:
    explicit TFrameInfoKundendatenEingeben(TVyn6ViewerIni& aIni, QWidget* aParent = nullptr);

    void BtnKundendatenEingebenClick();

    QWidget* PanelMain;
    QLabel* LabInfo;
    QPushButton* BtnKundendatenEingeben;

signals:
    // Close the main window (its close query runs).
    void closeMainWindowRequested();

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    TVyn6ViewerIni& fIni;
};
