#pragma once

#include "demo_document/demo_document.h"
#include "support/test_support.h"

#include <QString>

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
