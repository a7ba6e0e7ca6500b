/*
 * Keeps the integer band limits for prism and cylinder surcharges and converts between prism
 * values and their group codes. The kFields table drives both xmlWriteFields and xmlScanline, so
 * writing and reading use the same tag-to-member pairs. ClearData resets every member of this
 * class to the values of the in-class initialisers. GruppenEdvFromPrismenwert and
 * PrismenwertFromGruppenEdv walk PG1..PG5 in the same order, so a code produced by one maps back
 * to its upper bound in the other.
 */
#include "model/prices/prism_cylinder.h"

#include "model/core/xml_fields.h"

using namespace Qt::StringLiterals;

namespace {

using PC = Tvyn6DataPrismenCylinder;

// Each entry pairs an element tag with an int member, so a new integer field needs only an entry
// here to be both written and read.
const XmlFieldOf<PC, int> kFields[] = {
    {"ZB", &PC::ZB},   {"ZG1", &PC::ZG1}, {"ZG2", &PC::ZG2}, {"PG1", &PC::PG1},
    {"PG2", &PC::PG2}, {"PG3", &PC::PG3}, {"PG4", &PC::PG4}, {"PG5", &PC::PG5},
};

// Case is ignored, so "p6" and "P6" name the same code.
bool SameCode(const QString& aCode, QLatin1StringView aName)
{
    return aCode.compare(aName, Qt::CaseInsensitive) == 0;
}

} // namespace

Tvyn6DataPrismenCylinder::Tvyn6DataPrismenCylinder(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataPrismenCylinder::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    for (const XmlFieldOf<PC, int>& field : kFields)
        WriteXmlIntElement(aStream, QString::fromLatin1(field.Tag), this->*field.Field, false);
}

void Tvyn6DataPrismenCylinder::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Only value parts carry element text; every part has already gone to the base class call
    // above.
    if (vynxIsValuePart(PartType))
        ReadXmlField(*this, aElement, aValue, kFields);
}

QString Tvyn6DataPrismenCylinder::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // aName is ignored, so the prefix always uses the language text for the prism and cylinder
    // settings.
    return TCustomVynxObject::ProtokollPrefix(
        aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_PrismenCylinderVorgaben));
}

void Tvyn6DataPrismenCylinder::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    ZB = 4;
    ZG1 = 6;
    ZG2 = 8;
    PG1 = 3;
    PG2 = 6;
    PG3 = 10;
    PG4 = 15;
    PG5 = 0;
    PrismaIsBonusfaehig = false;
    CylinderIsBonusfaehig = false;
}

QString Tvyn6DataPrismenCylinder::GruppenEdvFromPrismenwert(double aPrismenwert) const
{
    // Bounds are tested in order P1..P5 and the first bound not below the value wins, so they are
    // expected to rise. With the defaults, 7 fails 3 and 6 and passes 10, giving "P3". The value
    // 20 passes no bound because PG5 is 0, so it gives "P6".
    const int bounds[] = {PG1, PG2, PG3, PG4, PG5};
    for (int i = 0; i < 5; ++i)
        if (aPrismenwert <= double(bounds[i]))
            return u"P"_s + QString::number(i + 1);
    return u"P6"_s;
}

double Tvyn6DataPrismenCylinder::PrismenwertFromGruppenEdv(const QString& aEdvCode) const
{
    const int bounds[] = {PG1, PG2, PG3, PG4, PG5};
    // The code index follows the bounds array, so "P3" returns PG3.
    for (int i = 0; i < 5; ++i)
        if (aEdvCode.compare(u"P"_s + QString::number(i + 1), Qt::CaseInsensitive) == 0)
            return bounds[i];
    return SameCode(aEdvCode, "P6"_L1) ? 30 : 0;
}

double Tvyn6DataPrismenCylinder::ZylinderWertFromGruppenEdv(const QString& aEdvCode) const
{
    if (SameCode(aEdvCode, "Z1"_L1))
        return ZG1;
    if (SameCode(aEdvCode, "Z2"_L1))
        return ZG2;
    return SameCode(aEdvCode, "Z3"_L1) ? 30 : 0;
}
