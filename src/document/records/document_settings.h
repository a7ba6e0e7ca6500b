#pragma once
// The document settings (member "EvynKonfig.dat"): what the maker of a
// price-list document sets for the viewer: update addresses and document
// version, three document languages and three variants, the calculation
// schemes offered, the speed buttons of the page viewer, which page layers
// are shown per language, output and price kind, the validity of the price
// list, sticker positions, register and title-bar colours per colour group,
// splash pictures, the chapters offered for print orders and the captions
// of the price kinds.
//
// Every key is read with the value its rule gives for a missing key, so an
// empty member gives the defaults. The key names come from tables built
// once for the process (the key builders below answer from them too).
//
// The update addresses ("UrlUpdateDatei", "UrlkvgUpdateDatei",
// "UrlOnlineInfo", ...) are kept as the document gives them; whoever uses
// them decides what it trusts.
//
// Captions of the price kinds: each kind has a key of its own
// ("PreisbezeichnungSprache" language and the kind's word; dpVk "EmpfVk").
// Documents of the older form stored dpEK and dpVk under the one word
// "ListenEK"; they carry no "PreisbezeichnungVkEigenerSchluessel" key, and
// their dpVk caption is read from "ListenEK" too.

#include "base/date_tools.h"
#include "base/string_list.h"
#include "base/texts/language_types.h"
#include "catalogue_types/price_field_types.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

class DocumentContext;
class TZorContainer;

enum Tvyn6EvynUpdateType { EutSetup, EutDirect };

constexpr int DesiPreisCount = 11;

class Tvyn6EvynVorgaben {
public:
    static constexpr int AufkleberCount = 10;
    static constexpr int FarbgruppenCount = 10;
    static constexpr int SpeedSchalterCount = 12;
    static constexpr int VariantenCount = 3;
    static constexpr int SprachenCount = 3;
    static constexpr int LayerCount = 17; // layers 0..16

    // Register colours at creation.
    static constexpr quint32 cRegisterHintergrund = 12615680; // C08000
    static constexpr quint32 cRegister2Hintergrund = 16756489; // FFAF09
    static constexpr quint32 cWeiss = 16777215;
    static constexpr quint32 cRot = 255;
    static constexpr quint32 cGruen = 32768;

    Tvyn6EvynVorgaben();

    DocumentContext* RootObject() const { return FRootObject; }
    void SetRootObject(DocumentContext* aValue) { FRootObject = aValue; }

    // --- plain values ---------------------------------------------------
    const QString& UrlOnlineInfo() const { return FUrlOnlineInfo; }
    void SetUrlOnlineInfo(const QString& aValue) { FUrlOnlineInfo = aValue; }
    Tvyn6EvynUpdateType EvynUpdateType() const { return fEvynUpdateType; }
    void SetEvynUpdateType(Tvyn6EvynUpdateType aValue) { fEvynUpdateType = aValue; }
    const QString& UrlUpdateDatei() const { return FUrlUpdateDatei; }
    void SetUrlUpdateDatei(const QString& aValue) { FUrlUpdateDatei = aValue; }
    const QString& NameUpdateDatei() const { return FNameUpdateDatei; }
    void SetNameUpdateDatei(const QString& aValue) { FNameUpdateDatei = aValue; }
    int KVgVersion() const { return FKVgVersion; }
    void SetKVgVersion(int aValue) { FKVgVersion = aValue; }
    const QString& UrlkvgUpdateDatei() const { return FUrlkvgUpdateDatei; }
    void SetUrlkvgUpdateDatei(const QString& aValue) { FUrlkvgUpdateDatei = aValue; }
    const QString& UrlkvgUpdateVersionDatei() const { return FUrlkvgUpdateVersionDatei; }
    void SetUrlkvgUpdateVersionDatei(const QString& aValue) { FUrlkvgUpdateVersionDatei = aValue; }
    bool SeiteUebersichtAnzeigen() const { return FSeiteUebersichtAnzeigen; }
    void SetSeiteUebersichtAnzeigen(bool aValue) { FSeiteUebersichtAnzeigen = aValue; }

    bool KalkulationsSchemaEinfacheKalkulationEnabled() const { return FKalkulationsSchemaEinfacheKalkulationEnabled; }
    void SetKalkulationsSchemaEinfacheKalkulationEnabled(bool aValue) { FKalkulationsSchemaEinfacheKalkulationEnabled = aValue; }
    bool KalkulationsSchemaFormelToolEnabled() const { return FKalkulationsSchemaFormelToolEnabled; }
    void SetKalkulationsSchemaFormelToolEnabled(bool aValue) { FKalkulationsSchemaFormelToolEnabled = aValue; }
    bool KalkulationsSchemaSchweizLevel12Enabled() const { return FKalkulationsSchemaSchweizLevel12Enabled; }
    void SetKalkulationsSchemaSchweizLevel12Enabled(bool aValue) { FKalkulationsSchemaSchweizLevel12Enabled = aValue; }
    bool KalkulationsSchemaFormelToolSchweizEnabled() const { return FKalkulationsSchemaFormelToolSchweizEnabled; }
    void SetKalkulationsSchemaFormelToolSchweizEnabled(bool aValue) { FKalkulationsSchemaFormelToolSchweizEnabled = aValue; }
    bool KalkulationsSchemaFormelToolSchweizSupersimpleEnabled() const { return FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled; }
    void SetKalkulationsSchemaFormelToolSchweizSupersimpleEnabled(bool aValue) { FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled = aValue; }
    bool KalkulationsSchemaEmpfVkAnzeigen() const { return FKalkulationsSchemaEmpfVkAnzeigen; }
    void SetKalkulationsSchemaEmpfVkAnzeigen(bool aValue) { FKalkulationsSchemaEmpfVkAnzeigen = aValue; }

    bool BonusfaehigPrisma() const { return FBonusfaehigPrisma; }
    void SetBonusfaehigPrisma(bool aValue) { FBonusfaehigPrisma = aValue; }
    bool BonusfaehigCylinder() const { return FBonusfaehigCylinder; }
    void SetBonusfaehigCylinder(bool aValue) { FBonusfaehigCylinder = aValue; }

    TDateTime VersionsInfoGueltigAb() const { return FVersionsInfoGueltigAb; }
    void SetVersionsInfoGueltigAb(TDateTime aValue) { FVersionsInfoGueltigAb = aValue; }
    TDateTime VersionsInfoGueltigBis() const { return FVersionsInfoGueltigBis; }
    void SetVersionsInfoGueltigBis(TDateTime aValue) { FVersionsInfoGueltigBis = aValue; }
    bool VersionsInfoHinweisAbgelaufenePreisliste() const { return FVersionsInfoHinweisAbgelaufenePreisliste; }
    void SetVersionsInfoHinweisAbgelaufenePreisliste(bool aValue) { FVersionsInfoHinweisAbgelaufenePreisliste = aValue; }
    // Texts of their own members.
    const QString& VersionsInfoFreierText() const { return FVersionsInfoFreierText; }
    void SetVersionsInfoFreierText(const QString& aValue) { FVersionsInfoFreierText = aValue; }
    const QString& KalkulationsHinweise() const { return FKalkulationsHinweise; }
    void SetKalkulationsHinweise(const QString& aValue) { FKalkulationsHinweise = aValue; }

    bool SplashBitmapVerwenden() const { return FSplashBitmapVerwenden; }
    void SetSplashBitmapVerwenden(bool aValue) { FSplashBitmapVerwenden = aValue; }
    double KalkulationStandardwerteCH_Bonus() const { return fKalkulationStandardwerteCH_Bonus; }
    void SetKalkulationStandardwerteCH_Bonus(double aValue) { fKalkulationStandardwerteCH_Bonus = aValue; }
    quint32 SplashProgressbarColor() const { return fSplashProgressbarColor; }
    void SetSplashProgressbarColor(quint32 aValue) { fSplashProgressbarColor = aValue; }

    // --- indexed values -------------------------------------------------
    // Sticker n 1..10; another n reads 0 and is not set.
    double AufkleberPosLinks(int aNr) const;
    void SetAufkleberPosLinks(int aNr, double aValue);
    double AufkleberPosOben(int aNr) const;
    void SetAufkleberPosOben(int aNr, double aValue);

    // Colour group 1..10; another raises "Tvyn6EvynVorgaben.Get... ->
    // Wertebereich ausserhalb: " and the group.
#define LPL_GROUP_COLOUR(aName)                                                                    \
    quint32 aName(int aGruppe) const;                                                              \
    void Set##aName(int aGruppe, quint32 aValue);
    LPL_GROUP_COLOUR(RegisterFarbe1Hintergrund)
    LPL_GROUP_COLOUR(RegisterFarbe1Schrift)
    LPL_GROUP_COLOUR(RegisterFarbe2Hintergrund)
    LPL_GROUP_COLOUR(RegisterFarbe2Schrift)
    LPL_GROUP_COLOUR(RegisterFarbeAusgewaehltHintergrund)
    LPL_GROUP_COLOUR(RegisterFarbeAusgewaehltSchrift)
    LPL_GROUP_COLOUR(RegisterFarbeHervorgehobenHintergrund)
    LPL_GROUP_COLOUR(RegisterFarbeHervorgehobenSchrift)
    LPL_GROUP_COLOUR(TitelleisteFarbe)
#undef LPL_GROUP_COLOUR

    // Language n 1..3; another raises "Tvyn6EvynVorgaben.GetSprache ->
    // Index ausserhalb:" (SetSprache) and n.
    TkvLanguageType Sprache(int aNr) const;
    void SetSprache(int aNr, TkvLanguageType aValue);
    QString SpracheStr(int aNr) const;
    // The number of different languages among the three.
    int SpracheCount() const;
    // The three languages, each once, in the enumeration's order.
    TkvLanguageTypeArray VerfuegbareSprachen() const;

    // Variant n 1..3 (argument-range error otherwise); variant 1 reads
    // "Standardvariante" while its name is empty.
    QString EvynVariante(int aNr) const;
    void SetEvynVariante(int aNr, const QString& aValue);
    // The names of the variants that have one, 1..3 (variant 1 always).
    QStringList EvynVarianteToStringArray() const;

    // Button n 1..12, variant and language index 1..3 (argument-range
    // error otherwise).
    bool SpeedSchalterEnabled(int aNr, int aVariante) const;
    void SetSpeedSchalterEnabled(int aNr, int aVariante, bool aValue);
    QImage& SpeedSchalterBitmap(int aNr, int aSprachIndex);
    int SpeedSchalterRegisterId(int aNr) const;
    void SetSpeedSchalterRegisterId(int aNr, int aValue);

    // Layer 0..16, language 1..3, aEvyn true for the screen and false for
    // print; errors as the key table's comments give them.
    bool LayerEnabled(int aLayer, int aSprachNr, bool aEvyn) const;
    void SetLayerEnabled(int aLayer, int aSprachNr, bool aEvyn, bool aValue);
    QString LayerHinweisText(int aLayer) const;
    void SetLayerHinweisText(int aLayer, const QString& aValue);
    // Layer 0..16 (argument-range error otherwise).
    bool LayerFuerPreisVisible(int aLayer, Tvyn6DesiPreis aDesiPreis) const;
    void SetLayerFuerPreisVisible(int aLayer, Tvyn6DesiPreis aDesiPreis, bool aValue);

    // Language 1..3 (argument-range error otherwise).
    QString Preisbezeichnung(int aSprachNr, Tvyn6DesiPreis aDesiPreis) const;
    void SetPreisbezeichnung(int aSprachNr, Tvyn6DesiPreis aDesiPreis, const QString& aValue);
    // The caption, or the built-in caption of the kind when the document
    // gives none; the second form for the document's active language.
    QString PreisbezeichnungExt(int aSprachNr, Tvyn6DesiPreis aDesiPreis) const;
    QString PreisbezeichnungExt(Tvyn6DesiPreis aDesiPreis) const;

    // "splash.bmp", "splash2.bmp", "splash3.bmp"; another variant raises
    // the unhandled-case error.
    static QString SplashBitmapFilename(int aVariante);
    QImage& SplashBitmapVariante(int aVariante);

    TStringList& DruckKapitel() { return fDruckKapitel; }
    const TStringList& DruckKapitel() const { return fDruckKapitel; }

    // Switches layers 0..16 of the page: on exactly when the layer is
    // visible for the price kind and enabled for the language and output.
    void SetLayerToDesignBoard(TZorContainer& aZorContainer, int aSprachNr, bool aEvyn,
                               Tvyn6DesiPreis aDesiPreis) const;

    void LoadFromIniStrings(const TStringList& aLines);
    void SaveToIniStrings(TStringList& aLines) const;

    // --- key builders ---------------------------------------------------
    // "SpeedSchalter" n, and "_" v for v other than 1 (n 1..12, v 1..3).
    static QString SpeedschalterIniString(int aNr, int aVariante);
    // "Layer" l "Enabled" for language 1 on the screen; otherwise "Layer" l
    // "Sp" language, "Evyn" or "Druck", "Enabled".
    static QString LayerEnabledIniString(int aLayer, int aSprachNr, bool aEvyn);
    // "LayerFuerPreisVisible_" l "_" kind code "Visible".
    static QString LayerLayerFuerPreisVisibleIniString(int aLayer, Tvyn6DesiPreis aDesiPreis);
    // "PreisbezeichnungSprache" language and the kind's word.
    static QString PreisbezeichnungIniStr(int aSprachNr, Tvyn6DesiPreis aDesiPreis);

private:
    DocumentContext* FRootObject = nullptr;

    std::array<double, AufkleberCount> FAufkleberPosLinks{};
    std::array<double, AufkleberCount> FAufkleberPosOben{};
    bool FBonusfaehigCylinder = false;
    bool FBonusfaehigPrisma = false;
    int FKVgVersion = 0;
    TStringList fDruckKapitel;
    Tvyn6EvynUpdateType fEvynUpdateType = EutSetup;
    QString FKalkulationsHinweise;
    bool FKalkulationsSchemaEinfacheKalkulationEnabled = false;
    bool FKalkulationsSchemaEmpfVkAnzeigen = false;
    bool FKalkulationsSchemaFormelToolEnabled = true;
    bool FKalkulationsSchemaFormelToolSchweizEnabled = false;
    bool FKalkulationsSchemaSchweizLevel12Enabled = false;
    double fKalkulationStandardwerteCH_Bonus = 0;
    QString FNameUpdateDatei;
    // The eight register colours and the title-bar colour, per group.
    static constexpr int GroupColourCount = 9;
    std::array<std::array<quint32, FarbgruppenCount>, GroupColourCount> fGruppenFarben{};
    bool FSeiteUebersichtAnzeigen = false;
    std::array<std::array<bool, VariantenCount>, SpeedSchalterCount> FSpeedSchalterEnabled{};
    std::array<std::array<QImage, SprachenCount>, SpeedSchalterCount> FSpeedSchalterBitmap;
    std::array<int, SpeedSchalterCount> FSpeedSchalterRegisterId{};
    std::array<QImage, VariantenCount> FSplashBitmap;
    bool FSplashBitmapVerwenden = false;
    quint32 fSplashProgressbarColor = 0;
    std::array<TkvLanguageType, SprachenCount> FSprache{kvLtDe, kvLtEn, kvLtFr};
    std::array<QString, VariantenCount> FEvynVariante;
    QString FUrlkvgUpdateDatei;
    QString FUrlkvgUpdateVersionDatei;
    QString FUrlOnlineInfo;
    QString FUrlUpdateDatei;
    QString FVersionsInfoFreierText;
    TDateTime FVersionsInfoGueltigAb = 0;
    TDateTime FVersionsInfoGueltigBis = 0;
    bool FVersionsInfoHinweisAbgelaufenePreisliste = false;
    // [layer][language - 1][0 print, 1 screen]
    std::array<std::array<std::array<bool, 2>, SprachenCount>, LayerCount> FLayerEnabled;
    std::array<std::array<bool, DesiPreisCount>, LayerCount> FLayerFuerPreisVisible;
    std::array<QString, LayerCount> FLayerHinweisText;
    std::array<std::array<QString, DesiPreisCount>, SprachenCount> fPreisbezeichnung;
    bool FKalkulationsSchemaFormelToolSchweizSupersimpleEnabled = false;

    quint32 GroupColour(int aColour, int aGruppe, bool aSet) const;
    quint32& GroupColourRef(int aColour, int aGruppe, bool aSet);
};
