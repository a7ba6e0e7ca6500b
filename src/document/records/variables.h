#pragma once
// The document's variables (a value shown by text items that name the
// variable's id) and the 27 reserved variables, whose values the program
// fills at run time (customer and print-order data) and which text items
// name by a key such as "evynName". The reserved values are not stored.
//
// Variable record, after the base record: 1 (version), value, name, id.

#include "document/records/desi_object.h"

#include <QString>
#include <array>

class TStringList;

enum TVyn6DesignerVariableReservierteWoerterType : int {
    gdrwNichtDefiniert,
    gdrwName,
    gdrwStrasse,
    gdrwPlz,
    gdrwOrt,
    gdrwKdNr,
    gdrwAnsprechpartner,
    gdrwTelefon,
    gdrwFax,
    gdrwEmail,
    gdrwUstId,
    gdrwPremiumdruckLieferadresseName,
    gdrwPremiumdruckLieferadresseStrasse,
    gdrwPremiumdruckLieferadressePlz,
    gdrwPremiumdruckLieferadresseOrt,
    gdrwPremiumdruckRechnungsadresseName,
    gdrwPremiumdruckRechnungsadresseStrasse,
    gdrwPremiumdruckRechnungsadressePlz,
    gdrwPremiumdruckRechnungsadresseOrt,
    gdrwPremiumdruckBestellmenge,
    gdrwPremiumdruckKapitel,
    gdrwPremiumdruckKapitelNr,
    gdrwPremiumdruckGutscheincode,
    gdrwPremiumdruckRechnungsbetrag,
    gdrwPremiumdruckRechnungsbetragAbzGutschrift,
    gdrwPremiumdruckBestelldatum,
    gdrwPremiumdruckPDFBestellung,
};
constexpr int ReservierteWoerterCount = 27;

// Conversions of the reserved variables.
struct TVyn6DesignerVariableReservierteWoerter {
    // The display name ("el. Preisliste - Name"); empty for type 0; a value
    // outside the enumeration raises the unhandled-case error.
    static QString StringFromType(int aType);
    // The key ("evynName"); empty for type 0; the same error.
    static QString IdFromType(int aType);
    // The type whose key equals the text ignoring case (the last match);
    // gdrwNichtDefiniert when none.
    static TVyn6DesignerVariableReservierteWoerterType TypeFromId(const QString& aId);
    // The enumeration name ("gdrwName").
    static QString EnumName(TVyn6DesignerVariableReservierteWoerterType aType);
};

class TVyn6DesignerVariable : public TCustomVyn6DesiObject {
    ZOR_DECLARE_CLASS(TVyn6DesignerVariable)

public:
    static constexpr int RecordVersion = 1;

    const QString& Wert() const { return FWert; }
    void SetWert(const QString& aValue) { FWert = aValue; }
    const QString& VarName() const { return FVarName; }
    void SetVarName(const QString& aValue) { FVarName = aValue; }
    int Id() const { return FId; }
    void SetId(int aValue) { FId = aValue; }

    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;

private:
    QString FWert;
    QString FVarName;
    int FId = 0;
};

class TVyn6DesignerVariablenListe : public TCustomVyn6DesiObjectList {
    ZOR_DECLARE_CLASS(TVyn6DesignerVariablenListe)

public:
    // The reserved values start as their display names.
    TVyn6DesignerVariablenListe();

    const TZorClass& ItemClass() const override { return TVyn6DesignerVariable::StaticClass(); }

    // Appends a variable with the largest id plus 1 (ids below 1 count as
    // 0), empty name and value.
    TVyn6DesignerVariable* NeueVariable();
    void DeleteVariable(const TVyn6DesignerVariable* aVariable) { DeleteItem(aVariable); }
    // Nil outside the list.
    TVyn6DesignerVariable* VariableByIndex(int aIndex) const;
    // The last match; nil when none. Names compare ignoring case.
    TVyn6DesignerVariable* VariableById(int aId) const;
    TVyn6DesignerVariable* VariableByVarName(const QString& aVarName) const;
    int IndexByObject(const TVyn6DesignerVariable* aVariable) const { return IndexOfObject(aVariable); }

    // By index: empty outside the list; setters ignore such an index.
    QString GetVarName(int aIndex) const;
    void SetVarName(int aIndex, const QString& aValue);
    QString GetWert(int aIndex) const;
    void SetWert(int aIndex, const QString& aValue);
    // By id and by name (the last match): empty when none; setters do
    // nothing then.
    QString GetWertById(int aId) const;
    void SetWertById(int aId, const QString& aValue);
    QString GetVarNameById(int aId) const;
    void SetVarNameById(int aId, const QString& aValue);
    QString GetWertByName(const QString& aVarName) const;
    void SetWertByName(const QString& aVarName, const QString& aValue);
    // 0 when none.
    int IdByVarname(const QString& aVarName) const;
    // Appends the names in list order, after clearing when asked.
    void VarNamesToStrings(TStringList& aStrings, bool aDeleteVorhandene) const;

    // The reserved values; a type outside the enumeration reads empty and
    // is not set.
    QString GetEvynVariablen(int aType) const;
    void SetEvynVariablen(int aType, const QString& aValue);
    // Each reserved value becomes its enumeration name without "gdrw"
    // ("NichtDefiniert", "Name", ...): run at the start of every load.
    void PresetEvynVariablen();
    // The reserved value when the text is a reserved key (ignoring case);
    // otherwise the value of the variable whose id the text is (empty when
    // none).
    QString WertByIdOderEvynVariable(const QString& aId) const;

private:
    std::array<QString, ReservierteWoerterCount> fEvynVariablen;
};
