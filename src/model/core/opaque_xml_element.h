#pragma once
// A member of the root whose class is not part of the model yet: it keeps the
// XML of its element exactly as read and writes it back, so that no data are
// lost when a model is copied, saved or loaded. The class that defines the
// member replaces the placeholder in Tvyn6Dataobject::CreateMembers.
//
// Kept: elements, attributes, texts and CDATA sections, in document order.
// Comments and processing instructions inside the element are not kept.

#include "model/core/vynx_object.h"

#include <QByteArray>
#include <QString>

class OpaqueXmlElement : public ModelXmlNode {
public:
    OpaqueXmlElement(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                     const QString& aTagName);

    QString xmlTagName() const override { return fTagName; }
    // "<tag>" + the kept inner XML + "</tag>".
    void SaveToXmlStream(QIODevice& aStream) const override;
    // Forgets the kept XML.
    void ClearData(bool InitData) override;
    // Records every part up to the element's own end tag.
    void SetXmlparser(TkvXMLParser* aParser, ModelXmlNode* aGiver) override;
    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;

    Tvyn6Dataobject* Rootvyn6Dataobject() const { return fRootvyn6Dataobject; }
    bool IsEmpty() const { return fInnerXml.isEmpty() && fOwnAttributes.isEmpty(); }
    // The kept inner XML as written (Windows-1252 with character references).
    const QByteArray& InnerXml() const { return fInnerXml; }
    // Sets the inner XML from a text (parsed and written again in the form
    // the writer gives); malformed text raises and changes nothing.
    void SetInnerXml(const QString& aXml);

private:
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue);
    void FlushPendingTag();

    Tvyn6Dataobject* fRootvyn6Dataobject = nullptr;
    ModelXmlNode* fParent = nullptr;
    ModelXmlNode* fGiver = nullptr;
    QString fTagName;
    QByteArray fInnerXml;
    QString fOwnAttributes;
    // Reading state.
    int fDepth = 0;
    bool fOwnStartTagOpen = false;
    bool fPendingOpen = false;
    bool fPendingEmpty = false;
    QString fPendingName;
    QString fPendingAttributes;
};
