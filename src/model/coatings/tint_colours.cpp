/*
 * Holds a tint colour of a coating: up to ten EDV codes and designations, a house EDV code, top
 * and bottom absorption, three packed RGB colours, filter category, UV values and a road
 * restriction. Each colour is read and written as flat XML elements, and a table keeps the RGB
 * tags the same in both directions. A colour finds its coating through its parent colour list, and
 * several text views depend on that coating. The list adds colours, looks them up by EDV code or
 * designation, and copies colours from another list while skipping duplicates.
 */
#include "model/coatings/tint_colours.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/coatings/coating.h"
#include "model/core/data_object.h"
#include "model/core/designation_texts.h"
#include "model/core/xml_fields.h"

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;

// The number 1..10 of an element aPrefix + number; 0 otherwise.
int ColourElementNumber(const QString& aElement, QLatin1StringView aPrefix)
{
    // The element must be longer than the prefix and start with it, ignoring case. So "EDV3" gives
    // 3, while "EDV", "EDV11" and "EDVH" give 0, which lets "EDVH" fall through to the text
    // fields.
    if (aElement.size() <= aPrefix.size() || !aElement.startsWith(aPrefix, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int nr = QStringView(aElement).mid(aPrefix.size()).toInt(&ok);
    return ok && nr >= 1 && nr <= 10 ? nr : 0;
}

// The byte of a packed colour: 0 red, 1 green, 2 blue.
int ColourByte(quint32 aColour, int aByte)
{
    // Red is in the lowest byte. For 0x00332211, byte 0 is 0x11, byte 1 is 0x22 and byte 2 is
    // 0x33.
    return int((aColour >> (8 * aByte)) & 0xFFu);
}

void SetColourByte(quint32& aColour, int aByte, int aValue)
{
    // Clears only the chosen byte and keeps the other two. Just the low 8 bits of aValue are
    // stored. Setting byte 1 of 0x00332211 to 0xAA gives 0x0033AA11, and a value of 300 is stored
    // as 44.
    aColour = (aColour & ~(0xFFu << (8 * aByte))) | ((quint32(aValue) & 0xFFu) << (8 * aByte));
}

QString ColourWithUnit(const QString& aValue, bool aMitEinheit, const QString& aUnit)
{
    return aMitEinheit ? aValue + aUnit : aValue;
}

// One RGB component of one of the three packed colours, reached through a pointer to member.
// Writing and reading both use this table, so their tags cannot drift apart.
struct ColourElement {
    const char* Tag;
    quint32 Tvyn6DataFarbe::*Colour;
    int Byte;
};

// Nine tags: r/g/b crossed with o (RGBOben), m (RGBMitte) and u (RGBUnten). Writing emits them in
// this order.
const ColourElement kColourElements[] = {
    {"rgbro", &Tvyn6DataFarbe::RGBOben, 0},   {"rgbgo", &Tvyn6DataFarbe::RGBOben, 1},
    {"rgbbo", &Tvyn6DataFarbe::RGBOben, 2},   {"rgbrm", &Tvyn6DataFarbe::RGBMitte, 0},
    {"rgbgm", &Tvyn6DataFarbe::RGBMitte, 1},  {"rgbbm", &Tvyn6DataFarbe::RGBMitte, 2},
    {"rgbru", &Tvyn6DataFarbe::RGBUnten, 0},  {"rgbgu", &Tvyn6DataFarbe::RGBUnten, 1},
    {"rgbbu", &Tvyn6DataFarbe::RGBUnten, 2},
};

// The gradient colour kinds. Only for these does the bottom RGB colour have a text form.
bool IsGradient(Tvyn6Farbe aFarbe)
{
    switch (aFarbe) {
    case faEinfachVerlauf:
    case faZweifachVerlauf:
    case faDreifachVerlauf:
    case facotINDIVIDUAL_GRADIENT_SINGLE:
    case facotINDIVIDUAL_GRADIENT_DOUBLE:
    case facotINDIVIDUAL_GRADIENT_TRIPLE:
    case facotSAMPLE_GRADIENT: return true;
    default: return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn6DataFarbe

Tvyn6DataFarbe::Tvyn6DataFarbe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId && aRootvyn6Dataobject != nullptr)
{
}

void Tvyn6DataFarbe::xmlWriteFields(QIODevice& aStream) const
{
    // Base fields come first, then EDV1..EDV10, EDVH and B1..B10, each taken from slots 1 to 10.
    // The RGB bytes are written as separate integers.
    TCustomVynxObject::xmlWriteFields(aStream);
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"EDV"_s + QString::number(nr), fEDVCode.Value[size_t(nr)], true, true);
    WriteXmlElement(aStream, u"EDVH"_s, EDVCodeHaus, true, true);
    for (int nr = 1; nr <= 10; ++nr)
        WriteXmlElement(aStream, u"B"_s + QString::number(nr), fBezeichnung.Value[size_t(nr)], true, true);
    WriteXmlIntElement(aStream, u"AbV"_s, AbsorptionUnten, false);
    WriteXmlIntElement(aStream, u"AbO"_s, AbsorptionOben, false);
    for (const ColourElement& element : kColourElements)
        WriteXmlIntElement(aStream, QString::fromLatin1(element.Tag), ColourByte(this->*element.Colour, element.Byte),
                           false);
    WriteXmlIntElement(aStream, u"Stvo"_s, vyn6StrasseneinschraenkungIndexFromTyp(StvEinschraenkung), false);
    WriteXmlIntElement(aStream, u"FK"_s, Filterkategorie, false);
    WriteXmlFloatElement(aStream, u"UVK"_s, UVKante, false);
    WriteXmlFloatElement(aStream, u"UVA"_s, UVA, false);
    WriteXmlFloatElement(aStream, u"UVB"_s, UVB, false);
}

void Tvyn6DataFarbe::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                 const QString& aElement, const QString& aValue, const QString& AttribName,
                                 const QString& AttribValue)
{
    // The base class sees every part first. Only value parts set fields here.
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // A bare "EDV" goes straight into slot 1 without SetEdvCode, so no rename reaches the
    // combination rules.
    if (vynxSameTag(aElement, "EDV"_L1)) {
        fEDVCode.Value[1] = aValue;
        return;
    }
    // Numbered codes go through SetEdvCode, so changing EDV1 renames that code in the combination
    // rules.
    if (const int nr = ColourElementNumber(aElement, "EDV"_L1)) {
        SetEdvCode(nr, aValue);
        return;
    }
    if (const int nr = ColourElementNumber(aElement, "B"_L1)) {
        SetBezeichnung(nr, aValue);
        return;
    }
    // Each RGB tag sets one byte of its packed colour, so the three components of a colour can
    // arrive in any order.
    for (const ColourElement& element : kColourElements)
        if (vynxSameTag(aElement, QLatin1StringView(element.Tag))) {
            SetColourByte(this->*element.Colour, element.Byte, StrToIntOrZero(aValue));
            return;
        }
    using F = Tvyn6DataFarbe;
    // Built once and shared by all colours. Each table maps a tag to a member of its type.
    static const XmlFieldOf<F, int> ints[] = {
        {"AbV", &F::AbsorptionUnten}, {"AbO", &F::AbsorptionOben}, {"FK", &F::Filterkategorie}};
    static const XmlFieldOf<F, double> doubles[] = {{"UVK", &F::UVKante}, {"UVA", &F::UVA}, {"UVB", &F::UVB}};
    static const XmlFieldOf<F, QString> texts[] = {{"EDVH", &F::EDVCodeHaus}};
    if (ReadXmlField(*this, aElement, aValue, ints) || ReadXmlField(*this, aElement, aValue, doubles)
        || ReadXmlField(*this, aElement, aValue, texts))
        return;
    // Stvo is stored as an index and turned back into the type, mirroring how it is written.
    if (vynxSameTag(aElement, "Stvo"_L1))
        StvEinschraenkung = vyn6StrasseneinschraenkungTypFromIndex(StrToIntOrZero(aValue));
}

QString Tvyn6DataFarbe::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // aName is ignored. The prefix is the language text for colour plus designation 1 and EDV code
    // 1 in brackets, followed by the coating's long designation and code when there is a coating.
    QString text = TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_Farbe) + u" "_s
                                                                 + GetBezeichnung(1) + u"("_s + GetEDVCode(1)
                                                                 + u")"_s);
    if (const Tvyn6DataBeschichtung* coating = ParentBeschichtung())
        text += u"   "_s + coating->GetBezeichnung(1, blkLang) + u"("_s + coating->GetEDVCode(1) + u")"_s;
    return text;
}

void Tvyn6DataFarbe::ClearData(bool InitData)
{
    // The road restriction goes back to stvokeineAngabe rather than to its first value.
    TCustomVynxObject::ClearData(InitData);
    AbsorptionUnten = AbsorptionOben = 0;
    fBezeichnung.Clear();
    fEDVCode.Clear();
    RGBUnten = RGBOben = RGBMitte = 0;
    Filterkategorie = 0;
    UVKante = UVA = UVB = 0;
    StvEinschraenkung = stvokeineAngabe;
}

QString Tvyn6DataFarbe::GetEDVCode(int Index) const
{
    return BezeichnungsText(fEDVCode, Index);
}

void Tvyn6DataFarbe::SetEdvCode(int Index, const QString& Value)
{
    // Keeps the old slot-1 code so the rules receive both old and new. A rename only happens for
    // index 1 with a root, a non-empty old code and a change beyond case, so "ab" to "AB" renames
    // nothing.
    const QString old = fEDVCode.Value[1];
    if (Index == 1 && Rootvyn6Dataobject() != nullptr && !old.isEmpty()
        && old.compare(Value, Qt::CaseInsensitive) != 0)
        Rootvyn6Dataobject()->Services().CombinationRules->ChangeFarbEDVCode(old, Value);
    SetBezeichnungsText(fEDVCode, Index, Value);
}

QString Tvyn6DataFarbe::GetBezeichnung(int Index) const
{
    return BezeichnungsText(fBezeichnung, Index);
}

void Tvyn6DataFarbe::SetBezeichnung(int Index, const QString& Value)
{
    SetBezeichnungsText(fBezeichnung, Index, Value);
}

QString Tvyn6DataFarbe::EdvCode123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fEDVCode.Value123(Index, aStufenweiseAbwaerts);
}

QString Tvyn6DataFarbe::Bezeichnung123(int Index, TBezeichnung123Order aStufenweiseAbwaerts) const
{
    return fBezeichnung.Value123(Index, aStufenweiseAbwaerts);
}

Tvyn6DataBeschichtung* Tvyn6DataFarbe::ParentBeschichtung() const
{
    // The parent chain must be colour, then colour list, then coating. If either link is of
    // another type, the result is null.
    const auto* list = dynamic_cast<Tvyn6DataFarbListe*>(Parent());
    return list != nullptr ? dynamic_cast<Tvyn6DataBeschichtung*>(list->Parent()) : nullptr;
}

QString Tvyn6DataFarbe::RGBStr(quint32 aColor, const QString& aSeparator)
{
    // Components run red, green, blue. 0x00332211 with "," gives "17,34,51".
    return QString::number(ColourByte(aColor, 0)) + aSeparator + QString::number(ColourByte(aColor, 1)) + aSeparator
           + QString::number(ColourByte(aColor, 2));
}

QString Tvyn6DataFarbe::RGBUntenStr(const QString& aSeparator) const
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    // Empty without a coating or when the coating's colour kind is not a gradient.
    return coating != nullptr && IsGradient(coating->Farbe) ? RGBStr(RGBUnten, aSeparator) : QString();
}

QString Tvyn6DataFarbe::FilterkategorieStr() const
{
    return QString::number(Filterkategorie);
}

QString Tvyn6DataFarbe::StvEinschraenkungStr() const
{
    return vyn6StrasseneinschraenkungNameFromTyp(StvEinschraenkung);
}

QString Tvyn6DataFarbe::UVAStr(bool MitEinheit) const
{
    // UVA and UVB use two decimals and "%"; the UV edge uses none and "nm".
    return ColourWithUnit(FloatToDecimalText(2, false, false, UVA), MitEinheit, u"%"_s);
}

QString Tvyn6DataFarbe::UVBStr(bool MitEinheit) const
{
    return ColourWithUnit(FloatToDecimalText(2, false, false, UVB), MitEinheit, u"%"_s);
}

QString Tvyn6DataFarbe::UVKanteStr(bool MitEinheit) const
{
    return ColourWithUnit(FloatToDecimalText(0, false, false, UVKante), MitEinheit, u"nm"_s);
}

QString Tvyn6DataFarbe::AbsorptionObenStr(bool MitEinheit) const
{
    return ColourWithUnit(QString::number(AbsorptionOben), MitEinheit, u"%"_s);
}

QString Tvyn6DataFarbe::AbsorptionUntenStr(bool MitEinheit) const
{
    return ColourWithUnit(QString::number(AbsorptionUnten), MitEinheit, u"%"_s);
}

QString Tvyn6DataFarbe::AbsorptionUntenObenStr(bool MitEinheit) const
{
    // Always both values, bottom first, joined by "/" without spaces.
    return AbsorptionUntenStr(MitEinheit) + u"/"_s + AbsorptionObenStr(MitEinheit);
}

QString Tvyn6DataFarbe::AbsorptionObenUntenStr(bool MitEinheit) const
{
    QString text = AbsorptionObenStr(MitEinheit);
    // A bottom absorption of 0 is left out. Top 20 with bottom 0 gives "20%", and with bottom 5 it
    // gives "20% / 5%".
    if (AbsorptionUnten != 0)
        text += u" / "_s + AbsorptionUntenStr(MitEinheit);
    return text;
}

TvynxDataAccessOption Tvyn6DataFarbe::asDataAccessOption() const
{
    const Tvyn6DataBeschichtung* coating = ParentBeschichtung();
    // Without a coating, the option uses etkeine, faKeine and hasNein.
    return TvynxDataAccessOption::Create(GetBezeichnung(1), GetEDVCode(1),
                                         coating != nullptr ? coating->Entspiegelung : etkeine,
                                         coating != nullptr ? coating->Farbe : faKeine,
                                         coating != nullptr ? coating->Hart : hasNein);
}

// ---------------------------------------------------------------------------
// Tvyn6DataFarbListe

Tvyn6DataFarbListe::Tvyn6DataFarbListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataFarbe>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataFarbListe::AddItem()
{
    // Each new colour gets an object id and this list as parent, so ParentBeschichtung can reach
    // the coating.
    return AppendItem(vynxCreate<Tvyn6DataFarbe>(Rootvyn6Dataobject(), this, true));
}

bool Tvyn6DataFarbListe::AddFarbenFromFarbliste(const Tvyn6DataFarbListe& sourceFarbliste)
{
    // Becomes false as soon as one source colour is skipped. The other colours are still added.
    bool allAdded = true;
    for (int i = 0; i < sourceFarbliste.Count(); ++i) {
        const Tvyn6DataFarbe* source = sourceFarbliste.Items(i);
        // Checks EDV code 1 and designation 1 ignoring case, against this list including colours
        // added earlier in the loop. A duplicate within the source is therefore skipped as well.
        if (FarbObjectByEdvCode(source->GetEDVCode(1), 1) != nullptr
            || FarbObjectByName(source->GetBezeichnung(1), 1) != nullptr) {
            allAdded = false;
            continue;
        }
        // The new colour takes its data from the source through Assign.
        AddFarbe()->Assign(*source);
    }
    return allAdded;
}

void Tvyn6DataFarbListe::FarbObjectToList(QList<Tvyn6DataFarbe*>& aList) const
{
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        aList.append(Items(i));
}

Tvyn6DataFarbe* Tvyn6DataFarbListe::FarbObjectByEdvCode(const QString& aEdvCode, int aBezeichnungsNr) const
{
    // Searches from the end, so the last colour with the code wins. FarbObjectByName searches from
    // the start, so there the first one wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->GetEDVCode(aBezeichnungsNr).compare(aEdvCode, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

Tvyn6DataFarbe* Tvyn6DataFarbListe::FarbObjectByName(const QString& aBezeichnung, int aBezeichnungsNr) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GetBezeichnung(aBezeichnungsNr).compare(aBezeichnung, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

QString Tvyn6DataFarbListe::FarbEdvCodeByName(const QString& aBezeichnung, int aBezeichnungsNr) const
{
    const Tvyn6DataFarbe* colour = FarbObjectByName(aBezeichnung, aBezeichnungsNr);
    // The code is taken from the same designation slot used for the match.
    return colour != nullptr ? colour->GetEDVCode(aBezeichnungsNr) : QString();
}

QString Tvyn6DataFarbListe::FarbnameByEdvCode(const QString& aEdvCode) const
{
    const Tvyn6DataFarbe* colour = FarbObjectByEdvCode(aEdvCode, 1);
    return colour != nullptr ? colour->GetBezeichnung(1) : QString();
}

void Tvyn6DataFarbListe::AlleFarbnamenToStrings(TStringList& aStrings, bool clearStrings) const
{
    // Without clearing, the names are appended after what aStrings already holds.
    if (clearStrings)
        aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->GetBezeichnung(1));
}

void Tvyn6DataFarbListe::AlleFarbEdvCodesToStrings(TStringList& aStrings, bool clearStrings) const
{
    if (clearStrings)
        aStrings.Clear();
    for (int i = 0; i < Count(); ++i)
        aStrings.Add(Items(i)->GetEDVCode(1));
}

QString Tvyn6DataFarbListe::AlleFarbnamenAsString(const QString& aSeparator) const
{
    // The names pass through a TStringList built with dupIgnore before being joined.
    TStringList names(true, dupIgnore);
    AlleFarbnamenToStrings(names, false);
    return names.ToQStringList().join(aSeparator);
}
