#include "services/remote_maintenance.h"

#include "services_test_support.h"
#include "support/test_print.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <dlfcn.h>

using namespace servicestest;

namespace {
// The stub engine's hook that says whether a connection runs.
void SetRunning(int aRunning)
{
    void* lHandle = dlopen(LPL_KVFW_STUB, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lHandle, nullptr);
    auto lSet = reinterpret_cast<void (*)(int)>(dlsym(lHandle, "KOStub_SetRunning"));
    ASSERT_NE(lSet, nullptr);
    lSet(aRunning);
    dlclose(lHandle);
}
} // namespace

TEST(RemoteMaintenance, PinEnablesConnectAndConnectionBlocksClose)
{
    KOEngineLibrary lEngine(QStringLiteral(LPL_KVFW_STUB));
    MessageRecorder lMessages;
    ScopedDialogAnswerer lScope(lMessages);
    auto* lForm = TFormKollvia::ShowFormKollvia(lEngine, QStringLiteral("PIN bitte"));
    EXPECT_TRUE(lEngine.Loaded());
    struct Case {
        const char* Pin;
        bool Enabled;
    } const lCases[] = {{"9999", false}, {"10000", true}, {"12ab", false}, {"", false}, {" 123456 ", true}};
    for (const Case& lCase : lCases) {
        lForm->tbPIN->setText(QLatin1String(lCase.Pin));
        EXPECT_EQ(lForm->btnConnect->isEnabled(), lCase.Enabled) << lCase.Pin;
    }
    lForm->btnConnectClick();
    SetRunning(1);
    lForm->UpdateState();
    EXPECT_FALSE(lForm->btnConnect->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::WaitCursor);
    EXPECT_FALSE(lForm->close());
    SetRunning(0);
    lForm->UpdateState();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(lForm->close()); // frees itself
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lMessages.Messages.isEmpty()) << lMessages.Messages.join(QLatin1Char('|')).toStdString();
}

TEST(RemoteMaintenance, MissingOrRelativeLibraryGivesError12)
{
    for (const char* lFile : {"/nonexistent/libkvfw.so", "libkvfw.so"}) {
        KOEngineLibrary lEngine{QLatin1String(lFile)};
        MessageRecorder lMessages;
        ScopedDialogAnswerer lScope(lMessages);
        auto* lForm = TFormKollvia::ShowFormKollvia(lEngine, QString());
        lForm->tbPIN->setText(QStringLiteral("10000"));
        EXPECT_TRUE(lForm->btnConnect->isEnabled());
        lForm->btnConnectClick();
        EXPECT_TRUE(lForm->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(lMessages.Messages, (QStringList{QStringLiteral("Fehler: 12"), QStringLiteral("Fehler: 12"),
                                                   QStringLiteral("Fehler: 12")}))
            << lFile;
        EXPECT_FALSE(lEngine.Loaded());
        EXPECT_FALSE(lEngine.IsClientRunning());
    }
}
