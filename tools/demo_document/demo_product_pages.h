#pragma once
// The cover and the product pages of the demo document. The cover names the
// maker, the validity and the chapters; a product page presents a subject of
// its chapter (single-vision lenses, progressive and office lenses, ...):
// what the lenses are for and their materials, then a list of the subject's
// lenses or surcharges with their codes ("EK5001 = Einstärken Basis 1.5"),
// taken from the data model, so every code and name is one of the data.
// Both go inside the light frame of the page (4 cm to 24 cm).

#include <QString>
#include <QStringList>

class TZorContainer;
class Tvyn6Dataobject;

// The chapters the pages take in turn, the first page (the cover) the first.
QStringList DemoChapters();

// The names of the document's variants, variant 1 first: "Standardvariante"
// and "Fachhandel". Variant 3 has no name, so no button or menu item offers
// it.
QStringList DemoVariants();

// Whether the main register of chapter aChapter (an index into
// DemoChapters()) belongs to variant aVariant (1-3): the lenses to both
// named variants, the surcharges to "Fachhandel" only; variant 3 holds the
// first chapter only.
bool DemoChapterInVariant(int aChapter, int aVariant);

// What a page presents: its title, which is also its register entry, in
// the document's three languages (German, French, Italian), and the codes
// of the lenses or surcharges it lists.
struct DemoPageSubject {
    QString Title[3];
    QStringList Codes;
};

// The cover's items; aWithPricePages: the document has price pages, and the
// cover lists them as a chapter. Of the other chapters the cover lists those
// that every named variant offers where it offers the cover (the cover's
// chapter is the first), so no user finds a chapter of the cover missing
// from the register. Its title is "Titelseite" (its register
// entry); the page's own title strip reads "Preisliste 2024".
DemoPageSubject AddDemoCover(TZorContainer& aPage, bool aWithPricePages);

// The items of product page aOrdinal (from 0) of chapter aChapter (an index
// into DemoChapters()): its chapter's subjects in turn, a subject with more
// entries than aRows on further pages part by part. The list holds at most
// aRows rows (none when aRows < 1), a light band under every other row.
DemoPageSubject AddDemoProductPage(TZorContainer& aPage, const Tvyn6Dataobject& aModel, int aChapter, int aOrdinal,
                                   int aRows);
