// Qt's own dialog texts in the user's language, and the quiet fallback to
// Qt's English where the catalogues are missing.
#include "viewer/qt_translations.h"

#include "support/test_support.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <gtest/gtest.h>

TEST(QtTranslations, StartupLanguageIsTheSystemsWhenTheProgramSpeaksIt)
{
    EXPECT_EQ(StartupLanguage(QLocale(QLocale::French, QLocale::Switzerland)), kvLtFr);
    EXPECT_EQ(StartupLanguage(QLocale(QLocale::Italian)), kvLtIt);
    EXPECT_EQ(StartupLanguage(QLocale(QLocale::German, QLocale::Austria)), kvLtDe);
    EXPECT_EQ(StartupLanguage(QLocale(QLocale::English)), kvLtDe);
    EXPECT_EQ(StartupLanguage(QLocale::c()), kvLtDe);
    EXPECT_EQ(LocaleOfLanguage(kvLtFr).language(), QLocale::French);
    EXPECT_EQ(LocaleOfLanguage(kvLtUnknown).language(), QLocale::German);
}

TEST(QtTranslations, DialogTextsFollowTheLanguageAndFallBackQuietly)
{
    const QString lCancel = QStringLiteral("Cancel");
    // No catalogue in the folder: nothing installed, Qt's English stays.
    testsupport::TempDir lEmpty;
    EXPECT_FALSE(InstallQtTranslations(QLocale(QLocale::German), lEmpty.path()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), lCancel);

    const QString lFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(lFolder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    ASSERT_TRUE(InstallQtTranslations(QLocale(QLocale::German)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // Another language replaces the catalogues of the first.
    ASSERT_TRUE(InstallQtTranslations(QLocale(QLocale::French)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_FALSE(InstallQtTranslations(QLocale(QLocale::German), lEmpty.path()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), lCancel);
}
