/*
 * Builds the price-list document's parts, wires them together and answers the questions pages and
 * records ask of the document. The constructor creates every part, links the three page lists to
 * the shared object-group list and picture store, then SetRootObjectToParts gives the page lists
 * the root itself and gives the records the RootDocumentContext adapter. SwapContents exchanges
 * the owned parts with another document and wires both again, so loads can be read elsewhere first
 * and then taken over. Most queries forward to the presets, colours or variables; edition checks
 * compare the first address of the active data model; whole-document queries walk pages, templates
 * and object groups in that order.
 */
#include "document/root/designer_base_object.h"
#include "document/items/vyn_data_item.h"

#include "base/text_compare.h"
#include "document/pages/desi_container.h"
#include "document/records/colours.h"
#include "document/records/desi_object.h"
#include "document/records/document_settings.h"
#include "document/records/picture_store.h"
#include "document/records/presets.h"
#include "document/records/price_assignment.h"
#include "document/records/registers.h"
#include "document/records/variables.h"
#include "layout_engine/zor_classes.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_startup.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"

#include <algorithm>

namespace {

// What the records ask, answered from the document.
class RootDocumentContext : public DocumentContext {
public:
    // Holds only a reference to the root. The root owns this adapter in fContext, so the reference
    // is valid for as long as the adapter exists.
    explicit RootDocumentContext(const TVyn6DesignerBaseObject& aRoot) : fRoot(aRoot) {}

    QList<TZorContainerList*> AllPageLists() const override
    {
        // The order is pages, templates, then object groups. Each pointer comes from the root's
        // current unique_ptr, so after a swap this returns the lists the root now owns.
        return {&fRoot.Seitenliste(), &fRoot.SeitenVorlagenListe(), &fRoot.ZorObjektGruppeListe()};
    }
    TZorContainerList* Seitenliste() const override { return &fRoot.Seitenliste(); }
    // Any container that is not a TVyn6DesiSeite gives false, as does a page set to neither
    // screen-optimised side.
    bool IsBildschirmseite(const TZorContainer& aPage) const override
    {
        const auto* lPage = dynamic_cast<const TVyn6DesiSeite*>(&aPage);
        return lPage != nullptr
               && (lPage->RechtsLinks() == vyn6DesigBildschirmoptimiertRechts
                   || lPage->RechtsLinks() == vyn6DesigBildschirmoptimiertLinks);
    }
    bool IsAufkleberseite(const TZorContainer& aPage) const override
    {
        const auto* lPage = dynamic_cast<const TVyn6DesiSeite*>(&aPage);
        return lPage != nullptr && lPage->RechtsLinks() == vyn6DesigAufkleber;
    }
    const Tvyn6EvynSeitenverknuepfung* Seitenverknuepfung() const override
    {
        return &fRoot.EvynSeitenverknuepfung();
    }
    // Goes through Vyn6Dataobject(), so the alternative data model answers when one is set.
    int PreisbezeichnungIdByPreisFeldtyp(Tvyn6PreisFeldTyp aTyp) const override
    {
        return fRoot.Vyn6Dataobject().Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(aTyp);
    }
    // True only for first-address code "NVY" in country "CH".
    bool IsSorbelPreisliste() const override { return fRoot.IsSorbelPreisliste(); }
    int AktiveSprachNr() const override { return fRoot.AktiveSprachNr(); }

private:
    const TVyn6DesignerBaseObject& fRoot;
};

} // namespace

// fContext is created last, with *this. The adapter only stores the reference, so the partly built
// root is not read here.
TVyn6DesignerBaseObject::TVyn6DesignerBaseObject()
    : fVyn6Dataobject(std::make_unique<Tvyn6Dataobject>()),
      fSeitenVorlagenListe(std::make_unique<TVyn6DesiSeitenVorlagenListe>()),
      fSeitenliste(std::make_unique<TVyn6DesiSeitenListe>()),
      fZorObjektGruppeListe(std::make_unique<TVyn6DesiObjektGruppeListe>()),
      fPictureListe(std::make_unique<TVyn6DesiPictureList>()),
      fEvynPreset(std::make_unique<Tvyn6DesignerPresetObject>()),
      fPreiszuordnung(std::make_unique<Tvyn6DesiPreiszuordnung>()),
      fDruckeinstellungen(std::make_unique<Tvyn6DesiDruckeinstellungen>()),
      fVyn6EvynHauptregisterListe(std::make_unique<TVyn6EvynHauptregisterListe>()),
      fvyn6EvynVorgaben(std::make_unique<Tvyn6EvynVorgaben>()),
      fFarbenliste(std::make_unique<TVyn6DesignerFarbenliste>()),
      fVariablenListe(std::make_unique<TVyn6DesignerVariablenListe>()),
      fEvynSeitenverknuepfung(std::make_unique<Tvyn6EvynSeitenverknuepfung>()),
      fContext(std::make_unique<RootDocumentContext>(*this))
{
    // Every page list resolves object-group items through the document's
    // object-group list and picture items through the one picture store.
    for (TCustomVyn6DesiZorContainerList* lList :
         {static_cast<TCustomVyn6DesiZorContainerList*>(fZorObjektGruppeListe.get()),
          static_cast<TCustomVyn6DesiZorContainerList*>(fSeitenVorlagenListe.get()),
          static_cast<TCustomVyn6DesiZorContainerList*>(fSeitenliste.get())}) {
        lList->SetObjektList(fZorObjektGruppeListe.get());
        lList->SetPictureList(fPictureListe.get());
    }
    // Runs after the lists are linked, so the root and display flags reach items that already
    // point to the shared lists.
    SetRootObjectToParts();
}

TVyn6DesignerBaseObject::~TVyn6DesignerBaseObject()
{
    // Page links first, then pages: their items refer to object groups and
    // pictures.
    fEvynSeitenverknuepfung.reset();
    fSeitenliste.reset();
    fSeitenVorlagenListe.reset();
    fZorObjektGruppeListe.reset();
    // After these resets, the remaining members are destroyed in reverse declaration order, so
    // fContext goes before the records that were handed it.
    fPictureListe.reset();
}

// Page lists get the root itself and pass it to all their items. They also get the root's current
// highlight and watermark flags, so lists taken over by SwapContents show this document's
// settings. The records get only the DocumentContext. Presets, print settings and the data model
// are not handed anything here.
void TVyn6DesignerBaseObject::SetRootObjectToParts()
{
    for (TCustomVyn6DesiZorContainerList* lList :
         {static_cast<TCustomVyn6DesiZorContainerList*>(fZorObjektGruppeListe.get()),
          static_cast<TCustomVyn6DesiZorContainerList*>(fSeitenVorlagenListe.get()),
          static_cast<TCustomVyn6DesiZorContainerList*>(fSeitenliste.get())}) {
        lList->SetRootObject(this);
        lList->SetRootObjectsToAllItems();
        lList->SetHilightBackgroundEnabled(FHilightBackgroundEnabled);
        lList->SetShowHiddenAsWatermark(FShowHiddenAsWatermark);
    }
    DocumentContext* lContext = fContext.get();
    fPictureListe->SetRootObject(lContext);
    fPreiszuordnung->SetRootObject(lContext);
    fVyn6EvynHauptregisterListe->SetRootObject(lContext);
    fvyn6EvynVorgaben->SetRootObject(lContext);
    fFarbenliste->SetRootObject(lContext);
    fVariablenListe->SetRootObject(lContext);
    fEvynSeitenverknuepfung->SetRootObject(lContext);
}

// Only owned parts, the alternative-prices flag, the formula presets and the file name are
// exchanged. The alternative model pointer, display flags, language, progress, clock and
// registered fonts stay with each document. fContext is not swapped, so after the rewiring each
// record asks the document that now owns it.
void TVyn6DesignerBaseObject::SwapContents(TVyn6DesignerBaseObject& aOther)
{
    std::swap(fVyn6Dataobject, aOther.fVyn6Dataobject);
    std::swap(fSeitenVorlagenListe, aOther.fSeitenVorlagenListe);
    std::swap(fSeitenliste, aOther.fSeitenliste);
    std::swap(fZorObjektGruppeListe, aOther.fZorObjektGruppeListe);
    std::swap(fPictureListe, aOther.fPictureListe);
    std::swap(fEvynPreset, aOther.fEvynPreset);
    std::swap(fPreiszuordnung, aOther.fPreiszuordnung);
    std::swap(fDruckeinstellungen, aOther.fDruckeinstellungen);
    std::swap(fVyn6EvynHauptregisterListe, aOther.fVyn6EvynHauptregisterListe);
    std::swap(fvyn6EvynVorgaben, aOther.fvyn6EvynVorgaben);
    std::swap(fFarbenliste, aOther.fFarbenliste);
    std::swap(fVariablenListe, aOther.fVariablenListe);
    std::swap(fEvynSeitenverknuepfung, aOther.fEvynSeitenverknuepfung);
    std::swap(FAlternativePreiseVerwendet, aOther.FAlternativePreiseVerwendet);
    std::swap(fFormelvorgabenList, aOther.fFormelvorgabenList);
    std::swap(fActualkvgFilename, aOther.fActualkvgFilename);
    SetRootObjectToParts();
    aOther.SetRootObjectToParts();
}

Tvyn6Dataobject& TVyn6DesignerBaseObject::Vyn6Dataobject() const
{
    // The alternative model is not owned; whoever sets it must keep it alive or clear it with
    // nullptr.
    return fVyn6DataobjectAlternativ != nullptr ? *fVyn6DataobjectAlternativ : *fVyn6Dataobject;
}

int TVyn6DesignerBaseObject::AktiveSprachNr() const
{
    // The stored value is kept as set and clamped on read: 0 reads as 1, 7 reads as 3.
    return std::clamp(FAktiveSprachNr, 1, 3);
}

void TVyn6DesignerBaseObject::SetHilightBackgroundEnabled(bool aValue)
{
    // Stored as well as pushed down, so SetRootObjectToParts can apply it again to lists swapped
    // in later.
    FHilightBackgroundEnabled = aValue;
    fSeitenliste->SetHilightBackgroundEnabled(aValue);
    fSeitenVorlagenListe->SetHilightBackgroundEnabled(aValue);
    fZorObjektGruppeListe->SetHilightBackgroundEnabled(aValue);
}

void TVyn6DesignerBaseObject::SetShowHiddenAsWatermark(bool aValue)
{
    FShowHiddenAsWatermark = aValue;
    fSeitenliste->SetShowHiddenAsWatermark(aValue);
    fSeitenVorlagenListe->SetShowHiddenAsWatermark(aValue);
    fZorObjektGruppeListe->SetShowHiddenAsWatermark(aValue);
}

void TVyn6DesignerBaseObject::Progress(const QString& aStep) const
{
    // Does nothing when no callback was set.
    if (fProgress)
        fProgress(aStep);
}

// --- what pages ask ----------------------------------------------------------

void TVyn6DesignerBaseObject::FarbnamenToStrings(TStringList& aStrings) const
{
    fFarbenliste->AlleFarbnamenToStrings(aStrings);
}

TColor TVyn6DesignerBaseObject::ColorRGBFromFarbname(const QString& aFarbname) const
{
    return TColor(fFarbenliste->ColorFromFarbname(aFarbname));
}

QString TVyn6DesignerBaseObject::WertByIdOderEvynVariable(const QString& aId) const
{
    return fVariablenListe->WertByIdOderEvynVariable(aId);
}

bool TVyn6DesignerBaseObject::KommaStattPunkt() const
{
    return fEvynPreset->KommaSeparatorKommaStattPunkt();
}

int TVyn6DesignerBaseObject::Nachkommastellen() const
{
    return fEvynPreset->Nachkommastellen();
}

bool TVyn6DesignerBaseObject::PlusCylZeigen() const
{
    return fEvynPreset->PlusCylZeigen();
}

bool TVyn6DesignerBaseObject::DurchmesserreihenfolgeGrossNachKlein() const
{
    return fEvynPreset->DurchmesserreihenfolgeGrossNachKlein();
}

QString TVyn6DesignerBaseObject::UpdateKommaseparator(const QString& aText) const
{
    return fEvynPreset->UpdateKommaseparator(aText);
}

// Example: aNr 3 asks the price assignment for the field type of active price 3. If that is
// pftNichtGefuellt the result is 0; otherwise the context looks the type up in the active data
// model's designation list.
int TVyn6DesignerBaseObject::PreisbezeichnungsIdFromPreiszuordnungsNr(int aNr) const
{
    if (aNr < 1 || aNr > PreisfeldCountMax)
        return 0;
    const Tvyn6PreisFeldTyp lTyp = fPreiszuordnung->PreisfeldFromAktivemPreis(aNr);
    if (lTyp == pftNichtGefuellt)
        return 0;
    return fContext->PreisbezeichnungIdByPreisFeldtyp(lTyp);
}

void TVyn6DesignerBaseObject::ApplyBonusfaehigkeit()
{
    // Uses the document's own model even when an alternative is set. Does nothing when the model
    // has no prism/cylinder object.
    Tvyn6DataPrismenCylinder* lPC = fVyn6Dataobject->PrismenCylinder();
    if (lPC == nullptr)
        return;
    lPC->PrismaIsBonusfaehig = fvyn6EvynVorgaben->BonusfaehigPrisma();
    lPC->CylinderIsBonusfaehig = fvyn6EvynVorgaben->BonusfaehigCylinder();
}

// --- editions ----------------------------------------------------------------

bool TVyn6DesignerBaseObject::CheckHerstellerCodeLand(const QString& aHerstellerCode, const QString& aLand) const
{
    // Reads the active model's first address. With no address the result is false. Both the code
    // and the country must pass SameTextAscii.
    const Tvyn6DataAdresse* lAddress = Vyn6Dataobject().Adressliste()->FirstAdresseObject();
    return lAddress != nullptr && SameTextAscii(lAddress->HerstellerCode(), aHerstellerCode)
           && SameTextAscii(lAddress->Land(), aLand);
}

namespace {

// Country is not checked: any listed code on the first address is enough. For example,
// IsNuvikPreisliste holds for "NVD" or "NVK" in every country.
bool FirstAddressCodeIs(const Tvyn6Dataobject& aModel, std::initializer_list<const char*> aCodes)
{
    const Tvyn6DataAdresse* lAddress = aModel.Adressliste()->FirstAdresseObject();
    if (lAddress == nullptr)
        return false;
    for (const char* lCode : aCodes)
        if (SameTextAscii(lAddress->HerstellerCode(), QString::fromLatin1(lCode)))
            return true;
    return false;
}

} // namespace

// Editions tied to a country go through CheckHerstellerCodeLand; the code-only ones go through
// FirstAddressCodeIs.
bool TVyn6DesignerBaseObject::IsTandrelDePreisliste() const { return CheckHerstellerCodeLand(QStringLiteral("TDS"), QStringLiteral("DE")); }
bool TVyn6DesignerBaseObject::IsTandrelATPreisliste() const { return CheckHerstellerCodeLand(QStringLiteral("TDS"), QStringLiteral("AT")); }
bool TVyn6DesignerBaseObject::IsTandrelChPreisliste() const { return CheckHerstellerCodeLand(QStringLiteral("TDS"), QStringLiteral("CH")); }
bool TVyn6DesignerBaseObject::IsWolkrathPreisliste() const { return FirstAddressCodeIs(Vyn6Dataobject(), {"WKR"}); }
bool TVyn6DesignerBaseObject::IsWolkrathDEPreisliste() const { return CheckHerstellerCodeLand(QStringLiteral("WKR"), QStringLiteral("DE")); }
bool TVyn6DesignerBaseObject::IsWolkrathATPreisliste() const { return CheckHerstellerCodeLand(QStringLiteral("WKR"), QStringLiteral("AT")); }
bool TVyn6DesignerBaseObject::IsWolkrathChPreisliste() const { return CheckHerstellerCodeLand(QStringLiteral("WKR"), QStringLiteral("CH")); }
bool TVyn6DesignerBaseObject::IsNuvikPreisliste() const { return FirstAddressCodeIs(Vyn6Dataobject(), {"NVD", "NVK"}); }
bool TVyn6DesignerBaseObject::IsSorbelPreisliste() const { return CheckHerstellerCodeLand(QStringLiteral("NVY"), QStringLiteral("CH")); }
bool TVyn6DesignerBaseObject::isAstrevPreisliste() const { return FirstAddressCodeIs(Vyn6Dataobject(), {"AV", "ATV"}); }
bool TVyn6DesignerBaseObject::IsParceloPreisliste() const { return FirstAddressCodeIs(Vyn6Dataobject(), {"PCL"}); }
bool TVyn6DesignerBaseObject::IsQXPreisliste() const { return FirstAddressCodeIs(Vyn6Dataobject(), {"QX"}); }

// --- whole-document queries -----------------------------------------------------

void TVyn6DesignerBaseObject::GetAllDrawItems(TZorDrawItemSimpleList& aItems) const
{
    // Clears first, then appends each container's item list in the order AllZorContainerToList
    // gives: pages, templates, object groups.
    aItems.clear();
    QList<TZorContainer*> lPages;
    AllZorContainerToList(lPages);
    for (TZorContainer* lPage : lPages)
        aItems.append(lPage->Itemlist());
}

// Clears first. Every container of every list is taken, including empty ones.
void TVyn6DesignerBaseObject::AllZorContainerToList(QList<TZorContainer*>& aList) const
{
    aList.clear();
    for (const TZorContainerList* lList :
         {static_cast<const TZorContainerList*>(fSeitenliste.get()),
          static_cast<const TZorContainerList*>(fSeitenVorlagenListe.get()),
          static_cast<const TZorContainerList*>(fZorObjektGruppeListe.get())})
        for (int i = 0; i < lList->Count(); ++i)
            aList.append(lList->ContObjectByIndex(i));
}

// Keeps only containers that are TCustomVyn6DesiZorContainer; the order is the same as
// AllZorContainerToList.
void TVyn6DesignerBaseObject::AllDesiZorContainerToList(QList<TCustomVyn6DesiZorContainer*>& aList) const
{
    aList.clear();
    QList<TZorContainer*> lPages;
    AllZorContainerToList(lPages);
    for (TZorContainer* lPage : lPages)
        if (auto* lDesi = dynamic_cast<TCustomVyn6DesiZorContainer*>(lPage))
            aList.append(lDesi);
}

// Sums the replacement counts each container reports; 0 when there are no containers.
int TVyn6DesignerBaseObject::GlasEdvCodeErsetzen()
{
    QList<TCustomVyn6DesiZorContainer*> lAll;
    AllDesiZorContainerToList(lAll);
    int lCount = 0;
    for (TCustomVyn6DesiZorContainer* lPage : lAll)
        lCount += lPage->GlasEdvCodeErsetzen();
    return lCount;
}

int TVyn6DesignerBaseObject::BeschEdvCodeErsetzen()
{
    QList<TCustomVyn6DesiZorContainer*> lAll;
    AllDesiZorContainerToList(lAll);
    int lCount = 0;
    for (TCustomVyn6DesiZorContainer* lPage : lAll)
        lCount += lPage->BeschEdvCodeErsetzen();
    return lCount;
}

// Clears first. Each container's fonts are gathered in their own list built with dupIgnore, then
// appended to aStrings in container order.
void TVyn6DesignerBaseObject::AllUsedFontsToStrings(TStringList& aStrings) const
{
    aStrings.Clear();
    QList<TZorContainer*> lPages;
    AllZorContainerToList(lPages);
    for (TZorContainer* lPage : lPages) {
        TStringList lFonts(true, dupIgnore);
        lPage->AllUsedFonts(lFonts);
        aStrings.AddStrings(lFonts);
    }
}

// aMissingFonts starts as every used font. Each available font then removes the first entry
// IndexOf finds for it.
void TVyn6DesignerBaseObject::FillMissingFonts(const TStringList& aAvailableFonts, TStringList& aMissingFonts) const
{
    AllUsedFontsToStrings(aMissingFonts);
    for (int i = 0; i < aAvailableFonts.Count(); ++i) {
        const int lIndex = aMissingFonts.IndexOf(aAvailableFonts[i]);
        if (lIndex >= 0)
            aMissingFonts.Delete(lIndex);
    }
}

// Empty font names are skipped. The names still missing are collected in a dupIgnore list and
// joined with CR LF; the result is empty when nothing is missing.
QString TVyn6DesignerBaseObject::MissingFonts(const TStringList& aAvailableFonts) const
{
    TStringList lUsed;
    AllUsedFontsToStrings(lUsed);
    TStringList lMissing(true, dupIgnore);
    for (int i = 0; i < lUsed.Count(); ++i)
        if (!lUsed[i].isEmpty() && aAvailableFonts.IndexOf(lUsed[i]) < 0)
            lMissing.Add(lUsed[i]);
    QStringList lLines;
    for (int i = 0; i < lMissing.Count(); ++i)
        lLines << lMissing[i];
    return lLines.join(QStringLiteral("\r\n"));
}

// j of 1 or less adds no suffix. For example, n=3, j=1 gives "SpeedSchalter3.bmp", and n=3, j=2
// gives "SpeedSchalter3_2.bmp".
QString TVyn6DesignerBaseObject::SpeedSchalterBitmapName(int n, int j)
{
    QString lName = QStringLiteral("SpeedSchalter") + QString::number(n);
    if (j > 1)
        lName += QLatin1Char('_') + QString::number(j);
    return lName + QStringLiteral(".bmp");
}

void registerDocumentClasses()
{
    static bool lDone = false;
    if (lDone)
        return;
    ZorEngineInitialization();
    RegisterDocumentRecordClasses();
    RegisterClasses(DocumentPageClasses());
    registerPriceListItemClasses();
    // The flag is set only after every registration returned, so if one raises, the next call runs
    // the whole sequence again.
    lDone = true;
}
