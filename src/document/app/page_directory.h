#pragma once
// What the page viewer and the print windows ask about the open document's
// pages, registers and page links: the pages in list order with what their
// lists show, page names, the print chapters, the main registers and which
// sub-registers and pages go with a page. Every question reads the document
// and changes nothing.
//
// Used on the GUI thread, like the document (see price_list_document.h). A
// directory holds the facade, not the document root, so it stays valid
// across a reload; the register pointers it gives do not.
//
//   PageDirectory d(doc);
//   for (const PageFacts& p : d.pages()) list << p.Nummer + '\t' + p.Name;

#include "base/texts/language_types.h"
#include "document/pages/desi_container.h"

#include <QList>
#include <QString>
#include <QStringList>

class PriceListDocument;
class TVyn6EvynUnterregister;

// One entry of the page list. Found is false where the list holds no page.
struct PageFacts {
    bool Found = false;
    int Id = 0;
    QString Nummer;
    QString Name;
    // The print name, else the container name.
    QString Druckname;
    TVyn6DesignerRechtsLinks RechtsLinks = vyn6DesigRechts;
    bool Druckbar = false;
};

class PageDirectory {
public:
    explicit PageDirectory(const PriceListDocument& aDocument) : fDocument(aDocument) {}

    // --- pages ---
    // Every entry of the page list, in its order.
    QList<PageFacts> pages() const;
    PageFacts page(int aId) const;
    // The page's name as the history lists it (empty when none).
    QString pageName(int aId) const;
    // Whether a page names a print chapter.
    bool hasChapters() const;
    // The print chapters the settings offer.
    QStringList printChapters() const;
    // The ids of the pages of those chapters, in page-list order.
    QList<int> chapterPageIds(const QStringList& aChapters) const;
    // The ids of the pages linked with the page (the page links record).
    QStringList linkedPageIds(int aId) const;

    // --- registers ---
    // Whether a sub-register shows a screen-optimised page.
    bool hasScreenPages() const;
    // The captions of the main registers of the variant 1..3.
    QStringList mainRegisterNames(int aVariante) const;
    // The caption of the main register at that index in the user language.
    QString mainRegisterName(int aIndex, TkvLanguageType aLanguage) const;
    // The sub-register that shows the page (nullptr when none).
    TVyn6EvynUnterregister* registerOfPage(int aId) const;
    // The page ids of every sub-register linked with the page's.
    QList<int> linkedRegisterPageIds(int aId) const;

private:
    const PriceListDocument& fDocument;
};
