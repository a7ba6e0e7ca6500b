// demodoc [--scheme formula|simple|swiss] [--maker <code>] [--land <country>] [--update-url <address>]
//         [file [lenses [pages]]]
// writes the demo price-list document; the options choose the calculation
// scheme it asks for, the maker's code and country (which give the edition) and where
// its data updates lie.
#include "demo_document/demo_document.h"

#include "base/exceptions.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication lApp(argc, argv);
    QStringList lArgs = lApp.arguments();
    DemoDocumentOptions lOptions;
    lOptions.PricePages = 2;
    for (int i = 1; i + 1 < lArgs.size();) {
        if (lArgs[i] == QLatin1String("--scheme")) {
            const QString lScheme = lArgs[i + 1];
            if (lScheme == QLatin1String("simple"))
                lOptions.CalculationScheme = DemoDocumentOptions::Scheme::Simple;
            else if (lScheme == QLatin1String("swiss"))
                lOptions.CalculationScheme = DemoDocumentOptions::Scheme::Swiss;
            else if (lScheme != QLatin1String("formula")) {
                std::fprintf(stderr, "demodoc: unknown scheme %s\n",
                             lScheme.toLocal8Bit().constData());
                return 1;
            }
            lArgs.remove(i, 2);
        } else if (lArgs[i] == QLatin1String("--maker")) {
            lOptions.HerstellerCode = lArgs[i + 1];
            lArgs.remove(i, 2);
        } else if (lArgs[i] == QLatin1String("--land")) {
            lOptions.Land = lArgs[i + 1];
            lArgs.remove(i, 2);
        } else if (lArgs[i] == QLatin1String("--update-url")) {
            lOptions.UpdateAddress = lArgs[i + 1];
            lArgs.remove(i, 2);
        } else {
            ++i;
        }
    }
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
