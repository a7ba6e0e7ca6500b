/*
 * Holds what export and product groups share: an id, a description and ownership of the two
 * exclusion sets, one for lenses and one for coatings. Subclasses write their own fields and then
 * call WriteSets. While parsing, they call HandParserToSet before reading their own fields.
 */
#include "model/deliverability/delivery_group.h"

#include "base/xml/xml_parser.h"

// The unique_ptr members own both sets, which get the group as their parent. The sets therefore
// live exactly as long as the group does.
DeliveryGroupBase::DeliveryGroupBase(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, true),
      fLieferbareBeschichtungen(vynxCreate<Tvyn6DataLieferbareBeschichtungen>(aRootvyn6Dataobject, this)),
      fLieferbareGlaeser(vynxCreate<Tvyn6DataLieferbareGlaeser>(aRootvyn6Dataobject, this))
{
}

void DeliveryGroupBase::ClearData(bool InitData)
{
    // The base class is cleared first, then the id and description, then each set with the same
    // InitData flag.
    TCustomVynxObject::ClearData(InitData);
    FBeschreibung.clear();
    fId = 0;
    fLieferbareBeschichtungen->ClearData(InitData);
    fLieferbareGlaeser->ClearData(InitData);
}

void DeliveryGroupBase::ChangeGlasEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    // When the two codes are equal, the set is never called.
    if (altEdv != NeuEdv)
        fLieferbareGlaeser->ChangeGlasEDVCode(altEdv, NeuEdv);
}

void DeliveryGroupBase::ChangeBeschEDVCode(const QString& altEdv, const QString& NeuEdv)
{
    if (altEdv != NeuEdv)
        fLieferbareBeschichtungen->ChangeBeschEDVCode(altEdv, NeuEdv);
}

void DeliveryGroupBase::WriteSets(QIODevice& aStream) const
{
    fLieferbareGlaeser->SaveToXmlStream(aStream);
    fLieferbareBeschichtungen->SaveToXmlStream(aStream);
}

bool DeliveryGroupBase::HandParserToSet(TkvXMLParser* Sender, TPartType PartType, const QString& aElement,
                                        const QString& AttribName)
{
    // Only a bare start tag can open a set. Value parts and attribute parts return false, so the
    // subclass's own field handling still gets them.
    if (PartType != ptStartTag || !AttribName.isEmpty())
        return false;
    if (vynxSameTag(aElement, fLieferbareBeschichtungen->xmlTagName())) {
        // Returning true tells the subclass that this part is used up and must not be read as a
        // field.
        fLieferbareBeschichtungen->SetXmlparser(Sender, this);
        return true;
    }
    if (vynxSameTag(aElement, fLieferbareGlaeser->xmlTagName())) {
        fLieferbareGlaeser->SetXmlparser(Sender, this);
        return true;
    }
    return false;
}
