#pragma once
// Paints one page of the open document into any QPainter: the screen view,
// the printer, a PDF writer and an image all call this and nothing else.
//
// Before painting, the page is brought up to date for the price kind: the
// kind becomes the price assignment's active kind, the page's layers are
// switched as the document settings say for that kind, the language and the
// output, the document items (price-list data, power-range bars) look their
// data up anew, the page variables go into their items (the page's and its
// template's: a template shows the variables of the page it is painted for)
// and the document variables into the text items with a data field. An item whose refresh
// fails keeps its text; its message is reported once in the result.
//
// Used on the GUI thread, like the document (see price_list_document.h).
//
//   PageRenderer r(doc);
//   QPainter p(&image);
//   r.render(p, 0, {dpVk});

#include "catalogue_types/price_field_types.h"
#include "layout_engine/zor_container.h"

#include <QStringList>
#include <optional>

class PriceListDocument;
class QPainter;
class TVyn6DesiSeite;

struct PageRenderOptions {
    Tvyn6DesiPreis PriceKind = dpKalkVK;
    // Document language 1..3.
    int SprachNr = 1;
    // true for the screen, false for print.
    bool Bildschirm = true;
    // Painting offset (cm) and scale of the engine's paint context.
    double OffsetX = 0;
    double OffsetY = 0;
    double Scale = 1.0;
    // Clip the painting to the page.
    bool ClipRegion = false;
    // The page's price-list items show no prices.
    bool PreisdatenAusblenden = false;
    // Painted for professional printing with crop marks, registration
    // crosses and bleed (the offset point is the sheet's corner).
    std::optional<TZorSchnittmarkenSettings> Schnittmarken;
};

class PageRenderer {
public:
    struct Result {
        bool Ok = false;
        // The messages of items that could not be refreshed, each once.
        QStringList Messages;
        explicit operator bool() const { return Ok; }
    };

    explicit PageRenderer(PriceListDocument& aDocument) : fDocument(aDocument) {}

    // The page of that index of the page list; no page there: not Ok.
    Result render(QPainter& aPainter, int aPageIndex, const PageRenderOptions& aOptions);
    Result render(QPainter& aPainter, TVyn6DesiSeite& aPage, const PageRenderOptions& aOptions);
    // The refresh alone (what render does before painting).
    QStringList refresh(TVyn6DesiSeite& aPage, const PageRenderOptions& aOptions);

private:
    PriceListDocument& fDocument;
};
