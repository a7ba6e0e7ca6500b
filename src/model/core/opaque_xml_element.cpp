/*
 * Keeps an XML element the model cannot interpret as raw inner bytes plus its own attribute text,
 * and writes it back around its tag. SetXmlparser takes over the parser's scan callback.
 * xmlScanline then rebuilds each reported part into fInnerXml. It holds each start tag pending
 * until that tag's attributes have arrived, and counts depth so the element's own end tag can be
 * told from nested ones; at that end tag the parser goes back to the giver. SetInnerXml reuses
 * this path on text wrapped in the element's tag.
 */
#include "model/core/opaque_xml_element.h"

#include "base/xml/xml_parser.h"
#include "model/core/data_object.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace {

// The QBuffer is opened for appending, so the bytes kvXMLStreamWrite produces go after those
// already in the array.
void Append(QByteArray& aTarget, QStringView aText)
{
    QBuffer buffer(&aTarget);
    buffer.open(QIODevice::Append);
    kvXMLStreamWrite(buffer, aText);
}

} // namespace

OpaqueXmlElement::OpaqueXmlElement(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                   const QString& aTagName)
    : fRootvyn6Dataobject(aRootvyn6Dataobject), fParent(aParent), fTagName(aTagName)
{
}

void OpaqueXmlElement::SaveToXmlStream(QIODevice& aStream) const
{
    if (fOwnAttributes.isEmpty())
        WriteXmlTag(aStream, fTagName, false);
    else
        WriteXmlTagAttr(aStream, fTagName, fOwnAttributes, false);
    if (!fInnerXml.isEmpty() && aStream.write(fInnerXml) != fInnerXml.size())
        throw EInOutError(u"OpaqueXmlElement.SaveToXmlStream: Schreibfehler"_s);
    WriteXmlTag(aStream, fTagName, true);
}

void OpaqueXmlElement::ClearData(bool InitData)
{
    Q_UNUSED(InitData);
    fInnerXml.clear();
    fOwnAttributes.clear();
}

void OpaqueXmlElement::SetXmlparser(TkvXMLParser* aParser, ModelXmlNode* aGiver)
{
    if (aGiver != nullptr)
        fGiver = aGiver;
    // Reset on each hand-over, so the attribute reports that follow go to fOwnAttributes and depth
    // counts from the element's own start tag.
    fDepth = 0;
    fOwnStartTagOpen = true;
    fPendingOpen = false;
    aParser->SetOnScanLine(kvBindScanline(this, &OpaqueXmlElement::xmlScanline));
}

void OpaqueXmlElement::FlushPendingTag()
{
    if (!fPendingOpen)
        return;
    QString tag = u"<"_s + fPendingName;
    if (!fPendingAttributes.isEmpty())
        tag += u" "_s + fPendingAttributes;
    tag += fPendingEmpty ? u"/>"_s : u">"_s;
    Append(fInnerXml, tag);
    fPendingOpen = false;
}

// Example: for <X a="1"><B c="2">t</B><C/></X>, attribute a goes to fOwnAttributes; B turns
// pending at depth 1 and takes c; t writes <B c="2"> and then t; </B> brings depth back to 0; </X>
// writes the pending <C/> and, at depth 0, ends the reading.
void OpaqueXmlElement::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                   const QString& aElementPath, const QString& aElement,
                                   const QString& aValue, const QString& AttribName,
                                   const QString& AttribValue)
{
    Q_UNUSED(aElementPath);
    const bool tagPart = PartType == ptStartTag || PartType == ptEmptyTag;
    // Attribute reports follow the report of their tag.
    if (tagPart && !AttribName.isEmpty()) {
        const QString attribute = XmlAttribute(AttribName, AttribValue);
        // An attribute goes to the pending nested tag if there is one, else to the own start tag
        // while that is still open; once any other part has arrived, further attribute reports are
        // dropped.
        QString& target = fPendingOpen ? fPendingAttributes : fOwnAttributes;
        if (fPendingOpen || fOwnStartTagOpen)
            target = target.isEmpty() ? attribute : target + u" "_s + attribute;
        return;
    }
    fOwnStartTagOpen = false;
    FlushPendingTag();
    switch (PartType) {
    case ptStartTag:
    case ptEmptyTag:
        fPendingOpen = true;
        fPendingEmpty = PartType == ptEmptyTag;
        fPendingName = aElement;
        fPendingAttributes.clear();
        // Empty tags get no end report, so only start tags raise the depth.
        if (PartType == ptStartTag)
            ++fDepth;
        break;
    case ptEndTag:
        if (fDepth == 0) {
            if (fGiver != nullptr)
                fGiver->SetXmlparser(Sender, nullptr);
            return;
        }
        --fDepth;
        Append(fInnerXml, u"</"_s + aElement + u">"_s);
        break;
    case ptContent:
        Append(fInnerXml, XmlEscape(aValue));
        break;
    case ptCData:
        Append(fInnerXml, u"<![CDATA["_s + aValue + u"]]>"_s);
        break;
    default:
        break;
    }
}

void OpaqueXmlElement::SetInnerXml(const QString& aXml)
{
    QByteArray document;
    Append(document, u"<"_s + fTagName + u">"_s + aXml + u"</"_s + fTagName + u">"_s);
    TkvXMLParser parser;
    parser.LoadFromBuffer(document);
    parser.CheckWellFormed();
    OpaqueXmlElement reader(nullptr, nullptr, fTagName);
    // The reader receives the parts after its own start tag.
    parser.SetOnScanLine([&reader](TkvXMLParser* aSender, TPartType aPartType, const QString&,
                                   const QString&, const QString&, const QString&, const QString&) {
        // Only the wrapper's start tag reaches this handler, since SetXmlparser replaces it with
        // the reader's own callback; the wrapper's end tag then arrives at depth 0 and ends the
        // reading with no giver to return to.
        if (aPartType == ptStartTag)
            reader.SetXmlparser(aSender, nullptr);
    });
    parser.ScanAll();
    fInnerXml = reader.fInnerXml;
    fOwnAttributes = reader.fOwnAttributes;
}

void OpaqueXmlElement::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    fRootvyn6Dataobject = aNewRoot;
    if (fParent == aOldRoot)
        fParent = aNewRoot;
}
