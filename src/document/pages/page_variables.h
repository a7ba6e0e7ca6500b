#pragma once
// TVyn6DesignerSeitenVariablenObject: the page variables of one page - the
// values the designer gave that page alone (up to 40 lenses with titles,
// diameters and five surcharges, 40 surcharges, 5 x 10 free texts, the
// diameter texts, hidden item names, range-bar limits, page number) - and the
// texts that page-variable items show from them and the data model
// (GetTextData).
//
// Record (written version 12; versions 1..12 read): see WriteData. Versions 1
// to 10 have a shorter layout (8 lenses with 4 titles, 9 surcharges, then the
// parts each version added); what a version does not carry keeps its value.

#include "base/string_list.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/price_field_types.h"
#include "document/records/page_variable_kinds.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TVyn6DesignerBaseObject;
class TZorDrawItem;
class TZorReader;
class TZorWriter;
class Tvyn6DataGlas;
class Tvyn6DataBeschichtung;

class TVyn6DesignerSeitenVariablenObject {
public:
    static constexpr int RecordVersion = 12;
    static constexpr int GlasCount = 40;
    static constexpr int GlasTitelCount = 11;
    static constexpr int GlasZuschlagCount = 5;
    static constexpr int ZuschlagCount = 40;
    static constexpr int ZuschlagTitelCount = 2;
    static constexpr int FreiTextSpalten = 5;
    static constexpr int FreiTextZeilen = 10;

    explicit TVyn6DesignerSeitenVariablenObject(TVyn6DesignerBaseObject* aVyn6DesignerBaseObject);
    ~TVyn6DesignerSeitenVariablenObject();
    TVyn6DesignerSeitenVariablenObject(const TVyn6DesignerSeitenVariablenObject&) = delete;
    TVyn6DesignerSeitenVariablenObject& operator=(const TVyn6DesignerSeitenVariablenObject&) = delete;

    void ReadData(TZorReader& aReader);
    void WriteData(TZorWriter& aWriter) const;

    // Raises "...GetVyn6DesignerBaseObject -> FVyn6DesignerBaseObject = NIL"
    // without a document.
    TVyn6DesignerBaseObject& Vyn6DesignerBaseObject() const;
    void SetVyn6DesignerBaseObject(TVyn6DesignerBaseObject* aValue) { FVyn6DesignerBaseObject = aValue; }
    // The price kind the variables' prices are looked up with: the kind of
    // the page's refresh (set by it before its items take their texts).
    Tvyn6DesiPreis PreisArt() const { return fPreisArt; }
    void SetPreisArt(Tvyn6DesiPreis aValue) { fPreisArt = aValue; }

    // --- indexed accessors (lens and surcharge 1..40; raise outside) ----
    int GetGlasPreiszuordnungsNr(int aIndex) const;
    void SetGlasPreiszuordnungsNr(int aIndex, int aValue);
    // Title 1..11.
    QString GetGlasTitel(int aIndex, int aTitel) const;
    void SetGlasTitel(int aIndex, int aTitel, const QString& aValue);
    QString GetGlasEDV(int aIndex) const;
    void SetGlasEDV(int aIndex, const QString& aValue);
    Tvyn6Durchmesser GetGlasDurchmesser(int aIndex) const;
    void SetGlasDurchmesser(int aIndex, const Tvyn6Durchmesser& aValue);
    QString GetGlasDurchmesserStr(int aIndex) const;
    void SetGlasDurchmesserStr(int aIndex, const QString& aValue);
    Tvyn6Durchmesser GetGlasDurchmesserAlternativ(int aIndex) const;
    void SetGlasDurchmesserAlternativ(int aIndex, const Tvyn6Durchmesser& aValue);
    QString GetGlasDurchmesserAlternativStr(int aIndex) const;
    void SetGlasDurchmesserAlternativStr(int aIndex, const QString& aValue);
    // Surcharge code k = 1..5 of lens aIndex.
    QString GetGlasZuschlagEdv(int aIndex, int aZuschlag) const;
    void SetGlasZuschlagEdv(int aIndex, int aZuschlag, const QString& aValue);
    bool GetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int aIndex) const;
    void SetGlasDurchmesserVorgabeRundElliptischZusammenfassen(int aIndex, bool aValue);
    double GetGlasPreismultiplikator(int aIndex) const;
    void SetGlasPreismultiplikator(int aIndex, double aValue);
    int GetZuschlagPreiszuordnungsNr(int aIndex) const;
    void SetZuschlagPreiszuordnungsNr(int aIndex, int aValue);
    QString GetZuschlagEdv(int aIndex) const;
    void SetZuschlagEdv(int aIndex, const QString& aValue);
    Tvyn6Material GetZuschlagMaterial(int aIndex) const;
    void SetZuschlagMaterial(int aIndex, Tvyn6Material aValue);
    QString GetZuschlagTitel(int aIndex, int aTitel) const;
    void SetZuschlagTitel(int aIndex, int aTitel, const QString& aValue);
    QString GetFreiText(int aSpalte, int aZeile) const;
    void SetFreiText(int aSpalte, int aZeile, const QString& aValue);

    // --- through the data model (raise without document) ----------------
    QString GetGlasName(int aIndex) const;
    void SetGlasName(int aIndex, const QString& aValue);
    QString GetGlasZuschlagName(int aIndex, int aZuschlag) const;
    void SetGlasZuschlagName(int aIndex, int aZuschlag, const QString& aValue);
    QString GetZuschlagName(int aIndex) const;
    void SetZuschlagName(int aIndex, const QString& aValue);
    QString ZuschlagEdvFromName(const QString& aName) const;
    QString ZuschlagNameFromEdv(const QString& aEdv) const;

    // --- properties -----------------------------------------------------
    bool TextDataMitXXAnzeigen() const { return FTextDataMitXXAnzeigen; }
    void SetTextDataMitXXAnzeigen(bool aValue) { FTextDataMitXXAnzeigen = aValue; }
    double ZuschlagPreismultiplikatorAlle() const { return fZuschlagPreismultiplikatorAlle; }
    void SetZuschlagPreismultiplikatorAlle(double aValue) { fZuschlagPreismultiplikatorAlle = aValue; }
    bool DurchmesserVorgabeRundElliptischZusammenfassen() const { return fDurchmesserVorgabeRundElliptischZusammenfassen; }
    void SetDurchmesserVorgabeRundElliptischZusammenfassen(bool aValue) { fDurchmesserVorgabeRundElliptischZusammenfassen = aValue; }
    const QString& DurchmesserVorgabeTextNurRund() const { return fDurchmesserVorgabeTextNurRund; }
    void SetDurchmesserVorgabeTextNurRund(const QString& aValue) { fDurchmesserVorgabeTextNurRund = aValue; }
    const QString& DurchmesserVorgabeTextNurElliptisch() const { return fDurchmesserVorgabeTextNurElliptisch; }
    void SetDurchmesserVorgabeTextNurElliptisch(const QString& aValue) { fDurchmesserVorgabeTextNurElliptisch = aValue; }
    const QString& DurchmesserVorgabeTextRundElliptisch() const { return fDurchmesserVorgabeTextRundElliptisch; }
    void SetDurchmesserVorgabeTextRundElliptisch(const QString& aValue) { fDurchmesserVorgabeTextRundElliptisch = aValue; }
    double LieferbereichsbalkenMin() const { return fLieferbereichsbalkenMin; }
    void SetLieferbereichsbalkenMin(double aValue) { fLieferbereichsbalkenMin = aValue; }
    double LieferbereichsbalkenMax() const { return fLieferbereichsbalkenMax; }
    void SetLieferbereichsbalkenMax(double aValue) { fLieferbereichsbalkenMax = aValue; }
    const QString& Seitennummer() const { return fSeitennummer; }
    void SetSeitennummer(const QString& aValue) { fSeitennummer = aValue; }
    const QString& SeitennummerZusatz() const { return fSeitennummerZusatz; }
    void SetSeitennummerZusatz(const QString& aValue) { fSeitennummerZusatz = aValue; }
    TStringList& AusgeblendeteItems() { return *fAusgeblendeteItems; }
    const TStringList& AusgeblendeteItems() const { return *fAusgeblendeteItems; }
    void ElementeAusblenden(const QList<TZorDrawItem*>& aItems);
    void ElementeEinblenden(const QList<TZorDrawItem*>& aItems);

    // --- texts ------------------------------------------------------------
    // The text of a page-variable item: aAnzeigetyp, aAnzeigetypZusatz and
    // aPreiskombination are the members of the page-variable kinds (their
    // order values), aInfoZeilenNummer the 1-based info line.
    QString GetTextData(int aAnzeigetyp, int aAnzeigetypZusatz, int aPreiskombination,
                        int aInfoZeilenNummer) const;
    // The same for the kinds as their enumerations.
    QString GetTextData(TZorVYNSeitenvariableAnzeigetyp aAnzeigetyp,
                        TZorVYNSeitenvariableAnzeigetypZusatz aAnzeigetypZusatz,
                        TZorVYNSeitenvariableAnzeigetypPreiskombination aPreiskombination,
                        int aInfoZeilenNummer) const
    {
        return GetTextData(int(aAnzeigetyp), int(aAnzeigetypZusatz), int(aPreiskombination), aInfoZeilenNummer);
    }
    QString GlastextFromAnzeigetypZusatz(int aIndex, int aAnzeigetypZusatz, int aPreiskombination,
                                         int aInfoZeilenNummer) const;
    QString ZuschlagtextFromAnzeigetypZusatz(int aIndex, int aAnzeigetypZusatz, int aInfoZeilenNummer) const;
    QString FreitextFromAnzeigetypZusatz(int aAnzeigetypZusatz) const;
    QString SeitenEigenschaftenFromAnzeigetypZusatz(int aAnzeigetypZusatz) const;
    // aPreiskombinationCode: the combination's stream code (12345 all, 0 none).
    QString Glaspreis(int aIndex, int aSphNr, int aCylNr, int aPreiskombinationCode) const;
    QString ZuschlagPreis(int aZuschlagIndex) const;
    QString GlasSph(int aIndex, int aSphNr) const;
    QString GlasCyl(int aIndex, int aCylNr) const;
    Tvyn6Durchmesser GlasDurchmesserNr(int aGlasIndex, int aDurchmesserIndex) const;
    QString GlasDurchmesserNrStr(int aGlasIndex, int aDurchmesserIndex) const;
    QString GlasDurchmesserNrElliptischText(int aGlasIndex, int aDurchmesserIndex) const;
    // aWhich: 0 sph from, 1 sph to, 2 cyl to, 3 add from, 4 add to.
    double GlasDurchmesserNrWert(int aGlasIndex, int aDurchmesserIndex, int aWhich) const;
    QString GlasDurchmesserNrWertStr(int aGlasIndex, int aDurchmesserIndex, int aWhich) const;
    QString GlasWirkungSphCyl(int aIndex, int aWirkungNr, bool aVonAnzeigen, bool aBisAnzeigen) const;
    QString GlasWirkungDM(int aIndex, int aWirkungNr) const;
    // aWhich: 0 refractive index, 1 Abbe, 2 density, 3 UV-A, 4 UV edge.
    QString GlasEigenschaft(int aIndex, int aWhich) const;
    static QString InfotextZeile(const QString& aTextzeilen, int aZeile);

    // The lens and coating of the slots; nil when the model has none.
    Tvyn6DataGlas* GlasObject(int aIndex) const;
    Tvyn6DataBeschichtung* ZuschlagObject(int aIndex) const;

private:
    Tvyn6DesiPreis fPreisArt = dpKalkVK;
    struct Glas {
        int PreiszuordnungsNr = 1;
        std::array<QString, GlasTitelCount> Titel;
        QString Edv;
        Tvyn6Durchmesser Durchmesser;
        Tvyn6Durchmesser DurchmesserAlternativ;
        std::array<QString, GlasZuschlagCount> ZuschlagEdv;
        bool RundElliptischZusammenfassen = false;
        double Preismultiplikator = 1.0;
    };
    struct Zuschlag {
        int PreiszuordnungsNr = 0;
        QString Edv;
        Tvyn6Material Material = emegal;
        std::array<QString, ZuschlagTitelCount> Titel;
    };

    static bool IsBlank(const Glas& aGlas);
    static bool IsBlank(const Zuschlag& aZuschlag);
    // The slot of the 0-based index, made (with those before it) when it
    // isn't held yet.
    Glas& GlasSlot(int aIndex);
    Zuschlag& ZuschlagSlot(int aIndex);
    // Drops the blank slots at the end.
    void TrimSlots();
    Glas& GlasAt(int aIndex, const char* aAccessor);
    const Glas& GlasAt(int aIndex, const char* aAccessor) const;
    Zuschlag& ZuschlagAt(int aIndex, const char* aAccessor);
    const Zuschlag& ZuschlagAt(int aIndex, const char* aAccessor) const;
    [[noreturn]] static void RaiseIndex(const char* aAccessor);

    void ReadGlas(TZorReader& aReader, Glas& aGlas, int aTitel, bool aFull);
    void ReadZuschlag(TZorReader& aReader, Zuschlag& aZuschlag);
    void ReadHiddenItems(TZorReader& aReader);
    QString PriceText(double aValue) const;

    // The slots up to the last one in use; those beyond read as blank. Most
    // pages use a few of the 40 lens and surcharge slots, and a page of 40
    // blank ones would take some 20 KB.
    std::vector<Glas> fGlas;
    std::vector<Zuschlag> fZuschlag;
    double fZuschlagPreismultiplikatorAlle = 1.0;
    std::array<std::array<QString, FreiTextZeilen>, FreiTextSpalten> fFreiText;
    bool fDurchmesserVorgabeRundElliptischZusammenfassen = false;
    QString fDurchmesserVorgabeTextNurRund;
    QString fDurchmesserVorgabeTextNurElliptisch;
    QString fDurchmesserVorgabeTextRundElliptisch;
    std::unique_ptr<TStringList> fAusgeblendeteItems;
    bool FTextDataMitXXAnzeigen = false;
    TVyn6DesignerBaseObject* FVyn6DesignerBaseObject = nullptr;
    double fLieferbereichsbalkenMax = 0;
    double fLieferbereichsbalkenMin = 0;
    QString fSeitennummerZusatz;
    QString fSeitennummer;
};
