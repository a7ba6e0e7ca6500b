#include "document/app/price_import.h"

#include "base/string_list.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "document/app/document_access.h"
#include "document/app/price_list_document.h"
#include "document/root/designer_base_object.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"

#include <QIODevice>

namespace {

// The first address's manufacturer code; false without an address.
bool FirstHerstellerCode(const Tvyn6Dataobject& aModel, QString& aCode)
{
    const Tvyn6DataAdresse* lAddress = aModel.Adressliste()->FirstAdresseObject();
    if (lAddress == nullptr)
        return false;
    aCode = lAddress->HerstellerCode();
    return true;
}

} // namespace

PriceImport::PriceImport() = default;
PriceImport::~PriceImport() = default;

bool PriceImport::read(const PriceListDocument& aDocument, QIODevice& aContainer, QStringList& aErrors)
{
    fModel.reset();
    auto lFresh = std::make_unique<Tvyn6Dataobject>();
    lFresh->SetProgrammVersion(DocumentAccess::root(aDocument).Vyn6Dataobject().ProgrammVersion());
    TStringList lErrors;
    const bool lLoaded = TRm2Files::LoadRm2ZIPStreamToDataobject(*lFresh, aContainer, &lErrors);
    aErrors << lErrors.ToQStringList();
    if (lLoaded)
        fModel = std::move(lFresh);
    return lLoaded;
}

bool PriceImport::sameManufacturer(const PriceListDocument& aDocument) const
{
    QString lImported;
    QString lOpen;
    return fModel != nullptr && FirstHerstellerCode(*fModel, lImported)
           && FirstHerstellerCode(DocumentAccess::root(aDocument).Vyn6Dataobject(), lOpen)
           && lImported.compare(lOpen, Qt::CaseInsensitive) == 0;
}

void PriceImport::useImportedSellingPrices()
{
    if (fModel != nullptr)
        fModel->Preisbezeichnungsliste()->SetVkPreiseToImportVKPreise();
}

void PriceImport::adoptInto(PriceListDocument& aDocument)
{
    if (fModel == nullptr)
        return;
    DocumentAccess::root(aDocument).Vyn6Dataobject().AdoptContent(*fModel);
    fModel.reset();
}
