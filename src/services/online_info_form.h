#pragma once
// TFormOnlineInfo: shows the online information of the document's address
// ("Extras" > "Internet" > "aktuelle Informationen"). Each time the window
// becomes active the information is fetched again.

#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFormInternetProcs;

class TFormOnlineInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFormOnlineInfo(TFormInternetProcs& aProcs, QWidget* aOwner = nullptr);

    void LoadInfo();

protected:
    bool event(QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    // The controls (tests find them by their object names).
    QPlainTextEdit* MemoInfo;
    QFrame* PanelBitteWarten;
    QLabel* LabBitteWarten;
    QPushButton* BtnClose;

    TFormInternetProcs& FProcs;
    bool FLoading = false;
};
