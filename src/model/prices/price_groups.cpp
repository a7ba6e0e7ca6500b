/*
 * Implements the price-group grid of a lens as two 64-bit flag words, sphere and cylinder, with
 * group n in bit n. The anonymous helpers do the bit work: masking to a last group, counting,
 * finding the n-th flag, searching neighbours and mapping a value to a group. The class methods
 * forward to them with the axis's last group, which is 50 for sphere and 10 for cylinder listing.
 * XML reading maps "S<n>"/"C<n>" elements to flags. PricegroupFromFromRefraValue first transposes
 * the refraction to the cylinder convention set on the root's address list.
 */
#include "model/prices/price_groups.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "catalogue_types/refraction_range.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/lenses/lens.h"

#include <bit>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Flags = Tvyn6DataPreisgruppen::Flags;

bool InGrid(int aIndex)
{
    // Single-flag access checks only 0..50 on both axes, so GetCyl and SetCyl accept cylinder
    // groups 11..50 even though counting, listing and writing stop at 10.
    return aIndex >= 0 && aIndex <= Tvyn6DataPreisgruppen::kMaxGruppe;
}

bool IsSet(Flags aFlags, int aGroup)
{
    // Callers keep aGroup within 0..50, so the shift stays below 64.
    return ((aFlags >> aGroup) & 1u) != 0;
}

void Put(Flags& aFlags, int aGroup, bool aValue)
{
    const Flags bit = Flags(1) << aGroup;
    // For group 3 the bit is 8; setting ORs it in, clearing ANDs with its complement, and other
    // groups stay untouched.
    aFlags = aValue ? (aFlags | bit) : (aFlags & ~bit);
}

// The flags of groups 0..aLast.
Flags Upto(Flags aFlags, int aLast)
{
    // The guard avoids shifting a 64-bit one by 64, which is undefined; aLast 10 gives mask 0x7FF,
    // keeping bits 0..10.
    return aLast >= 63 ? aFlags : aFlags & ((Flags(1) << (aLast + 1)) - 1);
}

int CountFlags(Flags aFlags, int aLast)
{
    return std::popcount(Upto(aFlags, aLast));
}

int NthFlag(Flags aFlags, int aLast, int aIndex)
{
    if (aIndex < 1)
        return -1;
    Flags rest = Upto(aFlags, aLast);
    // Each pass clears the lowest set bit, so countr_zero yields flagged groups in ascending
    // order; with flags {2,4,6} and aIndex 2 the second pass returns 4.
    for (int seen = 1; rest != 0; ++seen, rest &= rest - 1)
        if (seen == aIndex)
            return std::countr_zero(rest);
    return -1;
}

QList<int> FlaggedGroups(Flags aFlags, int aLast)
{
    QList<int> result;
    for (Flags rest = Upto(aFlags, aLast); rest != 0; rest &= rest - 1)
        result.append(std::countr_zero(rest));
    return result;
}

void GroupsToStrings(Flags aFlags, int aLast, TStringList& aStrings, bool aZweistellig)
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int group : FlaggedGroups(aFlags, aLast))
        aStrings.Add(aZweistellig ? IntToZeroPaddedText(group, 2) : QString::number(group));
}

int NextBelow(Flags aFlags, int aGroup)
{
    // Group 0 or below has no lower group.
    if (aGroup <= 0)
        return -1;
    // Keeps bits 0..aGroup-1 (capped at 50) and takes the highest set bit as 63 minus leading
    // zeros; flags {2,4,6} with aGroup 5 keep {2,4} and give 4.
    const Flags below = Upto(aFlags, std::min(aGroup - 1, Tvyn6DataPreisgruppen::kMaxGruppe));
    return below == 0 ? -1 : 63 - std::countl_zero(below);
}

int NextAbove(Flags aFlags, int aGroup)
{
    // A negative group starts the search at 0. Shifting right by first puts that group in bit 0;
    // flags {2,4,6} with aGroup 4 give first 5, shifted bit 1, result 6.
    const int first = std::max(aGroup + 1, 0);
    if (first > Tvyn6DataPreisgruppen::kMaxGruppe)
        return -1;
    const Flags above = Upto(aFlags, Tvyn6DataPreisgruppen::kMaxGruppe) >> first;
    return above == 0 ? -1 : first + std::countr_zero(above);
}

// The smallest flagged group not below |value| - 0.0001. A NaN value fails
// every comparison that would reject a group, so it takes the first flagged
// group.
int GroupForValue(Flags aFlags, double aValue)
{
    // The tolerance lets rounding noise stay in a whole group: 4.00005 gives limit 3.99995, so
    // group 4 with {2,4,6}; -2.25 gives 2.2499, which group 2 misses, so group 4.
    const double limit = std::fabs(aValue) - 0.0001;
    for (int i = 0; i <= Tvyn6DataPreisgruppen::kMaxGruppe; ++i) {
        if (!IsSet(aFlags, i))
            continue;
        if (std::isnan(limit) || double(i) >= limit)
            return i;
    }
    // A value above the largest flagged group has no group.
    return -1;
}

// "S12" / "C3": the group of an element named aPrefix + number, -1 otherwise.
int GroupOfElement(const QString& aElement, QChar aPrefix, int aLast)
{
    // The prefix is compared upper-cased, so "s12" counts as sphere 12; a non-numeric rest such as
    // "S1x" fails toInt.
    if (aElement.size() < 2 || aElement.at(0).toUpper() != aPrefix)
        return -1;
    bool ok = false;
    const int group = QStringView(aElement).mid(1).toInt(&ok);
    // A number past aLast gives -1, so "C11" matches neither branch and is ignored.
    return ok && group >= 0 && group <= aLast ? group : -1;
}

} // namespace

Tvyn6DataPreisgruppen::Tvyn6DataPreisgruppen(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                             bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataPreisgruppen::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Sphere runs over 0..50 and cylinder only over 0..10, so cylinder flags above 10 do not reach
    // the XML.
    for (int i = 0; i <= kMaxGruppe; ++i)
        WriteXmlBoolElement(aStream, u"S"_s + QString::number(i), IsSet(fSphArr, i), true, false);
    for (int i = 0; i <= kMaxCylListGruppe; ++i)
        WriteXmlBoolElement(aStream, u"C"_s + QString::number(i), IsSet(fCylArr, i), true, false);
}

void Tvyn6DataPreisgruppen::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                        const QString& aElement, const QString& aValue, const QString& AttribName,
                                        const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // An element taken as a sphere group is not tried as cylinder; the value text is turned into
    // the flag by StrToBooleanExt.
    if (const int sph = GroupOfElement(aElement, u'S', kMaxGruppe); sph >= 0)
        Put(fSphArr, sph, StrToBooleanExt(aValue));
    else if (const int cyl = GroupOfElement(aElement, u'C', kMaxCylListGruppe); cyl >= 0)
        Put(fCylArr, cyl, StrToBooleanExt(aValue));
}

QString Tvyn6DataPreisgruppen::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    QString text =
        TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Preisgruppen) + u" "_s);
    // Only a lens parent adds its long name and code in parentheses; any other parent leaves the
    // base prefix alone.
    if (const Tvyn6DataGlas* lens = ParentGlas())
        text += u"  "_s + lens->GlasBezeichnungLang1() + u"("_s + lens->GlasEdvCode1() + u")"_s;
    return text;
}

void Tvyn6DataPreisgruppen::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fSphArr = 0;
    fCylArr = 0;
}

bool Tvyn6DataPreisgruppen::GetSph(int aIndex) const
{
    return InGrid(aIndex) && IsSet(fSphArr, aIndex);
}

void Tvyn6DataPreisgruppen::SetSph(int aIndex, bool aValue)
{
    if (InGrid(aIndex))
        Put(fSphArr, aIndex, aValue);
    // The lookup change is noted even when an out-of-range index left the flags unchanged.
    NoteLookupChange(Rootvyn6Dataobject());
}

bool Tvyn6DataPreisgruppen::GetCyl(int aIndex) const
{
    return InGrid(aIndex) && IsSet(fCylArr, aIndex);
}

void Tvyn6DataPreisgruppen::SetCyl(int aIndex, bool aValue)
{
    if (InGrid(aIndex))
        Put(fCylArr, aIndex, aValue);
    NoteLookupChange(Rootvyn6Dataobject());
}

int Tvyn6DataPreisgruppen::SphMenge() const
{
    return CountFlags(fSphArr, kMaxGruppe);
}

int Tvyn6DataPreisgruppen::CylMenge() const
{
    return CountFlags(fCylArr, kMaxCylListGruppe);
}

int Tvyn6DataPreisgruppen::SphByIndex(int aIndex) const
{
    return NthFlag(fSphArr, kMaxGruppe, aIndex);
}

int Tvyn6DataPreisgruppen::CylByIndex(int aIndex) const
{
    return NthFlag(fCylArr, kMaxCylListGruppe, aIndex);
}

void Tvyn6DataPreisgruppen::SphToStrings(TStringList& aStrings, bool Zweistellig) const
{
    GroupsToStrings(fSphArr, kMaxGruppe, aStrings, Zweistellig);
}

void Tvyn6DataPreisgruppen::CylToStrings(TStringList& aStrings, bool Zweistellig) const
{
    GroupsToStrings(fCylArr, kMaxCylListGruppe, aStrings, Zweistellig);
}

QList<int> Tvyn6DataPreisgruppen::SphToIntArray() const
{
    return FlaggedGroups(fSphArr, kMaxGruppe);
}

QList<int> Tvyn6DataPreisgruppen::CylToIntArray() const
{
    return FlaggedGroups(fCylArr, kMaxCylListGruppe);
}

int Tvyn6DataPreisgruppen::NaechstKleinereSph(int aSph) const
{
    return NextBelow(fSphArr, aSph);
}

int Tvyn6DataPreisgruppen::NaechstKleinererCyl(int aCyl) const
{
    return NextBelow(fCylArr, aCyl);
}

int Tvyn6DataPreisgruppen::NaechstGroessereSph(int aSph) const
{
    return NextAbove(fSphArr, aSph);
}

int Tvyn6DataPreisgruppen::NaechstGroessererCyl(int aCyl) const
{
    return NextAbove(fCylArr, aCyl);
}

int Tvyn6DataPreisgruppen::FirstAvailableSphGroup() const
{
    // NthFlag gives -1 on an empty grid; clamping makes that 0, the same as a grid whose first
    // flag is group 0.
    return std::max(0, NthFlag(fSphArr, kMaxGruppe, 1));
}

int Tvyn6DataPreisgruppen::FirstAvailableCyGroup() const
{
    return std::max(0, NthFlag(fCylArr, kMaxCylListGruppe, 1));
}

bool Tvyn6DataPreisgruppen::PreisgruppeExists(int aSph, int aCyl) const
{
    return GetSph(aSph) && GetCyl(aCyl);
}

bool Tvyn6DataPreisgruppen::PricegroupFromFromRefraValue(double aSph, double aCyl, int& aSphPriceGroup,
                                                         int& aCylPriceGroup) const
{
    // Reset first, so a group that is not found stays -1 in the output.
    aSphPriceGroup = -1;
    aCylPriceGroup = -1;
    double sph = aSph;
    double cyl = aCyl;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Without a root the minus-cylinder convention is used.
    if (root != nullptr && root->Adressliste()->PreisdefinitionCylinderPlus())
        vynxTransposeToPlusCylinder(sph, cyl);
    else
        vynxTransposeToMinusCylinder(sph, cyl);
    aSphPriceGroup = GroupForValue(fSphArr, sph);
    aCylPriceGroup = GroupForValue(fCylArr, cyl);
    return aSphPriceGroup >= 0 && aCylPriceGroup >= 0;
}

Tvyn6DataGlas* Tvyn6DataPreisgruppen::ParentGlas() const
{
    // Null when the parent is not a lens.
    return dynamic_cast<Tvyn6DataGlas*>(Parent());
}
