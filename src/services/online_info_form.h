#pragma once
// TFormOnlineInfo: shows the online information of the document's address
// ("Extras" > "Internet" > "aktuelle Informationen"). Each time the window
// becomes active the information is fetched again, on a worker thread: the
// window shows "please wait" with a button that cancels the request, and
// the program stays usable meanwhile.

#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class BackgroundHttpGet;
class TFormInternetProcs;

class TFormOnlineInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFormOnlineInfo(TFormInternetProcs& aProcs, QWidget* aOwner = nullptr);

    // Starts loading; the memo is filled when the answer is in.
    void LoadInfo();
    bool Loading() const { return FLoading; }

protected:
    bool event(QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void InfoLoaded(int aResult, const QStringList& aLines);

    // The controls (tests find them by their object names).
    QPlainTextEdit* MemoInfo;
    QFrame* PanelBitteWarten;
    QLabel* LabBitteWarten;
    QPushButton* BtnAbbrechen; // on the waiting panel: cancels the request
    QPushButton* BtnClose;

    TFormInternetProcs& FProcs;
    bool FLoading = false;
    bool FSkipActivation = false;
    BackgroundHttpGet* FRequest = nullptr;
};
