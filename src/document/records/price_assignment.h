#pragma once
// The price assignment and the print settings of the document, both read
// from and written to the line member "ini.dat".
//
// Price assignment: which price-field type of the data model a price shown
// on a page is, for each price field 1..5 and each designer price kind
// dpEK..dpKalkVK; keys "PreiszuordnungName" n, "PreiszuordnungEK" n,
// "PreiszuordnungBonusEK" n, "PreiszuordnungVK" n,
// "PreiszuordnungVKInklVers" n, "PreiszuordnungKalkVK" n (the other kinds
// have no keys). Types are stored as their codes; a missing key, a text that
// is no number and a code outside the table read as pftNichtGefuellt.
//
// Choosing a Swiss price kind (dpVk90 .. dpKalkVK115) makes the active kind
// dpVk or dpKalkVK and lets price field 1 of both show the Swiss level
// (pftEmpfVkChLevel1/pftKalkVkChLevel1 for 90, pftEmpfVk/pftKalkVK for 105,
// pftEmpfVkChLevel2/pftKalkVkChLevel2 for 115). The level lies over the
// document's own assignment while a Swiss kind is chosen: choosing another
// kind shows the assignment of the document again, and writing always
// writes the document's assignment.
//
// Print settings: for the variants 1..3 (key suffix "", "2", "3") the crop
// mark and bleed values, keys "SmSchnittmarkenImVordergrund",
// "SmLaengeSchnittmarke", "SmAbstandSchnittmarkeZumBeschnitt",
// "SmDurchmesserAnlegekreuz", "SmFarbflaechenUeberhang",
// "SmFarbflaechenUeberhangVG", "SmAbstandAnlegekreuz".

#include "catalogue_types/price_field_types.h"

#include <QString>
#include <array>
#include <optional>

class DocumentContext;
class TStringList;

constexpr int PreisfeldCountMax = 5;
// The kinds with cells of their own: dpEK .. dpKalkVK.
constexpr int PreiszuordnungKindCount = 8;

class Tvyn6DesiPreiszuordnung {
public:
    Tvyn6DesiPreiszuordnung();

    DocumentContext* RootObject() const { return FRootObject; }
    void SetRootObject(DocumentContext* aValue) { FRootObject = aValue; }

    // Field n 1..5 under a kind dpEK..dpKalkVK (a Swiss level shows in field
    // 1 while it is chosen); another field or kind reads pftNichtGefuellt
    // and is not set.
    Tvyn6PreisFeldTyp GetPreisfeld(int aPreisfeld, Tvyn6DesiPreis aDesiPreis) const;
    void SetPreisfeld(int aPreisfeld, Tvyn6DesiPreis aDesiPreis, Tvyn6PreisFeldTyp aTyp);
    // Empty outside 1..5; setting outside is ignored.
    QString GetPreisfeldName(int aPreisfeld) const;
    void SetPreisfeldName(int aPreisfeld, const QString& aName);
    // The consecutive named fields from field 1.
    int PreisfeldCount() const;
    // The names of the fields that have one, in order, after clearing.
    void PreisfeldnamenToStrings(TStringList& aStrings) const;
    // The number of the field of that name (ignoring case; the last of
    // equal names); 0 when none.
    int PreisfeldIndexFromPreisfeldName(const QString& aName) const;
    Tvyn6PreisFeldTyp PreisfeldFromAktivemPreis(int aPreisfeld) const;
    Tvyn6PreisFeldTyp PreisfeldFromAktivemPreis(const QString& aName) const;
    // The id of the data model's first price designation of the type of
    // that field under the active kind; 0 without document.
    int PreisbezeichnungsIdFromAktivemPreis(const QString& aName) const;

    // The type of field n under a price kind handed in (a Swiss level kind
    // shows its level in field 1 and the fields of its base kind otherwise),
    // whatever kind is stored as the active one.
    Tvyn6PreisFeldTyp PreisfeldUnterPreis(int aPreisfeld, Tvyn6DesiPreis aKind) const;
    Tvyn6PreisFeldTyp PreisfeldUnterPreis(const QString& aName, Tvyn6DesiPreis aKind) const;
    int PreisbezeichnungsIdUnterPreis(const QString& aName, Tvyn6DesiPreis aKind) const;
    // The kind itself, a Swiss level kind its base kind (dpVk or dpKalkVK):
    // the kind whose layers and caption show.
    static Tvyn6DesiPreis BasisPreis(Tvyn6DesiPreis aKind);

    // The active kind stored with the document (the document file's value);
    // the application hands the kind it shows to the lookups above instead.
    // Never a Swiss kind (see above).
    Tvyn6DesiPreis AktiverDesiPreis() const { return faktiverDesiPreis; }
    void SetAktiverDesiPreis(Tvyn6DesiPreis aValue);

    void LoadFromIniStrings(const TStringList& aLines);
    void SaveToIniStrings(TStringList& aLines) const;

private:
    DocumentContext* FRootObject = nullptr;
    Tvyn6DesiPreis faktiverDesiPreis = dpKalkVK;
    std::array<std::array<Tvyn6PreisFeldTyp, PreiszuordnungKindCount>, PreisfeldCountMax> fPreisfeld{};
    std::array<QString, PreisfeldCountMax> fPreisfeldName;
    // The Swiss kind chosen last, while one is chosen.
    std::optional<Tvyn6DesiPreis> fSchweizerPreis;
};

class Tvyn6DesiDruckeinstellungen {
public:
    static constexpr int VariantCount = 3;

    // Every accessor takes the variant 1..3; another raises the
    // argument-range error.
    bool GetSchnittmarkenImVordergrund(int aVariante) const;
    void SetSchnittmarkenImVordergrund(int aVariante, bool aValue);
    double GetLaengeSchnittmarke(int aVariante) const;
    void SetLaengeSchnittmarke(int aVariante, double aValue);
    double GetAbstandSchnittmarkeZumBeschnitt(int aVariante) const;
    void SetAbstandSchnittmarkeZumBeschnitt(int aVariante, double aValue);
    double GetDurchmesserAnlegekreuz(int aVariante) const;
    void SetDurchmesserAnlegekreuz(int aVariante, double aValue);
    double GetFarbflaechenUeberhang(int aVariante) const;
    void SetFarbflaechenUeberhang(int aVariante, double aValue);
    bool GetFarbflaechenUeberhangDurchVergroessern(int aVariante) const;
    void SetFarbflaechenUeberhangDurchVergroessern(int aVariante, bool aValue);
    double GetAbstandAnlegekreuz(int aVariante) const;
    void SetAbstandAnlegekreuz(int aVariante, double aValue);

    void LoadFromIniStrings(const TStringList& aLines);
    void SaveToIniStrings(TStringList& aLines) const;

private:
    struct Variante {
        bool SchnittmarkenImVordergrund = false;
        double LaengeSchnittmarke = 0;
        double AbstandSchnittmarkeZumBeschnitt = 0;
        double DurchmesserAnlegekreuz = 0;
        double FarbflaechenUeberhang = 0;
        bool FarbflaechenUeberhangDurchVergroessern = false;
        double AbstandAnlegekreuz = 0;
    };
    const Variante& At(int aVariante, const char* aRoutine) const;
    Variante& At(int aVariante, const char* aRoutine);

    std::array<Variante, VariantCount> fVarianten;
};
