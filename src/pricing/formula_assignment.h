#pragma once
// Explicit formula assignments of one lens or coating: which formula group
// prices the cells of a price designation, overriding the automatic choice.
// Each entry is a text of three decimal integers joined by "x": designation
// id, formula id, material code (0 = any material), for example "7x3x0".
// Tokens are compared as numbers, so "07x3x0" names designation 7; a token
// that is missing or no number reads as 0; formula id 0 means no assignment.
//
// XML: "FZU" holding one "FZUE" element per entry, in list order.

#include "catalogue_types/code_tables.h"
#include "model/core/vynx_object.h"

#include <QStringList>

class Tvyn6DataFormelGruppe;

class Tvyn6DataFormelZuweisung : public TCustomVynxObject {
public:
    Tvyn6DataFormelZuweisung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                             bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("FZU"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    // Every "FZUE" text is appended unchecked.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Empties the entry list.
    void ClearData(bool InitData) override;

    // Removes the entry of (designation, material), then appends the new one:
    // at most one entry per pair afterwards.
    void SetFormelzuweisung(int aPreisID, int aFormelId, Tvyn6Material aMat);
    // Removes the first entry of (designation, material), if any.
    void DeleteZuweisungFromPreisId(int aPreisID, Tvyn6Material aMat);
    // The formula id of the first entry of (designation, material); 0 when none.
    int FormelIdFromPreisId(int aPreisID, Tvyn6Material aMat) const;
    // For emSilikat, emKunststoff, emPolycarbonat, emTrivex in this order,
    // those in the set: the first formula id above 0; 0 when none. emegal is
    // never asked here.
    int FormelIdFromPreisId(int aPreisID, const Tvyn6MaterialSet& aMatSet) const;
    // The group of the root's formula list with the found id; nullptr without
    // root or when no group has that id.
    Tvyn6DataFormelGruppe* FormelObjectFromPreisId(int aPreisID, Tvyn6Material aMat) const;
    Tvyn6DataFormelGruppe* FormelObjectFromPreisId(int aPreisID, const Tvyn6MaterialSet& aMatSet) const;

    // The entries in their order (a plain list: every lens and coating of a
    // calculated price list holds one assignment).
    const QStringList& Zuweisungsliste() const { return fZuweisungsliste; }

private:
    // Index of the first entry of (designation, material), -1 when none.
    int IndexOfZuweisung(int aPreisID, Tvyn6Material aMat) const;
    Tvyn6DataFormelGruppe* GroupById(int aFormelId) const;

    QStringList fZuweisungsliste;
};
