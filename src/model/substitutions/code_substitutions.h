#pragma once
// Code substitutions: when the manufacturer replaces a lens, coating or
// colour code, the old code is translated to the new one (csaCodeErsetzen)
// or the new product is offered as a suggestion (csaProduktvorschlag). The
// root holds one list per kind ("COSUBGL", "COSUBBL", "COSUBFL"). A coating
// may be replaced by up to three coatings; TJ9 data allow only one.
//
// Tvyn6EdvCodeBezeichnungList is a plain map from codes (exact case) to
// designations, filled from the lens list for fast name lookups.

#include "base/date_tools.h"
#include "catalogue_types/code_tables.h"
#include "model/core/vynx_object.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TStringList;

class Tvyn6DataCodeSubstGlas : public TCustomVynxObject {
public:
    Tvyn6DataCodeSubstGlas(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("COSUBG"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    // Valid until 31.12.9999, csaCodeErsetzen, texts empty.
    void ClearData(bool InitData) override;

    // Long designations 1 through the lens list; empty when no lens has the code.
    QString GlasNameAlt() const;
    QString GlasNameNeu() const;
    // Store the code of the lens of that name (empty when none).
    void SetGlasNameAlt(const QString& aValue);
    void SetGlasNameNeu(const QString& aValue);

    QString GlasEdvCodeNeu;
    QString GlasEdvCodeAlt;
    TVyn6CodeSubstAction Aktion = csaCodeErsetzen;
    TDateTime GueltigBis = 0;
    QString Bemerkung;
};

class Tvyn6DataCodeSubstBesch : public TCustomVynxObject {
public:
    Tvyn6DataCodeSubstBesch(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("COSUBB"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    // One of the three new codes equals the code (ASCII case ignored).
    bool MatchBeschCodeNeu(const QString& aBeschCode) const;
    // New code 2 or 3 is set (TJ9 data allow a single replacement).
    bool Tj9Error() const;
    QString BeschNameAlt() const;
    QString BeschNameNeu1() const;
    QString BeschNameNeu2() const;
    QString BeschNameNeu3() const;

    QString BeschEdvCodeNeu1;
    QString BeschEdvCodeNeu2;
    QString BeschEdvCodeNeu3;
    QString BeschEdvCodeAlt;
    TVyn6CodeSubstAction Aktion = csaCodeErsetzen;
    QString Bemerkung;
    TDateTime GueltigBis = 0;

private:
    QString NameOf(const QString& aCode) const;
};

class Tvyn6DataCodeSubstFarbe : public TCustomVynxObject {
public:
    Tvyn6DataCodeSubstFarbe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("COSUBF"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;

    QString FarbeNameAlt() const;
    QString FarbeNameNeu() const;
    // Not available: raise RaiseNotImplemented.
    void SetFarbeNameAlt(const QString& aValue);
    void SetFarbeNameNeu(const QString& aValue);

    QString FarbeEdvCodeNeu;
    QString FarbeEdvCodeAlt;
    TVyn6CodeSubstAction Aktion = csaCodeErsetzen;
    QString Bemerkung;
};

class Tvyn6DataCodeSubstGlasList : public TVynxObjectListOf<Tvyn6DataCodeSubstGlas> {
public:
    using TVynxObjectListOf::TVynxObjectListOf;
    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("COSUBGL"); }
    QString ItemTagName() const override { return QStringLiteral("COSUBG"); }

    Tvyn6DataCodeSubstGlas* AddCodeSubstGlas() { return static_cast<Tvyn6DataCodeSubstGlas*>(AddItem()); }
    Tvyn6DataCodeSubstGlas* CodeSubstGlasObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int CodeSubstGlasIndexByObject(const Tvyn6DataCodeSubstGlas* aObject) const { return IndexOf(aObject); }
    // The new code of the first item whose old code equals (ASCII case
    // ignored); empty when none.
    QString GetCodeSubst(const QString& aOldEdv) const;
    void AllOldCodesToStrings(TStringList& aStrings, TVyn6CodeSubstAction aAction) const;
    QList<Tvyn6DataCodeSubstGlas*> AsArray() const;
    // The items whose new code equals the code.
    QList<Tvyn6DataCodeSubstGlas*> AsArray(const QString& aGlasCodeNeu) const;
};

class Tvyn6DataCodeSubstBeschList : public TVynxObjectListOf<Tvyn6DataCodeSubstBesch> {
public:
    using TVynxObjectListOf::TVynxObjectListOf;
    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("COSUBBL"); }
    QString ItemTagName() const override { return QStringLiteral("COSUBB"); }

    Tvyn6DataCodeSubstBesch* AddCodeSubstBesch() { return static_cast<Tvyn6DataCodeSubstBesch*>(AddItem()); }
    Tvyn6DataCodeSubstBesch* CodeSubstBeschObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int CodeSubstBeschIndexByObject(const Tvyn6DataCodeSubstBesch* aObject) const { return IndexOf(aObject); }
    // New code 1 of the first item whose old code equals.
    QString GetCodeSubst(const QString& aOldEdv) const;
    void AllOldCodesToStrings(TStringList& aStrings, TVyn6CodeSubstAction aAction) const;
    QList<Tvyn6DataCodeSubstBesch*> AsArray() const;
    // The items for which MatchBeschCodeNeu holds.
    QList<Tvyn6DataCodeSubstBesch*> AsArray(const QString& aBeschCodeNeu) const;
    Tvyn6DataCodeSubstBesch* CodeSubstBeschObjectByEdv(const QString& aOldEdv) const;
};

class Tvyn6DataCodeSubstFarbeList : public TVynxObjectListOf<Tvyn6DataCodeSubstFarbe> {
public:
    using TVynxObjectListOf::TVynxObjectListOf;
    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("COSUBFL"); }
    QString ItemTagName() const override { return QStringLiteral("COSUBF"); }

    Tvyn6DataCodeSubstFarbe* AddCodeSubstFarbe() { return static_cast<Tvyn6DataCodeSubstFarbe*>(AddItem()); }
    Tvyn6DataCodeSubstFarbe* CodeSubstFarbeObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int CodeSubstFarbeIndexByObject(const Tvyn6DataCodeSubstFarbe* aObject) const { return IndexOf(aObject); }
    QString GetCodeSubst(const QString& aOldEdv) const;
    void AllOldCodesToStrings(TStringList& aStrings, TVyn6CodeSubstAction aAction) const;
    QList<Tvyn6DataCodeSubstFarbe*> AsArray() const;
};

// Codes (exact case) to designations.
class Tvyn6EdvCodeBezeichnungList {
public:
    void Clear();
    int Count() const { return int(fCodes.size()); }
    bool Contains(const QString& aEdvCode) const { return fData.contains(aEdvCode); }
    // A code that is already present raises.
    void AddData(const QString& aEdvCode, const QString& aBezeichnung);
    // Empty when the code is absent.
    QString GetBezeichnungFromEdvCode(const QString& aEdvCode) const;
    // Every code in the order of adding.
    void EdvCodesToStrings(TStringList& aStrings) const;
    // Appends each code whose code or designation contains every
    // blank-separated word of the filter (an empty filter passes all).
    void EdvCodesToStrings(TStringList& aStrings, const QString& aCodeUndBezeichnungsFilter) const;

private:
    QHash<QString, QString> fData;
    QStringList fCodes;
};
