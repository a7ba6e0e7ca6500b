#pragma once
// The demo-document builder: a complete, realistic price-list document made
// on the program's own writers only - the RM2 data of the container
// generator (lenses, each with a name of its own, coatings, rules, prices)
// loaded into the data model, a cover and product pages with text, line,
// rectangle, strings and picture items on a template with an object group,
// page variables, chapters and notes, the picture store, the splash
// pictures of the three variants (drawn here: the maker's name under a pair
// of spectacle lenses) - saved
// with the document's SaveToFile. The same options give the same bytes
// (fixed dates, ids and GUIDs).
//
//   DemoDocumentOptions o;  o.Lenses = 200;  o.Pages = 20;
//   BuildDemoDocument(o, "demo.kvg");

#include <QDateTime>
#include <QString>

struct DemoDocumentOptions {
    int Lenses = 40;
    int Coatings = 20;
    // The cover and the product pages after it.
    int Pages = 6;
    // At least the six kinds of every page; a product page lists up to this
    // many less six of its chapter's lenses or surcharges, a row each with a
    // light band under every other row (items of their own).
    int ItemsPerPage = 30;
    // Pages of price-list items after the others (demo_price_pages.h); the
    // program demodoc makes two.
    int PricePages = 0;
    quint64 Seed = 1;
    QString HerstellerCode = QStringLiteral("MGO");
    QString Land = QStringLiteral("DE");
    // The time of every entry, GUID and picture.
    QDateTime Time = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
    // Also the viewer extras (the reduced picture store, one member per page).
    bool ViewerExtras = false;
    // A chain of this many object groups ("Gruppe 1", ...), each a box and a
    // group showing the next, shown on the first page: a document whose
    // groups nest beyond any bound.
    int NestedGroups = 0;
    // The calculation scheme the document asks for.
    enum class Scheme { FormulaTool, Simple, Swiss };
    Scheme CalculationScheme = Scheme::FormulaTool;
    // Where the document's data updates lie ("<address>/kvg.ver" and
    // "<address>/kvg.zip", checked directly by the program); none when empty.
    QString UpdateAddress;
};

// Builds the document and writes it to aFileName (through a temporary file).
// Raises what the writers raise.
void BuildDemoDocument(const DemoDocumentOptions& aOptions, const QString& aFileName);
