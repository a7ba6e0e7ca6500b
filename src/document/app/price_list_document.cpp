#include "document/app/price_list_document.h"

#include "base/exceptions.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"

#include <exception>

PriceListDocument::PriceListDocument(QObject* aParent)
    : QObject(aParent), fRoot(std::make_unique<TVyn6DesignerBaseObject>())
{
    fRoot->SetProgress([this](const QString& aStep) { emit progress(aStep); });
}

PriceListDocument::~PriceListDocument() = default;

PriceListDocument::Result PriceListDocument::open(const QString& aFileName, const OpenOptions& aOptions)
{
    Result lResult;
    // The fonts of the open document; those the new file registers are
    // removed again when it fails to load, the old ones when it has loaded.
    const QList<int> lOldFonts = fRoot->RegisteredFontIds();
    const auto lDropNewFonts = [&] {
        QList<int> lNew = fRoot->RegisteredFontIds();
        lNew.removeIf([&](int aId) { return lOldFonts.contains(aId); });
        fRoot->RemoveRegisteredFonts(lNew);
    };
    try {
        if (fRoot->LoadFontRessourceFromFile(aFileName, aOptions.FontDir))
            lResult.Messages << tr("Not every font of the document could be registered.");
        // LoadFromFile reads into a fresh document and takes it over only
        // when the whole file was read.
        fRoot->LoadFromFile(aFileName, aOptions.ReduzierteDpi, aOptions.AltRm2File, aOptions.AltRm2FileOnlyPriceLoad);
    } catch (const Exception& e) {
        lDropNewFonts();
        lResult.Messages << e.Message();
        return lResult;
    } catch (const std::bad_alloc&) {
        lDropNewFonts();
        lResult.Messages << tr("Not enough memory to open %1.").arg(aFileName);
        return lResult;
    }
    fRoot->RemoveRegisteredFonts(lOldFonts);
    lResult.Ok = true;
    emit documentReplaced();
    try {
        fRoot->LoadFontErsatzZuordnung(aFileName);
    } catch (const Exception& e) {
        lResult.Messages << e.Message();
    }
    return lResult;
}

PriceListDocument::Result PriceListDocument::save(const QString& aFileName, bool aViewerExtras)
{
    Result lResult;
    try {
        fRoot->SaveToFile(aFileName, aViewerExtras);
        lResult.Ok = true;
    } catch (const Exception& e) {
        lResult.Messages << e.Message();
    }
    return lResult;
}

QString PriceListDocument::fileName() const
{
    return fRoot->ActualkvgFilename();
}

Tvyn6DesiPreis PriceListDocument::priceKind() const
{
    return fRoot->Preiszuordnung().AktiverDesiPreis();
}

void PriceListDocument::setPriceKind(Tvyn6DesiPreis aKind)
{
    fRoot->Preiszuordnung().SetAktiverDesiPreis(aKind);
    emit dataChanged();
}
