/*
 * Maps program languages to Qt locales and picks a start-up language from the system locale.
 * InstallQtTranslations loads Qt's own catalogues for a locale, replacing any set installed by an
 * earlier call.
 */
#include "viewer/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

QLocale LocaleOfLanguage(TkvLanguageType aLanguage)
{
    switch (aLanguage) {
    case kvLtEn:
        return QLocale(QLocale::English);
    case kvLtFr:
        return QLocale(QLocale::French);
    case kvLtIt:
        return QLocale(QLocale::Italian);
    case kvLtHu:
        return QLocale(QLocale::Hungarian);
    case kvLtEs:
        return QLocale(QLocale::Spanish);
    case kvLtNl:
        return QLocale(QLocale::Dutch);
    case kvLtCz:
        return QLocale(QLocale::Czech);
    case kvLtGr:
        return QLocale(QLocale::Greek);
    default:
        return QLocale(QLocale::German);
    }
}

// Only French and Italian systems get their own language; every other system starts in German.
TkvLanguageType StartupLanguage(const QLocale& aSystem)
{
    switch (aSystem.language()) {
    case QLocale::French:
        return kvLtFr;
    case QLocale::Italian:
        return kvLtIt;
    default:
        return kvLtDe;
    }
}

bool InstallQtTranslations(const QLocale& aLocale, const QString& aFolder)
{
    // The catalogues installed last, removed when another language comes.
    static std::vector<std::unique_ptr<QTranslator>> sInstalled;
    // Removing the earlier catalogues first keeps texts of a previous language from answering
    // before the new ones.
    for (const auto& t : sInstalled)
        QCoreApplication::removeTranslator(t.get());
    sInstalled.clear();
    const QString lFolder =
        aFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : aFolder;
    bool lFound = false;
    // Both names are tried, and both are installed when both load.
    for (const char* lName : {"qtbase", "qt"}) {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(aLocale, QString::fromLatin1(lName), QStringLiteral("_"), lFolder))
            continue;
        QCoreApplication::installTranslator(t.get());
        sInstalled.push_back(std::move(t));
        lFound = true;
    }
    // True if at least one catalogue loaded.
    return lFound;
}
