/*
 * Keeps a list of assignment texts, each naming a designation, a formula id and a material code,
 * and answers which formula group a designation uses for a material. Entries stay as text and are
 * parsed again by KeyOf on every lookup, while EntryText builds the text that SetFormelzuweisung
 * appends. Setting, deleting and reading all go through IndexOfZuweisung, which matches
 * designation and material and ignores the formula token. The group itself is looked up in the
 * formula list of the root object, so group lookups need a root.
 */
#include "pricing/formula_assignment.h"

#include "base/conversions.h"
#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"
#include "pricing/formula_groups.h"

#include <charconv>

using namespace Qt::StringLiterals;

namespace {

// The three tokens of an entry: the pieces between the "x" as numbers; a
// missing piece reads as 0.
struct EntryKey {
    int PreisID = 0;
    int FormelId = 0;
    int Material = 0;
};

EntryKey KeyOf(QStringView aEntry)
{
    EntryKey key;
    qsizetype start = 0;
    // Reads at most three pieces, so "7x3x0x9" ignores the "9". Reading stops when start passes
    // the end, so "7x3" leaves Material at 0.
    for (int n = 1; n <= 3 && start < aEntry.size(); ++n) {
        qsizetype end = aEntry.indexOf(u'x', start);
        if (end < 0)
            end = aEntry.size();
        const int value = StrToIntOrZero(aEntry.sliced(start, end - start));
        (n == 1 ? key.PreisID : n == 2 ? key.FormelId : key.Material) = value;
        start = end + 1;
    }
    return key;
}

// The entry text "<designation>x<formula>x<material>".
QString EntryText(int aPreisID, int aFormelId, int aMaterial)
{
    // Each number takes at most 11 characters ("-2147483648").
    constexpr int kDigits = 11;
    // Three numbers of at most 11 characters plus two separators need 35 characters, so the 36
    // here are enough.
    char text[3 * (kDigits + 1)];
    char* p = text;
    for (const int value : {aPreisID, aFormelId, aMaterial}) {
        if (p != text)
            *p++ = 'x';
        // The limit p + kDigits always fits one int, so ptr points just past the digits; for
        // example (7, 3, 0) gives "7x3x0".
        p = std::to_chars(p, p + kDigits, value).ptr;
    }
    return QString::fromLatin1(text, p - text);
}

} // namespace

Tvyn6DataFormelZuweisung::Tvyn6DataFormelZuweisung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataFormelZuweisung::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Writes the entries in list order, after the base fields, so reading them back restores the
    // same order.
    for (qsizetype i = 0; i < fZuweisungsliste.size(); ++i)
        WriteXmlElement(aStream, u"FZUE"_s, fZuweisungsliste[i], true, true);
}

void Tvyn6DataFormelZuweisung::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                           const QString& aElementPath, const QString& aElement,
                                           const QString& aValue, const QString& AttribName,
                                           const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // The base class sees every part first; only value parts of "FZUE" become entries here.
    if (vynxIsValuePart(PartType) && vynxSameTag(aElement, "FZUE"_L1))
        fZuweisungsliste.append(aValue);
}

QString Tvyn6DataFormelZuweisung::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // aName is ignored; the prefix is always the translated assignment word and a space.
    return TCustomVynxObject::ProtokollPrefix(
        aKind, LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Formelzuweisung) + u" "_s);
}

void Tvyn6DataFormelZuweisung::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fZuweisungsliste.clear();
}

int Tvyn6DataFormelZuweisung::IndexOfZuweisung(int aPreisID, Tvyn6Material aMat) const
{
    const int material = static_cast<int>(aMat);
    for (int i = 0; i < int(fZuweisungsliste.size()); ++i) {
        const EntryKey key = KeyOf(fZuweisungsliste[i]);
        // Material must match the stored code exactly, and the formula token plays no part, so a
        // second entry for the same pair is never reached.
        if (key.PreisID == aPreisID && key.Material == material)
            return i;
    }
    return -1;
}

void Tvyn6DataFormelZuweisung::SetFormelzuweisung(int aPreisID, int aFormelId, Tvyn6Material aMat)
{
    // Deleting first and then appending moves a re-set pair to the end of the list. A formula id
    // of 0 is stored as well.
    DeleteZuweisungFromPreisId(aPreisID, aMat);
    fZuweisungsliste.append(EntryText(aPreisID, aFormelId, static_cast<int>(aMat)));
}

void Tvyn6DataFormelZuweisung::DeleteZuweisungFromPreisId(int aPreisID, Tvyn6Material aMat)
{
    const int index = IndexOfZuweisung(aPreisID, aMat);
    if (index >= 0)
        fZuweisungsliste.removeAt(index);
}

int Tvyn6DataFormelZuweisung::FormelIdFromPreisId(int aPreisID, Tvyn6Material aMat) const
{
    const int index = IndexOfZuweisung(aPreisID, aMat);
    return index >= 0 ? KeyOf(fZuweisungsliste[index]).FormelId : 0;
}

int Tvyn6DataFormelZuweisung::FormelIdFromPreisId(int aPreisID, const Tvyn6MaterialSet& aMatSet) const
{
    // For example, with the set {emKunststoff, emTrivex}, a Kunststoff entry with formula 0 is
    // passed over and the Trivex formula is returned.
    for (Tvyn6Material material : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) {
        if (!aMatSet.Contains(material))
            continue;
        const int id = FormelIdFromPreisId(aPreisID, material);
        if (id > 0)
            return id;
    }
    return 0;
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelZuweisung::GroupById(int aFormelId) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Without a root there is no formula list to search.
    if (root == nullptr)
        return nullptr;
    return root->FormelListe()->FormelgruppeObjectById(aFormelId);
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelZuweisung::FormelObjectFromPreisId(int aPreisID, Tvyn6Material aMat) const
{
    return GroupById(FormelIdFromPreisId(aPreisID, aMat));
}

Tvyn6DataFormelGruppe* Tvyn6DataFormelZuweisung::FormelObjectFromPreisId(int aPreisID,
                                                                        const Tvyn6MaterialSet& aMatSet) const
{
    return GroupById(FormelIdFromPreisId(aPreisID, aMatSet));
}
