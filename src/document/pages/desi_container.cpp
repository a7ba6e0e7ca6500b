/*
 * Provides the document's pages, page templates and object groups on top of the layout engine's
 * containers, together with the lists that hold them. Each container keeps a root document object
 * that supplies its picture list, prices, colour names and data values, and the lists pass their
 * root to a container whenever it is added, inserted or loaded. A refresh goes from a container to
 * each of its items and from object group items into the group's own container, under a scope that
 * keeps price lookups read-only. Page variables flow the same way from a page into its items, its
 * nested groups and its template. A page stores its template by name and links it only once a root
 * object is known, so a page read before it joins a list keeps the name pending until
 * SetRootObject.
 */
#include "document/pages/desi_container.h"

#include "base/exceptions.h"
#include "base/text_compare.h"
#include "document/pages/page_variables.h"
#include "document/records/price_assignment.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_stream.h"
#include "model/core/read_only_lookup.h"

#include <algorithm>
#include <optional>

// Registers each class with its base class for the engine's class system; the two custom bases use
// the abstract form.
ZOR_IMPLEMENT_ABSTRACT_CLASS(TCustomVyn6DesiZorContainer, TZorContainer)
ZOR_IMPLEMENT_CLASS(TVyn6DesiSeitenVorlage, TCustomVyn6DesiZorContainer)
ZOR_IMPLEMENT_CLASS(TVyn6DesiObjektGruppe, TCustomVyn6DesiZorContainer)
ZOR_IMPLEMENT_CLASS(TVyn6DesiSeite, TCustomVyn6DesiZorContainer)
ZOR_IMPLEMENT_ABSTRACT_CLASS(TCustomVyn6DesiZorContainerList, TZorContainerList)
ZOR_IMPLEMENT_CLASS(TVyn6DesiSeitenListe, TCustomVyn6DesiZorContainerList)
ZOR_IMPLEMENT_CLASS(TVyn6DesiSeitenVorlagenListe, TCustomVyn6DesiZorContainerList)
ZOR_IMPLEMENT_CLASS(TVyn6DesiObjektGruppeListe, TCustomVyn6DesiZorContainerList)

namespace {

// Object groups inside object groups: deeper than this is a cycle the engine
// would refuse to draw anyway.
constexpr int cMaxGroupDepth = 64;

// An empty search term matches every name; otherwise the match is a case-insensitive substring
// test, so "kopf" matches "Kopfzeile".
bool ContainsText(const QString& aText, const QString& aSearch)
{
    return aSearch.isEmpty() || aText.contains(aSearch, Qt::CaseInsensitive);
}

} // namespace

// Maps the page side to the integer stored in files; RechtsLinksFromCode is its inverse, so both
// switches must change together.
int RechtsLinksToCode(TVyn6DesignerRechtsLinks aValue)
{
    switch (aValue) {
    case vyn6DesigRechts: return 0;
    case vyn6DesigLinks: return 1;
    case vyn6DesigBildschirmoptimiertRechts: return 2;
    case vyn6DesigBildschirmoptimiertLinks: return 22;
    case vyn6DesigAufkleber: return 3;
    }
    // Reached only for a value outside the enum; it is written as the same code as
    // vyn6DesigRechts.
    return 0;
}

// Any code not listed, such as 7 or a negative number, reads back as vyn6DesigRechts, so an
// unknown file value never fails the load.
TVyn6DesignerRechtsLinks RechtsLinksFromCode(int aCode)
{
    switch (aCode) {
    case 1: return vyn6DesigLinks;
    case 2: return vyn6DesigBildschirmoptimiertRechts;
    case 22: return vyn6DesigBildschirmoptimiertLinks;
    case 3: return vyn6DesigAufkleber;
    default: return vyn6DesigRechts;
    }
}

// --- TCustomVyn6DesiZorContainer --------------------------------------------

TCustomVyn6DesiZorContainer::TCustomVyn6DesiZorContainer() = default;
TCustomVyn6DesiZorContainer::~TCustomVyn6DesiZorContainer() = default;

// The picture list is taken from the root only when one is given; passing nullptr clears the root
// but leaves the current picture list in place.
void TCustomVyn6DesiZorContainer::SetRootObject(TVyn6DesignerBaseObject* aRootObject)
{
    FRootObject = aRootObject;
    if (FRootObject != nullptr)
        SetPictureList(FRootObject->PictureListe());
}

// The raw pointer is taken before the move, because the unique_ptr is empty afterwards; the added
// item is then refreshed at once so it shows document data without a separate refresh.
QString TCustomVyn6DesiZorContainer::AddDrawItemX(std::unique_ptr<TZorDrawItem> aZorDrawItem,
                                                  const QString& ItemName)
{
    TZorDrawItem* lItem = aZorDrawItem.get();
    const QString lName = TZorContainer::AddDrawItemX(std::move(aZorDrawItem), ItemName);
    VYNElementAktualisieren(lItem);
    return lName;
}

namespace {

// Refreshes one document item; a failure is noted and does not end the
// page's refresh.
void RefreshDocumentItem(TZorDrawItem& aItem, VynDocumentItem& aDocItem, const VynRefresh& aRefresh,
                         QStringList* aErrors)
{
    try {
        aDocItem.VynAktualisieren(aRefresh);
    } catch (const Exception& e) {
        if (aErrors != nullptr)
            aErrors->append(aItem.Name() + QStringLiteral(": ") + e.Message());
    } catch (const std::exception& e) {
        if (aErrors != nullptr)
            aErrors->append(aItem.Name() + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
    }
}

} // namespace

// Document items are refreshed directly. Other items are skipped unless they have an object group
// container; for an object group the group's own page is refreshed with this page's hide-prices
// flag and price kind, except when that page is this one or the group reports recursion.
void TCustomVyn6DesiZorContainer::VYNElementAktualisieren(TZorDrawItem* aItem, QStringList* aErrors)
{
    if (aItem == nullptr)
        return;
    if (auto* lDocItem = dynamic_cast<VynDocumentItem*>(aItem)) {
        RefreshDocumentItem(*aItem, *lDocItem, Refresh(), aErrors);
        return;
    }
    if (aItem->ObjektGruppeContainer() == nullptr)
        return;
    if (auto* lGroup = dynamic_cast<TZorDIObjektGruppe*>(aItem)) {
        auto* lGroupPage = dynamic_cast<TCustomVyn6DesiZorContainer*>(lGroup->ZorContainer());
        if (lGroupPage != nullptr && lGroupPage != this && !lGroup->ObjektgruppeRecursionVorhanden()) {
            // The flag is copied before the nested refresh so the group draws prices exactly like
            // the page that contains it.
            lGroupPage->fVYNPreisdatenAusblenden = fVYNPreisdatenAusblenden;
            lGroupPage->VYNElementeAktualisieren(PreisArt(), aErrors);
        }
    }
}

namespace {

// Showing a page asks the model for prices; it must never add rows to it
// (later exports would carry them). Every price asked while the scope lives
// is looked up read-only, whatever create flag the asking routine passes.
class ReadOnlyPrices {
public:
    // Without a root no scope is opened, so the guard has no effect in that case.
    explicit ReadOnlyPrices(TVyn6DesignerBaseObject* aRoot)
    {
        if (aRoot != nullptr)
            fScope.emplace(&aRoot->Vyn6Dataobject());
    }

private:
    std::optional<ReadOnlyLookup> fScope;
};

} // namespace

// An explicit price kind, once set by VYNElementeAktualisieren(aPreisArt), wins and stays set for
// later refreshes; otherwise the root's active price is used, and with no root dpKalkVK.
Tvyn6DesiPreis TCustomVyn6DesiZorContainer::PreisArt() const
{
    if (fPreisArt)
        return *fPreisArt;
    return FRootObject != nullptr ? FRootObject->Preiszuordnung().AktiverDesiPreis() : dpKalkVK;
}

// Built fresh on each call, so it always carries the current root, hide flag and price kind.
VynRefresh TCustomVyn6DesiZorContainer::Refresh() const
{
    return VynRefresh{FRootObject, fVYNPreisdatenAusblenden, PreisArt()};
}

// Stores the price kind in fPreisArt before refreshing, so every later plain refresh of this
// container keeps using it.
void TCustomVyn6DesiZorContainer::VYNElementeAktualisieren(Tvyn6DesiPreis aPreisArt, QStringList* aErrors)
{
    fPreisArt = aPreisArt;
    VYNElementeAktualisieren(aErrors);
}

// The read-only scope lives for the whole loop, including nested object group refreshes started
// from it.
void TCustomVyn6DesiZorContainer::VYNElementeAktualisieren(QStringList* aErrors)
{
    const ReadOnlyPrices lReadOnly(FRootObject);
    // The decimal separator is set before any item refresh so numbers formatted during the loop
    // already use it.
    if (FRootObject != nullptr)
        SetKommaSeparatorKommaStattPunkt(FRootObject->KommaStattPunkt());
    for (TZorDrawItem* lItem : Itemlist())
        VYNElementAktualisieren(lItem, aErrors);
}

// Sets the flag on every document item and refreshes each one with errors discarded; object groups
// pass the flag on to their own page, guarded against self-reference and reported recursion.
void TCustomVyn6DesiZorContainer::SetVYNTextMitXXFuellen(bool aValue)
{
    FVYNTextMitXXFuellen = aValue;
    for (TZorDrawItem* lItem : Itemlist()) {
        if (auto* lDocItem = dynamic_cast<VynDocumentItem*>(lItem)) {
            lDocItem->SetVynTextMitXXFuellen(aValue);
            RefreshDocumentItem(*lItem, *lDocItem, Refresh(), nullptr);
        } else if (auto* lGroup = dynamic_cast<TZorDIObjektGruppe*>(lItem)) {
            auto* lGroupPage = dynamic_cast<TCustomVyn6DesiZorContainer*>(lGroup->ZorContainer());
            if (lGroupPage != nullptr && lGroupPage != this && !lGroup->ObjektgruppeRecursionVorhanden())
                lGroupPage->SetVYNTextMitXXFuellen(aValue);
        }
    }
}

// Stores the flag and then reruns the full refresh without an error list, so item failures are not
// reported here.
void TCustomVyn6DesiZorContainer::SetVYNPreisdatenAusblenden(bool aValue)
{
    fVYNPreisdatenAusblenden = aValue;
    VYNElementeAktualisieren();
}

// The empty entry is appended after the colour names whenever requested, even if there is no root
// and so no names.
void TCustomVyn6DesiZorContainer::FillFarbnamen(TStringList& aStrings, bool aAddEmptyLine)
{
    if (FRootObject != nullptr)
        FRootObject->FarbnamenToStrings(aStrings);
    if (aAddEmptyLine)
        aStrings.Add(QString());
}

// Without a root every name resolves to colour value 0.
TColor TCustomVyn6DesiZorContainer::ColorRGBFromFarbname(const QString& aFarbname)
{
    return FRootObject != nullptr ? FRootObject->ColorRGBFromFarbname(aFarbname) : TColor(0);
}

// The background container is updated first, then nested object group pages, then text items; a
// text whose Datenfeld1 is empty keeps its current text, and without a root no text is changed.
void TCustomVyn6DesiZorContainer::Datenfeld1Aktualisieren()
{
    if (auto* lBackground = dynamic_cast<TCustomVyn6DesiZorContainer*>(BackgroundConatiner1());
        lBackground != nullptr && lBackground != this)
        lBackground->Datenfeld1Aktualisieren();
    for (TZorDrawItem* lItem : Itemlist()) {
        if (lItem->ObjektGruppeContainer() != nullptr) {
            auto* lGroup = dynamic_cast<TZorDIObjektGruppe*>(lItem);
            auto* lGroupPage = lGroup != nullptr ? dynamic_cast<TCustomVyn6DesiZorContainer*>(lGroup->ZorContainer()) : nullptr;
            if (lGroupPage != nullptr && lGroupPage != this && !lGroup->ObjektgruppeRecursionVorhanden())
                lGroupPage->Datenfeld1Aktualisieren();
        } else if (auto* lText = dynamic_cast<TZorDIText*>(lItem)) {
            const QString lField = lText->Datenfeld1();
            // The field name is resolved through the root as an id or a variable and the result
            // replaces the whole text.
            if (!lField.isEmpty() && FRootObject != nullptr)
                lText->SetText(FRootObject->WertByIdOderEvynVariable(lField));
        }
    }
}

// Rejects a null aVariablen through CheckArgumentNotNil and then walks this container's items
// under a read-only price scope, starting at depth 0.
void TCustomVyn6DesiZorContainer::SeitenVariablenAktualisieren(TVyn6DesignerSeitenVariablenObject* aVariablen,
                                                               QStringList* aErrors)
{
    const QString lRoutine = QStringLiteral("TCustomVyn6DesiZorContainer.SeitenVariablenAktualisieren");
    CheckArgumentNotNil(aVariablen, lRoutine, QStringLiteral("aVyn6DesignerSeitenVariablenObject"));
    const ReadOnlyPrices lReadOnly(FRootObject);
    SeitenVariablenInItems(*this, *aVariablen, aErrors, 0);
}

// Takes a plain container so group pages of any container type are still walked, but only document
// containers receive the hidden-items set. Each item is handled in its own try block, so a failing
// item adds "name: message" to aErrors and the loop goes on.
void TCustomVyn6DesiZorContainer::SeitenVariablenInItems(TZorContainer& aPage,
                                                         TVyn6DesignerSeitenVariablenObject& aVariablen,
                                                         QStringList* aErrors, int aDepth)
{
    const bool lDocumentPage = dynamic_cast<TCustomVyn6DesiZorContainer*>(&aPage) != nullptr;
    if (lDocumentPage)
        aPage.AusgeblendeteItems().Assign(aVariablen.AusgeblendeteItems());
    for (TZorDrawItem* lItem : aPage.Itemlist()) {
        try {
            if (auto* lVarItem = dynamic_cast<PageVariableItem*>(lItem)) {
                lVarItem->SeitenVariablenAktualisieren(aVariablen);
            } else if (lItem->ObjektGruppeContainer() == nullptr) {
                continue;
            } else if (auto* lGroup = dynamic_cast<TZorDIObjektGruppe*>(lItem)) {
                TZorContainer* lGroupPage = lGroup->ZorContainer();
                // The depth counter stops descent after cMaxGroupDepth levels: the start page is
                // depth 0, so pages down to depth 64 are visited and nothing deeper.
                if (lGroupPage != nullptr && lGroupPage != &aPage && aDepth < cMaxGroupDepth
                    && !lGroup->ObjektgruppeRecursionVorhanden())
                    SeitenVariablenInItems(*lGroupPage, aVariablen, aErrors, aDepth + 1);
            }
        } catch (const Exception& e) {
            if (aErrors != nullptr)
                aErrors->append(lItem->Name() + QStringLiteral(": ") + e.Message());
        } catch (const std::exception& e) {
            if (aErrors != nullptr)
                aErrors->append(lItem->Name() + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
        }
    }
}

// Looks only at this container's direct items, not inside nested groups, and compares group names
// case-insensitively in ASCII.
bool TCustomVyn6DesiZorContainer::ContainsObjectgruppeByName(const QString& aName) const
{
    for (TZorDrawItem* lItem : Itemlist())
        if (auto* lGroup = dynamic_cast<TZorDIObjektGruppe*>(lItem))
            if (SameTextAscii(lGroup->ObjektGruppeName(), aName))
                return true;
    return false;
}

// --- template and object group -----------------------------------------------

void TVyn6DesiSeitenVorlage::FillSeitenlisteWhereSeitenvorlageIsUsed(QList<TZorContainer*>& aList) const
{
    // The list is cleared first. Only pages whose linked template is this object count; a page
    // holding just a pending template name is not found here.
    aList.clear();
    if (RootObject() == nullptr)
        return;
    const TVyn6DesiSeitenListe& lPages = RootObject()->Seitenliste();
    for (int i = 0; i < lPages.Count(); ++i)
        if (TVyn6DesiSeite* lPage = lPages.DesiSeiteFromIndex(i); lPage != nullptr && lPage->SeitenVorlage() == this)
            aList.append(lPage);
}

// Builds the full list just to test it for emptiness, so the cost grows with the number of pages.
bool TVyn6DesiSeitenVorlage::UsedInPages() const
{
    QList<TZorContainer*> lList;
    FillSeitenlisteWhereSeitenvorlageIsUsed(lList);
    return !lList.isEmpty();
}

// Reads the base data, then a versioned record holding only an extension version number that is
// read and ignored; it must stay symmetric with WriteContainerData.
void TVyn6DesiObjektGruppe::ReadContainerData(TZorReader& aReader)
{
    TCustomVyn6DesiZorContainer::ReadContainerData(aReader);
    TZorRecordScope lScope(aReader, QStringLiteral("TVyn6DesiObjektGruppe"));
    aReader.ReadInteger();
}

void TVyn6DesiObjektGruppe::WriteContainerData(TZorWriter& aWriter)
{
    TCustomVyn6DesiZorContainer::WriteContainerData(aWriter);
    aWriter.WriteInteger(ExtensionVersion);
}

// Appends to aList without clearing it. Each container from AllDesiZorContainerToList is tested by
// group name, so pages, templates and other groups that place this group by name all count.
void TVyn6DesiObjektGruppe::FillSeitenlisteWhereObjectGruppeIsUsed(QList<TZorContainer*>& aList) const
{
    if (RootObject() == nullptr)
        return;
    QList<TCustomVyn6DesiZorContainer*> lAll;
    RootObject()->AllDesiZorContainerToList(lAll);
    for (TCustomVyn6DesiZorContainer* lPage : lAll)
        if (lPage->ContainsObjectgruppeByName(ContainerName()))
            aList.append(lPage);
}

bool TVyn6DesiObjektGruppe::UsedInPages() const
{
    QList<TZorContainer*> lList;
    FillSeitenlisteWhereObjectGruppeIsUsed(lList);
    return !lList.isEmpty();
}

// --- TVyn6DesiSeite ----------------------------------------------------------

TVyn6DesiSeite::TVyn6DesiSeite()
    : fSeitenVariablen(std::make_unique<TVyn6DesignerSeitenVariablenObject>(nullptr)),
      fKapitelliste(std::make_unique<TStringList>())
{
}

TVyn6DesiSeite::~TVyn6DesiSeite() = default;

// The base class sets the root first so the picture list is ready; the page variables get the same
// root. A pending template name is copied before clearing so it can be resolved against the new
// root.
void TVyn6DesiSeite::SetRootObject(TVyn6DesignerBaseObject* aRootObject)
{
    TCustomVyn6DesiZorContainer::SetRootObject(aRootObject);
    fSeitenVariablen->SetVyn6DesignerBaseObject(aRootObject);
    if (aRootObject != nullptr && !fPendingVorlagenName.isEmpty()) {
        const QString lName = fPendingVorlagenName;
        fPendingVorlagenName.clear();
        SetSeitenVorlagenName(lName);
    }
}

// Fields are read in the order WriteContainerData writes them, each version adding fields at the
// end. For example, a version 3 record supplies number, side code, container id and picture id,
// and every later field keeps its current value.
void TVyn6DesiSeite::ReadContainerData(TZorReader& aReader)
{
    TCustomVyn6DesiZorContainer::ReadContainerData(aReader);
    TZorRecordScope lScope(aReader, QStringLiteral("TVyn6DesiSeite"));
    const int lVersion = aReader.ReadInteger();
    SetSeitennummer(aReader.ReadString());
    // The stored code passes through RechtsLinksFromCode, so unknown codes become vyn6DesigRechts.
    FRechtsLinks = RechtsLinksFromCode(aReader.ReadInteger());
    if (lVersion >= 2)
        SetContainerId(aReader.ReadInteger());
    if (lVersion >= 3)
        FBildTechnischeZeichnungId = aReader.ReadInteger();
    if (lVersion >= 4) {
        const QString lVorlage = aReader.ReadString();
        // A template name can be resolved only against a root; pages loaded into a list before
        // their root is set keep it pending.
        if (RootObject() != nullptr) {
            SetSeitenVorlagenName(lVorlage);
        } else {
            // Resolved when the page joins its list and gets the document.
            fPendingVorlagenName = lVorlage;
            SetSeitenVorlage(nullptr);
        }
    }
    if (lVersion >= 5)
        fSeitenVariablen->ReadData(aReader);
    if (lVersion >= 6)
        FDruckbar = aReader.ReadBoolean();
    // The chapter list is replaced, not merged, when a version 7 or later record carries one.
    if (lVersion >= 7) {
        fKapitelliste->Clear();
        aReader.ReadListBegin();
        while (!aReader.EndOfList())
            fKapitelliste->Add(aReader.ReadString());
        aReader.ReadListEnd();
    }
    if (lVersion >= 8)
        SetSeitennummerZusatz(aReader.ReadString());
    if (lVersion >= 9) {
        FInfoFarbe = TColor(aReader.ReadInteger());
        fNotizen = aReader.ReadString();
    }
    if (lVersion >= 10)
        fBearbeitetAm = aReader.ReadDate();
    if (lVersion >= 11)
        fDruckName = aReader.ReadString();
}

// Always writes the newest layout, every field that ReadContainerData accepts up to version 11, in
// the same order.
void TVyn6DesiSeite::WriteContainerData(TZorWriter& aWriter)
{
    TCustomVyn6DesiZorContainer::WriteContainerData(aWriter);
    aWriter.WriteInteger(ExtensionVersion);
    aWriter.WriteString(fSeitennummer);
    aWriter.WriteInteger(RechtsLinksToCode(FRechtsLinks));
    aWriter.WriteInteger(ContainerId());
    aWriter.WriteInteger(FBildTechnischeZeichnungId);
    aWriter.WriteString(SeitenVorlagenName());
    fSeitenVariablen->WriteData(aWriter);
    aWriter.WriteBoolean(FDruckbar);
    aWriter.WriteListBegin();
    for (int i = 0; i < fKapitelliste->Count(); ++i)
        aWriter.WriteString(fKapitelliste->Strings(i));
    aWriter.WriteListEnd();
    aWriter.WriteString(fSeitennummerZusatz);
    aWriter.WriteInteger(qint32(FInfoFarbe));
    aWriter.WriteString(fNotizen);
    aWriter.WriteDate(fBearbeitetAm);
    aWriter.WriteString(fDruckName);
}

// The base data is assigned before the type check, then the page fields are copied. The template
// is copied by name, so it resolves against this page's own root, or stays pending if there is
// none.
void TVyn6DesiSeite::Assign(TZorPersistent& aSource)
{
    TCustomVyn6DesiZorContainer::Assign(aSource);
    CheckObjectIsClass<TVyn6DesiSeite>(&aSource, QStringLiteral("TZorContainer.Assign"));
    auto& lSource = static_cast<TVyn6DesiSeite&>(aSource);
    fSeitennummer = lSource.fSeitennummer;
    FRechtsLinks = lSource.FRechtsLinks;
    FBildTechnischeZeichnungId = lSource.FBildTechnischeZeichnungId;
    FDruckbar = lSource.FDruckbar;
    fSeitennummerZusatz = lSource.fSeitennummerZusatz;
    fNotizen = lSource.fNotizen;
    FInfoFarbe = lSource.FInfoFarbe;
    fDruckName = lSource.fDruckName;
    SetSeitenVorlagenName(lSource.SeitenVorlagenName());
}

// Keeps the page variables' number in step with the page so variable items show the current page
// number.
void TVyn6DesiSeite::SetSeitennummer(const QString& aValue)
{
    fSeitennummer = aValue;
    fSeitenVariablen->SetSeitennummer(aValue);
}

void TVyn6DesiSeite::SetSeitennummerZusatz(const QString& aValue)
{
    fSeitennummerZusatz = aValue;
    fSeitenVariablen->SetSeitennummerZusatz(aValue);
}

// Returns nullptr if the first background container is absent or not a template.
TVyn6DesiSeitenVorlage* TVyn6DesiSeite::SeitenVorlage() const
{
    return dynamic_cast<TVyn6DesiSeitenVorlage*>(BackgroundConatiner1());
}

// The background size flag is set even when aValue is nullptr.
void TVyn6DesiSeite::SetSeitenVorlage(TVyn6DesiSeitenVorlage* aValue)
{
    SetBackgroundConatiner1(aValue);
    SetUseBackgroundcontainerSize(true);
}

// Falls back to the pending name, so a page read without a root still reports the template name it
// will link.
QString TVyn6DesiSeite::SeitenVorlagenName() const
{
    if (const TVyn6DesiSeitenVorlage* lVorlage = SeitenVorlage())
        return lVorlage->ContainerName();
    return fPendingVorlagenName;
}

// With no root the name is only stored. With a root the pending name is dropped and the template
// is looked up; an empty name links no template.
void TVyn6DesiSeite::SetSeitenVorlagenName(const QString& aValue)
{
    if (RootObject() == nullptr) {
        fPendingVorlagenName = aValue;
        return;
    }
    fPendingVorlagenName.clear();
    SetSeitenVorlage(RootObject()->SeitenVorlagenListe().SeitenVorlageFromName(aValue));
}

// Returns a pointer into the picture list item's bitmap, so it is valid only while that item stays
// in the list.
ZorRasterPicture* TVyn6DesiSeite::BildTechnischeZeichnung() const
{
    if (RootObject() == nullptr || RootObject()->PictureListe() == nullptr)
        return nullptr;
    const TZorPictureListItem* lPicture = RootObject()->PictureListe()->ObjectById(FBildTechnischeZeichnungId);
    return lPicture != nullptr ? &lPicture->Bitmap() : nullptr;
}

QString TVyn6DesiSeite::BildTechnischeZeichnungName() const
{
    if (RootObject() == nullptr || RootObject()->PictureListe() == nullptr)
        return QString();
    return RootObject()->PictureListe()->NameById(FBildTechnischeZeichnungId);
}

// Short letter codes for list views; a value outside the enum raises EkvException instead of
// returning text.
QString TVyn6DesiSeite::RechtsLinksListViewStr() const
{
    switch (FRechtsLinks) {
    case vyn6DesigRechts: return QStringLiteral("R");
    case vyn6DesigLinks: return QStringLiteral("L");
    case vyn6DesigBildschirmoptimiertRechts: return QStringLiteral("BR");
    case vyn6DesigBildschirmoptimiertLinks: return QStringLiteral("BL");
    case vyn6DesigAufkleber: return QStringLiteral("A");
    }
    throw EkvException(QStringLiteral("TVyn6DesiSeite.RechtsLinksListViewStr -> RechtsLinks ungueltig"));
}

QString TVyn6DesiSeite::DruckbarStr() const
{
    return FDruckbar ? QStringLiteral("Druckbar") : QString();
}

// An empty print name falls back to the container name.
QString TVyn6DesiSeite::DrucknameOderContainername() const
{
    return fDruckName.isEmpty() ? ContainerName() : fDruckName;
}

// Both the current chapters and the new ones are collected into a helper list built with
// dupIgnore, and the chapter list is then rebuilt from it in the helper's order.
void TVyn6DesiSeite::KapitelnamenZufuegen(const TStringList& aList)
{
    TStringList lUnion(true, dupIgnore);
    lUnion.AddStrings(*fKapitelliste);
    for (int i = 0; i < aList.Count(); ++i)
        lUnion.Add(aList[i]);
    fKapitelliste->Clear();
    for (int i = 0; i < lUnion.Count(); ++i)
        fKapitelliste->Add(lUnion[i]);
}

// Each name removes only its first match, so a chapter present twice needs to be given twice to
// disappear.
void TVyn6DesiSeite::KapitelnamenEntfernen(const TStringList& aList)
{
    for (int i = 0; i < aList.Count(); ++i) {
        const int lIndex = fKapitelliste->IndexOf(aList[i]);
        if (lIndex >= 0)
            fKapitelliste->Delete(lIndex);
    }
}

// The target is cleared even when there is no root, leaving it empty.
void TVyn6DesiSeite::SeitenVorlagenToStrings(TStringList& aStrings, bool aInsertBlank) const
{
    aStrings.Clear();
    if (RootObject() != nullptr)
        RootObject()->SeitenVorlagenListe().VorlagenNamenToStrings(aStrings, aInsertBlank);
}

// The page's price kind is handed to its variables first so price variables use it. The page's
// items are then updated, then its template's items with the same variables, and all messages
// gather in one list. Exceptions outside the per-item handling are added as a bare message.
QStringList TVyn6DesiSeite::SeitenVariablenAktualisierenLokal()
{
    QStringList lErrors;
    try {
        fSeitenVariablen->SetPreisArt(PreisArt());
        SeitenVariablenAktualisieren(fSeitenVariablen.get(), &lErrors);
        if (TVyn6DesiSeitenVorlage* lVorlage = SeitenVorlage())
            lVorlage->SeitenVariablenAktualisieren(fSeitenVariablen.get(), &lErrors);
    } catch (const Exception& e) {
        lErrors.append(e.Message());
    }
    return lErrors;
}

// --- lists --------------------------------------------------------------------

TZorContainer* TCustomVyn6DesiZorContainerList::AddCont(std::unique_ptr<TZorContainer> aZorContainer,
                                                        bool aCreateContainerId)
{
    // The root is assigned after the base list has taken ownership, so every added document
    // container shares the list's root.
    TZorContainer* lPage = TZorContainerList::AddCont(std::move(aZorContainer), aCreateContainerId);
    if (auto* lDesi = dynamic_cast<TCustomVyn6DesiZorContainer*>(lPage))
        lDesi->SetRootObject(FRootObject);
    return lPage;
}

// Reassigns the list's root to every document container in it.
void TCustomVyn6DesiZorContainerList::SetRootObjectsToAllItems()
{
    for (int i = 0; i < Count(); ++i)
        if (auto* lPage = DesiContainerFromIndex(i))
            lPage->SetRootObject(FRootObject);
}

void TCustomVyn6DesiZorContainerList::MarkierteContainerToList(QList<TZorContainer*>& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (ContObjectByIndex(i)->Markiert())
            aList.append(ContObjectByIndex(i));
}

// A page is appended at most once, at its first picture with the given id; only direct items are
// checked, not group contents. With aClear false, results from several lists can be gathered into
// one list.
void TCustomVyn6DesiZorContainerList::SeitenMitVerwendetenPictureListIdToList(QList<TZorContainer*>& aList,
                                                                              int aPictureId, bool aClear) const
{
    if (aClear)
        aList.clear();
    for (int i = 0; i < Count(); ++i) {
        TZorContainer* lPage = ContObjectByIndex(i);
        for (TZorDrawItem* lItem : lPage->Itemlist()) {
            auto* lPicture = dynamic_cast<TZorCustomPicture*>(lItem);
            if (lPicture != nullptr && lPicture->PictureListId() == aPictureId) {
                aList.append(lPage);
                break;
            }
        }
    }
}

TCustomVyn6DesiZorContainer* TCustomVyn6DesiZorContainerList::DesiContainerFromIndex(int aIndex) const
{
    return dynamic_cast<TCustomVyn6DesiZorContainer*>(ContObjectByIndex(aIndex));
}

// Called for each container loaded into the list so it gets the root before use, which also
// resolves a pending template name on pages.
void TCustomVyn6DesiZorContainerList::ZorContainerGeladen(TZorContainer* aZorContainer)
{
    if (auto* lPage = dynamic_cast<TCustomVyn6DesiZorContainer*>(aZorContainer))
        lPage->SetRootObject(FRootObject);
}

// The list record carries only a version number, read and ignored, matching WriteListExtension.
void TCustomVyn6DesiZorContainerList::ReadListExtension(TZorReader& aReader)
{
    TZorRecordScope lScope(aReader, ClassName());
    aReader.ReadInteger();
}

void TCustomVyn6DesiZorContainerList::WriteListExtension(TZorWriter& aWriter)
{
    aWriter.WriteInteger(ExtensionVersion);
}

// The root is set before naming so the container is complete when added; the name comes from
// NextFreeContainerName with aVorgabe as suggestion, and true asks AddCont for a container id.
TCustomVyn6DesiZorContainer* TCustomVyn6DesiZorContainerList::Einfuegen(
    std::unique_ptr<TCustomVyn6DesiZorContainer> aPage, const QString& aVorgabe)
{
    aPage->SetRootObject(FRootObject);
    aPage->SetContainerName(NextFreeContainerName(aVorgabe));
    return static_cast<TCustomVyn6DesiZorContainer*>(AddCont(std::move(aPage), true));
}

QString TVyn6DesiSeitenListe::ClipBoardFormatName() const
{
    return QStringLiteral("ClipTVyn6DesiSeitenListe");
}

TVyn6DesiSeite* TVyn6DesiSeitenListe::SeiteEinfuegen(const QString& aVorgabe)
{
    return static_cast<TVyn6DesiSeite*>(Einfuegen(std::make_unique<TVyn6DesiSeite>(), aVorgabe));
}

TVyn6DesiSeite* TVyn6DesiSeitenListe::DesiSeiteFromIndex(int aIndex) const
{
    return dynamic_cast<TVyn6DesiSeite*>(ContObjectByIndex(aIndex));
}

TVyn6DesiSeite* TVyn6DesiSeitenListe::DesiSeiteFromName(const QString& aName) const
{
    return dynamic_cast<TVyn6DesiSeite*>(ContObjectByName(aName));
}

TVyn6DesiSeite* TVyn6DesiSeitenListe::DesiSeiteFromId(int aId) const
{
    return dynamic_cast<TVyn6DesiSeite*>(ContObjectByID(aId));
}

QString TVyn6DesiSeitenListe::SeitenNameFromIndex(int aIndex) const
{
    return ContNameByIndex(aIndex);
}

QString TVyn6DesiSeitenListe::SeitenNameFromId(int aId) const
{
    return ContNameById(aId);
}

QString TVyn6DesiSeitenListe::SeitenNumerFromIndex(int aIndex) const
{
    const TVyn6DesiSeite* lPage = DesiSeiteFromIndex(aIndex);
    return lPage != nullptr ? lPage->Seitennummer() : QString();
}

QString TVyn6DesiSeitenListe::SeitenNummerZusatzFromIndex(int aIndex) const
{
    const TVyn6DesiSeite* lPage = DesiSeiteFromIndex(aIndex);
    return lPage != nullptr ? lPage->SeitennummerZusatz() : QString();
}

int TVyn6DesiSeitenListe::SeitenIdFromName(const QString& aName) const
{
    const TZorContainer* lPage = ContObjectByName(aName);
    return lPage != nullptr ? lPage->ContainerId() : -1;
}

void TVyn6DesiSeitenListe::SeitenNamenToStrings(TStringList& aStrings, bool aInsertBlank) const
{
    ContNamesToStrings(aStrings, aInsertBlank);
}

// Sides vyn6DesigRechts and vyn6DesigLinks count as print pages, the two screen-optimised sides as
// screen pages, and vyn6DesigAufkleber as labels; pages of other container types are skipped.
void TVyn6DesiSeitenListe::SeitenToList(QList<TVyn6DesiSeite*>& aList, bool aDruckseiten,
                                        bool aBildschirmseiten, bool aAufkleber) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        TVyn6DesiSeite* lPage = DesiSeiteFromIndex(i);
        if (lPage == nullptr)
            continue;
        bool lTake = false;
        switch (lPage->RechtsLinks()) {
        case vyn6DesigRechts:
        case vyn6DesigLinks: lTake = aDruckseiten; break;
        case vyn6DesigBildschirmoptimiertRechts:
        case vyn6DesigBildschirmoptimiertLinks: lTake = aBildschirmseiten; break;
        case vyn6DesigAufkleber: lTake = aAufkleber; break;
        }
        if (lTake)
            aList.append(lPage);
    }
}

// Compares case-insensitively in ASCII and uses SeitenVorlagenName, so pages holding only a
// pending template name match too.
void TVyn6DesiSeitenListe::SeitenToListCheckSeitenVorlage(QList<TVyn6DesiSeite*>& aList,
                                                          const QString& aName) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (TVyn6DesiSeite* lPage = DesiSeiteFromIndex(i);
            lPage != nullptr && SameTextAscii(lPage->SeitenVorlagenName(), aName))
            aList.append(lPage);
}

// A page is added once even if several of the given chapters match it.
void TVyn6DesiSeitenListe::KapitelSeitenToList(QList<TVyn6DesiSeite*>& aList, const TStringList& aKapitel) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        TVyn6DesiSeite* lPage = DesiSeiteFromIndex(i);
        if (lPage == nullptr)
            continue;
        for (int k = 0; k < aKapitel.Count(); ++k)
            if (lPage->KapitelListe().IndexOf(aKapitel[k]) >= 0) {
                aList.append(lPage);
                break;
            }
    }
}

// Collects chapter names from all pages into one list built with dupIgnore and copies it into
// aStrings.
void TVyn6DesiSeitenListe::LoadAlleKapitelToStrings(TStringList& aStrings) const
{
    TStringList lAll(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        if (const TVyn6DesiSeite* lPage = DesiSeiteFromIndex(i))
            for (int k = 0; k < lPage->KapitelListe().Count(); ++k)
                lAll.Add(lPage->KapitelListe()[k]);
    aStrings.Assign(lAll);
}

bool TVyn6DesiSeitenListe::KapitelVorhanden() const
{
    TStringList lAll;
    LoadAlleKapitelToStrings(lAll);
    // True only when the collected list holds two or more chapter names; one chapter alone counts
    // as having no chapters.
    return lAll.Count() >= 2;
}

void TVyn6DesiSeitenListe::NotizenAufAllenSeitenLoeschen()
{
    for (int i = 0; i < Count(); ++i)
        if (TVyn6DesiSeite* lPage = DesiSeiteFromIndex(i))
            lPage->SetNotizen(QString());
}

// Each page with notes adds one block: 56 stars, a line with number, suffix and name separated by
// four spaces, 56 dashes, the notes, each part ending in CRLF. Pages whose notes are empty or only
// whitespace are skipped.
void TVyn6DesiSeitenListe::AlleNotienToStrings(TStringList& aStrings) const
{
    const QString lCrLf = QStringLiteral("\r\n");
    const QString lStars(56, QLatin1Char('*'));
    const QString lDashes(56, QLatin1Char('-'));
    const QString lGap(4, QLatin1Char(' '));
    aStrings.Clear();
    for (int i = 0; i < Count(); ++i) {
        const TVyn6DesiSeite* lPage = DesiSeiteFromIndex(i);
        if (lPage == nullptr || lPage->Notizen().trimmed().isEmpty())
            continue;
        aStrings.Add(lStars + lCrLf + lPage->Seitennummer() + lGap + lPage->SeitennummerZusatz() + lGap
                     + lPage->ContainerName() + lCrLf + lDashes + lCrLf + lPage->Notizen() + lCrLf);
    }
}

// The blocks are joined without separators, because each one already ends in CRLF.
QString TVyn6DesiSeitenListe::AlleNotienToString() const
{
    TStringList lList;
    AlleNotienToStrings(lList);
    QString lText;
    for (int i = 0; i < lList.Count(); ++i)
        lText += lList[i];
    return lText;
}

QString TVyn6DesiSeitenVorlagenListe::ClipBoardFormatName() const
{
    return QStringLiteral("ClipTVyn6DesiSeitenVorlagenListe");
}

// A new template gets the default template width and height before it is inserted and named.
TVyn6DesiSeitenVorlage* TVyn6DesiSeitenVorlagenListe::SeitenVorlageEinfuegen(const QString& aVorgabe)
{
    auto lPage = std::make_unique<TVyn6DesiSeitenVorlage>();
    lPage->SetDrawDrawWidth(NeueVorlageBreite);
    lPage->SetDrawDrawHeight(NeueVorlageHoehe);
    return static_cast<TVyn6DesiSeitenVorlage*>(Einfuegen(std::move(lPage), aVorgabe));
}

TVyn6DesiSeitenVorlage* TVyn6DesiSeitenVorlagenListe::SeitenVorlageFromIndex(int aIndex) const
{
    return dynamic_cast<TVyn6DesiSeitenVorlage*>(ContObjectByIndex(aIndex));
}

// An empty name returns nullptr without searching the list.
TVyn6DesiSeitenVorlage* TVyn6DesiSeitenVorlagenListe::SeitenVorlageFromName(const QString& aName) const
{
    if (aName.isEmpty())
        return nullptr;
    return dynamic_cast<TVyn6DesiSeitenVorlage*>(ContObjectByName(aName));
}

QString TVyn6DesiSeitenVorlagenListe::SeitenVorlageName(int aIndex) const
{
    return ContNameByIndex(aIndex);
}

void TVyn6DesiSeitenVorlagenListe::VorlagenNamenToStrings(TStringList& aStrings, bool aInsertBlank) const
{
    ContNamesToStrings(aStrings, aInsertBlank);
}

// The list is cleared, then filled with templates whose name contains the search term; an empty
// term selects all templates.
void TVyn6DesiSeitenVorlagenListe::FillToSeitenVorlagenListeSimple(QList<TVyn6DesiSeitenVorlage*>& aList,
                                                                   const QString& aSuchbegriff) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (TVyn6DesiSeitenVorlage* lPage = SeitenVorlageFromIndex(i);
            lPage != nullptr && ContainsText(lPage->ContainerName(), aSuchbegriff))
            aList.append(lPage);
}

QString TVyn6DesiObjektGruppeListe::ClipBoardFormatName() const
{
    return QStringLiteral("ClipTVyn6DesiObjektGruppeListe");
}

TVyn6DesiObjektGruppe* TVyn6DesiObjektGruppeListe::ObjektGruppeEinfuegen(const QString& aVorgabe)
{
    return static_cast<TVyn6DesiObjektGruppe*>(Einfuegen(std::make_unique<TVyn6DesiObjektGruppe>(), aVorgabe));
}

TVyn6DesiObjektGruppe* TVyn6DesiObjektGruppeListe::ObjektGruppeFromIndex(int aIndex) const
{
    return dynamic_cast<TVyn6DesiObjektGruppe*>(ContObjectByIndex(aIndex));
}

TVyn6DesiObjektGruppe* TVyn6DesiObjektGruppeListe::ObjektGruppeFromName(const QString& aName) const
{
    return dynamic_cast<TVyn6DesiObjektGruppe*>(ContObjectByName(aName));
}

// Searches from the last entry to the first, so if several containers share an id the last one is
// returned; a match that is not an object group gives nullptr.
TVyn6DesiObjektGruppe* TVyn6DesiObjektGruppeListe::ObjektGruppeFromID(int aId) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (ContObjectByIndex(i)->ContainerId() == aId)
            return dynamic_cast<TVyn6DesiObjektGruppe*>(ContObjectByIndex(i));
    return nullptr;
}

QString TVyn6DesiObjektGruppeListe::ObjektGruppeName(int aIndex) const
{
    return ContNameByIndex(aIndex);
}

// Returns 0 when the name is not found, while SeitenIdFromName returns -1 for the same case.
int TVyn6DesiObjektGruppeListe::ObjektGruppeIdFromName(const QString& aName) const
{
    const TZorContainer* lPage = ContObjectByName(aName);
    return lPage != nullptr ? lPage->ContainerId() : 0;
}

QString TVyn6DesiObjektGruppeListe::ObjektGruppeNameFromID(int aId) const
{
    const TZorContainer* lPage = ObjektGruppeFromID(aId);
    return lPage != nullptr ? lPage->ContainerName() : QString();
}

void TVyn6DesiObjektGruppeListe::ObjektGruppeNamenToStrings(TStringList& aStrings, bool aInsertBlank) const
{
    ContNamesToStrings(aStrings, aInsertBlank);
}

// The list is cleared, then filled with groups whose name contains the search term; an empty term
// selects all groups.
void TVyn6DesiObjektGruppeListe::FillToObjektGruppeListeSimple(QList<TVyn6DesiObjektGruppe*>& aList,
                                                               const QString& aSuchbegriff) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (TVyn6DesiObjektGruppe* lPage = ObjektGruppeFromIndex(i);
            lPage != nullptr && ContainsText(lPage->ContainerName(), aSuchbegriff))
            aList.append(lPage);
}

// Returns the descriptors of the six concrete container and list classes; the two abstract bases
// are not included.
QList<const TZorClass*> DocumentPageClasses()
{
    return {&TVyn6DesiObjektGruppe::StaticClass(),       &TVyn6DesiSeite::StaticClass(),
            &TVyn6DesiSeitenVorlage::StaticClass(),      &TVyn6DesiSeitenListe::StaticClass(),
            &TVyn6DesiSeitenVorlagenListe::StaticClass(), &TVyn6DesiObjektGruppeListe::StaticClass()};
}
