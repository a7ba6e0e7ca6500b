/*
 * Paints a document page in two steps, a refresh and then a draw. The refresh sets the page's
 * price-hiding flag and switches the layers for the language, the output and the base price of the
 * kind. It then refreshes the items, the page variables and data field 1, collecting their
 * messages. Render runs that refresh, then draws through a paint canvas over the caller's QPainter
 * with the offset, scale and clip from the options. Rendering by index first finds the page in the
 * root's page list.
 */
#include "document/app/page_renderer.h"

#include "base/exceptions.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/paint_canvas.h"

#include <QPainter>

QStringList PageRenderer::refresh(TVyn6DesiSeite& aPage, const PageRenderOptions& aOptions)
{
    TVyn6DesignerBaseObject& lRoot = DocumentAccess::root(fDocument);
    QStringList lErrors;
    // The flag is written only when it differs from the option, and before the items are refreshed
    // below.
    if (aPage.VYNPreisdatenAusblenden() != aOptions.PreisdatenAusblenden)
        aPage.SetVYNPreisdatenAusblenden(aOptions.PreisdatenAusblenden);
    lRoot.EvynVorgaben().SetLayerToDesignBoard(aPage, aOptions.SprachNr, aOptions.Bildschirm,
                                               Tvyn6DesiPreiszuordnung::BasisPreis(aOptions.PriceKind));
    aPage.VYNElementeAktualisieren(aOptions.PriceKind, &lErrors);
    // The page's variables into the page and into its template, which shows
    // them for this page.
    lErrors << aPage.SeitenVariablenAktualisierenLokal();
    aPage.Datenfeld1Aktualisieren();
    // A message raised by several items is kept once.
    lErrors.removeDuplicates();
    return lErrors;
}

PageRenderer::Result PageRenderer::render(QPainter& aPainter, TVyn6DesiSeite& aPage, const PageRenderOptions& aOptions)
{
    Result lResult;
    try {
        lResult.Messages = refresh(aPage, aOptions);
        PaintCanvas lCanvas(aPainter);
        TZorPaintContext lContext;
        lContext.OffsetX = aOptions.OffsetX;
        lContext.OffsetY = aOptions.OffsetY;
        lContext.Scale = aOptions.Scale;
        lContext.ClipRegion = aOptions.ClipRegion;
        // With crop-mark settings the page is drawn through its crop-mark drawing; otherwise it is
        // drawn plainly.
        if (aOptions.Schnittmarken)
            aPage.DrawMitSchnittmarke(lCanvas, lContext, *aOptions.Schnittmarken);
        else
            aPage.Draw(lCanvas, lContext);
        lResult.Ok = true;
    } catch (const Exception& e) {
        lResult.Messages << e.Message();
    }
    lResult.Messages.removeDuplicates();
    return lResult;
}

PageRenderer::Result PageRenderer::render(QPainter& aPainter, int aPageIndex, const PageRenderOptions& aOptions)
{
    TZorContainerList& lPages = DocumentAccess::root(fDocument).Seitenliste();
    // An index out of range and an entry that is not a page both end as "No page". The message
    // counts from 1, e.g. index 4 reads "No page 5".
    auto* lPage = aPageIndex >= 0 && aPageIndex < lPages.Count()
                      ? dynamic_cast<TVyn6DesiSeite*>(lPages.ContObjectByIndex(aPageIndex))
                      : nullptr;
    if (lPage == nullptr) {
        Result lResult;
        lResult.Messages << QStringLiteral("No page %1 in the document.").arg(aPageIndex + 1);
        return lResult;
    }
    return render(aPainter, *lPage, aOptions);
}
