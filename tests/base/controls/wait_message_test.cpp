#include "base/controls/wait_message.h"
#include "support/test_print.h"

#include <QLabel>
#include <gtest/gtest.h>

// The window is one per program; the tests run in this order on purpose.
TEST(WaitMessage, LifeCycle)
{
    // hiding before anything was shown does nothing
    HideInfoMessage();
    EXPECT_EQ(InfoMessageForm(), nullptr);

    // while disabled nothing is created
    DisableInfoMessage();
    ShowInfoMessage(QStringLiteral("Lade"));
    EXPECT_EQ(InfoMessageForm(), nullptr);
    EnableInfoMessage();

    // without the show flag only the texts of the hidden window change
    ShowInfoMessage(QStringLiteral("Lade Seiten"), QString(), false);
    TFormInfoMessage* lForm = InfoMessageForm();
    ASSERT_NE(lForm, nullptr);
    EXPECT_FALSE(lForm->isVisible());
    EXPECT_EQ(lForm->labInfo->text(), QStringLiteral("Lade Seiten"));
    EXPECT_EQ(lForm->LabTitel->text(), QStringLiteral("Bitte warten ..."));

    // shown, with a title; an empty title keeps it
    QWidget lLast;
    ShowInfoMessage(QStringLiteral("Schritt 1"), QStringLiteral("Export"), true, &lLast);
    EXPECT_TRUE(lForm->isVisible());
    EXPECT_EQ(lForm->LabTitel->text(), QStringLiteral("Export"));
    ShowInfoMessage(QStringLiteral("Schritt 2"), QString(), false);
    EXPECT_EQ(lForm->LabTitel->text(), QStringLiteral("Export"));
    EXPECT_EQ(lForm->labInfo->text(), QStringLiteral("Schritt 2"));

    // hiding shows the last window again
    HideInfoMessage();
    EXPECT_FALSE(lForm->isVisible());
    EXPECT_TRUE(lLast.isVisible());

    // disabling hides a shown window
    ShowInfoMessage(QStringLiteral("x"));
    EXPECT_TRUE(lForm->isVisible());
    DisableInfoMessage();
    EXPECT_FALSE(lForm->isVisible());
    EnableInfoMessage();
    FreeInfoMessage();
    EXPECT_EQ(InfoMessageForm(), nullptr);
}
