#include "document/app/page_renderer.h"

#include "base/exceptions.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/document_settings.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/paint_canvas.h"

#include <QPainter>

QStringList PageRenderer::refresh(TVyn6DesiSeite& aPage, const PageRenderOptions& aOptions)
{
    TVyn6DesignerBaseObject& lRoot = fDocument.root();
    if (lRoot.Preiszuordnung().AktiverDesiPreis() != aOptions.PriceKind)
        fDocument.setPriceKind(aOptions.PriceKind);
    QStringList lErrors;
    if (aPage.VYNPreisdatenAusblenden() != aOptions.PreisdatenAusblenden)
        aPage.SetVYNPreisdatenAusblenden(aOptions.PreisdatenAusblenden);
    lRoot.EvynVorgaben().SetLayerToDesignBoard(aPage, aOptions.SprachNr, aOptions.Bildschirm, aOptions.PriceKind);
    aPage.VYNElementeAktualisieren(&lErrors);
    // The page's variables into the page and into its template, which shows
    // them for this page.
    lErrors << aPage.SeitenVariablenAktualisierenLokal();
    aPage.Datenfeld1Aktualisieren();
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
    TZorContainerList& lPages = fDocument.root().Seitenliste();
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
