#include "model/prices/price_groups.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "catalogue_types/refraction_range.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Flags = std::array<bool, Tvyn6DataPreisgruppen::kMaxGruppe + 1>;

bool InGrid(int aIndex)
{
    return aIndex >= 0 && aIndex <= Tvyn6DataPreisgruppen::kMaxGruppe;
}

int CountFlags(const Flags& aFlags, int aLast)
{
    int count = 0;
    for (int i = 0; i <= aLast; ++i)
        count += aFlags[size_t(i)] ? 1 : 0;
    return count;
}

int NthFlag(const Flags& aFlags, int aLast, int aIndex)
{
    int seen = 0;
    for (int i = 0; i <= aLast; ++i)
        if (aFlags[size_t(i)] && ++seen == aIndex)
            return i;
    return -1;
}

QList<int> FlaggedGroups(const Flags& aFlags, int aLast)
{
    QList<int> result;
    for (int i = 0; i <= aLast; ++i)
        if (aFlags[size_t(i)])
            result.append(i);
    return result;
}

void GroupsToStrings(const Flags& aFlags, int aLast, TStringList& aStrings, bool aZweistellig)
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (int group : FlaggedGroups(aFlags, aLast))
        aStrings.Add(aZweistellig ? IntToZeroPaddedText(group, 2) : QString::number(group));
}

int NextBelow(const Flags& aFlags, int aGroup)
{
    for (int i = std::min(aGroup - 1, Tvyn6DataPreisgruppen::kMaxGruppe); i >= 0; --i)
        if (aFlags[size_t(i)])
            return i;
    return -1;
}

int NextAbove(const Flags& aFlags, int aGroup)
{
    for (int i = std::max(aGroup + 1, 0); i <= Tvyn6DataPreisgruppen::kMaxGruppe; ++i)
        if (aFlags[size_t(i)])
            return i;
    return -1;
}

// The smallest flagged group not below |value| - 0.0001. A NaN value fails
// every comparison that would reject a group, so it takes the first flagged
// group.
int GroupForValue(const Flags& aFlags, double aValue)
{
    const double limit = std::fabs(aValue) - 0.0001;
    for (int i = 0; i <= Tvyn6DataPreisgruppen::kMaxGruppe; ++i) {
        if (!aFlags[size_t(i)])
            continue;
        if (std::isnan(limit) || double(i) >= limit)
            return i;
    }
    return -1;
}

// "S12" / "C3": the group of an element named aPrefix + number, -1 otherwise.
int GroupOfElement(const QString& aElement, QChar aPrefix, int aLast)
{
    if (aElement.size() < 2 || aElement.at(0).toUpper() != aPrefix)
        return -1;
    bool ok = false;
    const int group = QStringView(aElement).mid(1).toInt(&ok);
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
    for (int i = 0; i <= kMaxGruppe; ++i)
        WriteXmlBoolElement(aStream, u"S"_s + QString::number(i), fSphArr[size_t(i)], true, false);
    for (int i = 0; i <= kMaxCylListGruppe; ++i)
        WriteXmlBoolElement(aStream, u"C"_s + QString::number(i), fCylArr[size_t(i)], true, false);
}

void Tvyn6DataPreisgruppen::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                        const QString& aElement, const QString& aValue, const QString& AttribName,
                                        const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    if (const int sph = GroupOfElement(aElement, u'S', kMaxGruppe); sph >= 0)
        fSphArr[size_t(sph)] = StrToBooleanExt(aValue);
    else if (const int cyl = GroupOfElement(aElement, u'C', kMaxCylListGruppe); cyl >= 0)
        fCylArr[size_t(cyl)] = StrToBooleanExt(aValue);
}

QString Tvyn6DataPreisgruppen::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    QString text =
        TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Preisgruppen) + u" "_s);
    if (const Tvyn6DataGlas* lens = ParentGlas())
        text += u"  "_s + lens->GlasBezeichnungLang1() + u"("_s + lens->GlasEdvCode1() + u")"_s;
    return text;
}

void Tvyn6DataPreisgruppen::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fSphArr.fill(false);
    fCylArr.fill(false);
}

bool Tvyn6DataPreisgruppen::GetSph(int aIndex) const
{
    return InGrid(aIndex) && fSphArr[size_t(aIndex)];
}

void Tvyn6DataPreisgruppen::SetSph(int aIndex, bool aValue)
{
    if (InGrid(aIndex))
        fSphArr[size_t(aIndex)] = aValue;
}

bool Tvyn6DataPreisgruppen::GetCyl(int aIndex) const
{
    return InGrid(aIndex) && fCylArr[size_t(aIndex)];
}

void Tvyn6DataPreisgruppen::SetCyl(int aIndex, bool aValue)
{
    if (InGrid(aIndex))
        fCylArr[size_t(aIndex)] = aValue;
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
    aSphPriceGroup = -1;
    aCylPriceGroup = -1;
    double sph = aSph;
    double cyl = aCyl;
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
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
    return dynamic_cast<Tvyn6DataGlas*>(Parent());
}
