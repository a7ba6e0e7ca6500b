#pragma once
// Effect ranges ("GW", one list "GWL" per lens): the rows of a lens's RM2
// power-range table. For one main diameter (with the smaller diameters that
// can be cut from it) a range states the sphere, cylinder, addition and
// prism window in which the lens is made, its delivery range, delivery
// dates and time, stock and bonus flags and up to five included coatings.
//
// Cylinder bounds are stored as magnitudes (the plus-cylinder form, from <=
// to, both >= 0) and shown in the sign of the price list (the root's
// address list says whether prices are defined for plus cylinder).
//
// The list keeps the data-file order; that order decides ties (the first
// range wins). The diameter queries build the sorted, duplicate-free list of
// diameter texts on every call, so a changed range is seen at once.

#include "base/bulk_edit_values.h"
#include "base/date_tools.h"
#include "base/string_list.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <array>
#include <memory>

class Tvyn6DataAdresse;
class Tvyn6DataAdressGueltigkeitHelper;
class Tvyn6DataGlas;
class Tvyn6DataGlasWirkungsListe;
class Tvyn7DataLensRangeList;

// A change flag with its value per editable property of an effect range.
struct Tvyn6DataGlasWirkungBulkEditData {
    TkvBulkEditDataBoolean Elliptisch;
    TkvBulkEditDataDouble sphVon;
    TkvBulkEditDataDouble sphbis;
    bool SphStufeDoChange = false;
    Tvyn6WirkAddStufe SphStufe = as025;
    // In the sign of the price list.
    TkvBulkEditDataDouble CylVon;
    TkvBulkEditDataDouble CylBis;
    bool CylStufeDoChange = false;
    Tvyn6WirkAddStufe CylStufe = as025;
    TkvBulkEditDataInteger CylWirkVon;
    TkvBulkEditDataInteger CylWirkBis;
    TkvBulkEditDataDouble AddVon;
    TkvBulkEditDataDouble AddBis;
    bool AddStufeDoChange = false;
    Tvyn6WirkAddStufe AddStufe = as025;
    TkvBulkEditDataDouble PrismaBis;
    TkvBulkEditDataDateTime LieferbarAb;
    TkvBulkEditDataDateTime LieferbarBis;
    TkvBulkEditDataBoolean Lagerglas;
    TkvBulkEditDataInteger Lieferzeit;
    TkvBulkEditDataBoolean Rabattfaehig;
    TkvBulkEditDataBoolean DFUERabatt;
    TkvBulkEditDataBoolean Onlinebestellung;
    // Carried but not applied: a bulk edit leaves the delivery range alone.
    bool LieferbereichIndexDoChange = false;
    int LieferbereichIndex = 0;
    // dm1 of the smallest diameter.
    TkvBulkEditDataInteger KleinsterDM;
    TkvBulkEditDataInteger AbstufungZumKleinstenDM;
    TkvBulkEditDataInteger KleinsteDezentration;

    void Clear() { *this = Tvyn6DataGlasWirkungBulkEditData(); }
};

class Tvyn6DataGlasWirkung : public TCustomVynxObject {
public:
    Tvyn6DataGlasWirkung(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~Tvyn6DataGlasWirkung() override;

    QString xmlTagName() const override { return QStringLiteral("GW"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // "Glaswirkung" with code 1 and long designation 1 of the lens.
    QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const override;
    void ClearData(bool InitData) override;
    // A diameter of 99, and a step to the smallest diameter without one.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;
    // The address validity follows to the new root.
    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;

    // ---- refraction tests ----
    // Whether the refraction lies in the range (addition and prism are not
    // tested): a cylinder below -0.001 is transposed to the plus form; the
    // lens's HauptschnittInklAdd adds the addition to the sphere; the sphere
    // bounds move with the cylinder effect and take no tolerance, the
    // cylinder bounds take 0.001. A value that is not a number gives false.
    bool SphCylImWirkbereich(double aSph, double aCyl, double aAdd) const;
    // Whether some point of the rectangle lies in the range: its corners,
    // then a walk over the 0.25 grid (at most GridWalkLimit points).
    bool SphCylRangeImWirkbereich(double aSphVon, double aCylVon, double aSphBis, double aCylBis,
                                  double aAdd) const;
    // The most points SphCylRangeImWirkbereich visits on its grid walk.
    static constexpr int GridWalkLimit = 40000;
    double SphVonInklCylWirk(double aCyl) const;
    double SphBisInklCylWirk(double aCyl) const;

    // ---- setters with checks ----
    void SetSphVonBis(double aSphVon, double aSphBis);
    // Stored ordered.
    void SetAddVonBis(double aAddVon, double aAddBis);
    // Both >= 0 (raises otherwise), stored ordered.
    void SetCylVonBisRm2(double aCyl1Rm2, double aCyl2Rm2);
    // In the sign of the price list: <= 0 for minus cylinder (stored
    // negated), >= 0 for plus cylinder; raises otherwise.
    void SetCylVonBis(double aCyl1, double aCyl2);
    // In the sign of the price list.
    double CylVon() const;
    double CylBis() const;

    // ---- diameters ----
    // Both: the diameter is one of the range's smaller diameters.
    bool DurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const;
    bool IsKleinererDurchmesser(const Tvyn6Durchmesser& aDurchmesser) const;
    // The smaller diameters, from DM minus one step down to KleinsterDM.
    Tvyn6DurchmesserArray KleinereDurchmesser() const;
    // Replaces aArray by the smaller diameters, with the main diameter at the
    // end when asked.
    void FillDurchmesserArray(Tvyn6DurchmesserArray& aArray, bool aMitHauptdurchmesser) const;

    // ---- coatings ----
    // Numbers 1..5; other numbers read empty and are ignored.
    QString getSchichtCode(int aIndex) const;
    void SetSchichtCode(int aIndex, const QString& Value);
    // The display text of the code through the coating list.
    QString SchichtName(int aIndex, bool aEdvBeiWildCard) const;
    void SetSchichtName(int aIndex, const QString& aName);
    // Name 1, then " / " and each further non-empty name.
    QString Schichtname1Bis5(bool aEdvBeiWildCard) const;

    // ---- the lens ----
    Tvyn6DataGlasWirkungsListe* ParentWirkungsListe() const;
    Tvyn6DataGlas* ParentGlas() const;
    // Long designation / code of the number of the lens; empty without lens.
    QString GlasBezeichnung(int aIndex) const;
    QString GlasEDV(int aBezeichnungsnummer) const;
    // The name of the delivery range in the root's list.
    QString Lieferbereichname() const;

    bool SameValuesAs(const Tvyn6DataGlasWirkung& aWirkung) const;
    void AssignBulkEditData(const Tvyn6DataGlasWirkungBulkEditData& aData);

    // The list of invalid addresses and its helper are made at the first
    // use: nearly every range is valid at every address.
    Tvyn6DataAdressGueltigkeitHelper* AdressGueltigkeit() const;
    TStringList& UngueltigeAdressenEdvCodes();
    // The range is valid at the address key (false for an empty key).
    bool AdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand) const;

    // ---- display texts ----
    QString SphVonStr(bool aMitEinheit) const;
    QString SphbisStr(bool aMitEinheit) const;
    QString CylVonStr(bool aMitEinheit) const;
    QString CylBisStr(bool aMitEinheit) const;
    QString CylWirkVonStr(bool aMitEinheit) const;
    QString CylWirkBisStr(bool aMitEinheit) const;
    QString AddVonStr(bool aMitEinheit) const;
    QString AddBisStr(bool aMitEinheit) const;
    QString PrismaBisStr(bool aMitEinheit) const;
    QString SphVonBisStr(bool aMitEinheit, const QString& aTrenner) const;
    QString CylVonBisStr(bool aMitEinheit, const QString& aTrenner) const;
    QString CylWirkVonBisStr(bool aMitEinheit, const QString& aTrenner) const;
    QString AddVonBisStr(bool aMitEinheit, const QString& aTrenner) const;
    QString AddStufeStr() const;
    QString SphStufeStr() const;
    QString CylStufeStr() const;
    QString LieferzeitStr(bool MitEinheit) const;
    QString LieferbarAbStr() const;
    QString LieferbarBisStr() const;
    QString LieferbarAbBisStr() const;
    QString LagerglasStr(bool jn) const;
    QString BonusfaehigStr(bool jn) const;
    QString SchichtImPreisStr(bool jn) const;
    QString DFUERabattStr(bool jn) const;
    QString OnlinebestellungStr(bool jn) const;
    QString KleinsterDurchmesserStr() const;
    QString KleinsteDezentrationStr() const;
    // The main diameter, with the smaller ones (" |..| " and the smallest, or
    // " | " and each).
    QString DMStr(bool aMitKleinerenDM, bool aKleinererDurchmesserVerkuerzen) const;

    // Bonus capability ("BF"). The coating price lookups keep what it gives
    // for a lens, so it is written only here, counting a lookup change.
    bool Bonusfaehig() const { return fRabattfaehig; }
    void SetBonusfaehig(bool aValue);

    // The delivery dates (0: at once, without end). Few ranges have one:
    // they are kept in the block of the rare values, made when one is first
    // set to a value other than 0.
    TDateTime LieferbarAb() const;
    void SetLieferbarAb(TDateTime aValue);
    TDateTime LieferbarBis() const;
    void SetLieferbarBis(TDateTime aValue);

    // Not stored. What few ranges have: kept in the block of the rare
    // values, made when first set to a value other than the default.
    quint32 ListColor() const;
    void SetListColor(quint32 aValue);
    bool markiert() const;
    void SetMarkiert(bool aValue);

    // ---- data (defaults as ClearData sets them) ----
    // (Ordered so that a range has no hole inside.)
    double PrismaBis = 0;
    double sphVon = 0;
    double sphbis = 0;
    double CylVonRM2 = 0;
    double CylBisRM2 = 0;
    double AddVon = 0;
    double AddBis = 0;
    Tvyn6Durchmesser DM;
    Tvyn6Durchmesser KleinsterDM;
    Tvyn6WirkAddStufe AddStufe = as025;
    Tvyn6WirkAddStufe CylStufe = as025;
    Tvyn6WirkAddStufe SphStufe = as025;
    bool Lagerglas = false;
    bool SchichtImPreis = false;
    bool DFUERabatt = false;
    bool Onlinebestellung = false;

private:
    // (Two bits, so that the ints below start without a hole.)
    bool fRabattfaehig : 1 = false;
    // Made in a lens's effect-range list (ranges do not change lists): the
    // parent list knows the lens.
    bool fInLensList : 1 = false;

public:
    int LieferbereichIndex = 0;
    int Lieferzeit = 0;  // hours
    int CylWirkVon = 0;  // percent
    int CylWirkBis = 0;
    int AbstufungZumKleinstenDM = 0;  // 0: no smaller diameters
    int KleinsteDezentration = 0;

private:
    // What few ranges have, made when first needed: the included coatings
    // (most ranges include none, nearly all others only the first), the
    // delivery dates, the invalid addresses with their helper (nearly every
    // range is valid at every address) and the values that are not stored.
    struct AddressValidity;
    struct More;
    struct Rare;
    AddressValidity& Validity() const;
    More* MoreOrNull() const;
    More& MoreForWrite();
    Rare& RareForWrite();
    mutable std::unique_ptr<Rare> fRare;
};

// The effect ranges of one lens ("GWL").
class Tvyn6DataGlasWirkungsListe : public TVynxObjectListOf<Tvyn6DataGlasWirkung> {
public:
    Tvyn6DataGlasWirkungsListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("GWL"); }
    QString ItemTagName() const override { return QStringLiteral("GW"); }

    Tvyn6DataGlasWirkung* AddWirkung() { return static_cast<Tvyn6DataGlasWirkung*>(AddItem()); }
    Tvyn6DataGlasWirkung* WirkungsObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int WirkungsIndexByObject(const Tvyn6DataGlasWirkung* aObject) const { return IndexOf(aObject); }
    QList<Tvyn6DataGlasWirkung*> AsArray() const;
    // The lens that owns the list (set when the list is made).
    Tvyn6DataGlas* ParentGlas() const { return fParentGlas; }

    // Without aKeepExisting the list is cleared first; then a copy of each
    // source range is appended.
    void Assign(const Tvyn6DataGlasWirkungsListe& aSource, bool aKeepExisting);
    void Assign(const QList<Tvyn6DataGlasWirkung*>& aSource, bool aKeepExisting);

    // The first range whose lens code 1, diameter, bounds (cylinder as
    // magnitudes) and coating codes all match.
    Tvyn6DataGlasWirkung* WirkungsObjectByIndexValues(const QString& aGlasEdv, const Tvyn6Durchmesser& aDM,
                                                      double aSphVon, double aSphBis, double aCylVon,
                                                      double aCylBis, int aCylWirkVon, int aCylWirkBis,
                                                      double aPrismaBis, double aAddVon, double aAddBis,
                                                      const QString& aSchichtCode1, const QString& aSchichtCode2,
                                                      const QString& aSchichtCode3, const QString& aSchichtCode4,
                                                      const QString& aSchichtCode5) const;

    // ---- diameters ----
    // The distinct diameter texts of the ranges (valid at the address when
    // one is given; holding the refraction when asked), with the smaller
    // diameters when asked, in text order. The base curve and MitLeerZeile
    // do not change the result.
    void GlasDruchmesserToStrings(TStringList& aStrings, const Tvyn6DataAdresse* aDataAdresse,
                                  bool aMitKleinereDurchmesser, bool MitLeerZeile, bool RefradatenVerwenden,
                                  double aSph, double aCyl, double aAdd, double aprisma,
                                  bool aBasiskurveVerwenden = false, double aBasiskurve = 0) const;
    // The diameter is among the deliverable diameters for the refraction
    // (smaller diameters included).
    bool GlasdurchmesserLieferbar(const Tvyn6Durchmesser& aDurchmesser, double aSph, double aCyl, double aAdd,
                                  double aprisma) const;
    // Some range has exactly that main diameter.
    bool GlasdurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const;
    // Not a main diameter, and a smaller diameter of some range.
    bool IsKleinererDurchmesser(const Tvyn6Durchmesser& aDurchmesser) const;
    // The diameter itself when it is a main diameter; else the main diameter
    // of the first range that has it among its smaller ones; else empty.
    Tvyn6Durchmesser HauptDurchmesserFromKleinerenDurchmesser(const Tvyn6Durchmesser& aDurchmesser) const;
    int GlasdurchmesserCount(bool aMitKleinereDurchmesser) const;
    // The aIndex-th (from 1) distinct diameter from the small or the large end.
    Tvyn6Durchmesser GlasdurchmesserFromDurchmesserindex(int aIndex, bool aRundElliptischZusammenfassen,
                                                         bool aDurchmesserreihenfolgeGrossNachKlein,
                                                         bool aMitKleinereDurchmesser) const;
    // The main diameters in text order.
    void GlasdurchmesserToArray(Tvyn6DurchmesserArray& aArray) const;
    Tvyn6DurchmesserArray GlasdurchmesserAsArray() const;
    bool DezentrierteDurchmesserVorhanden() const;
    // The first diameter text in text order (smaller diameters included).
    Tvyn6Durchmesser GetKleinsterDurchmesser(bool KeinSonderlieferbereich, bool RefradatenVerwenden, double aSph,
                                             double aCyl, double aAdd, double aprisma) const;
    // The first diameter in text order whose dm1 or dm2 lies above aMinDm
    // (aMinDm - 0.5 with aMinDmInclude).
    Tvyn6Durchmesser GetNextKleinsterDurchmesser(double aMinDm, bool KeinSonderlieferbereich,
                                                 bool RefradatenVerwenden, double aSph, double aCyl, double aAdd,
                                                 double aprisma, bool aMinDmInclude) const;
    // The main diameter with the largest dm1 below aMaxDm (the first of
    // equal ones); empty when none.
    Tvyn6Durchmesser GetNextKleinererDurchmesser(int aMaxDm) const;
    // The main diameter with the smallest dm1 above aMinDm; dm1 = 99 when none.
    Tvyn6Durchmesser GetNextGroessererDurchmesser(int aMinDm) const;

    // ---- bonus, delivery ----
    bool KeinWirkungsbereichBonusfaehig() const;
    bool WirkungBonusfaehig(const Tvyn6Durchmesser& aDurchmesser, double aSphVon, double aCylVon, double aSphBis,
                            double aCylBis) const;
    // The smallest delivery time of the ranges of that diameter holding the point.
    int Lieferzeit(const Tvyn6Durchmesser& aDurchmesser, double aSph, double aCyl) const;
    void LieferbereichsIndexeToStrings(TStringList& aStrings) const;
    void LieferbereichsbezeichnungenToStrings(TStringList& aStrings) const;
    double GetMaxPrisma() const;
    void WirkungsbereicheToStrings(TStringList& aStrings) const;
    bool IsLagerGlas() const;
    bool IsDfueBestellbar() const;
    // The old key replaced by the new one in every range's invalid addresses.
    void ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode);

private:
    // The range delivers the refraction (sphere, cylinder in either form,
    // addition, prism).
    static bool DeliversRefraction(const Tvyn6DataGlasWirkung& aRange, double aSph, double aCyl, double aAdd,
                                   double aprisma);

    Tvyn6DataGlas* fParentGlas = nullptr;
};

// A non-owning list of effect ranges (bulk editing).
class Tvyn6DataGlasWirkungSimpleList : public QList<Tvyn6DataGlasWirkung*> {
public:
    void AssignBulkEditData(const Tvyn6DataGlasWirkungBulkEditData& aData);
};

// The diameter queries over a lens's effect ranges and its TJ9 lens ranges.
class TvynxLensRangeProcs {
public:
    // A nil list raises EkvArgumentNilException.
    TvynxLensRangeProcs(Tvyn6DataGlasWirkungsListe* aWirkungsListe, Tvyn7DataLensRangeList* aLensRangeListTj9);

    // The effect ranges or the TJ9 lens ranges have the diameter.
    bool GlasdurchmesserVorhanden(const Tvyn6Durchmesser& aDurchmesser) const;

private:
    Tvyn6DataGlasWirkungsListe* fWirkungsListe;
    Tvyn7DataLensRangeList* fLensRangeListTj9;
};
