/*
 * Main registers each own a sub-register list and pass their document root down to it, so a
 * sub-register can turn its stored page id into a page, a page name or a page kind through the
 * root's page list. The main-register list searches across all those sub-lists: by page id, by
 * screen-optimised page, or through the page links. The link object keeps those links as
 * tab-separated text lines and turns them into and out of a line member. Reading follows the
 * stored version, so older records leave later fields at their defaults, while writing always
 * emits every field of the current version.
 */
#include "document/records/registers.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/text_compare.h"
#include "document/records/document_context.h"
#include "document/records/line_member.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_stream.h"

using namespace Qt::StringLiterals;

ZOR_IMPLEMENT_CLASS(TVyn6EvynUnterregister, TCustomVyn6DesiObject)
ZOR_IMPLEMENT_CLASS(TVyn6EvynUnterregisterListe, TCustomVyn6DesiObjectList)
ZOR_IMPLEMENT_CLASS(TVyn6EvynHauptregister, TCustomVyn6DesiObject)
ZOR_IMPLEMENT_CLASS(TVyn6EvynHauptregisterListe, TCustomVyn6DesiObjectList)

namespace {

// Null when the root, its page list or a page of that id is missing, so callers need only one null
// check before they use the page.
TZorContainer* PageById(const DocumentContext* aRoot, int aId)
{
    const TZorContainerList* lPages = aRoot != nullptr ? aRoot->Seitenliste() : nullptr;
    return lPages != nullptr ? lPages->ContObjectByID(aId) : nullptr;
}

} // namespace

// --- TVyn6EvynUnterregisterListe --------------------------------------------

const TZorClass& TVyn6EvynUnterregisterListe::ItemClass() const
{
    return TVyn6EvynUnterregister::StaticClass();
}

TVyn6EvynUnterregister* TVyn6EvynUnterregisterListe::NeuesUnterregister()
{
    // Hands ownership of a new register to the list; the downcast relies on AddItem returning the
    // item passed in.
    return static_cast<TVyn6EvynUnterregister*>(AddItem(std::make_unique<TVyn6EvynUnterregister>()));
}

bool TVyn6EvynUnterregisterListe::RegisterObjectLoeschen(const TVyn6EvynUnterregister* aRegister)
{
    return DeleteItem(aRegister);
}

TVyn6EvynUnterregister* TVyn6EvynUnterregisterListe::UnterregisterObjectByIndex(int aIndex) const
{
    // The downcast holds because ItemClass makes this list hold sub-registers.
    return static_cast<TVyn6EvynUnterregister*>(ObjectByIndex(aIndex));
}

int TVyn6EvynUnterregisterListe::UnterregisterIndexByObject(const TVyn6EvynUnterregister* aRegister) const
{
    return IndexOfObject(aRegister);
}

void TVyn6EvynUnterregisterListe::AlleUnterregisterToList(QList<TVyn6EvynUnterregister*>& aList,
                                                          bool aClearList) const
{
    // Passing false lets the main-register list collect several sub-lists into one list, one after
    // the other.
    if (aClearList)
        aList.clear();
    for (int i = 0; i < Count(); ++i)
        aList.append(UnterregisterObjectByIndex(i));
}

// --- TVyn6EvynUnterregister -------------------------------------------------

QString TVyn6EvynUnterregister::Bezeichnung(int aSprachIndex) const
{
    // Index 1..3 maps to slot 0..2, e.g. index 2 reads FBezeichnung[1]; out of range raises with
    // the getter's name.
    CheckIndexInRange(aSprachIndex, 1, CaptionCount, u"TVyn6EvynUnterregister.GetBezeichnung"_s);
    return FBezeichnung[size_t(aSprachIndex - 1)];
}

void TVyn6EvynUnterregister::SetBezeichnung(int aSprachIndex, const QString& aValue)
{
    CheckIndexInRange(aSprachIndex, 1, CaptionCount, u"TVyn6EvynUnterregister.SetBezeichnung"_s);
    FBezeichnung[size_t(aSprachIndex - 1)] = aValue;
}

QString TVyn6EvynUnterregister::Bezeichnung123(int aSprachIndex) const
{
    // The range check in Bezeichnung runs before the fallback, so an invalid index raises here
    // too; index 1 with an empty caption 1 returns empty.
    const QString lCaption = Bezeichnung(aSprachIndex);
    return lCaption.isEmpty() ? FBezeichnung[0] : lCaption;
}

QString TVyn6EvynUnterregister::BezeichnungOhneCr(int aSprachIndex) const
{
    QString lCaption = Bezeichnung(aSprachIndex);
    // replace works on the local copy, so the stored caption keeps its CR LF; e.g. "A\r\nB" reads
    // "A - B", while a lone CR or LF is left as it is.
    return lCaption.replace(u"\r\n"_s, u" - "_s);
}

QString TVyn6EvynUnterregister::DesiSeiteName() const
{
    // The page is looked up on each call, so the name follows the page as it is now; a page that
    // no longer exists, or a missing root, gives empty.
    const TZorContainer* lPage = PageById(FRootObject, FDesiSeiteId);
    return lPage != nullptr ? lPage->ContainerName() : QString();
}

void TVyn6EvynUnterregister::SetDesiSeiteName(const QString& aValue)
{
    const TZorContainerList* lPages = FRootObject != nullptr ? FRootObject->Seitenliste() : nullptr;
    if (lPages == nullptr)
        return;
    // Only a page found by that name changes the id, so an unknown name keeps the old link instead
    // of clearing it.
    if (const TZorContainer* lPage = lPages->ContObjectByName(aValue))
        FDesiSeiteId = lPage->ContainerId();
}

bool TVyn6EvynUnterregister::IsBildschirmseite() const
{
    const TZorContainer* lPage = PageById(FRootObject, FDesiSeiteId);
    // FRootObject cannot be null here once lPage is non-null, because PageById returns null
    // without a root.
    return lPage != nullptr && FRootObject->IsBildschirmseite(*lPage);
}

bool TVyn6EvynUnterregister::IsAufkleber() const
{
    const TZorContainer* lPage = PageById(FRootObject, FDesiSeiteId);
    return lPage != nullptr && FRootObject->IsAufkleberseite(*lPage);
}

void TVyn6EvynUnterregister::ReadData(TZorReader& aReader)
{
    // The base record comes first and then this record's version, the same order in which
    // WriteData writes them, so that the stream lines up.
    TCustomVyn6DesiObject::ReadData(aReader);
    const int lVersion = aReader.ReadInteger();
    FBezeichnung[0] = aReader.ReadString();
    FDesiSeiteId = aReader.ReadInteger();
    // A version 1 record carries only caption 1; captions 2 and 3 then keep their current values,
    // which are empty on a fresh register.
    if (lVersion >= 2) {
        FBezeichnung[1] = aReader.ReadString();
        FBezeichnung[2] = aReader.ReadString();
    }
}

void TVyn6EvynUnterregister::WriteData(TZorWriter& aWriter)
{
    TCustomVyn6DesiObject::WriteData(aWriter);
    // Always writes version 2 with all three captions, so ReadData reads a record written here
    // back completely.
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteString(FBezeichnung[0]);
    aWriter.WriteInteger(FDesiSeiteId);
    aWriter.WriteString(FBezeichnung[1]);
    aWriter.WriteString(FBezeichnung[2]);
}

// --- TVyn6EvynHauptregister -------------------------------------------------

TVyn6EvynHauptregister::TVyn6EvynHauptregister()
    : fUnterregisterListe(std::make_unique<TVyn6EvynUnterregisterListe>())
{
}

TVyn6EvynHauptregister::~TVyn6EvynHauptregister() = default;

QString TVyn6EvynHauptregister::Bezeichnung(TkvLanguageType aLanguage) const
{
    switch (aLanguage) {
    case kvLtDe:
        return FBezeichnungDeutsch;
    case kvLtFr:
        return FBezeichnungFranzoesisch;
    case kvLtIt:
        return FBezeichnungItaliaenisch;
    default:
        return QString();
    }
}

void TVyn6EvynHauptregister::SetBezeichnung(TkvLanguageType aLanguage, const QString& aValue)
{
    switch (aLanguage) {
    case kvLtDe:
        FBezeichnungDeutsch = aValue;
        break;
    case kvLtFr:
        FBezeichnungFranzoesisch = aValue;
        break;
    case kvLtIt:
        FBezeichnungItaliaenisch = aValue;
        break;
    default:
        break;
    }
}

QString TVyn6EvynHauptregister::Bezeichnung123(TkvLanguageType aLanguage) const
{
    const QString lCaption = Bezeichnung(aLanguage);
    return lCaption.isEmpty() ? FBezeichnungDeutsch : lCaption;
}

bool TVyn6EvynHauptregister::EvynVariante(int aVariante) const
{
    if (aVariante < 1 || aVariante > VariantCount)
        return false;
    // Variant 1 also covers a register with no flag at all: flags {false,false,false} read true
    // for 1 and false for 2 and 3, while flags {false,true,false} read false for 1.
    if (aVariante == 1)
        return FEvynVariante[0] || (!FEvynVariante[1] && !FEvynVariante[2]);
    return FEvynVariante[size_t(aVariante - 1)];
}

void TVyn6EvynHauptregister::SetEvynVariante(int aVariante, bool aValue)
{
    // Only the stored flag changes, so clearing flag 1 while flags 2 and 3 are clear still leaves
    // the register in variant 1 through the fallback.
    if (aVariante >= 1 && aVariante <= VariantCount)
        FEvynVariante[size_t(aVariante - 1)] = aValue;
}

void TVyn6EvynHauptregister::SetRootObject(DocumentContext* aValue)
{
    // Forwarded so that the owned sub-register list shares the root of its main register.
    TCustomVyn6DesiObject::SetRootObject(aValue);
    fUnterregisterListe->SetRootObject(aValue);
}

void TVyn6EvynHauptregister::ReadData(TZorReader& aReader)
{
    TCustomVyn6DesiObject::ReadData(aReader);
    // Each later field is read only when the version says it is present; a version 1 record fills
    // only the German caption and keeps the defaults, e.g. colour group 1.
    const int lVersion = aReader.ReadInteger();
    FBezeichnungDeutsch = aReader.ReadString();
    if (lVersion >= 2) {
        FBezeichnungFranzoesisch = aReader.ReadString();
        FBezeichnungItaliaenisch = aReader.ReadString();
    }
    // Stored as an integer; any value above 0 reads as shown on all pages.
    if (lVersion >= 3)
        FInAlleSeitenAnzeigen = aReader.ReadInteger() > 0;
    if (lVersion >= 4)
        FFarbgruppe = aReader.ReadInteger();
    // Three Booleans in variant order 1, 2, 3, the order of WriteData's loop.
    if (lVersion >= 5)
        for (bool& lFlag : FEvynVariante)
            lFlag = aReader.ReadBoolean();
    // The string is not checked, so the stream must hold a string here for the list record after
    // it to line up.
    aReader.ReadString(); // the class name of the sub-register list
    fUnterregisterListe->ReadData(aReader);
}

void TVyn6EvynHauptregister::WriteData(TZorWriter& aWriter)
{
    TCustomVyn6DesiObject::WriteData(aWriter);
    // Always writes version 5 with every field, so each version test in ReadData passes for a
    // record written here.
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteString(FBezeichnungDeutsch);
    aWriter.WriteString(FBezeichnungFranzoesisch);
    aWriter.WriteString(FBezeichnungItaliaenisch);
    // true is written as 1, which the greater-than-0 test in ReadData turns back into true.
    aWriter.WriteInteger(FInAlleSeitenAnzeigen ? 1 : 0);
    aWriter.WriteInteger(FFarbgruppe);
    for (bool lFlag : FEvynVariante)
        aWriter.WriteBoolean(lFlag);
    fUnterregisterListe->WriteData(aWriter);
}

// --- TVyn6EvynHauptregisterListe --------------------------------------------

TVyn6EvynHauptregister* TVyn6EvynHauptregisterListe::NeuesHauptregister()
{
    // Same pattern as NeuesUnterregister: the list owns the new register and the downcast relies
    // on AddItem returning it.
    return static_cast<TVyn6EvynHauptregister*>(AddItem(std::make_unique<TVyn6EvynHauptregister>()));
}

TVyn6EvynHauptregister* TVyn6EvynHauptregisterListe::HauptregisterObjectByIndex(int aIndex) const
{
    return static_cast<TVyn6EvynHauptregister*>(ObjectByIndex(aIndex));
}

TVyn6EvynHauptregister* TVyn6EvynHauptregisterListe::HauptregisterObjectByName(const QString& aName,
                                                                              TkvLanguageType aVieverLanguage) const
{
    // Returning at once for an empty name means a register whose caption in that language is empty
    // is never matched.
    if (aName.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(HauptregisterObjectByIndex(i)->Bezeichnung(aVieverLanguage), aName))
            return HauptregisterObjectByIndex(i);
    return nullptr;
}

QString TVyn6EvynHauptregisterListe::HauptregisterNameByIndex(int aIndex, TkvLanguageType aVieverLanguage) const
{
    const TVyn6EvynHauptregister* lRegister = HauptregisterObjectByIndex(aIndex);
    return lRegister != nullptr ? lRegister->Bezeichnung(aVieverLanguage) : QString();
}

QString TVyn6EvynHauptregisterListe::HauptregisterNameByIndex123(int aIndex, TkvLanguageType aVieverLanguage) const
{
    const TVyn6EvynHauptregister* lRegister = HauptregisterObjectByIndex(aIndex);
    return lRegister != nullptr ? lRegister->Bezeichnung123(aVieverLanguage) : QString();
}

void TVyn6EvynHauptregisterListe::AlleUnterregisterToList(QList<TVyn6EvynUnterregister*>& aList,
                                                          bool aAusAllenSeiten) const
{
    // Cleared once here; each sub-list then appends without clearing, so the sub-registers come
    // grouped by main register in list order.
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        const TVyn6EvynHauptregister* lRegister = HauptregisterObjectByIndex(i);
        if (aAusAllenSeiten || lRegister->InAlleSeitenAnzeigen())
            lRegister->UnterregisterListe().AlleUnterregisterToList(aList, false);
    }
}

TVyn6EvynUnterregister* TVyn6EvynHauptregisterListe::UnterregisterByDesiseitenId(int aDesiSeiteId) const
{
    // Walks the main registers and, inside each, its sub-registers, and returns on the first page
    // id that matches, so later sub-registers pointing at the same page are never returned.
    for (int i = 0; i < Count(); ++i) {
        const TVyn6EvynUnterregisterListe& lSub = HauptregisterObjectByIndex(i)->UnterregisterListe();
        for (int j = 0; j < lSub.Count(); ++j)
            if (lSub.UnterregisterObjectByIndex(j)->DesiSeiteId() == aDesiSeiteId)
                return lSub.UnterregisterObjectByIndex(j);
    }
    return nullptr;
}

void TVyn6EvynHauptregisterListe::AlleSeitenVerknuepftenUnterregisterToList(
    int aDesiSeiteId, QList<TVyn6EvynUnterregister*>& aList) const
{
    aList.clear();
    // Without a root or without a link object the result stays empty.
    const Tvyn6EvynSeitenverknuepfung* lLinks = FRootObject != nullptr ? FRootObject->Seitenverknuepfung() : nullptr;
    if (lLinks == nullptr)
        return;
    QStringList lIds;
    // Ids travel as text: the page id is formatted as a number to find its line, and each linked
    // id is turned back into an int with StrToIntOrZero; linked pages that no sub-register opens
    // are skipped.
    lLinks->GetVerknuepfteSeiten(QString::number(aDesiSeiteId), lIds);
    for (const QString& lId : lIds)
        if (TVyn6EvynUnterregister* lRegister = UnterregisterByDesiseitenId(StrToIntOrZero(lId)))
            aList.append(lRegister);
}

bool TVyn6EvynHauptregisterListe::BildschirmoptimierteSeitenVorhanden() const
{
    // Stops at the first screen-optimised page found; with no main registers the result is false.
    for (int i = 0; i < Count(); ++i) {
        const TVyn6EvynUnterregisterListe& lSub = HauptregisterObjectByIndex(i)->UnterregisterListe();
        for (int j = 0; j < lSub.Count(); ++j)
            if (lSub.UnterregisterObjectByIndex(j)->IsBildschirmseite())
                return true;
    }
    return false;
}

void TVyn6EvynHauptregisterListe::AddHauptregisterNamesToStrings(TStringList& aStrings, int aVariante) const
{
    for (int i = 0; i < Count(); ++i) {
        const TVyn6EvynHauptregister* lRegister = HauptregisterObjectByIndex(i);
        // EvynVariante applies the variant-1 fallback, so registers with no flag are listed under
        // variant 1; a variant outside 1..3 adds nothing.
        if (lRegister->EvynVariante(aVariante))
            aStrings.Add(lRegister->Bezeichnung123(GlobalActiveLanguage));
    }
}

void TVyn6EvynHauptregisterListe::FillHauptregisterNamesToStrings(TStringList& aStrings, int aVariante) const
{
    // Clearing first, unlike AddHauptregisterNamesToStrings, so the strings hold only this
    // variant's names.
    aStrings.Clear();
    AddHauptregisterNamesToStrings(aStrings, aVariante);
}

// --- Tvyn6EvynSeitenverknuepfung --------------------------------------------

Tvyn6EvynSeitenverknuepfung::Tvyn6EvynSeitenverknuepfung() = default;

void Tvyn6EvynSeitenverknuepfung::GetVerknuepfteSeiten(const QString& aDesiSeiteId, QStringList& aResult) const
{
    aResult.clear();
    for (int i = 0; i < fVerknuepfungsSl.Count(); ++i) {
        // The first field is the linking page id; an empty line splits into one empty field, so
        // first() always has an element. E.g. the line "12\t30\t31" asked for "12" gives
        // ["30","31"], and the line "12" gives an empty result.
        QStringList lFields = fVerknuepfungsSl[i].split(u'\t');
        if (SameTextAscii(lFields.first(), aDesiSeiteId)) {
            lFields.removeFirst();
            aResult = lFields;
            return;
        }
    }
}

void Tvyn6EvynSeitenverknuepfung::SetVerknuepfteSeiten(const QString& aDesiSeiteId, const QStringList& aIds)
{
    // Walks backwards so that Delete does not shift lines not yet checked; every line of the id
    // goes, leaving exactly one line for it, at the end.
    for (int i = fVerknuepfungsSl.Count() - 1; i >= 0; --i)
        if (SameTextAscii(fVerknuepfungsSl[i].section(u'\t', 0, 0), aDesiSeiteId))
            fVerknuepfungsSl.Delete(i);
    // E.g. id "12" with ids "30" and "31" appends "12\t30\t31"; with no ids it appends just "12",
    // which GetVerknuepfteSeiten reads as no links.
    QString lLine = aDesiSeiteId;
    for (const QString& lId : aIds)
        lLine += u'\t' + lId;
    fVerknuepfungsSl.Add(lLine);
}

void Tvyn6EvynSeitenverknuepfung::LoadFromMemberBytes(const QByteArray& aBytes)
{
    // Replaces every line, so links held before loading are dropped.
    fVerknuepfungsSl = LineMemberFromBytes(aBytes);
}

QByteArray Tvyn6EvynSeitenverknuepfung::MemberBytes() const
{
    // Goes through the same line-member helpers as LoadFromMemberBytes, so a saved member loads
    // back into the same lines.
    return LineMemberToBytes(fVerknuepfungsSl);
}
