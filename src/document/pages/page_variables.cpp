/*
 * Holds a page's variables (lens slots, surcharge slots, a grid of free texts, diameter texts,
 * range-bar limits, one surcharge multiplier and the names of hidden items), reads and writes them
 * as one record, and turns a kind and detail pair from a page item into the text it shows. Lens
 * and surcharge slots live in vectors that grow when a slot is written and lose trailing blank
 * slots after reading, so the const accessors return a shared blank for slots never set. Public
 * accessors count from 1 and raise through RaiseIndex outside their range. Names, prices, ranges
 * and info lines go through the document's data model and raise when the object has no document.
 */
#include "document/pages/page_variables.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_stream.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/lens_prices.h"
#include "model/prices/price_groups.h"

#include <algorithm>
#include <utility>

namespace {

// The class name opens the record scope in ReadData and prefixes every RaiseIndex message, so both
// need this exact text.
const char* const cClass = "TVyn6DesignerSeitenVariablenObject";

// Order values of the details (page-variable kinds, detail table).
namespace zus {
// Detail 0 means no detail chosen; GetTextData then shows its fixed marker text for any kind.
constexpr int NichtDefiniert = 0;
constexpr int GlasTitelFirst = 1, GlasTitelLast = 11;
constexpr int GlasName = 12, GlasEDV = 13, GlasEDV123 = 14, GlasEDV456 = 15, GlasDurchmesser = 16;
// Ten values, two per surcharge of the lens: an even offset from GlasZuschlagFirst gives that
// surcharge's name, an odd one its code; for example 20 is offset 3, so surcharge 2, its code.
constexpr int GlasZuschlagFirst = 17, GlasZuschlagLast = 26;
// Thirty-two values, four cylinder groups per sphere group: offset / 4 + 1 is the sphere group and
// offset % 4 + 1 the cylinder group; 33 is offset 6, so sphere group 2, cylinder group 3.
constexpr int GlasPreisFirst = 27, GlasPreisLast = 58;
constexpr int GlasSphFirst = 59, GlasSphLast = 66;
constexpr int GlasCylFirst = 67, GlasCylLast = 70;
constexpr int GlasDmFirst = 71, GlasDmLast = 78;
constexpr int GlasDmEllFirst = 79, GlasDmEllLast = 86;
// Offset % 8 + 1 is the diameter number and offset / 8 the value asked (0 smallest sphVon, 1
// largest sphbis, 2 largest CylBisRM2, 3 smallest AddVon, 4 largest AddBis); 100 is offset 13, so
// diameter 6, value 1.
constexpr int GlasDmWertFirst = 87, GlasDmWertLast = 126; // 5 blocks of 8
constexpr int WirkungVonBisFirst = 127, WirkungVonBisLast = 134;
constexpr int WirkungVonFirst = 135, WirkungVonLast = 142;
constexpr int WirkungBisFirst = 143, WirkungBisLast = 150;
constexpr int WirkungDmFirst = 151, WirkungDmLast = 158;
// Five values whose offset 0 to 4 is handed to GlasEigenschaft as the property chosen.
constexpr int EigenschaftFirst = 159, EigenschaftLast = 163;
constexpr int ZuschlagName = 164, ZuschlagEDV = 165, ZuschlagPreis = 166, ZuschlagTitel1 = 167,
              ZuschlagTitel2 = 168;
// Info details serve lens and surcharge kinds alike; offset + 1 is cast to the information field
// type, so 169 asks for type 1.
constexpr int InfoFirst = 169, InfoLast = 201;
// Forty-five values read as nine rows per column: offset / 9 is the column and offset % 9 the row,
// both from 0; 215 is offset 13, so the second column, fifth row.
constexpr int FreitextFirst = 202, FreitextLast = 246;
constexpr int Seitennummer = 247, SeitennummerZusatz = 248;
} // namespace zus

// Kinds: lenses 1..30, surcharges 1..28, free text, page properties.
constexpr int cGlasKinds = 30;
// In GetTextData kinds count from 0: 0 to 29 are lens slots 1 to 30 and 30 to 57 surcharge slots 1
// to 28, so the last two kinds follow directly.
constexpr int cZuschlagKinds = 28;
constexpr int cKindFreitext = 58;
constexpr int cKindSeite = 59;

// Stream codes of the price combinations in member order.
constexpr std::array<int, 32> cPreiskombinationCodes = {
    12345, 0,   1,  12,   123, 1234, 1235, 124,  1245, 125, 13, 134, 1345, 135, 14, 145,
    15,    2,   23, 234, 2345, 235,  24,   245,  25,   3,   34, 345, 35,   4,   45, 5};

// Both ends count, matching the inclusive First and Last values of the zus ranges.
bool InRange(int aValue, int aFirst, int aLast)
{
    return aValue >= aFirst && aValue <= aLast;
}

} // namespace

// The document pointer is stored as given and may be null; only the lookups through the data model
// need it, and those raise without it.
TVyn6DesignerSeitenVariablenObject::TVyn6DesignerSeitenVariablenObject(TVyn6DesignerBaseObject* aVyn6DesignerBaseObject)
    : fAusgeblendeteItems(std::make_unique<TStringList>(true, dupIgnore)),
      FVyn6DesignerBaseObject(aVyn6DesignerBaseObject)
{
}

TVyn6DesignerSeitenVariablenObject::~TVyn6DesignerSeitenVariablenObject() = default;

// Every data-model lookup in this class passes through here, so without a document names, prices,
// ranges and properties raise EkvException instead of giving empty text.
TVyn6DesignerBaseObject& TVyn6DesignerSeitenVariablenObject::Vyn6DesignerBaseObject() const
{
    if (FVyn6DesignerBaseObject == nullptr)
        throw EkvException(QStringLiteral(
            "TVyn6DesignerSeitenVariablenObject.GetVyn6DesignerBaseObject -> FVyn6DesignerBaseObject = NIL"));
    return *FVyn6DesignerBaseObject;
}

// Always throws; the accessor's name goes into the message so the call that passed a bad index can
// be told from the text.
void TVyn6DesignerSeitenVariablenObject::RaiseIndex(const char* aAccessor)
{
    throw EkvException(QString::fromLatin1(cClass) + QLatin1Char('.') + QString::fromLatin1(aAccessor)
                       + QStringLiteral(" -> Index ausserhalb"));
}

bool TVyn6DesignerSeitenVariablenObject::IsBlank(const Glas& aGlas)
{
    // Blank: written as a slot never set is (a diameter writes its two
    // values and the elliptic flag, which is what it compares).
    static const Glas cBlank;
    const auto lEmpty = [](const auto& aTexts) {
        return std::all_of(aTexts.begin(), aTexts.end(), [](const QString& t) { return t.isEmpty(); });
    };
    // Text arrays are tested for emptiness only, the other fields against a default slot, so a
    // slot whose multiplier or flag differs from the default counts as set even without a code.
    return aGlas.PreiszuordnungsNr == cBlank.PreiszuordnungsNr && lEmpty(aGlas.Titel) && aGlas.Edv.isEmpty()
           && aGlas.Durchmesser == cBlank.Durchmesser && aGlas.DurchmesserAlternativ == cBlank.DurchmesserAlternativ
           && lEmpty(aGlas.ZuschlagEdv) && aGlas.RundElliptischZusammenfassen == cBlank.RundElliptischZusammenfassen
           && aGlas.Preismultiplikator == cBlank.Preismultiplikator;
}

bool TVyn6DesignerSeitenVariablenObject::IsBlank(const Zuschlag& aZuschlag)
{
    static const Zuschlag cBlank;
    // Same rule for a surcharge slot: assignment number, code, material and every title as in a
    // default-constructed slot.
    return aZuschlag.PreiszuordnungsNr == cBlank.PreiszuordnungsNr && aZuschlag.Edv.isEmpty()
           && aZuschlag.Material == cBlank.Material
           && std::all_of(aZuschlag.Titel.begin(), aZuschlag.Titel.end(), [](const QString& t) { return t.isEmpty(); });
}

TVyn6DesignerSeitenVariablenObject::Glas& TVyn6DesignerSeitenVariablenObject::GlasSlot(int aIndex)
{
    // Grows the vector so the 0-based index exists; slots added in between are default slots,
    // which IsBlank treats as blank. Only the non-const paths and ReadData call this.
    if (fGlas.size() <= size_t(aIndex))
        fGlas.resize(size_t(aIndex) + 1);
    return fGlas[size_t(aIndex)];
}

TVyn6DesignerSeitenVariablenObject::Zuschlag& TVyn6DesignerSeitenVariablenObject::ZuschlagSlot(int aIndex)
{
    if (fZuschlag.size() <= size_t(aIndex))
        fZuschlag.resize(size_t(aIndex) + 1);
    return fZuschlag[size_t(aIndex)];
}

// Only trailing blank slots go; a blank slot between filled ones stays so that every slot keeps
// its index. Both read layouts end with this trim.
void TVyn6DesignerSeitenVariablenObject::TrimSlots()
{
    while (!fGlas.empty() && IsBlank(fGlas.back()))
        fGlas.pop_back();
    while (!fZuschlag.empty() && IsBlank(fZuschlag.back()))
        fZuschlag.pop_back();
    fGlas.shrink_to_fit();
    fZuschlag.shrink_to_fit();
}

TVyn6DesignerSeitenVariablenObject::Glas& TVyn6DesignerSeitenVariablenObject::GlasAt(int aIndex, const char* aAccessor)
{
    // Checks the 1-based index against GlasCount and then makes the slot exist, so any setter,
    // even one storing a blank value, lengthens the vector up to that slot.
    if (aIndex < 1 || aIndex > GlasCount)
        RaiseIndex(aAccessor);
    return GlasSlot(aIndex - 1);
}

const TVyn6DesignerSeitenVariablenObject::Glas& TVyn6DesignerSeitenVariablenObject::GlasAt(int aIndex,
                                                                                          const char* aAccessor) const
{
    static const Glas cBlank;
    if (aIndex < 1 || aIndex > GlasCount)
        RaiseIndex(aAccessor);
    // Slot aIndex - 1 is held when aIndex is at most the size; slots beyond were never set or were
    // trimmed, and the shared static blank is returned for them, so reading never grows the
    // vector.
    return size_t(aIndex) <= fGlas.size() ? fGlas[size_t(aIndex - 1)] : cBlank;
}

TVyn6DesignerSeitenVariablenObject::Zuschlag& TVyn6DesignerSeitenVariablenObject::ZuschlagAt(int aIndex,
                                                                                            const char* aAccessor)
{
    // Same as the lens form, checked against ZuschlagCount; the const form below returns its own
    // static blank for slots not held.
    if (aIndex < 1 || aIndex > ZuschlagCount)
        RaiseIndex(aAccessor);
    return ZuschlagSlot(aIndex - 1);
}

const TVyn6DesignerSeitenVariablenObject::Zuschlag&
TVyn6DesignerSeitenVariablenObject::ZuschlagAt(int aIndex, const char* aAccessor) const
{
    static const Zuschlag cBlank;
    if (aIndex < 1 || aIndex > ZuschlagCount)
        RaiseIndex(aAccessor);
    return size_t(aIndex) <= fZuschlag.size() ? fZuschlag[size_t(aIndex - 1)] : cBlank;
}

// --- record -------------------------------------------------------------------

void TVyn6DesignerSeitenVariablenObject::ReadGlas(TZorReader& aReader, Glas& aGlas, int aTitel, bool aFull)
{
    // Reads one lens slot in stream order; only the first aTitel titles are read and the others
    // keep what the slot held. The multiplier and round/elliptic flag belong to the full layout
    // only; the old layout reads them in later version blocks.
    aGlas.PreiszuordnungsNr = aReader.ReadInteger();
    for (int t = 0; t < aTitel; ++t)
        aGlas.Titel[size_t(t)] = aReader.ReadString();
    aGlas.Edv = aReader.ReadString();
    aGlas.Durchmesser.SetAsRm2String(aReader.ReadString());
    aGlas.DurchmesserAlternativ.SetAsRm2String(aReader.ReadString());
    for (QString& lCode : aGlas.ZuschlagEdv)
        lCode = aReader.ReadString();
    if (aFull) {
        aGlas.Preismultiplikator = aReader.ReadFloat();
        // WriteData writes 1 or 0; any positive integer reads as true.
        aGlas.RundElliptischZusammenfassen = aReader.ReadInteger() > 0;
    }
}

void TVyn6DesignerSeitenVariablenObject::ReadZuschlag(TZorReader& aReader, Zuschlag& aZuschlag)
{
    aZuschlag.PreiszuordnungsNr = aReader.ReadInteger();
    aZuschlag.Edv = aReader.ReadString();
    // The material travels as an index and is mapped back through vyn6MaterialTypFromIndex, the
    // counterpart of vyn6MaterialIndexFromTyp in WriteData.
    aZuschlag.Material = vyn6MaterialTypFromIndex(aReader.ReadInteger());
    for (QString& lTitel : aZuschlag.Titel)
        lTitel = aReader.ReadString();
}

void TVyn6DesignerSeitenVariablenObject::ReadHiddenItems(TZorReader& aReader)
{
    fAusgeblendeteItems->BeginUpdate();
    // Cleared first so the record's names replace the hidden items instead of being added to them;
    // the update bracket wraps the whole batch.
    fAusgeblendeteItems->Clear();
    aReader.ReadListBegin();
    while (!aReader.EndOfList())
        fAusgeblendeteItems->Add(aReader.ReadString());
    aReader.ReadListEnd();
    fAusgeblendeteItems->EndUpdate();
}

void TVyn6DesignerSeitenVariablenObject::ReadData(TZorReader& aReader)
{
    TZorRecordScope lScope(aReader, QString::fromLatin1(cClass));
    // Versions 11 and up use the fixed full layout that WriteData writes; versions 1 to 10 use the
    // older layout that grew by blocks appended per version.
    const int lVersion = aReader.ReadInteger();
    if (lVersion >= 11) {
        // From version 12 every title of a lens slot is in the record; a version 11 record holds
        // only the first six.
        const int lTitel = lVersion >= 12 ? GlasTitelCount : 6;
        // Read over what the slot holds (a version 11 record has fewer
        // titles); a blank slot beyond those held is not made.
        for (int n = 0; n < GlasCount; ++n) {
            Glas lGlas = std::as_const(*this).GlasAt(n + 1, "ReadData");
            ReadGlas(aReader, lGlas, lTitel, true);
            // Example: with two slots held, a blank third slot from the record is not stored,
            // while a filled fifth slot makes slots three and four exist as default blanks.
            if (size_t(n) < fGlas.size() || !IsBlank(lGlas))
                GlasSlot(n) = std::move(lGlas);
        }
        for (int n = 0; n < ZuschlagCount; ++n) {
            Zuschlag lZuschlag = std::as_const(*this).ZuschlagAt(n + 1, "ReadData");
            ReadZuschlag(aReader, lZuschlag);
            if (size_t(n) < fZuschlag.size() || !IsBlank(lZuschlag))
                ZuschlagSlot(n) = std::move(lZuschlag);
        }
        // Slots that were held before reading but came back blank and trail the last filled one
        // are dropped here.
        TrimSlots();
        for (auto& lSpalte : fFreiText)
            for (QString& lText : lSpalte)
                lText = aReader.ReadString();
        // Read in WriteData's order: diameter preset flag and texts, range-bar limits, surcharge
        // multiplier, then the hidden names; changing the order on one side breaks every record.
        fDurchmesserVorgabeRundElliptischZusammenfassen = aReader.ReadBoolean();
        fDurchmesserVorgabeTextNurRund = aReader.ReadString();
        fDurchmesserVorgabeTextNurElliptisch = aReader.ReadString();
        fDurchmesserVorgabeTextRundElliptisch = aReader.ReadString();
        fLieferbereichsbalkenMin = aReader.ReadFloat();
        fLieferbereichsbalkenMax = aReader.ReadFloat();
        fZuschlagPreismultiplikatorAlle = aReader.ReadFloat();
        ReadHiddenItems(aReader);
        return;
    }
    // The shorter layout of versions 1 to 10.
    for (int n = 0; n < 8; ++n)
        ReadGlas(aReader, GlasSlot(n), 4, false);
    for (int n = 0; n < 9; ++n)
        ReadZuschlag(aReader, ZuschlagSlot(n));
    for (auto& lSpalte : fFreiText)
        for (QString& lText : lSpalte)
            lText = aReader.ReadString();
    // Version 2 adds surcharge slots 10 to 14 (indices 9 to 13 from 0).
    if (lVersion >= 2)
        for (int n = 9; n < 14; ++n)
            ReadZuschlag(aReader, ZuschlagSlot(n));
    if (lVersion >= 3) {
        fDurchmesserVorgabeRundElliptischZusammenfassen = aReader.ReadBoolean();
        fDurchmesserVorgabeTextNurRund = aReader.ReadString();
        fDurchmesserVorgabeTextNurElliptisch = aReader.ReadString();
        fDurchmesserVorgabeTextRundElliptisch = aReader.ReadString();
    }
    // In this layout the hidden names come before the range-bar limits, the reverse of the full
    // layout.
    if (lVersion >= 4)
        ReadHiddenItems(aReader);
    if (lVersion >= 5) {
        fLieferbereichsbalkenMin = aReader.ReadFloat();
        fLieferbereichsbalkenMax = aReader.ReadFloat();
    }
    // Version 6 adds the round/elliptic flag for the first eight lens slots only; slots 9 and 10
    // arrive in version 7 read without a flag, so theirs keeps the default.
    if (lVersion >= 6)
        for (int n = 0; n < 8; ++n)
            GlasSlot(n).RundElliptischZusammenfassen = aReader.ReadInteger() > 0;
    if (lVersion >= 7)
        for (int n = 8; n < 10; ++n)
            ReadGlas(aReader, GlasSlot(n), 4, false);
    // Version 8 adds a multiplier for each of the first ten lens slots.
    if (lVersion >= 8)
        for (int n = 0; n < 10; ++n)
            GlasSlot(n).Preismultiplikator = aReader.ReadFloat();
    // Version 9 adds the one multiplier shared by all surcharge slots.
    if (lVersion >= 9)
        fZuschlagPreismultiplikatorAlle = aReader.ReadFloat();
    // Version 10 adds titles 5 and 6 of the first ten lens slots and surcharge slots 15 to 28.
    if (lVersion >= 10) {
        for (int n = 0; n < 10; ++n) {
            GlasSlot(n).Titel[4] = aReader.ReadString();
            GlasSlot(n).Titel[5] = aReader.ReadString();
        }
        for (int n = 14; n < 28; ++n)
            ReadZuschlag(aReader, ZuschlagSlot(n));
    }
    // The old layout creates every slot it reads, even blank ones; the trailing blank ones are
    // dropped as in the full layout.
    TrimSlots();
}

void TVyn6DesignerSeitenVariablenObject::WriteData(TZorWriter& aWriter) const
{
    // Always writes the full layout with all GlasCount and ZuschlagCount slots; slots not held are
    // written from the shared blank, so the record's length does not depend on how many slots are
    // set.
    aWriter.WriteInteger(RecordVersion);
    for (int n = 1; n <= GlasCount; ++n) {
        const Glas& lGlas = GlasAt(n, "WriteData");
        aWriter.WriteInteger(lGlas.PreiszuordnungsNr);
        for (const QString& lTitel : lGlas.Titel)
            aWriter.WriteString(lTitel);
        aWriter.WriteString(lGlas.Edv);
        aWriter.WriteString(lGlas.Durchmesser.AsRm2String());
        aWriter.WriteString(lGlas.DurchmesserAlternativ.AsRm2String());
        for (const QString& lCode : lGlas.ZuschlagEdv)
            aWriter.WriteString(lCode);
        // The multiplier and flag end each lens slot, matching ReadGlas with aFull set.
        aWriter.WriteFloat(lGlas.Preismultiplikator);
        aWriter.WriteInteger(lGlas.RundElliptischZusammenfassen ? 1 : 0);
    }
    for (int n = 1; n <= ZuschlagCount; ++n) {
        const Zuschlag& lZuschlag = ZuschlagAt(n, "WriteData");
        aWriter.WriteInteger(lZuschlag.PreiszuordnungsNr);
        aWriter.WriteString(lZuschlag.Edv);
        aWriter.WriteInteger(vyn6MaterialIndexFromTyp(lZuschlag.Material));
        for (const QString& lTitel : lZuschlag.Titel)
            aWriter.WriteString(lTitel);
    }
    for (const auto& lSpalte : fFreiText)
        for (const QString& lText : lSpalte)
            aWriter.WriteString(lText);
    aWriter.WriteBoolean(fDurchmesserVorgabeRundElliptischZusammenfassen);
    aWriter.WriteString(fDurchmesserVorgabeTextNurRund);
    aWriter.WriteString(fDurchmesserVorgabeTextNurElliptisch);
    aWriter.WriteString(fDurchmesserVorgabeTextRundElliptisch);
    aWriter.WriteFloat(fLieferbereichsbalkenMin);
    aWriter.WriteFloat(fLieferbereichsbalkenMax);
    aWriter.WriteFloat(fZuschlagPreismultiplikatorAlle);
    // The hidden names are written as a list so ReadHiddenItems can read up to the list end
    // without a count.
    aWriter.WriteListBegin();
    for (int i = 0; i < fAusgeblendeteItems->Count(); ++i)
        aWriter.WriteString(fAusgeblendeteItems->Strings(i));
    aWriter.WriteListEnd();
}

// --- accessors ------------------------------------------------------------------

int TVyn6DesignerSeitenVariablenObject::GetGlasPreiszuordnungsNr(int aIndex) const
{
    // The accessors below check the slot index through GlasAt or ZuschlagAt; getters never create
    // a slot, setters always do.
    return GlasAt(aIndex, "GetGlasPreiszuordnungsNr").PreiszuordnungsNr;
}
void TVyn6DesignerSeitenVariablenObject::SetGlasPreiszuordnungsNr(int aIndex, int aValue)
{
    GlasAt(aIndex, "SetGlasPreiszuordnungsNr").PreiszuordnungsNr = aValue;
}
QString TVyn6DesignerSeitenVariablenObject::GetGlasTitel(int aIndex, int aTitel) const
{
    const Glas& lGlas = GlasAt(aIndex, "GetGlasTitel");
    if (aTitel < 1 || aTitel > GlasTitelCount)
        RaiseIndex("GetGlasTitel");
    return lGlas.Titel[size_t(aTitel - 1)];
}
void TVyn6DesignerSeitenVariablenObject::SetGlasTitel(int aIndex, int aTitel, const QString& aValue)
{
    // The slot is created by GlasAt before the title number is checked, so a call with a bad title
    // number raises but still leaves the vector lengthened to that slot.
    Glas& lGlas = GlasAt(aIndex, "SetGlasTitel");
    if (aTitel < 1 || aTitel > GlasTitelCount)
        RaiseIndex("SetGlasTitel");
    lGlas.Titel[size_t(aTitel - 1)] = aValue;
}
QString TVyn6DesignerSeitenVariablenObject::GetGlasEDV(int aIndex) const
{
    return GlasAt(aIndex, "GetGlasEDV").Edv;
}
void TVyn6DesignerSeitenVariablenObject::SetGlasEDV(int aIndex, const QString& aValue)
{
    GlasAt(aIndex, "SetGlasEDV").Edv = aValue;
}
Tvyn6Durchmesser TVyn6DesignerSeitenVariablenObject::GetGlasDurchmesser(int aIndex) const
{
    return GlasAt(aIndex, "GetGlasDurchmesser").Durchmesser;
}
void TVyn6DesignerSeitenVariablenObject::SetGlasDurchmesser(int aIndex, const Tvyn6Durchmesser& aValue)
{
    GlasAt(aIndex, "SetGlasDurchmesser").Durchmesser = aValue;
}
QString TVyn6DesignerSeitenVariablenObject::GetGlasDurchmesserStr(int aIndex) const
{
    return GlasAt(aIndex, "GetGlasDurchmesserStr").Durchmesser.AsString();
}
void TVyn6DesignerSeitenVariablenObject::SetGlasDurchmesserStr(int aIndex, const QString& aValue)
{
    // The text is parsed by Tvyn6Durchmesser::Create and replaces the whole diameter, elliptic
    // flag included.
    GlasAt(aIndex, "SetGlasDurchmesserStr").Durchmesser = Tvyn6Durchmesser::Create(aValue);
}
Tvyn6Durchmesser TVyn6DesignerSeitenVariablenObject::GetGlasDurchmesserAlternativ(int aIndex) const
{
    return GlasAt(aIndex, "GetGlasDurchmesserAlternativ").DurchmesserAlternativ;
}
void TVyn6DesignerSeitenVariablenObject::SetGlasDurchmesserAlternativ(int aIndex, const Tvyn6Durchmesser& aValue)
{
    GlasAt(aIndex, "SetGlasDurchmesserAlternativ").DurchmesserAlternativ = aValue;
}
QString TVyn6DesignerSeitenVariablenObject::GetGlasDurchmesserAlternativStr(int aIndex) const
{
    return GlasAt(aIndex, "GetGlasDurchmesserAlternativStr").DurchmesserAlternativ.AsString();
}
void TVyn6DesignerSeitenVariablenObject::SetGlasDurchmesserAlternativStr(int aIndex, const QString& aValue)
{
    GlasAt(aIndex, "SetGlasDurchmesserAlternativStr").DurchmesserAlternativ = Tvyn6Durchmesser::Create(aValue);
}
QString TVyn6DesignerSeitenVariablenObject::GetGlasZuschlagEdv(int aIndex, int aZuschlag) const
{
    const Glas& lGlas = GlasAt(aIndex, "GetGlasZuschlagEdv");
    if (aZuschlag < 1 || aZuschlag > GlasZuschlagCount)
        RaiseIndex("GetGlasZuschlagEdv");
    return lGlas.ZuschlagEdv[size_t(aZuschlag - 1)];
}
void TVyn6DesignerSeitenVariablenObject::SetGlasZuschlagEdv(int aIndex, int aZuschlag, const QString& aValue)
{
    // As with titles, the slot exists before the surcharge number is checked against
    // GlasZuschlagCount.
    Glas& lGlas = GlasAt(aIndex, "SetGlasZuschlagEdv");
    if (aZuschlag < 1 || aZuschlag > GlasZuschlagCount)
        RaiseIndex("SetGlasZuschlagEdv");
    lGlas.ZuschlagEdv[size_t(aZuschlag - 1)] = aValue;
}
bool TVyn6DesignerSeitenVariablenObject::GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int aIndex) const
{
    return GlasAt(aIndex, "GetGlasDurchmesserVorgabeRundElliptischZusammenfassen").RundElliptischZusammenfassen;
}
void TVyn6DesignerSeitenVariablenObject::SetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int aIndex, bool aValue)
{
    GlasAt(aIndex, "SetGlasDurchmesserVorgabeRundElliptischZusammenfassen").RundElliptischZusammenfassen = aValue;
}
double TVyn6DesignerSeitenVariablenObject::GetGlasPreismultiplikator(int aIndex) const
{
    return GlasAt(aIndex, "GetGlasPreismultiplikator").Preismultiplikator;
}
void TVyn6DesignerSeitenVariablenObject::SetGlasPreismultiplikator(int aIndex, double aValue)
{
    GlasAt(aIndex, "SetGlasPreismultiplikator").Preismultiplikator = aValue;
}
int TVyn6DesignerSeitenVariablenObject::GetZuschlagPreiszuordnungsNr(int aIndex) const
{
    return ZuschlagAt(aIndex, "GetZuschlagPreiszuordnungsNr").PreiszuordnungsNr;
}
void TVyn6DesignerSeitenVariablenObject::SetZuschlagPreiszuordnungsNr(int aIndex, int aValue)
{
    ZuschlagAt(aIndex, "SetZuschlagPreiszuordnungsNr").PreiszuordnungsNr = aValue;
}
QString TVyn6DesignerSeitenVariablenObject::GetZuschlagEdv(int aIndex) const
{
    return ZuschlagAt(aIndex, "GetZuschlagEdv").Edv;
}
void TVyn6DesignerSeitenVariablenObject::SetZuschlagEdv(int aIndex, const QString& aValue)
{
    ZuschlagAt(aIndex, "SetZuschlagEdv").Edv = aValue;
}
Tvyn6Material TVyn6DesignerSeitenVariablenObject::GetZuschlagMaterial(int aIndex) const
{
    return ZuschlagAt(aIndex, "GetZuschlagMaterial").Material;
}
void TVyn6DesignerSeitenVariablenObject::SetZuschlagMaterial(int aIndex, Tvyn6Material aValue)
{
    ZuschlagAt(aIndex, "SetZuschlagMaterial").Material = aValue;
}
QString TVyn6DesignerSeitenVariablenObject::GetZuschlagTitel(int aIndex, int aTitel) const
{
    const Zuschlag& lZuschlag = ZuschlagAt(aIndex, "GetZuschlagTitel");
    if (aTitel < 1 || aTitel > ZuschlagTitelCount)
        RaiseIndex("GetZuschlagTitel");
    return lZuschlag.Titel[size_t(aTitel - 1)];
}
void TVyn6DesignerSeitenVariablenObject::SetZuschlagTitel(int aIndex, int aTitel, const QString& aValue)
{
    Zuschlag& lZuschlag = ZuschlagAt(aIndex, "SetZuschlagTitel");
    if (aTitel < 1 || aTitel > ZuschlagTitelCount)
        RaiseIndex("SetZuschlagTitel");
    lZuschlag.Titel[size_t(aTitel - 1)] = aValue;
}
QString TVyn6DesignerSeitenVariablenObject::GetFreiText(int aSpalte, int aZeile) const
{
    if (aSpalte < 1 || aSpalte > FreiTextSpalten || aZeile < 1 || aZeile > FreiTextZeilen)
        RaiseIndex("GetFreiText");
    return fFreiText[size_t(aSpalte - 1)][size_t(aZeile - 1)];
}
void TVyn6DesignerSeitenVariablenObject::SetFreiText(int aSpalte, int aZeile, const QString& aValue)
{
    if (aSpalte < 1 || aSpalte > FreiTextSpalten || aZeile < 1 || aZeile > FreiTextZeilen)
        RaiseIndex("SetFreiText");
    fFreiText[size_t(aSpalte - 1)][size_t(aZeile - 1)] = aValue;
}

// --- through the data model -----------------------------------------------------

QString TVyn6DesignerSeitenVariablenObject::GetGlasName(int aIndex) const
{
    const QString lEdv = GetGlasEDV(aIndex);
    // Only the code is stored; the name is looked up in the lens list on every read, so it follows
    // renames in the data model.
    return Vyn6DesignerBaseObject().Vyn6Dataobject().Glasliste()->GlasnameByEdvCode(lEdv, 1, blkLang);
}

void TVyn6DesignerSeitenVariablenObject::SetGlasName(int aIndex, const QString& aValue)
{
    // The name is turned into a code through the lens list and only that code is kept in the slot.
    const QString lEdv = Vyn6DesignerBaseObject().Vyn6Dataobject().Glasliste()->GlasEdvCodeByName(aValue, 1, blkLang);
    SetGlasEDV(aIndex, lEdv);
}

QString TVyn6DesignerSeitenVariablenObject::GetGlasZuschlagName(int aIndex, int aZuschlag) const
{
    return ZuschlagNameFromEdv(GetGlasZuschlagEdv(aIndex, aZuschlag));
}

void TVyn6DesignerSeitenVariablenObject::SetGlasZuschlagName(int aIndex, int aZuschlag, const QString& aValue)
{
    SetGlasZuschlagEdv(aIndex, aZuschlag, ZuschlagEdvFromName(aValue));
}

QString TVyn6DesignerSeitenVariablenObject::GetZuschlagName(int aIndex) const
{
    return ZuschlagNameFromEdv(GetZuschlagEdv(aIndex));
}

void TVyn6DesignerSeitenVariablenObject::SetZuschlagName(int aIndex, const QString& aValue)
{
    SetZuschlagEdv(aIndex, ZuschlagEdvFromName(aValue));
}

QString TVyn6DesignerSeitenVariablenObject::ZuschlagEdvFromName(const QString& aName) const
{
    // Surcharge names and codes map through the coating list; these two helpers serve both the
    // surcharges of lens slots and the surcharge slots.
    return Vyn6DesignerBaseObject().Vyn6Dataobject().Beschichtungsliste()->BeschichtungsEdvCodeByName(aName, 1, QString());
}

QString TVyn6DesignerSeitenVariablenObject::ZuschlagNameFromEdv(const QString& aEdv) const
{
    return Vyn6DesignerBaseObject().Vyn6Dataobject().Beschichtungsliste()->BeschichtungsNameByEdvCode(aEdv);
}

void TVyn6DesignerSeitenVariablenObject::ElementeAusblenden(const QList<TZorDrawItem*>& aItems)
{
    fAusgeblendeteItems->BeginUpdate();
    // Null entries are skipped; items are remembered by their name, so an item renamed later no
    // longer matches its entry.
    for (const TZorDrawItem* lItem : aItems)
        if (lItem != nullptr)
            fAusgeblendeteItems->Add(lItem->Name());
    fAusgeblendeteItems->EndUpdate();
}

void TVyn6DesignerSeitenVariablenObject::ElementeEinblenden(const QList<TZorDrawItem*>& aItems)
{
    fAusgeblendeteItems->BeginUpdate();
    for (const TZorDrawItem* lItem : aItems) {
        if (lItem == nullptr)
            continue;
        // Removes the entry IndexOf finds for the name; names that were not hidden are passed
        // over.
        const int lIndex = fAusgeblendeteItems->IndexOf(lItem->Name());
        if (lIndex >= 0)
            fAusgeblendeteItems->Delete(lIndex);
    }
    fAusgeblendeteItems->EndUpdate();
}

Tvyn6DataGlas* TVyn6DesignerSeitenVariablenObject::GlasObject(int aIndex) const
{
    const QString lEdv = GetGlasEDV(aIndex);
    // An empty code gives no lens before the document is asked, so slots never set need no
    // document.
    if (lEdv.isEmpty())
        return nullptr;
    return Vyn6DesignerBaseObject().Vyn6Dataobject().Glasliste()->GlasObjectByEdvCode(lEdv, 1);
}

Tvyn6DataBeschichtung* TVyn6DesignerSeitenVariablenObject::ZuschlagObject(int aIndex) const
{
    const QString lEdv = GetZuschlagEdv(aIndex);
    if (lEdv.isEmpty())
        return nullptr;
    return Vyn6DesignerBaseObject().Vyn6Dataobject().Beschichtungsliste()->BeschichtungsObjectByEdvCode(lEdv);
}

// --- texts ------------------------------------------------------------------------

QString TVyn6DesignerSeitenVariablenObject::GetTextData(int aAnzeigetyp, int aAnzeigetypZusatz,
                                                        int aPreiskombination, int aInfoZeilenNummer) const
{
    // The placeholder mode wins over everything, even over unknown kinds and details.
    if (FTextDataMitXXAnzeigen)
        return QStringLiteral("XX");
    if (aAnzeigetypZusatz == zus::NichtDefiniert)
        return QStringLiteral("SV-Daten");
    if (aAnzeigetyp >= 0 && aAnzeigetyp < cGlasKinds)
        return GlastextFromAnzeigetypZusatz(aAnzeigetyp + 1, aAnzeigetypZusatz, aPreiskombination,
                                            aInfoZeilenNummer);
    // Surcharge kinds become 1-based slots too: kind 31 gives slot 31 - 30 + 1 = 2.
    if (aAnzeigetyp >= cGlasKinds && aAnzeigetyp < cGlasKinds + cZuschlagKinds)
        return ZuschlagtextFromAnzeigetypZusatz(aAnzeigetyp - cGlasKinds + 1, aAnzeigetypZusatz, aInfoZeilenNummer);
    if (aAnzeigetyp == cKindFreitext)
        return FreitextFromAnzeigetypZusatz(aAnzeigetypZusatz);
    if (aAnzeigetyp == cKindSeite)
        return SeitenEigenschaftenFromAnzeigetypZusatz(aAnzeigetypZusatz);
    // Any other kind, a negative one included, shows nothing.
    return QString();
}

QString TVyn6DesignerSeitenVariablenObject::GlastextFromAnzeigetypZusatz(int aIndex, int z, int aPreiskombination,
                                                                         int aInfoZeilenNummer) const
{
    // The slot index is checked first, so an index outside the lens slots raises even for details
    // that would show nothing.
    const Glas& lSlot = GlasAt(aIndex, "GlastextFromAnzeigetypZusatz");
    if (InRange(z, zus::GlasTitelFirst, zus::GlasTitelLast))
        return lSlot.Titel[size_t(z - zus::GlasTitelFirst)];
    switch (z) {
    case zus::GlasName: return GetGlasName(aIndex);
    case zus::GlasEDV: return lSlot.Edv;
    // The code is split by position into its first three characters and characters four to six; a
    // shorter code gives a shorter or empty part.
    case zus::GlasEDV123: return lSlot.Edv.mid(0, 3);
    case zus::GlasEDV456: return lSlot.Edv.mid(3, 3);
    case zus::GlasDurchmesser: return lSlot.Durchmesser.AsString();
    default: break;
    }
    if (InRange(z, zus::GlasZuschlagFirst, zus::GlasZuschlagLast)) {
        const int k = (z - zus::GlasZuschlagFirst) / 2 + 1;
        return (z - zus::GlasZuschlagFirst) % 2 == 0 ? GetGlasZuschlagName(aIndex, k)
                                                     : lSlot.ZuschlagEdv[size_t(k - 1)];
    }
    if (InRange(z, zus::GlasPreisFirst, zus::GlasPreisLast)) {
        // A combination index outside the table falls back to the first entry, 12345, which
        // Glaspreis reads as all five surcharges added.
        const int lCode = aPreiskombination >= 0 && aPreiskombination < int(cPreiskombinationCodes.size())
                              ? cPreiskombinationCodes[size_t(aPreiskombination)]
                              : cPreiskombinationCodes[0];
        return Glaspreis(aIndex, (z - zus::GlasPreisFirst) / 4 + 1, (z - zus::GlasPreisFirst) % 4 + 1, lCode);
    }
    if (InRange(z, zus::GlasSphFirst, zus::GlasSphLast))
        return GlasSph(aIndex, z - zus::GlasSphFirst + 1);
    if (InRange(z, zus::GlasCylFirst, zus::GlasCylLast))
        return GlasCyl(aIndex, z - zus::GlasCylFirst + 1);
    if (InRange(z, zus::GlasDmFirst, zus::GlasDmLast))
        return GlasDurchmesserNrStr(aIndex, z - zus::GlasDmFirst + 1);
    if (InRange(z, zus::GlasDmEllFirst, zus::GlasDmEllLast))
        return GlasDurchmesserNrElliptischText(aIndex, z - zus::GlasDmEllFirst + 1);
    if (InRange(z, zus::GlasDmWertFirst, zus::GlasDmWertLast))
        return GlasDurchmesserNrWertStr(aIndex, (z - zus::GlasDmWertFirst) % 8 + 1, (z - zus::GlasDmWertFirst) / 8);
    if (InRange(z, zus::WirkungVonBisFirst, zus::WirkungVonBisLast))
        return GlasWirkungSphCyl(aIndex, z - zus::WirkungVonBisFirst + 1, true, true);
    if (InRange(z, zus::WirkungVonFirst, zus::WirkungVonLast))
        return GlasWirkungSphCyl(aIndex, z - zus::WirkungVonFirst + 1, true, false);
    if (InRange(z, zus::WirkungBisFirst, zus::WirkungBisLast))
        return GlasWirkungSphCyl(aIndex, z - zus::WirkungBisFirst + 1, false, true);
    if (InRange(z, zus::WirkungDmFirst, zus::WirkungDmLast))
        return GlasWirkungDM(aIndex, z - zus::WirkungDmFirst + 1);
    if (InRange(z, zus::EigenschaftFirst, zus::EigenschaftLast))
        return GlasEigenschaft(aIndex, z - zus::EigenschaftFirst);
    if (InRange(z, zus::InfoFirst, zus::InfoLast)) {
        // Info lines come from the lens object, so a slot whose code the lens list does not know
        // shows nothing.
        const Tvyn6DataGlas* lGlas = GlasObject(aIndex);
        if (lGlas == nullptr)
            return QString();
        const auto lType = static_cast<Tvyn6InformationFieldType>(z - zus::InfoFirst + 1);
        return InfotextZeile(lGlas->Info()->GetInfotext(1, lType), aInfoZeilenNummer);
    }
    return QString();
}

QString TVyn6DesignerSeitenVariablenObject::ZuschlagtextFromAnzeigetypZusatz(int aIndex, int z,
                                                                             int aInfoZeilenNummer) const
{
    // Surcharge kinds offer name, code, price, two titles and the info lines; lens details such as
    // prices or ranges give empty text here.
    const Zuschlag& lSlot = ZuschlagAt(aIndex, "ZuschlagtextFromAnzeigetypZusatz");
    switch (z) {
    case zus::ZuschlagName: return GetZuschlagName(aIndex);
    case zus::ZuschlagEDV: return lSlot.Edv;
    case zus::ZuschlagPreis: return ZuschlagPreis(aIndex);
    case zus::ZuschlagTitel1: return lSlot.Titel[0];
    case zus::ZuschlagTitel2: return lSlot.Titel[1];
    default: break;
    }
    if (InRange(z, zus::InfoFirst, zus::InfoLast)) {
        const Tvyn6DataBeschichtung* lBesch = ZuschlagObject(aIndex);
        if (lBesch == nullptr)
            return QString();
        const auto lType = static_cast<Tvyn6InformationFieldType>(z - zus::InfoFirst + 1);
        return InfotextZeile(lBesch->Info()->GetInfotext(1, lType), aInfoZeilenNummer);
    }
    return QString();
}

QString TVyn6DesignerSeitenVariablenObject::FreitextFromAnzeigetypZusatz(int z) const
{
    if (!InRange(z, zus::FreitextFirst, zus::FreitextLast))
        return QString();
    // The same column and row split as in the zus table; details outside the free-text range give
    // empty text.
    return fFreiText[size_t((z - zus::FreitextFirst) / 9)][size_t((z - zus::FreitextFirst) % 9)];
}

QString TVyn6DesignerSeitenVariablenObject::SeitenEigenschaftenFromAnzeigetypZusatz(int z) const
{
    if (z == zus::Seitennummer)
        return fSeitennummer;
    if (z == zus::SeitennummerZusatz)
        return fSeitennummerZusatz;
    return QString();
}

QString TVyn6DesignerSeitenVariablenObject::PriceText(double aValue) const
{
    // Formatted with the document's decimal places and no plus sign, then given the document's
    // comma separator.
    const TVyn6DesignerBaseObject& lRoot = Vyn6DesignerBaseObject();
    return lRoot.UpdateKommaseparator(FloatToDecimalText(lRoot.Nachkommastellen(), false, false, aValue));
}

QString TVyn6DesignerSeitenVariablenObject::Glaspreis(int aIndex, int aSphNr, int aCylNr,
                                                      int aPreiskombinationCode) const
{
    const Glas& lSlot = GlasAt(aIndex, "Glaspreis");
    TVyn6DesignerBaseObject& lRoot = Vyn6DesignerBaseObject();
    // The price id depends on the slot's assignment number and on fPreisArt, so the same slot
    // shows other prices for another price kind.
    const int lPreisId = lRoot.PreisbezeichnungsIdFromPreiszuordnungsNr(lSlot.PreiszuordnungsNr, fPreisArt);
    Tvyn6DataGlas* lGlas = GlasObject(aIndex);
    // A slot without a known lens shows empty text rather than zero.
    if (lGlas == nullptr)
        return QString();
    const int lSph = lGlas->Preisgruppen()->SphByIndex(aSphNr);
    const int lCyl = lGlas->Preisgruppen()->CylByIndex(aCylNr);
    Tvyn6DataGlasPreisListe& lPrices = *lGlas->GlasPreisListe();
    // The main diameter is asked first; only when its price is zero is the alternative diameter
    // tried.
    double lValue = lPrices.GetGlaspreisValue(lSph, lCyl, lSlot.Durchmesser, lPreisId, 0, true);
    if (doubZero(lValue))
        lValue = lPrices.GetGlaspreisValue(lSph, lCyl, lSlot.DurchmesserAlternativ, lPreisId, 0, true);
    // Surcharges are added only to a base price that was found, so a lens without a price in that
    // group shows zero, not the surcharges alone.
    if (!doubZero(lValue)) {
        const QString lDigits = QString::number(aPreiskombinationCode);
        // A cylinder group below 1 counts as spherical for the surcharge prices, any other value
        // as toric.
        const Tvyn6BeschichtungSphTor lSphTor = lCyl < 1 ? bstSphaerisch : bstTorisch;
        // Each digit of the combination code names a surcharge of the lens slot to add: code 135
        // adds surcharges 1, 3 and 5, code 0 adds none.
        for (int k = 1; k <= GlasZuschlagCount; ++k)
            if (aPreiskombinationCode != 0 && lDigits.contains(QChar(u'0' + k)))
                lValue += lRoot.Vyn6Dataobject().Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(
                    lSlot.ZuschlagEdv[size_t(k - 1)], lSphTor, lPreisId, lSlot.Edv);
    }
    // The slot's multiplier scales the base price and the added surcharges together.
    return PriceText(lValue * lSlot.Preismultiplikator);
}

QString TVyn6DesignerSeitenVariablenObject::ZuschlagPreis(int aZuschlagIndex) const
{
    const Zuschlag& lSlot = ZuschlagAt(aZuschlagIndex, "ZuschlagPreis");
    TVyn6DesignerBaseObject& lRoot = Vyn6DesignerBaseObject();
    const Tvyn6DataGlas* lGlas1 = GlasObject(1);
    // The one/multi-strength key comes from the lens of slot 1 whichever surcharge is asked;
    // without that lens bemEgal is used.
    const Tvyn6BeschichtungEinMehr lEinMehr =
        lGlas1 != nullptr ? vyn6BeschichtungEinMehrFromEinmehrstaerken(lGlas1->EinMehrstaerken()) : bemEgal;
    double lValue = 0;
    if (Tvyn6DataBeschichtung* lBesch = ZuschlagObject(aZuschlagIndex)) {
        const int lPreisId = lRoot.PreisbezeichnungsIdFromPreiszuordnungsNr(lSlot.PreiszuordnungsNr, fPreisArt);
        Tvyn6DataBeschichtungspreisListe& lPrices = *lBesch->BeschichtungsPreisListe();
        const auto lKey = [&](Tvyn6BeschichtungSphTor aSphTor) {
            return TvynxBeschichtungsPreisRm2Prop::create(lSlot.Material, aSphTor, lEinMehr, QString());
        };
        // A price valid for either lens shape is tried first.
        lValue = lPrices.GetBeschichtungspreisValueEgalVerwenden(QString(), lKey(bstEgal), lPreisId, true);
        if (doubZero(lValue)) {
            const double lSph = lPrices.GetBeschichtungspreisValueEgalVerwenden(QString(), lKey(bstSphaerisch), lPreisId, true);
            const double lTor = lPrices.GetBeschichtungspreisValueEgalVerwenden(QString(), lKey(bstTorisch), lPreisId, true);
            // Otherwise the spherical and toric prices count only when they agree: 12.50 and 12.50
            // give 12.50, while 12.50 and 18.00 give 0.
            lValue = doubZero(lSph - lTor) ? lSph : 0;
        }
    }
    // Every surcharge slot uses the one shared fZuschlagPreismultiplikatorAlle, while each lens
    // slot has its own multiplier.
    return PriceText(lValue * fZuschlagPreismultiplikatorAlle);
}

QString TVyn6DesignerSeitenVariablenObject::GlasSph(int aIndex, int aSphNr) const
{
    const Tvyn6DataGlas* lGlas = GlasObject(aIndex);
    if (lGlas == nullptr)
        return QString();
    const int lSph = lGlas->Preisgruppen()->SphByIndex(aSphNr);
    // A negative group value from the price groups shows as empty text.
    return lSph < 0 ? QString() : QString::number(lSph);
}

QString TVyn6DesignerSeitenVariablenObject::GlasCyl(int aIndex, int aCylNr) const
{
    const Tvyn6DataGlas* lGlas = GlasObject(aIndex);
    if (lGlas == nullptr)
        return QString();
    const int lCyl = lGlas->Preisgruppen()->CylByIndex(aCylNr);
    return lCyl < 0 ? QString() : QString::number(lCyl);
}

Tvyn6Durchmesser TVyn6DesignerSeitenVariablenObject::GlasDurchmesserNr(int aGlasIndex, int aDurchmesserIndex) const
{
    const Glas& lSlot = GlasAt(aGlasIndex, "GlasDurchmesserNr");
    const Tvyn6DataGlas* lGlas = GlasObject(aGlasIndex);
    if (lGlas == nullptr)
        return Tvyn6Durchmesser();
    // The n-th diameter of the lens's ranges, with round and elliptic merged as the slot's flag
    // says and in the order the document sets.
    return lGlas->WirkungsListe()->GlasdurchmesserFromDurchmesserindex(
        aDurchmesserIndex, lSlot.RundElliptischZusammenfassen,
        Vyn6DesignerBaseObject().DurchmesserreihenfolgeGrossNachKlein(), false);
}

QString TVyn6DesignerSeitenVariablenObject::GlasDurchmesserNrStr(int aGlasIndex, int aDurchmesserIndex) const
{
    return GlasDurchmesserNr(aGlasIndex, aDurchmesserIndex).AsString();
}

QString TVyn6DesignerSeitenVariablenObject::GlasDurchmesserNrElliptischText(int aGlasIndex, int aDurchmesserIndex) const
{
    const Tvyn6DataGlas* lGlas = GlasObject(aGlasIndex);
    if (lGlas == nullptr)
        return QString();
    Tvyn6Durchmesser lDm = GlasDurchmesserNr(aGlasIndex, aDurchmesserIndex);
    // No diameter at that number gives empty text.
    if (lDm.Dm1() <= 0)
        return QString();
    // The same diameter is looked up once as round and once as elliptic; the pair of results picks
    // one of the three preset texts, none when neither exists.
    lDm.SetElliptisch(false);
    const bool lRund = lGlas->WirkungsListe()->GlasdurchmesserVorhanden(lDm);
    lDm.SetElliptisch(true);
    const bool lElliptisch = lGlas->WirkungsListe()->GlasdurchmesserVorhanden(lDm);
    if (lRund && lElliptisch)
        return fDurchmesserVorgabeTextRundElliptisch;
    if (lRund)
        return fDurchmesserVorgabeTextNurRund;
    if (lElliptisch)
        return fDurchmesserVorgabeTextNurElliptisch;
    return QString();
}

double TVyn6DesignerSeitenVariablenObject::GlasDurchmesserNrWert(int aGlasIndex, int aDurchmesserIndex,
                                                                 int aWhich) const
{
    const Tvyn6DataGlas* lGlas = GlasObject(aGlasIndex);
    if (lGlas == nullptr)
        return 0;
    const Tvyn6Durchmesser lDm = GlasDurchmesserNr(aGlasIndex, aDurchmesserIndex);
    const bool lSmallest = aWhich == 0 || aWhich == 3;
    // Starts at 100 when a minimum is asked and at -100 for a maximum, so any matching range value
    // inside that span replaces it; no matching range gives 0.
    double lValue = lSmallest ? 100 : -100;
    bool lFound = false;
    const Tvyn6DataGlasWirkungsListe& lRanges = *lGlas->WirkungsListe();
    for (int i = 0; i < lRanges.Count(); ++i) {
        const Tvyn6DataGlasWirkung* lRange = lRanges.WirkungsObjectByIndex(i);
        // Every range with the same diameter takes part; the result is the extreme over all of
        // them.
        if (lRange == nullptr || !lRange->DM.SameAs(lDm))
            continue;
        lFound = true;
        switch (aWhich) {
        case 0: lValue = std::min(lValue, lRange->sphVon); break;
        case 1: lValue = std::max(lValue, lRange->sphbis); break;
        case 2: lValue = std::max(lValue, lRange->CylBisRM2); break;
        case 3: lValue = std::min(lValue, lRange->AddVon); break;
        // Any aWhich other than 0 to 3 takes the largest AddBis.
        default: lValue = std::max(lValue, lRange->AddBis); break;
        }
    }
    return lFound ? lValue : 0;
}

QString TVyn6DesignerSeitenVariablenObject::GlasDurchmesserNrWertStr(int aGlasIndex, int aDurchmesserIndex,
                                                                     int aWhich) const
{
    // No diameter at that number gives empty text instead of a formatted 0.
    if (GlasDurchmesserNr(aGlasIndex, aDurchmesserIndex).Dm1() <= 0)
        return QString();
    const TVyn6DesignerBaseObject& lRoot = Vyn6DesignerBaseObject();
    // A plus sign for the sphere values (0 and 1), for the cylinder value (2) only when the
    // document's PlusCylZeigen is set, never for the additions; always two decimals.
    const bool lPlus = aWhich <= 1 || (aWhich == 2 && lRoot.PlusCylZeigen());
    return lRoot.UpdateKommaseparator(
        FloatToDecimalText(2, lPlus, false, GlasDurchmesserNrWert(aGlasIndex, aDurchmesserIndex, aWhich)));
}

QString TVyn6DesignerSeitenVariablenObject::GlasWirkungSphCyl(int aIndex, int aWirkungNr, bool aVonAnzeigen,
                                                              bool aBisAnzeigen) const
{
    const Tvyn6DataGlas* lGlas = GlasObject(aIndex);
    if (lGlas == nullptr)
        return QString();
    // aWirkungNr counts from 1, the range list from 0, so 1 asks for the first range.
    const Tvyn6DataGlasWirkung* lRange = lGlas->WirkungsListe()->WirkungsObjectByIndex(aWirkungNr - 1);
    if (lRange == nullptr)
        return QString();
    const QString lVon = FloatToDecimalText(2, true, false, lRange->sphVon);
    const QString lBis = FloatToDecimalText(2, true, false, lRange->sphbis);
    // Both ends are joined with " bis "; otherwise only the end asked, and both ends always carry
    // their sign.
    if (aVonAnzeigen && aBisAnzeigen)
        return lVon + QStringLiteral(" bis ") + lBis;
    return aVonAnzeigen ? lVon : lBis;
}

QString TVyn6DesignerSeitenVariablenObject::GlasWirkungDM(int aIndex, int aWirkungNr) const
{
    const Tvyn6DataGlas* lGlas = GlasObject(aIndex);
    if (lGlas == nullptr)
        return QString();
    const Tvyn6DataGlasWirkung* lRange = lGlas->WirkungsListe()->WirkungsObjectByIndex(aWirkungNr - 1);
    if (lRange == nullptr)
        return QString();
    // The diameter text follows the diameter sign.
    return QStringLiteral("\u00D8") + lRange->DM.AsString();
}

QString TVyn6DesignerSeitenVariablenObject::GlasEigenschaft(int aIndex, int aWhich) const
{
    const Tvyn6DataGlas* lGlas = GlasObject(aIndex);
    if (lGlas == nullptr)
        return QString();
    const TVyn6DesignerBaseObject& lRoot = Vyn6DesignerBaseObject();
    const int lDecimals = lRoot.Nachkommastellen();
    QString lText;
    // aWhich picks the property; 4 and any larger value give the UV edge.
    switch (aWhich) {
    case 0: lText = lGlas->BrechungsindexStr(lDecimals); break;
    case 1: lText = lGlas->abbeStr(lDecimals); break;
    case 2: lText = lGlas->DichteStr(false, lDecimals); break;
    case 3: lText = lGlas->UVAStr(false, 0); break;
    default: lText = lGlas->UVKanteStr(false); break;
    }
    // Property texts get the document's comma separator like the prices.
    return lRoot.UpdateKommaseparator(lText);
}

QString TVyn6DesignerSeitenVariablenObject::InfotextZeile(const QString& aTextzeilen, int aZeile)
{
    // Lines count from 1; zero, a negative number or a line past the last one give empty text.
    if (aZeile < 1)
        return QString();
    TStringList lLines;
    lLines.SetText(aTextzeilen);
    return aZeile <= lLines.Count() ? lLines[aZeile - 1] : QString();
}
