#pragma once

#include "base/texts/language_types.h"
#include "demo_document/demo_document.h"
#include "document/app/price_list_document.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "viewer/main_window/main_window.h"
#include "settings/viewer_ini.h"

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// The demo document with six product pages and two price pages, made once
// per test program.
inline const QString& SixPageDemo()
{
    static testsupport::TempDir lDir;
    static const QString lFile = [] {
        DemoDocumentOptions o;
        o.Pages = 6;
        o.PricePages = 2;
        const QString lName = lDir.file(QStringLiteral("vyn6viewer.kvg"));
        BuildDemoDocument(o, lName);
        return lName;
    }();
    return lFile;
}

// Tests of the main window on that demo: the document opened in German, a
// settings file in a folder of the test's own, questions answered by script.
class SixPageDemoWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlobalActiveLanguage = kvLtDe;
        ASSERT_TRUE(document.open(SixPageDemo()));
    }

    // The main window on the document, 1200 x 800, not shown yet.
    std::unique_ptr<TFormVyn6ViewerHf> NewWindow()
    {
        MainWindowContext c;
        c.Ini = &ini;
        c.Document = &document;
        c.State.DocumentFile = SixPageDemo();
        c.State.DataDir = dir.path();
        c.State.DatenDateiDatetime = QFileInfo(SixPageDemo()).lastModified();
        c.StartUpdateTimer = false;
        auto w = std::make_unique<TFormVyn6ViewerHf>(c);
        w->resize(1200, 800);
        return w;
    }

    testsupport::TempDir dir;
    TVyn6ViewerIni ini{dir.path()};
    PriceListDocument document;
    ScriptedDialogAnswerer answers;
    ScopedDialogAnswerer scoped{answers};
};
