/*
 * Binds the remote-maintenance library through dlopen and dlsym, and drives it from a PIN window.
 * KOEngineLibrary opens the library once, at the first symbol lookup, and resolves each export on
 * every call. TFormKollvia calls Init when it is created and Done when it is destroyed. It polls
 * IsClientRunning every second to enable the connect button and switch the wait cursor, and it
 * passes the typed PIN to Execute. The window refuses to close while a client runs.
 */
#include "services/remote_maintenance.h"

#include "base/controls/message_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <dlfcn.h>

#include <array>

namespace {
using InitFn = int (*)(const char16_t*, int, int);
using DoneFn = int (*)(int);
using ExecuteFn = int (*)(int, int, int);
using RunningFn = int (*)();
} // namespace

KOEngineLibrary::KOEngineLibrary(const QString& aLibraryFile)
    : FLibraryFile(aLibraryFile)
{
}

KOEngineLibrary::~KOEngineLibrary()
{
    // Only a handle that was opened is closed. For the instance from Program() this happens at
    // program exit.
    if (FHandle)
        dlclose(FHandle);
}

KOEngineLibrary& KOEngineLibrary::Program()
{
    // Created on the first call from the application's folder; every later call returns the same
    // instance and the same handle.
    static KOEngineLibrary lLibrary(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libkvfw.so")));
    return lLibrary;
}

bool KOEngineLibrary::Load()
{
    // FTried makes one failed attempt final: a library placed there later is not loaded by this
    // instance.
    if (!FTried) {
        FTried = true;
        // Only an absolute path: a bare name would be looked for along the
        // library search path, where anyone may put a library of that name.
        if (QFileInfo(FLibraryFile).isAbsolute() && QFileInfo(FLibraryFile).isFile())
            FHandle = dlopen(QFile::encodeName(FLibraryFile).constData(), RTLD_NOW | RTLD_LOCAL);
    }
    return FHandle != nullptr;
}

void* KOEngineLibrary::Symbol(const char* aName)
{
    // Null when the library is not loaded or lacks the export; each caller turns null into
    // kErrorNotLoaded or into "not running".
    return Load() ? dlsym(FHandle, aName) : nullptr;
}

int KOEngineLibrary::Init()
{
    auto lInit = reinterpret_cast<InitFn>(Symbol("KOEngine_Init"));
    if (!lInit)
        return kErrorNotLoaded;
    // A zeroed buffer of 257 characters, so the copied name stays null-terminated as long as it is
    // shorter than 257 characters.
    std::array<char16_t, 257> lBuffer{};
    const QString lName = QStringLiteral("KORVANE");
    for (int i = 0; i < lName.size(); ++i)
        lBuffer[size_t(i)] = char16_t(lName.at(i).unicode());
    return lInit(lBuffer.data(), 0, 7);
}

int KOEngineLibrary::Done()
{
    auto lDone = reinterpret_cast<DoneFn>(Symbol("KOEngine_Done"));
    return lDone ? lDone(0) : kErrorNotLoaded;
}

int KOEngineLibrary::Execute(int aPin)
{
    auto lExecute = reinterpret_cast<ExecuteFn>(Symbol("KOEngine_Execute"));
    return lExecute ? lExecute(0, aPin, 0) : kErrorNotLoaded;
}

bool KOEngineLibrary::IsClientRunning()
{
    auto lRunning = reinterpret_cast<RunningFn>(Symbol("KOEngine_IsClientRunning"));
    // A missing export counts as no running client, which lets closeEvent accept the close.
    return lRunning && lRunning() != 0;
}

TFormKollvia::TFormKollvia(KOEngineLibrary& aEngine, QWidget* aOwner)
    : QWidget(aOwner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , FEngine(aEngine)
{
    setObjectName(QStringLiteral("FormKollvia"));
    setWindowTitle(QStringLiteral("KORVANE - Fernwartung"));
    // Closing deletes the window, and the destructor then calls Done; the pointer returned by
    // ShowFormKollvia is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    LabInfo = new QLabel(this);
    LabInfo->setObjectName(QStringLiteral("LabInfo"));
    LabInfo->setWordWrap(true);
    tbPIN = new QLineEdit(this);
    tbPIN->setObjectName(QStringLiteral("tbPIN"));
    btnConnect = new QPushButton(QStringLiteral("Verbinden"), this);
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    btnConnect->setDefault(true);
    btnConnect->setEnabled(false);
    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch();
    lButtons->addWidget(btnConnect);
    lButtons->addWidget(BtnClose);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(LabInfo);
    lLayout->addWidget(tbPIN);
    lLayout->addLayout(lButtons);

    // The state is recomputed on each PIN edit and every second, since the client can start or
    // stop outside this window.
    connect(tbPIN, &QLineEdit::textChanged, this, [this] { UpdateState(); });
    connect(Timer1, &QTimer::timeout, this, [this] { UpdateState(); });
    connect(btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    Timer1->start();

    // A failed Init shows the error box, but the window stays open.
    const int lResult = FEngine.Init();
    if (lResult != 0)
        ShowError(lResult);
}

TFormKollvia::~TFormKollvia()
{
    // Pops the wait cursor this window pushed, so the application's cursor stack stays balanced.
    if (FBusyCursor)
        QApplication::restoreOverrideCursor();
    // Done runs on destruction whatever Init returned.
    const int lResult = FEngine.Done();
    if (lResult != 0)
        ShowError(lResult);
}

TFormKollvia* TFormKollvia::ShowFormKollvia(KOEngineLibrary& aEngine, const QString& aInfo,
                                            const QString& aCaption, const QString& aConnectCaption,
                                            const QString& aCloseCaption)
{
    auto* lForm = new TFormKollvia(aEngine);
    if (!aInfo.isEmpty())
        lForm->LabInfo->setText(aInfo);
    if (!aCaption.isEmpty())
        lForm->setWindowTitle(aCaption);
    if (!aConnectCaption.isEmpty())
        lForm->btnConnect->setText(aConnectCaption);
    if (!aCloseCaption.isEmpty())
        lForm->BtnClose->setText(aCloseCaption);
    lForm->show();
    return lForm;
}

int TFormKollvia::Pin() const
{
    bool lOk = false;
    // Only leading and trailing blanks are removed. "  12345 " gives 12345, while "12 345" or text
    // too large for an int gives 0, which stays below kMinimumPin.
    const int lPin = tbPIN->text().trimmed().toInt(&lOk);
    return lOk ? lPin : 0;
}

void TFormKollvia::UpdateState()
{
    const bool lRunning = FEngine.IsClientRunning();
    btnConnect->setEnabled(Pin() >= kMinimumPin && !lRunning);
    // The override cursor is pushed or popped only when the running state changes, so at most one
    // override belongs to this window.
    if (lRunning != FBusyCursor) {
        FBusyCursor = lRunning;
        if (lRunning)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
}

void TFormKollvia::btnConnectClick()
{
    const int lResult = FEngine.Execute(Pin());
    if (lResult != 0)
        ShowError(lResult);
    // Refreshes the button and cursor at once, without waiting for the timer, in case Execute
    // started a client.
    UpdateState();
}

void TFormKollvia::closeEvent(QCloseEvent* aEvent)
{
    // Ignoring the event keeps the window, and with it the engine session, open while a client
    // runs.
    if (FEngine.IsClientRunning())
        aEvent->ignore();
    else
        aEvent->accept();
}

void TFormKollvia::ShowError(int aCode)
{
    InfoMessageBox(this, QStringLiteral("Fehler: ") + QString::number(aCode), windowTitle());
}
