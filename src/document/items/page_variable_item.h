#pragma once
// TZorDIVYNSeitenVariable: the text item that shows one value of the page
// variables of the page it is drawn for (a field of one of the page's lenses
// or surcharges, a free text, the page number). It computes nothing: the
// page asks its page variables for the text of the item's kind, detail,
// price combination and information-line number and sets it.

#include "document/pages/desi_container.h"
#include "document/records/page_variable_kinds.h"
#include "layout_engine/zor_di_text.h"

class TZorDIVYNSeitenVariable : public TZorDIText, public PageVariableItem {
    ZOR_DECLARE_CLASS(TZorDIVYNSeitenVariable)

public:
    static constexpr int SeitenVariableRecordVersion = 2;

    TZorDIVYNSeitenVariable();

    TZorVYNSeitenvariableAnzeigetyp AnzeigeTyp() const { return FAnzeigetyp; }
    void SetAnzeigeTyp(TZorVYNSeitenvariableAnzeigetyp aValue) { FAnzeigetyp = aValue; }
    TZorVYNSeitenvariableAnzeigetypZusatz AnzeigetypZusatz() const { return FAnzeigetypZusatz; }
    void SetAnzeigetypZusatz(TZorVYNSeitenvariableAnzeigetypZusatz aValue) { FAnzeigetypZusatz = aValue; }
    TZorVYNSeitenvariableAnzeigetypPreiskombination AnzeigetypPreiskombination() const { return FAnzeigetypPreiskombination; }
    void SetAnzeigetypPreiskombination(TZorVYNSeitenvariableAnzeigetypPreiskombination aValue)
    {
        FAnzeigetypPreiskombination = aValue;
    }
    int AnzeigetypInfozeilennummer() const { return FAnzeigetypInfozeilennummer; }
    void SetAnzeigetypInfozeilennummer(int aValue) { FAnzeigetypInfozeilennummer = aValue; }

    // Sets the kind and moves the detail into the kind's details.
    void SetAnzeigeTypUndZusatz(TZorVYNSeitenvariableAnzeigetyp aValue);

    // The text of the page variables for the four selection fields.
    void SeitenVariablenAktualisieren(TVyn6DesignerSeitenVariablenObject& aVariablen) override;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    int GetIntegerField(const QString& aFieldName) override;
    void SetIntegerField(const QString& aFieldName, int aValue) override;
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;

private:
    TZorVYNSeitenvariableAnzeigetyp FAnzeigetyp = ZorVYNSVATGlas1;
    TZorVYNSeitenvariableAnzeigetypZusatz FAnzeigetypZusatz = ZorVYNSVATZNichtDefiniert;
    TZorVYNSeitenvariableAnzeigetypPreiskombination FAnzeigetypPreiskombination = ZorVYNSVATPKGlasAlleZuschlaege;
    int FAnzeigetypInfozeilennummer = 0;
};
