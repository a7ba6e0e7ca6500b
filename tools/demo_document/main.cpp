// demodoc [file [lenses [pages]]]: writes the demo price-list document.
#include "demo_document/demo_document.h"

#include "base/exceptions.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication lApp(argc, argv);
    const QStringList lArgs = lApp.arguments();
    DemoDocumentOptions lOptions;
    lOptions.PricePages = 2;
    const QString lFile = lArgs.size() > 1 ? lArgs[1] : QStringLiteral("demo.kvg");
    if (lArgs.size() > 2)
        lOptions.Lenses = lArgs[2].toInt();
    if (lArgs.size() > 3)
        lOptions.Pages = lArgs[3].toInt();
    try {
        BuildDemoDocument(lOptions, lFile);
    } catch (const Exception& e) {
        std::fprintf(stderr, "demodoc: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
