#include "catalogue_rules/rm2/combination_rules.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/text_compare.h"
#include "base/xml/xml_parser.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/core/edv_codes.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kAllCodes = u"******"_s;
const QString kAllColours = u"***"_s;

// Codes compare ignoring the case of A-Z only.
bool SameText(const QString& aA, const QString& aB)
{
    return SameTextAscii(aA, aB);
}

bool CodesMatch(const QString& aCode1, const QString& aCode2)
{
    return EdvCodeMismatchPos(aCode1, aCode2, u'*') == 0;
}

bool IsPlainCode(const QString& aCode)
{
    return !TrimBlanks(aCode).isEmpty() && !aCode.contains(u'*');
}

Tvyn6DataGlasliste* LensList(const Tvyn6Dataobject* aRoot)
{
    return aRoot != nullptr ? aRoot->Glasliste() : nullptr;
}

Tvyn6DataGlas* LensOfCode(const Tvyn6Dataobject* aRoot, const QString& aCode)
{
    Tvyn6DataGlasliste* lenses = LensList(aRoot);
    return lenses != nullptr ? lenses->GlasObjectByEdvCode(aCode, 1) : nullptr;
}

// The coatings looked up once per check.
class CoatingCache {
public:
    explicit CoatingCache(const Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}
    const CoatingRuleRecord* Find(const QString& aCode)
    {
        if (fRoot == nullptr)
            return nullptr;
        const QString key = aCode.toCaseFolded();
        auto it = fCache.find(key);
        if (it == fCache.end())
            it = fCache.insert(key, fRoot->Services().Coatings->BeschichtungFuerKombination(aCode));
        return it->has_value() ? &it->value() : nullptr;
    }

private:
    const Tvyn6Dataobject* fRoot;
    QHash<QString, std::optional<CoatingRuleRecord>> fCache;
};

} // namespace

// ---------------------------------------------------------------------------
// Shared features

QStringList vynxGemeinsameEigenschaften(const Tvyn6DataGlas& aGlas, const CoatingRuleRecord& aBeschichtung)
{
    QStringList result;
    if (aGlas.Entspiegelung != etkeine && aBeschichtung.Entspiegelung)
        result.append(u"Entspiegelung"_s);
    if (aGlas.Phototrop && aBeschichtung.Phototrop)
        result.append(u"Phototrop"_s);
    if (aGlas.Hart != hasNein && aBeschichtung.Hart)
        result.append(u"Hart"_s);
    if (aGlas.Clean != clsNein && aBeschichtung.Clean)
        result.append(u"Clean"_s);
    if (aGlas.UV && aBeschichtung.UV)
        result.append(u"UV"_s);
    if (aGlas.Verspiegelt && aBeschichtung.Verspiegelung)
        result.append(u"Verspiegelung"_s);
    if (aGlas.AbweichendeDM == admInklusive && aBeschichtung.AbweichenderDurchmesser)
        result.append(u"abweichender Durchmesser"_s);
    return result;
}

bool vynxGemeinsameEigenschaften(const Tvyn6Dataobject& aRoot, const QString& aGlasEdv, const QString& aBeschEdv,
                                 QStringList& aEigenschaften)
{
    aEigenschaften.clear();
    const Tvyn6DataGlas* lens = LensOfCode(&aRoot, aGlasEdv);
    const std::optional<CoatingRuleRecord> coating =
        aRoot.Services().Coatings->BeschichtungFuerKombination(aBeschEdv);
    if (lens == nullptr || !coating)
        return false;
    aEigenschaften = vynxGemeinsameEigenschaften(*lens, *coating);
    return aEigenschaften.isEmpty();
}

// ---------------------------------------------------------------------------
// Tvyn6DataRm2Kombination

Tvyn6DataRm2Kombination::Tvyn6DataRm2Kombination(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                 bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

struct Tvyn6DataRm2Kombination::AddressValidity {
    explicit AddressValidity(Tvyn6Dataobject* aRoot) : Helper(aRoot, &Codes) {}
    TStringList Codes;
    Tvyn6DataAdressGueltigkeitHelper Helper;
};

Tvyn6DataRm2Kombination::~Tvyn6DataRm2Kombination() = default;

Tvyn6DataRm2Kombination::AddressValidity& Tvyn6DataRm2Kombination::Validity() const
{
    if (!fValidity)
        fValidity = std::make_unique<AddressValidity>(Rootvyn6Dataobject());
    return *fValidity;
}

Tvyn6DataAdressGueltigkeitHelper* Tvyn6DataRm2Kombination::AdressGueltigkeit() const
{
    return &Validity().Helper;
}

TStringList& Tvyn6DataRm2Kombination::UngueltigeAdressenEdvCodes()
{
    return Validity().Codes;
}

bool Tvyn6DataRm2Kombination::HasInvalidAddresses() const
{
    return fValidity && fValidity->Codes.Count() > 0;
}

Tvyn6DataKombinationsListe* Tvyn6DataRm2Kombination::ParentKombinationsListe() const
{
    return dynamic_cast<Tvyn6DataKombinationsListe*>(Parent());
}

void Tvyn6DataRm2Kombination::Changed()
{
    if (Tvyn6DataKombinationsListe* list = ParentKombinationsListe())
        list->Resort(false);
}

void Tvyn6DataRm2Kombination::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"LB"_s, vyn6LieferbarkeitIndexFromTyp(fLieferbarkeit), false);
    WriteXmlElement(aStream, u"GE"_s, fGlasEDVCode, true, true);
    WriteXmlElement(aStream, u"B1E"_s, fBesch1EDVCode, true, false);
    WriteXmlElement(aStream, u"B2E"_s, fBesch2EDVCode, true, false);
    WriteXmlElement(aStream, u"B3E"_s, fBesch3EDVCode, true, false);
    WriteXmlElement(aStream, u"FBE"_s, fFarbeEdvCode, true, false);
    WriteXmlElement(aStream, u"UAE"_s, fValidity ? fValidity->Helper.UngueltigeAdressenEdvCodes() : QString(), true,
                    true);
}

void Tvyn6DataRm2Kombination::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                          const QString& aElement, const QString& aValue,
                                          const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (PartType == ptStartTag) {
        // An empty element gives an empty slot; a missing one keeps the default.
        if (vynxSameTag(aElement, "B1E"_L1))
            fBesch1EDVCode.clear();
        else if (vynxSameTag(aElement, "B2E"_L1))
            fBesch2EDVCode.clear();
        else if (vynxSameTag(aElement, "B3E"_L1))
            fBesch3EDVCode.clear();
        else if (vynxSameTag(aElement, "FBE"_L1))
            fFarbeEdvCode.clear();
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "LB"_L1))
        SetLieferbarkeit(vyn6LieferbarkeitTypFromIndex(StrToIntOrZero(aValue)));
    else if (vynxSameTag(aElement, "GE"_L1))
        SetGlasEDVCode(aValue);
    else if (vynxSameTag(aElement, "B1E"_L1))
        SetBeschEdvCode(1, aValue);
    else if (vynxSameTag(aElement, "B2E"_L1))
        SetBeschEdvCode(2, aValue);
    else if (vynxSameTag(aElement, "B3E"_L1))
        SetBeschEdvCode(3, aValue);
    else if (vynxSameTag(aElement, "FBE"_L1))
        SetFarbeEdvCode(aValue);
    else if (vynxSameTag(aElement, "UAE"_L1))
        AdressGueltigkeit()->SetUngueltigeAdressenEdvCodes(aValue);
}

QString Tvyn6DataRm2Kombination::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    return TCustomVynxObject::ProtokollPrefix(aKind,
                                              LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Kombi) + u" "_s)
           + fGlasEDVCode + u" "_s + LieferbarkeitStr() + u" "_s + Besch1Name(true) + Besch2Name(true)
           + Besch3Name(true);
}

void Tvyn6DataRm2Kombination::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fGlasEDVCode = kAllCodes;
    fBesch1EDVCode = kAllCodes;
    fBesch2EDVCode = kAllCodes;
    fBesch3EDVCode = kAllCodes;
    fFarbeEdvCode = kAllColours;
    fLieferbarkeit = koNichtLieferbar;
    fMarkiert = false;
    if (fValidity)
        fValidity->Codes.Clear();
    ClearKombiErrorInfo();
}

void Tvyn6DataRm2Kombination::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    TCustomVynxObject::FillErrorInfoToStrings(aErrorInfo);
    for (const TKombiErrorInfoList* list :
         {&KombiErrorInfo().CodeError, &KombiErrorInfo().SystemausschlussTest,
          &KombiErrorInfo().ProduktgruppenausschlussTest})
        for (const TKombiErrorInfo& entry : list->Items)
            aErrorInfo.Add(KombiErrorInfoAsText(entry));
}

void Tvyn6DataRm2Kombination::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    TCustomVynxObject::ReRoot(aNewRoot, aOldRoot);
    if (fValidity)
        fValidity->Helper = Tvyn6DataAdressGueltigkeitHelper(aNewRoot, &fValidity->Codes);
}

Tvyn6DataRm2KombinationRec Tvyn6DataRm2Kombination::AsRm2KombinationRec() const
{
    return Tvyn6DataRm2KombinationRec::Create(fLieferbarkeit, fGlasEDVCode, fBesch1EDVCode, fBesch2EDVCode,
                                              fBesch3EDVCode, fFarbeEdvCode);
}

void Tvyn6DataRm2Kombination::SetAsRm2KombinationRec(const Tvyn6DataRm2KombinationRec& aValue)
{
    SetLieferbarkeit(aValue.Lieferbarkeit);
    SetGlasEDVCode(aValue.GlasCode);
    SetBeschEdvCode(1, aValue.Besch1Code);
    SetBeschEdvCode(2, aValue.Besch2Code);
    SetBeschEdvCode(3, aValue.Besch3Code);
    SetFarbeEdvCode(aValue.FarbeCode);
}

// ---- fields ----

QString Tvyn6DataRm2Kombination::Shared(const QString& aCode) const
{
    Tvyn6DataKombinationsListe* list = aCode.isEmpty() ? nullptr : ParentKombinationsListe();
    return list != nullptr ? list->SharedCode(aCode) : aCode;
}

void Tvyn6DataRm2Kombination::SetGlasEDVCode(const QString& aValue)
{
    fGlasEDVCode = Shared(aValue);
    Changed();
}

void Tvyn6DataRm2Kombination::SetLieferbarkeit(Tvyn6Lieferbarkeit aValue)
{
    fLieferbarkeit = aValue;
    Changed();
}

void Tvyn6DataRm2Kombination::SetFarbeEdvCode(const QString& aValue)
{
    fFarbeEdvCode = Shared(aValue);
    Changed();
}

QString& Tvyn6DataRm2Kombination::Slot(int aIndex, const QString& aRoutine)
{
    switch (aIndex) {
    case 1:
        return fBesch1EDVCode;
    case 2:
        return fBesch2EDVCode;
    case 3:
        return fBesch3EDVCode;
    default:
        RaiseIndexOutOfRange(aIndex, aRoutine, u"aIndex"_s);
    }
}

const QString& Tvyn6DataRm2Kombination::Slot(int aIndex, const QString& aRoutine) const
{
    return const_cast<Tvyn6DataRm2Kombination*>(this)->Slot(aIndex, aRoutine);
}

QString Tvyn6DataRm2Kombination::GetBeschEdvCode(int aIndex) const
{
    return Slot(aIndex, u"Tvyn6DataRm2Kombination.GetBeschEdvCode"_s);
}

void Tvyn6DataRm2Kombination::SetBeschEdvCode(int aIndex, const QString& aValue)
{
    Slot(aIndex, u"Tvyn6DataRm2Kombination.SetBeschEdvCode"_s) = Shared(aValue);
    Changed();
}

QString Tvyn6DataRm2Kombination::LieferbarkeitStr() const
{
    return vyn6LieferbarkeitNameFromTyp(fLieferbarkeit);
}

void Tvyn6DataRm2Kombination::SetLieferbarkeitStr(const QString& aValue)
{
    SetLieferbarkeit(vyn6LieferbarkeitTypFromName(aValue));
}

QString Tvyn6DataRm2Kombination::SortString() const
{
    // Built in one text: the list sorts thousands of rules by it.
    const auto appendFixed = [](QString& aKey, const QString& aCode, qsizetype aWidth) {
        const qsizetype n = std::min(aCode.size(), aWidth);
        aKey.append(QStringView(aCode).first(n));
        for (qsizetype i = n; i < aWidth; ++i)
            aKey.append(u' ');
    };
    const int lieferbarkeit = vyn6LieferbarkeitIndexFromTyp(fLieferbarkeit);
    QString key;
    key.reserve(6 + 2 + 3 * 6 + 3);
    appendFixed(key, fGlasEDVCode, 6);
    if (lieferbarkeit >= 0 && lieferbarkeit <= 9)
        key.append(QChar(u'0' + lieferbarkeit));
    else
        key.append(QString::number(lieferbarkeit));
    appendFixed(key, fBesch1EDVCode, 6);
    appendFixed(key, fBesch2EDVCode, 6);
    appendFixed(key, fBesch3EDVCode, 6);
    appendFixed(key, fFarbeEdvCode, 3);
    return key;
}

void Tvyn6DataRm2Kombination::SetData(const QString& aGlasEdv, Tvyn6Lieferbarkeit aLieferbarkeit,
                                      const QString& aBesch1EDVCode, const QString& aBesch2EDVCode,
                                      const QString& aBesch3EDVCode, const QString& aFarbeEdvCode,
                                      const QString& aGueltigeAdressnCodeSubcode)
{
    auto apply = [&] {
        fGlasEDVCode = Shared(aGlasEdv);
        fLieferbarkeit = aLieferbarkeit;
        fBesch1EDVCode = Shared(aBesch1EDVCode);
        fBesch2EDVCode = Shared(aBesch2EDVCode);
        fBesch3EDVCode = Shared(aBesch3EDVCode);
        fFarbeEdvCode = Shared(aFarbeEdvCode);
        AdressGueltigkeit()->SetGueltigeAdressenEdvCodes(aGueltigeAdressnCodeSubcode);
    };
    if (Tvyn6DataKombinationsListe* list = ParentKombinationsListe()) {
        KombiResortScope scope(*list, false);
        apply();
    } else {
        apply();
    }
}

void Tvyn6DataRm2Kombination::SetData(const QString& aGlasEdv, const QString& aLieferbarkeit,
                                      const QString& aBesch1EDVCode, const QString& aBesch2EDVCode,
                                      const QString& aBesch3EDVCode, const QString& aFarbeEdvCode,
                                      const QString& aGueltigeAdressnCodeSubcode)
{
    SetData(aGlasEdv, vyn6LieferbarkeitTypFromName(aLieferbarkeit), aBesch1EDVCode, aBesch2EDVCode, aBesch3EDVCode,
            aFarbeEdvCode, aGueltigeAdressnCodeSubcode);
}

// ---- display names ----

QString Tvyn6DataRm2Kombination::GlasName(bool aEdvCodeBeiWildCard) const
{
    if (TrimBlanks(fGlasEDVCode).isEmpty())
        return vyn6KombiBezeichnungKeinGlas();
    if (GlasIsWildCard())
        return vyn6KombiBezeichnungAlleGlaeser();
    QString name;
    if (!fGlasEDVCode.contains(u'*'))
        if (const Tvyn6DataGlas* lens = LensOfCode(Rootvyn6Dataobject(), fGlasEDVCode))
            name = lens->GlasBezeichnungLang1();
    if (name.isEmpty() && aEdvCodeBeiWildCard)
        name = vyn6KombiBezeichnungWildcard() + u" ("_s + fGlasEDVCode + u")"_s;
    return name;
}

QString Tvyn6DataRm2Kombination::BeschName(int aIndex, bool aEdvCodeBeiWildCard) const
{
    const QString& code = Slot(aIndex, u"Tvyn6DataRm2Kombination.BeschName"_s);
    QString name;
    if (IsPlainCode(code) && Rootvyn6Dataobject() != nullptr)
        name = Rootvyn6Dataobject()->Services().Coatings->BeschichtungsNameByEdvCode(code);
    return GlasCodeFilterText(code, name, aEdvCodeBeiWildCard);
}

QString Tvyn6DataRm2Kombination::FarbeName(bool aEdvCodeBeiWildCard) const
{
    QString name;
    if (IsPlainCode(fFarbeEdvCode) && Rootvyn6Dataobject() != nullptr)
        name = Rootvyn6Dataobject()->Services().Coatings->FarbFarbnamenFromFarbEdvCode(fFarbeEdvCode);
    return FarbCodeFilterText(fFarbeEdvCode, name, aEdvCodeBeiWildCard);
}

// ---- wildcards and slots ----

bool Tvyn6DataRm2Kombination::GlasIsWildCard() const
{
    return SameText(fGlasEDVCode, kAllCodes);
}

bool Tvyn6DataRm2Kombination::FarbeIsWildCard() const
{
    return fFarbeEdvCode == kAllColours;
}

int Tvyn6DataRm2Kombination::BeschWildCardMenge() const
{
    int result = 0;
    for (const QString* slot : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (slot->contains(u'*'))
            ++result;
    return result;
}

int Tvyn6DataRm2Kombination::BeschFullWildCardMenge() const
{
    int result = 0;
    for (const QString* slot : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (*slot == kAllCodes)
            ++result;
    return result;
}

QString Tvyn6DataRm2Kombination::FirstBeschEdvOhneWildcard() const
{
    for (const QString* slot : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (!slot->contains(u'*'))
            return *slot;
    return QString();
}

QString Tvyn6DataRm2Kombination::FirstBeschEdvOhneFullWildcard() const
{
    for (const QString* slot : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (*slot != kAllCodes)
            return *slot;
    return QString();
}

int Tvyn6DataRm2Kombination::LeerEdvCount() const
{
    int result = 0;
    for (const QString* slot : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (TrimRightBlanks(*slot).isEmpty())
            ++result;
    return result;
}

bool Tvyn6DataRm2Kombination::MatchOK(const QStringList& aBeschEdv, const QString& aFarbeEdv) const
{
    // The tested codes, each once (case ignored).
    QStringList tested;
    for (const QString& code : aBeschEdv)
        if (std::none_of(tested.cbegin(), tested.cend(), [&](const QString& aSeen) { return SameText(aSeen, code); }))
            tested.append(code);

    // More distinct coatings than the non-empty slots take.
    const int empty = LeerEdvCount();
    if ((empty == 1 && tested.size() > 2) || (empty == 2 && tested.size() > 1) || (empty == 3 && !tested.isEmpty()))
        return false;

    // The empty slots count as the last ones and are satisfied from the start.
    const QString* slotCodes[] = {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode};
    for (int i = 0; i < 3; ++i) {
        if (i >= 3 - empty)
            continue;
        const QString& slot = *slotCodes[i];
        if (std::none_of(tested.cbegin(), tested.cend(), [&](const QString& aCode) { return CodesMatch(slot, aCode); }))
            return false;
    }
    return CodesMatch(fFarbeEdvCode, aFarbeEdv);
}

bool Tvyn6DataRm2Kombination::MatchOK(const TStringList& aBeschEdv, const QString& aFarbeEdv) const
{
    return MatchOK(aBeschEdv.ToQStringList(), aFarbeEdv);
}

QString Tvyn6DataRm2Kombination::BeschEdvCodeToTabString() const
{
    TStringList codes(true, dupIgnore);
    for (const QString* slot : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode})
        if (!slot->contains(u'*'))
            codes.Add(*slot);
    QStringList entries = codes.ToQStringList();
    while (!entries.isEmpty() && entries.first().isEmpty())
        entries.removeFirst();
    while (entries.size() < 3)
        entries.append(QString());
    QString result;
    for (const QString& entry : entries)
        result += entry + u"\t"_s;
    if (!fFarbeEdvCode.contains(u'*'))
        result += fFarbeEdvCode;
    while (result.endsWith(u'\t'))
        result.chop(1);
    return result;
}

bool Tvyn6DataRm2Kombination::ContainsBeschEdvCode(const QString& aBeschEdvCode) const
{
    return SameText(fBesch1EDVCode, aBeschEdvCode) || SameText(fBesch2EDVCode, aBeschEdvCode)
           || SameText(fBesch3EDVCode, aBeschEdvCode);
}

void Tvyn6DataRm2Kombination::ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    for (int i = 1; i <= 3; ++i)
        if (SameText(GetBeschEdvCode(i), aAltEdv))
            SetBeschEdvCode(i, aNeuEdv);
}

bool Tvyn6DataRm2Kombination::ContainsSearchtextInBesch(const QString& aSearchtext) const
{
    if (TrimBlanks(aSearchtext).isEmpty())
        return true;
    QStringList texts;
    for (int i = 1; i <= 3; ++i) {
        texts.append(GetBeschEdvCode(i));
        texts.append(BeschName(i, false));
    }
    texts.append(fFarbeEdvCode);
    texts.append(FarbeName(false));
    return AnyContainsAllWords(texts, aSearchtext);
}

QString Tvyn6DataRm2Kombination::GlasEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                                                    TBezeichnung123Order aStufenweiseAbwaerts) const
{
    if (!IsPlainCode(fGlasEDVCode))
        return fGlasEDVCode;
    const Tvyn6DataGlas* lens = LensOfCode(Rootvyn6Dataobject(), fGlasEDVCode);
    return lens != nullptr ? lens->EdvCode123(aBezeichnungsnummer, aStufenweiseAbwaerts) : fGlasEDVCode;
}

QString Tvyn6DataRm2Kombination::BeschEDVCodeByBezeichnungsnummer123(int aIndex, int aBezeichnungsnummer,
                                                                     TBezeichnung123Order aStufenweiseAbwaerts) const
{
    const QString code = GetBeschEdvCode(aIndex);
    if (!IsPlainCode(code) || Rootvyn6Dataobject() == nullptr)
        return code;
    return Rootvyn6Dataobject()->Services().Coatings->BeschichtungsEdvCode123(code, aBezeichnungsnummer,
                                                                             aStufenweiseAbwaerts);
}

QString Tvyn6DataRm2Kombination::FarbEDVCodeByBezeichnungsnummer123(int aBezeichnungsnummer,
                                                                    TBezeichnung123Order aStufenweiseAbwaerts) const
{
    if (!IsPlainCode(fFarbeEdvCode) || Rootvyn6Dataobject() == nullptr)
        return fFarbeEdvCode;
    return Rootvyn6Dataobject()->Services().Coatings->FarbEdvCode123(fFarbeEdvCode, aBezeichnungsnummer,
                                                                    aStufenweiseAbwaerts);
}

// ---- addresses ----

bool Tvyn6DataRm2Kombination::IsAdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand,
                                                          bool aCheckGlasBeschZurAdresseLieferbar) const
{
    if (HasInvalidAddresses()) {
        if (aAdresseCodeSubcodeLand.isEmpty())
            return true;
        if (fValidity->Codes.IndexOf(aAdresseCodeSubcodeLand) >= 0)
            return false;
    }
    if (!aCheckGlasBeschZurAdresseLieferbar)
        return true;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    Tvyn6DataAdresse* address =
        root != nullptr ? root->Adressliste()->AdresseObjectByEdvCodeSubcodeLand(aAdresseCodeSubcodeLand) : nullptr;
    if (address == nullptr)
        return false;
    if (IsPlainCode(fGlasEDVCode)
        && (!address->LieferbareGlaeserMitExportgruppenUpdate()->IsGlasEdvCodeLieferbar(fGlasEDVCode)
            || LensOfCode(root, fGlasEDVCode) == nullptr))
        return false;
    for (const QString* slot : {&fBesch1EDVCode, &fBesch2EDVCode, &fBesch3EDVCode}) {
        if (!IsPlainCode(*slot))
            continue;
        if (!address->LieferbareBeschichtungenMitExportgruppenupdate()->IsBeschichtungsEdvCodeLieferbar(*slot)
            || !root->Services().Coatings->BeschichtungFuerKombination(*slot))
            return false;
    }
    return true;
}

// ---- error info ----

QString Tvyn6DataRm2Kombination::KombiErrorInfoAsText(const TKombiErrorInfo& aKombiErrorInfo) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (!aKombiErrorInfo.Adresse.IsEmpty() && root != nullptr)
        if (const Tvyn6DataAdresse* address = root->Adressliste()->AdresseObjectByAdressCode(aKombiErrorInfo.Adresse))
            return address->HerstellerSubname() + u" -> "_s + aKombiErrorInfo.ErrorInfo;
    return aKombiErrorInfo.ErrorInfo;
}

QString Tvyn6DataRm2Kombination::KombiErrorInfoAsText() const
{
    TStringList lines;
    FillErrorInfoToStrings(lines);
    return lines.ToQStringList().join(u". "_s);
}

void Tvyn6DataRm2Kombination::ClearKombiErrorInfo()
{
    if (fErrorInfo) {
        fErrorInfo->CodeError.Clear();
        fErrorInfo->SystemausschlussTest.Clear();
        fErrorInfo->ProduktgruppenausschlussTest.Clear();
        if (fErrorInfo->ZwangszuschlagTest.Items.isEmpty())
            fErrorInfo.reset();
    }
}

Tvyn6DataRm2Kombination::KombiErrorInfoLists& Tvyn6DataRm2Kombination::KombiErrorInfo()
{
    if (!fErrorInfo)
        fErrorInfo = std::make_unique<KombiErrorInfoLists>();
    return *fErrorInfo;
}

const Tvyn6DataRm2Kombination::KombiErrorInfoLists& Tvyn6DataRm2Kombination::KombiErrorInfo() const
{
    static const KombiErrorInfoLists kNone;
    return fErrorInfo ? *fErrorInfo : kNone;
}

// ---------------------------------------------------------------------------
// Tvyn6DataKombinationsListe

Tvyn6DataKombinationsListe::Tvyn6DataKombinationsListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataRm2Kombination>(aRootvyn6Dataobject, aParent)
{
}

Tvyn6DataKombinationsListe::~Tvyn6DataKombinationsListe()
{
    // The rules' setters must not re-sort a list that is going away.
    FEnableResort = false;
    Clear();
}

TCustomVynxObject* Tvyn6DataKombinationsListe::AddItem()
{
    return AppendItem(
        vynxCreate<Tvyn6DataRm2Kombination>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

void Tvyn6DataKombinationsListe::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                             const QString& aElement, const QString& aValue,
                                             const QString& AttribName, const QString& AttribValue)
{
    FEnableResort = false;
    const bool ownEnd = PartType == ptEndTag && vynxSameTag(aElement, xmlTagName());
    TVynxObjectListOf<Tvyn6DataRm2Kombination>::xmlScanline(Sender, PartType, aElementPath, aElement, aValue,
                                                           AttribName, AttribValue);
    if (ownEnd)
        SetEnableResort(true);
}

void Tvyn6DataKombinationsListe::ClearData(bool InitData)
{
    TVynxObjectListOf<Tvyn6DataRm2Kombination>::ClearData(InitData);
    FEnableResort = true;
}

void Tvyn6DataKombinationsListe::SetEnableResort(bool aValue)
{
    FEnableResort = aValue;
    if (aValue)
        Resort(false);
}

void Tvyn6DataKombinationsListe::PushEnableResort(bool aValue)
{
    FEnableResortStack.push_back(FEnableResort);
    SetEnableResort(aValue);
}

void Tvyn6DataKombinationsListe::PopEnableResort()
{
    if (FEnableResortStack.empty())
        RaiseKvException(u"Tvyn6DataKombinationsListe.PopEnableResort"_s, u"Stack ist leer"_s);
    const bool value = FEnableResortStack.back();
    FEnableResortStack.pop_back();
    SetEnableResort(value);
}

void Tvyn6DataKombinationsListe::Resort(bool doTempEnableResort)
{
    if ((!FEnableResort && !doTempEnableResort) || Count() == 0)
        return;
    // Keys of ASCII letters only (the usual codes) are lower-cased once and
    // then compare code by code, as the comparison without case would;
    // other keys take that comparison.
    struct Keyed {
        QString Key;
        bool Ascii;
        int Index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) {
        QString key = Items(i)->SortString();
        bool ascii = true;
        for (QChar& c : key) {
            const char16_t u = c.unicode();
            if (u >= 0x80)
                ascii = false;
            else if (u >= u'A' && u <= u'Z')
                c = QChar(u + (u'a' - u'A'));
        }
        keyed.push_back({std::move(key), ascii, i});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& aA, const Keyed& aB) {
        if (aA.Ascii && aB.Ascii)
            return QStringView(aA.Key).compare(QStringView(aB.Key)) < 0;
        return CompareTextUnicode(aA.Key, aB.Key) < 0;
    });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed)
        order.push_back(k.Index);
    ReorderItems(order);
}

void Tvyn6DataKombinationsListe::MarkChanged()
{
    if (Rootvyn6Dataobject() != nullptr)
        Rootvyn6Dataobject()->SetDataChanged(true);
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::Rule(const CombinationRuleView* aView) const
{
    auto* rule = dynamic_cast<const Tvyn6DataRm2Kombination*>(aView);
    return rule != nullptr && IndexOf(rule) >= 0 ? const_cast<Tvyn6DataRm2Kombination*>(rule) : nullptr;
}

QString Tvyn6DataKombinationsListe::SharedCode(const QString& aCode)
{
    const auto known = FCodes.constFind(aCode);
    if (known != FCodes.constEnd())
        return *known;
    FCodes.insert(aCode);
    return aCode;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::AddKombination()
{
    auto* rule = static_cast<Tvyn6DataRm2Kombination*>(AddItem());
    Resort(false);
    MarkChanged();
    return rule;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::SetKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                                              const QString& aBesch2Edv, const QString& aBesch3Edv,
                                                              const QString& aFarbeEdvCode,
                                                              Tvyn6Lieferbarkeit aLieferbarkeit)
{
    KombiResortScope scope(*this, false);
    Tvyn6DataRm2Kombination* rule = AddKombination();
    rule->SetGlasEDVCode(aGlasEdv);
    rule->SetBeschEdvCode(1, aBesch1Edv);
    rule->SetBeschEdvCode(2, aBesch2Edv);
    rule->SetBeschEdvCode(3, aBesch3Edv);
    rule->SetFarbeEdvCode(aFarbeEdvCode);
    rule->SetLieferbarkeit(aLieferbarkeit);
    return rule;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::SetKombiAndAdresse(
    const QString& aGlasEdv, const QString& aBesch1Edv, const QString& aBesch2Edv, const QString& aBesch3Edv,
    const QString& aFarbeEdvCode, Tvyn6Lieferbarkeit aLieferbarkeit, const QString& aAdresseEdvCodeSubcodeLand)
{
    Tvyn6DataRm2Kombination* rule = GetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode);
    if (rule == nullptr) {
        rule = SetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode, aLieferbarkeit);
        rule->AdressGueltigkeit()->RemoveAllGuetigeAdressen();
        Resort(false);
    }
    rule->AdressGueltigkeit()->AddGueltigeAdressenEdvCode(aAdresseEdvCodeSubcodeLand);
    return rule;
}

Tvyn6DataRm2Kombination* Tvyn6DataKombinationsListe::GetKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                                              const QString& aBesch2Edv, const QString& aBesch3Edv,
                                                              const QString& aFarbeEdvCode) const
{
    // The three slots are compared in any order: as sorted, case-folded sets.
    auto folded = [](QStringList aCodes) {
        for (QString& code : aCodes)
            code = code.toCaseFolded();
        aCodes.sort();
        return aCodes;
    };
    const QStringList wanted = folded({aBesch1Edv, aBesch2Edv, aBesch3Edv});
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (SameText(rule->GlasEDVCode(), aGlasEdv) && SameText(rule->FarbeEdvCode(), aFarbeEdvCode)
            && folded({rule->Besch1EDVCode(), rule->Besch2EDVCode(), rule->Besch3EDVCode()}) == wanted)
            return rule;
    }
    return nullptr;
}

void Tvyn6DataKombinationsListe::DelKombi(const QString& aGlasEdv, const QString& aBesch1Edv,
                                          const QString& aBesch2Edv, const QString& aBesch3Edv,
                                          const QString& aFarbeEdvCode)
{
    while (Tvyn6DataRm2Kombination* rule = GetKombi(aGlasEdv, aBesch1Edv, aBesch2Edv, aBesch3Edv, aFarbeEdvCode))
        DelKombi(rule);
}

void Tvyn6DataKombinationsListe::DelKombi(const Tvyn6DataRm2Kombination* aKombi)
{
    Tvyn6DataRm2Kombination* rule = Rule(aKombi);
    if (rule == nullptr)
        return;
    Remove(rule);
    MarkChanged();
}

void Tvyn6DataKombinationsListe::DelKombi(const Tvyn6DataKombinationsListeSimple& aList)
{
    for (const CombinationRuleView* view : aList)
        DelKombi(Rule(view));
}

void Tvyn6DataKombinationsListe::DelKombiGlas(const QString& aGlasEdv)
{
    if (aGlasEdv.isEmpty() || aGlasEdv.contains(u'*'))
        return;
    bool deleted = false;
    for (int i = Count() - 1; i >= 0; --i)
        if (SameText(Items(i)->GlasEDVCode(), aGlasEdv)) {
            Delete(i);
            deleted = true;
        }
    if (deleted)
        MarkChanged();
}

void Tvyn6DataKombinationsListe::DelKombiBesch(const QString& aBeschEdv)
{
    if (aBeschEdv.isEmpty() || aBeschEdv.contains(u'*'))
        return;
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->ContainsBeschEdvCode(aBeschEdv)) {
            Delete(i);
            MarkChanged();
        }
}

// ---- renames and copies ----

void Tvyn6DataKombinationsListe::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (SameText(altEdv, NeuEdv))
        return;
    KombiResortScope scope(*this, false);
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GlasEDVCode(), altEdv))
            Items(i)->SetGlasEDVCode(NeuEdv);
}

void Tvyn6DataKombinationsListe::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (SameText(altEdv, NeuEdv))
        return;
    KombiResortScope scope(*this, false);
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeBeschEDVCode(altEdv, NeuEdv);
}

void Tvyn6DataKombinationsListe::ChangeFarbEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (SameText(altEdv, NeuEdv))
        return;
    KombiResortScope scope(*this, false);
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->FarbeEdvCode(), altEdv))
            Items(i)->SetFarbeEdvCode(NeuEdv);
}

void Tvyn6DataKombinationsListe::GlasKombiKopieren(const QString& aGlasEdvAlt, const QString& aGlasEdvNeu)
{
    QList<const Tvyn6DataRm2Kombination*> rules;
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->GlasEDVCode(), aGlasEdvAlt))
            rules.append(Items(i));
    GlasKombiKopieren(rules, aGlasEdvNeu);
}

void Tvyn6DataKombinationsListe::GlasKombiKopieren(const QList<const Tvyn6DataRm2Kombination*>& aKombiArray,
                                                   const QString& aGlasEdvNeu)
{
    KombiResortScope scope(*this, false);
    for (const Tvyn6DataRm2Kombination* source : aKombiArray) {
        if (source == nullptr)
            continue;
        Tvyn6DataRm2Kombination* copy = AddKombination();
        copy->Assign(*source);
        copy->SetGlasEDVCode(aGlasEdvNeu);
        copy->SetEditDate(NowDateTime());
    }
}

void Tvyn6DataKombinationsListe::GlasKombiKopieren(const Tvyn6DataKombinationsListeSimple& aKombiList,
                                                   const QString& aGlasEdvNeu)
{
    QList<const Tvyn6DataRm2Kombination*> rules;
    for (const CombinationRuleView* view : aKombiList)
        if (auto* rule = dynamic_cast<const Tvyn6DataRm2Kombination*>(view))
            rules.append(rule);
    GlasKombiKopieren(rules, aGlasEdvNeu);
}

void Tvyn6DataKombinationsListe::BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu)
{
    QList<const Tvyn6DataRm2Kombination*> rules;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsBeschEdvCode(aEdvAlt))
            rules.append(Items(i));
    KombiResortScope scope(*this, false);
    for (const Tvyn6DataRm2Kombination* source : rules) {
        Tvyn6DataRm2Kombination* copy = AddKombination();
        copy->Assign(*source);
        copy->ChangeBeschEDVCode(aEdvAlt, aEdvNeu);
    }
}

void Tvyn6DataKombinationsListe::ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode)
{
    if (aOldCode.isEmpty() || aNewCode.isEmpty())
        return;
    for (int i = 0; i < Count(); ++i)
        Items(i)->AdressGueltigkeit()->ChangeAdressenEdvCodes(aOldCode, aNewCode);
}

// ---- selections ----

void Tvyn6DataKombinationsListe::FillKombiListAll(Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        aList.append(Items(i));
}

void Tvyn6DataKombinationsListe::FillKombiListFilter(const TvynxAdressCodeRec& aAdressCodeRec,
                                                     Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    const QString key = aAdressCodeRec.AsFixedString();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsAdresseCodeSubcodeGueltig(key, false))
            aList.append(Items(i));
}

void Tvyn6DataKombinationsListe::FillKombiListFilterGlas(const QString& aGlasEdv,
                                                         const QString& aAdresseEdvCodeSubcodeLand,
                                                         Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    Tvyn6DataAdressliste* addresses = Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->Adressliste() : nullptr;
    if (addresses != nullptr)
        addresses->PushLieferbareGlaeserMitExportgruppenupdateLocked(aAdresseEdvCodeSubcodeLand, true);
    struct Release {
        Tvyn6DataAdressliste* Addresses;
        QString Key;
        ~Release()
        {
            if (Addresses != nullptr)
                try {
                    Addresses->PopLieferbareGlaeserMitExportgruppenupdateLocked(Key);
                } catch (const Exception&) {
                    // The push found the same address; nothing to release otherwise.
                }
        }
    } release{addresses, aAdresseEdvCodeSubcodeLand};
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false)
            && CodesMatch(rule->GlasEDVCode(), aGlasEdv))
            aList.append(rule);
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterGlasOhneWildCard(const QString& aGlasEdv,
                                                                     const QString& aAdresseEdvCodeSubcodeLand,
                                                                     Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false)
            && SameText(rule->GlasEDVCode(), aGlasEdv))
            aList.append(rule);
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterBesch(const QString& aBeschEdv,
                                                          const QString& aAdresseEdvCodeSubcodeLand,
                                                          Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (!rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false))
            continue;
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            if (code != kAllCodes && CodesMatch(code, aBeschEdv)) {
                aList.append(rule);
                break;
            }
        }
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterNichtBenoetigtWegenProduktgruppen(
    const QString& aGlasEdv, const QString& aAdresseEdvCodeSubcodeLand, Tvyn6DataKombinationsListeSimple& aList) const
{
    aList.clear();
    const Tvyn6DataGlas* lens = LensOfCode(Rootvyn6Dataobject(), aGlasEdv);
    if (lens == nullptr)
        return;
    TStringList coatings;
    lens->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(coatings);
    while (coatings.Count() > 0 && coatings[0].isEmpty())
        coatings.Delete(0);
    TStringList colours;
    lens->FarbenNichtInGleicherProduktgruppeEdvCodesToStrings(colours);
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (!SameText(rule->GlasEDVCode(), aGlasEdv)
            || !rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false))
            continue;
        bool named = colours.IndexOf(rule->FarbeEdvCode()) >= 0;
        for (int slot = 1; slot <= 3 && !named; ++slot)
            named = coatings.IndexOf(rule->GetBeschEdvCode(slot)) >= 0;
        if (named)
            aList.append(rule);
    }
}

void Tvyn6DataKombinationsListe::FillKombiListFilterFehler(const QString& aAdresseEdvCodeSubcodeLand,
                                                           Tvyn6DataKombinationsListeSimple& aList)
{
    FillKombiErrorInfoToItems();
    aList.clear();
    for (int i = 0; i < Count(); ++i) {
        Tvyn6DataRm2Kombination* rule = Items(i);
        if (rule->IsAdresseCodeSubcodeGueltig(aAdresseEdvCodeSubcodeLand, false) && rule->HasErrorInfo())
            aList.append(rule);
    }
}

QList<Tvyn6DataRm2KombinationRec> Tvyn6DataKombinationsListe::AsRm2KombinationRecArray(
    const TvynxAdressCodeRec& aAdressCodeRec) const
{
    Tvyn6DataKombinationsListeSimple rules;
    FillKombiListFilter(aAdressCodeRec, rules);
    return rules.AsRm2KombinationRecArray();
}

QList<Tvyn6DataRm2KombinationRec> Tvyn6DataKombinationsListe::AsRm2KombinationRecArray(
    const Tvyn6DataGlas& aLens, const TvynxAdressCodeRec& aAdressCodeRec) const
{
    Tvyn6DataKombinationsListeSimple rules;
    FillKombiListFilterGlas(aLens.GetEDVCode(1), aAdressCodeRec.AsFixedString(), rules);
    return rules.AsRm2KombinationRecArray();
}

QStringList Tvyn6DataKombinationsListe::UsedLensCodes() const
{
    QStringList result;
    QSet<QString> seen;
    for (int i = 0; i < Count(); ++i) {
        const QString& code = Items(i)->GlasEDVCode();
        if (!IsPlainCode(code) || seen.contains(code.toCaseFolded()))
            continue;
        seen.insert(code.toCaseFolded());
        result.append(code);
    }
    return result;
}

// ---- error info ----

void Tvyn6DataKombinationsListe::ClearAllKombiErrorInfo()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->ClearKombiErrorInfo();
}

void Tvyn6DataKombinationsListe::FillKombiErrorInfoToItems()
{
    Tvyn6DataKombinationsListeSimple all;
    FillKombiListAll(all);
    FillKombiErrorInfoToItems(all);
}

void Tvyn6DataKombinationsListe::FillKombiErrorInfoToItems(const Tvyn6DataKombinationsListeSimple& aKombinationsListeSimple)
{
    ClearAllKombiErrorInfo();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    QList<Tvyn6DataRm2Kombination*> rules;
    for (const CombinationRuleView* view : aKombinationsListeSimple)
        if (Tvyn6DataRm2Kombination* rule = Rule(view))
            rules.append(rule);
    CoatingCache coatings(root);
    const TvynxAdressCodeRec noAddress;
    auto quoted = [](const QString& aCode) { return u"\""_s + aCode + u"\""_s; };

    // Missing codes.
    for (Tvyn6DataRm2Kombination* rule : rules) {
        const QString& lensCode = rule->GlasEDVCode();
        if (lensCode.isEmpty())
            rule->KombiErrorInfo().CodeError.Add(noAddress, u"Kein Glascode angegeben"_s);
        if (!lensCode.contains(u'*') && LensOfCode(root, lensCode) == nullptr)
            rule->KombiErrorInfo().CodeError.Add(noAddress, u"Glascode "_s + quoted(lensCode)
                                                             + u" nicht in Preisliste vorhanden"_s);
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            if (IsPlainCode(code) && coatings.Find(code) == nullptr)
                rule->KombiErrorInfo().CodeError.Add(noAddress, u"Zuschlagscode "_s + quoted(code)
                                                                 + u" nicht in Preisliste vorhanden"_s);
        }
        const QString& colour = rule->FarbeEdvCode();
        if (IsPlainCode(colour) && (root == nullptr || !root->Services().Coatings->FarbeExists(colour)))
            rule->KombiErrorInfo().CodeError.Add(noAddress, u"Farbe "_s + quoted(colour)
                                                             + u" nicht in Preisliste vorhanden"_s);
    }

    // System exclusion: features that the lens and a named coating share.
    for (Tvyn6DataRm2Kombination* rule : rules) {
        const QString& lensCode = rule->GlasEDVCode();
        const Tvyn6DataGlas* lens = lensCode.contains(u'*') ? nullptr : LensOfCode(root, lensCode);
        if (lens == nullptr)
            continue;
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            const CoatingRuleRecord* coating = IsPlainCode(code) ? coatings.Find(code) : nullptr;
            if (coating == nullptr)
                continue;
            const QStringList shared = vynxGemeinsameEigenschaften(*lens, *coating);
            if (!shared.isEmpty())
                rule->KombiErrorInfo().SystemausschlussTest.Add(
                    noAddress, u"Eintrag ungültig wegen Systemausschluß ("_s + shared.join(u", "_s) + u") -> Glas:"_s
                                   + lensCode + u" -> Zuschlag:"_s + code);
        }
    }

    // Product-group exclusion: coatings outside the lens's product groups.
    QHash<QString, QSet<QString>> outside;  // case-folded lens code -> case-folded coating codes
    if (Tvyn6DataGlasliste* lenses = LensList(root)) {
        QSet<QString> lensCodes;
        for (const Tvyn6DataRm2Kombination* rule : rules)
            if (!rule->GlasEDVCode().contains(u'*'))
                lensCodes.insert(rule->GlasEDVCode().toCaseFolded());
        for (int i = 0; i < lenses->Count(); ++i) {
            const Tvyn6DataGlas* lens = lenses->Items(i);
            const QString key = lens->GlasEdvCode1().toCaseFolded();
            if (!lensCodes.contains(key))
                continue;
            TStringList codes;
            lens->BeschichtungenNichtInGleicherProduktgruppeEdvCodesToStrings(codes);
            for (const QString& code : codes)
                outside[key].insert(code.toCaseFolded());
        }
    }
    for (Tvyn6DataRm2Kombination* rule : rules) {
        const QString& lensCode = rule->GlasEDVCode();
        if (lensCode.contains(u'*'))
            continue;
        const QSet<QString> codes = outside.value(lensCode.toCaseFolded());
        for (int slot = 1; slot <= 3; ++slot) {
            const QString code = rule->GetBeschEdvCode(slot);
            if (IsPlainCode(code) && codes.contains(code.toCaseFolded()))
                rule->KombiErrorInfo().ProduktgruppenausschlussTest.Add(
                    noAddress, u"Eintrag ungültig wegen Produktgruppenausschluss -> Glas:"_s + lensCode
                                   + u" -> Zuschlag:"_s + code);
        }
    }
}

// ---------------------------------------------------------------------------
// KombinationsListeOfRoot

Tvyn6DataKombinationsListe* KombinationsListeOfRoot::List() const
{
    return fRoot != nullptr ? fRoot->KombinationsListe() : nullptr;
}

void KombinationsListeOfRoot::ChangeGlasEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->ChangeGlasEDVCode(aAltEdv, aNeuEdv);
}

void KombinationsListeOfRoot::DelKombiGlas(const QString& aGlasEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->DelKombiGlas(aGlasEdv);
}

void KombinationsListeOfRoot::GlasKombiKopieren(const QString& aQuellGlasEdv, const QString& aZielGlasEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->GlasKombiKopieren(aQuellGlasEdv, aZielGlasEdv);
}

void KombinationsListeOfRoot::ChangeBeschEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->ChangeBeschEDVCode(aAltEdv, aNeuEdv);
}

void KombinationsListeOfRoot::ChangeFarbEDVCode(const QString& aAltEdv, const QString& aNeuEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->ChangeFarbEDVCode(aAltEdv, aNeuEdv);
}

void KombinationsListeOfRoot::DelKombiBesch(const QString& aBeschEdv)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->DelKombiBesch(aBeschEdv);
}

void KombinationsListeOfRoot::BeschichtungsKombiKopieren(const QString& aEdvAlt, const QString& aEdvNeu)
{
    if (Tvyn6DataKombinationsListe* list = List())
        list->BeschichtungsKombiKopieren(aEdvAlt, aEdvNeu);
}
