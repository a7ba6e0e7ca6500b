// The page operations that work on the price-list data items themselves:
// codes the data model no longer has replaced by its code substitutions, and
// plain text items turned into price-list data items.
#include "document/items/vyn_data_item.h"
#include "document/pages/desi_container.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_di_text.h"
#include "model/coatings/coating_list.h"
#include "model/core/data_object.h"
#include "model/lenses/lens_list.h"
#include "model/substitutions/code_substitutions.h"

#include <array>

namespace {

QList<TZorDIVYNData*> DataItems(const TZorContainer& aPage)
{
    QList<TZorDIVYNData*> lItems;
    for (TZorDrawItem* lItem : aPage.Itemlist())
        if (auto* lData = dynamic_cast<TZorDIVYNData*>(lItem))
            lItems.append(lData);
    return lItems;
}

bool HasZuschlagCode(const TZorDIVYNData& aItem, const QString& aCode)
{
    for (int n = 1; n <= 5; ++n)
        if (aItem.GetZuschlagCode(n).compare(aCode, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int TCustomVyn6DesiZorContainer::GlasEdvCodeErsetzen()
{
    if (FRootObject == nullptr)
        return 0;
    const Tvyn6Dataobject& lModel = FRootObject->Vyn6Dataobject();
    int lCount = 0;
    for (TZorDIVYNData* lItem : DataItems(*this)) {
        const QString lCode = lItem->Glascode();
        if (lCode.isEmpty() || lModel.Glasliste()->GlasObjectByEdvCode(lCode, 1) != nullptr)
            continue;
        const QString lNeu = lModel.CodeSubstGlasList()->GetCodeSubst(lCode);
        if (lNeu.isEmpty())
            continue;
        lItem->SetGlascode(lNeu);
        ++lCount;
        VYNElementAktualisieren(lItem);
    }
    return lCount;
}

int TCustomVyn6DesiZorContainer::BeschEdvCodeErsetzen()
{
    if (FRootObject == nullptr)
        return 0;
    const Tvyn6Dataobject& lModel = FRootObject->Vyn6Dataobject();
    int lCount = 0;
    for (TZorDIVYNData* lItem : DataItems(*this)) {
        bool lChanged = false;
        for (int n = 1; n <= 5; ++n) {
            const QString lCode = lItem->GetZuschlagCode(n);
            if (lCode.isEmpty() || lModel.Beschichtungsliste()->BeschichtungsObjectByEdvCode(lCode, 1) != nullptr)
                continue;
            const Tvyn6DataCodeSubstBesch* lSubst = lModel.CodeSubstBeschList()->CodeSubstBeschObjectByEdv(lCode);
            if (lSubst == nullptr)
                continue;
            lItem->SetZuschlagCode(n, lSubst->BeschEdvCodeNeu1);
            lChanged = true;
            ++lCount;
            // The further coatings of a split take one empty slot each.
            for (const QString& lWeitere : {lSubst->BeschEdvCodeNeu2, lSubst->BeschEdvCodeNeu3}) {
                if (lWeitere.isEmpty() || HasZuschlagCode(*lItem, lWeitere))
                    continue;
                for (int m = 1; m <= 5; ++m)
                    if (lItem->GetZuschlagCode(m).isEmpty()) {
                        lItem->SetZuschlagCode(m, lWeitere);
                        break;
                    }
            }
        }
        if (lChanged)
            VYNElementAktualisieren(lItem);
    }
    return lCount;
}

void TCustomVyn6DesiZorContainer::ReplaceTextItemsWithVynItems(TZorDrawItemSimpleList& aItems)
{
    for (qsizetype i = aItems.size() - 1; i >= 0; --i) {
        TZorDrawItem* lItem = aItems[i];
        if (lItem == nullptr || &lItem->ClassType() != &TZorDIText::StaticClass())
            continue;
        if (ReplaceTextItemWithVynItem(static_cast<TZorDIText*>(lItem)) != nullptr)
            aItems.removeAt(i);
    }
}

TZorDrawItem* TCustomVyn6DesiZorContainer::ReplaceTextItemWithVynItem(TZorDIText* aItem)
{
    if (aItem == nullptr || aItem->ParentContainer() != this)
        return nullptr;
    auto lNew = std::make_unique<TZorDIVYNData>();
    lNew->AssignSides(*aItem);
    lNew->SetTextHight(aItem->TextHight());
    lNew->SetTextHightPT(aItem->TextHightPT());
    lNew->SetSpacing(aItem->Spacing());
    lNew->SetFixedTextHight(aItem->FixedTextHight());
    lNew->SetAutoSize(aItem->AutoSize());
    lNew->SetAlignment(aItem->Alignment());
    lNew->SetFontStyle(aItem->FontStyle());
    lNew->SetFontName(aItem->FontName());
    lNew->SetTextAngel(aItem->TextAngel());
    lNew->SetTextAddSpace(aItem->TextAddSpace());
    lNew->SetColor(aItem->Color());
    lNew->SetColorname(aItem->Colorname());
    lNew->SetNullAusblenden(aItem->NullAusblenden());
    lNew->SetNachkommastellenAusblenden(aItem->NachkommastellenAusblenden());
    lNew->SetZahlAufschlag(aItem->ZahlAufschlag());
    const QString lName = QStringLiteral("VYN") + aItem->Name();
    DeleteDrawItem(aItem);
    TZorDrawItem* lResult = lNew.get();
    AddDrawItemX(std::move(lNew), lName);
    return lResult;
}
