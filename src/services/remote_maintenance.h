#pragma once
// Remote maintenance: the window in which the user types the PIN that the
// maker's support gives, and the binding of the maker's remote-maintenance
// engine library ("libkvfw.so").
//
// The library is loaded lazily on the first call, and only from an absolute
// path (by default the program's own folder), never through the library
// search path. Without the library or one of its exports the calls answer
// 12 (Init, Done, Execute) and "no connection" (IsClientRunning).

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class KOEngineLibrary {
public:
    static constexpr int kErrorNotLoaded = 12;

    // aLibraryFile must be absolute; a relative name is never loaded.
    explicit KOEngineLibrary(const QString& aLibraryFile);
    ~KOEngineLibrary();
    KOEngineLibrary(const KOEngineLibrary&) = delete;
    KOEngineLibrary& operator=(const KOEngineLibrary&) = delete;

    // The program's instance: "libkvfw.so" in the program's folder.
    static KOEngineLibrary& Program();

    int Init();   // KOEngine_Init(buffer "KORVANE", 0, 7)
    int Done();   // KOEngine_Done(0)
    int Execute(int aPin); // KOEngine_Execute(0, pin, 0)
    bool IsClientRunning();

    const QString& LibraryFile() const { return FLibraryFile; }
    bool Loaded() const { return FHandle != nullptr; }

private:
    bool Load();
    void* Symbol(const char* aName);

    QString FLibraryFile;
    void* FHandle = nullptr;
    bool FTried = false;
};

class TFormKollvia : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumPin = 10000;

    // Creates the window and calls Init (a failure shows the error box).
    explicit TFormKollvia(KOEngineLibrary& aEngine, QWidget* aOwner = nullptr);
    ~TFormKollvia() override;

    // Replaces the texts that are not empty and shows the window modelessly.
    static TFormKollvia* ShowFormKollvia(KOEngineLibrary& aEngine, const QString& aInfo,
                                         const QString& aCaption = QString(),
                                         const QString& aConnectCaption = QString(),
                                         const QString& aCloseCaption = QString());

    // The PIN as integer; invalid text gives 0.
    int Pin() const;
    // Enables "Verbinden" and sets the cursor from the PIN and the connection.
    void UpdateState();
    void btnConnectClick();

    QLabel* LabInfo;
    QLineEdit* tbPIN;
    QPushButton* btnConnect;
    QPushButton* BtnClose;
    QTimer* Timer1;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void ShowError(int aCode);
    KOEngineLibrary& FEngine;
    bool FBusyCursor = false;
};
