#pragma once
// The settings file of the optician's installation, "Vyn6Viewer.Ini" in the
// data directory: the viewer's switches and passwords, print margins, window
// positions, the calculation settings of the calculation page, the formula
// tool's list layouts, the customer data and order parameters, favourite
// pages and lens comparison groups.
//
// Every property read goes to the file and every write goes straight into it
// (platform/ini_file.h: one value per call, saved through a temporary file
// and a rename). The object keeps no copy of any value: what one part of the
// program writes, every other part sees at its next read. The only state in
// memory are the twelve edition flags, copied from the loaded document and
// never written, the data directory, the clock and the write-error report.
//
// Value encodings: integers as decimal digits, read as 0 when empty or
// unreadable; floats in general format with "." (read with "," or ".");
// booleans "1"/"0", true when the stored integer is above 0; integer lists
// joined by "/"; numbered lists one key per entry (a prefix and a
// three-digit index from 000).
//
// A write the system refuses (a folder that vanished, a file that cannot be
// replaced) loses nothing that was in the file and is reported once through
// the write-error report until a write succeeds again (a value the file
// holds already is not written, and such a call does not count as a write
// that worked, so a full disk is reported once); the settings object
// never shows a message itself. A key built from outside data (an EDV code)
// that holds CR, LF, "=", "[" or "]" is refused with EkvException before
// anything is written.
//
// The two passwords are stored as salted PBKDF2 hashes (base/
// password_cipher.h): they can be checked, never read back.

#include "catalogue_types/price_field_types.h"
#include "settings/comparison_entry.h"

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/ini_file.h"

#include <functional>

class TVyn6ViewerIni {
public:
    // Called with a readable message when a write failed (once per run of
    // failures).
    using WriteErrorReport = std::function<void(const QString& aMessage)>;
    using Clock = std::function<QDateTime()>;

    // aDataDir: the folder of the settings file (the data directory).
    explicit TVyn6ViewerIni(const QString& aDataDir = QString());

    // --- files and folders ---
    QString DataDir() const { return FDataDir; }
    void SetDataDir(const QString& aDataDir);
    QString vyn6ViewerIniFile() const; // <data>/Vyn6Viewer.Ini
    QString vyn6Rm2AltFile() const;    // <data>/Vyn6ViewerAltRm2.Dat
    // <data>/tmp and <data>/formelbackup; with aCreateDir created when the
    // data directory is set and exists and the folder does not exist yet. A
    // failed creation is not reported; the name is returned all the same.
    QString TempDir(bool aCreateDir) const;
    QString FormelBakDir(bool aCreateDir) const;
    QString XfdfDir() const; // <data>/xfdf, never created here

    // --- hooks ---
    // A failure that happened before the report was set (and went to the
    // debug log only) is handed to the new report at once.
    void SetWriteErrorReport(WriteErrorReport aReport);
    // The reason of the last failed write; empty when the last write succeeded.
    QString LastWriteError() const { return FLastWriteError; }
    // How many writes failed so far (a caller compares it around a save).
    int WriteFailures() const { return FWriteFailures; }
    void SetClock(Clock aClock) { FClock = std::move(aClock); }
    // The passphrase of passwords stored by earlier versions (enciphered, not
    // hashed); empty: such values never match.
    void SetLegacyPasswordPassphrase(const QString& aPassphrase)
    {
        FLegacyPassphrase = aPassphrase;
    }
    // PBKDF2 iterations of new password hashes (tests lower it).
    void SetPasswordIterations(int aIterations) { FPasswordIterations = aIterations; }

    // --- window positions (section "Fenster") ---
    // Writes left/top/width/height joined by "/".
    void SaveWindowPos(const QString& aFensterName, const QRect& aGeometry);
    // The stored placement: a missing width or height keeps aCurrent's, a
    // left or top beyond the screen size less 30 becomes that size less 30.
    QRect LoadWindowPos(const QString& aFensterName, const QRect& aCurrent,
                        const QSize& aScreen) const;

    // --- start test and print defaults ---
    void CheckLowMem();
    // The print defaults when the section has no layout yet (one save).
    void InitializeDruckSection();
    // The first start of a new calculation version: the print defaults, and
    // the version's first start is done (one save).
    void ApplyNewCalcVersionDruckDefaults();

    // --- section "Vorgabe" ---
    int GetVorgabe_Schieben() const;
    void SetVorgabe_Schieben(int aValue);
    double GetVorgabe_Scale() const;
    void SetVorgabe_Scale(double aValue);
    int GetVorgabe_Sprache() const;
    void SetVorgabe_Sprache(int aValue);
    // Passwords: whether one is set, whether a typed text matches (ignoring
    // case, in constant time), and setting (hashed) or clearing (empty).
    bool HasVorgabe_PasswortKonfig() const;
    bool Vorgabe_PasswortKonfigMatches(const QString& aTyped) const;
    void SetVorgabe_PasswortKonfig(const QString& aPassword);
    bool HasVorgabe_PasswortKalkulation() const;
    bool Vorgabe_PasswortKalkulationMatches(const QString& aTyped) const;
    void SetVorgabe_PasswortKalkulation(const QString& aPassword);
    Tvyn6DesiPreis GetVorgabe_Preistyp() const;
    void SetVorgabe_Preistyp(Tvyn6DesiPreis aValue);
    bool GetVorgabe_PreisumschaltungAusblenden() const;
    void SetVorgabe_PreisumschaltungAusblenden(bool aValue);
    bool GetVorgabe_LowMem() const;
    void SetVorgabe_LowMem(bool aValue);
    bool GetVorgabe_StartTest() const;
    void SetVorgabe_StartTest(bool aValue);
    bool GetVorgabe_UebersichtIstStartseite() const;
    void SetVorgabe_UebersichtIstStartseite(bool aValue);
    bool GetVorgabe_FirstStartNeueCalcVersion() const;
    void SetVorgabe_FirstStartNeueCalcVersion(bool aValue);
    QString GetVorgabe_LastKVGDateYmdhn() const;
    void SetVorgabe_LastKVGDateYmdhn(const QString& aValue);
    bool GetVorgabe_AltesKalkulationsmodulVerwenden() const;
    void SetVorgabe_AltesKalkulationsmodulVerwenden(bool aValue);
    // Read only in the Wolkrath AT edition (default true); false elsewhere.
    bool GetVorgabe_HkkbParameterAusblenden() const;
    void SetVorgabe_HkkbParameterAusblenden(bool aValue);
    bool GetVorgabe_KeinAutoUpdate() const;
    void SetVorgabe_KeinAutoUpdate(bool aValue);
    int GetVorgabe_EvynVariante() const;
    void SetVorgabe_EvynVariante(int aValue);

    // --- section "Druck" ---
    int GetDruck_Layout() const;
    void SetDruck_Layout(int aValue);
    double GetDruck_AbstandOben() const;
    void SetDruck_AbstandOben(double aValue);
    double GetDruck_AbstandLinksSeite1() const;
    void SetDruck_AbstandLinksSeite1(double aValue);
    double GetDruck_AbstandLinksSeite2() const;
    void SetDruck_AbstandLinksSeite2(double aValue);
    double GetDruck_Skalierung() const;
    void SetDruck_Skalierung(double aValue);
    bool GetDruck_Schnittmarken() const;
    void SetDruck_Schnittmarken(bool aValue);

    // --- section "Fenster" (panel widths) ---
    int GetPreislistenSeitenRegisterbreite() const;
    void SetPreislistenSeitenRegisterbreite(int aValue);
    int GetFrameDruckSeitenlisteBreite() const;
    void SetFrameDruckSeitenlisteBreite(int aValue);

    // --- sections "Preislistenseiten" and "Diverse" ---
    int GetPreislistenseiten_FilterIndex() const;
    void SetPreislistenseiten_FilterIndex(int aValue);
    QString GetUvpHinweisButtonauswahl() const;
    void SetUvpHinweisButtonauswahl(const QString& aValue);

    // --- section "CalcCh" (Swiss calculation) ---
    double GetCalcCh_Bonus() const;
    void SetCalcCh_Bonus(double aValue);
    double GetCalcCh_Index() const;
    void SetCalcCh_Index(double aValue);
    double GetCalcCh_Risiko() const;
    void SetCalcCh_Risiko(double aValue);
    double GetCalcCh_KkKommission() const;
    void SetCalcCh_KkKommission(double aValue);
    double GetCalcCh_MwSt() const;
    void SetCalcCh_MwSt(double aValue);
    double GetCalcCh_LogZuschlagNettoGlaeser1() const;
    void SetCalcCh_LogZuschlagNettoGlaeser1(double aValue);
    double GetCalcCh_LogZuschlagNettoGlaeser2() const;
    void SetCalcCh_LogZuschlagNettoGlaeser2(double aValue);
    int GetCalcCh_ZeitSvBeratungLevel0() const;
    void SetCalcCh_ZeitSvBeratungLevel0(int aValue);
    int GetCalcCh_ZeitSvBeratungLevel1() const;
    void SetCalcCh_ZeitSvBeratungLevel1(int aValue);
    int GetCalcCh_ZeitSvBeratungLevel2() const;
    void SetCalcCh_ZeitSvBeratungLevel2(int aValue);
    int GetCalcCh_ZeitMfBeratungLevel0() const;
    void SetCalcCh_ZeitMfBeratungLevel0(int aValue);
    int GetCalcCh_ZeitMfBeratungLevel1() const;
    void SetCalcCh_ZeitMfBeratungLevel1(int aValue);
    int GetCalcCh_ZeitMfBeratungLevel2() const;
    void SetCalcCh_ZeitMfBeratungLevel2(int aValue);
    int GetCalcCh_ZeitSvMontageLevel0() const;
    void SetCalcCh_ZeitSvMontageLevel0(int aValue);
    int GetCalcCh_ZeitSvMontageLevel1() const;
    void SetCalcCh_ZeitSvMontageLevel1(int aValue);
    int GetCalcCh_ZeitSvMontageLevel2() const;
    void SetCalcCh_ZeitSvMontageLevel2(int aValue);
    int GetCalcCh_ZeitMfMontageLevel0() const;
    void SetCalcCh_ZeitMfMontageLevel0(int aValue);
    int GetCalcCh_ZeitMfMontageLevel1() const;
    void SetCalcCh_ZeitMfMontageLevel1(int aValue);
    int GetCalcCh_ZeitMfMontageLevel2() const;
    void SetCalcCh_ZeitMfMontageLevel2(int aValue);
    double GetCalcCh_PskLevel0() const;
    void SetCalcCh_PskLevel0(double aValue);
    double GetCalcCh_PskLevel1() const;
    void SetCalcCh_PskLevel1(double aValue);
    double GetCalcCh_PskLevel2() const;
    void SetCalcCh_PskLevel2(double aValue);
    double GetCalcCh_AufschlagLevel0() const;
    void SetCalcCh_AufschlagLevel0(double aValue);
    double GetCalcCh_AufschlagLevel1() const;
    void SetCalcCh_AufschlagLevel1(double aValue);
    double GetCalcCh_AufschlagLevel2() const;
    void SetCalcCh_AufschlagLevel2(double aValue);
    int GetCalcCh_Runden() const;
    void SetCalcCh_Runden(int aValue);
    double GetCalcCh_AktionsglasAbzueglichProzent() const;
    void SetCalcCh_AktionsglasAbzueglichProzent(double aValue);

    // --- numbered lists of EDV codes ---
    // Loading reads every entry of the section in index order (EDV000,
    // EDV001, ... however many), skipping gaps; saving replaces the section
    // in one write. A code with a line break is refused (EkvException).
    void LoadAktionsGlaeserEdvCodes(QStringList& aStrings) const;
    void SaveAktionsGlaeserEdvCodes(const QStringList& aStrings);
    void LoadGlaeserAbwKalkEdvCodes(QStringList& aStrings) const;
    void SaveGlaeserAbwKalkEdvCodes(const QStringList& aStrings);

    // --- section "CalcE" (simple calculation), formula 1 or 2 ---
    int GetCalcE_PlusMinusEinst1(bool aIsFormel2) const;
    void SetCalcE_PlusMinusEinst1(bool aIsFormel2, int Value);
    int GetCalcE_PlusMinusMehrst1(bool aIsFormel2) const;
    void SetCalcE_PlusMinusMehrst1(bool aIsFormel2, int Value);
    int GetCalcE_PlusMinusOption1(bool aIsFormel2) const;
    void SetCalcE_PlusMinusOption1(bool aIsFormel2, int Value);
    int GetCalcE_ProzentKonstEinst1(bool aIsFormel2) const;
    void SetCalcE_ProzentKonstEinst1(bool aIsFormel2, int Value);
    int GetCalcE_ProzentKonstMehrst1(bool aIsFormel2) const;
    void SetCalcE_ProzentKonstMehrst1(bool aIsFormel2, int Value);
    int GetCalcE_ProzentKonstOption1(bool aIsFormel2) const;
    void SetCalcE_ProzentKonstOption1(bool aIsFormel2, int Value);
    double GetCalcE_WertEinst1(bool aIsFormel2) const;
    void SetCalcE_WertEinst1(bool aIsFormel2, double Value);
    double GetCalcE_WertMehrst1(bool aIsFormel2) const;
    void SetCalcE_WertMehrst1(bool aIsFormel2, double Value);
    double GetCalcE_WertOption1(bool aIsFormel2) const;
    void SetCalcE_WertOption1(bool aIsFormel2, double Value);
    int GetCalcE_PlusMinusEinst2(bool aIsFormel2) const;
    void SetCalcE_PlusMinusEinst2(bool aIsFormel2, int Value);
    int GetCalcE_PlusMinusMehrst2(bool aIsFormel2) const;
    void SetCalcE_PlusMinusMehrst2(bool aIsFormel2, int Value);
    int GetCalcE_PlusMinusOption2(bool aIsFormel2) const;
    void SetCalcE_PlusMinusOption2(bool aIsFormel2, int Value);
    int GetCalcE_ProzentKonstEinst2(bool aIsFormel2) const;
    void SetCalcE_ProzentKonstEinst2(bool aIsFormel2, int Value);
    int GetCalcE_ProzentKonstMehrst2(bool aIsFormel2) const;
    void SetCalcE_ProzentKonstMehrst2(bool aIsFormel2, int Value);
    int GetCalcE_ProzentKonstOption2(bool aIsFormel2) const;
    void SetCalcE_ProzentKonstOption2(bool aIsFormel2, int Value);
    double GetCalcE_WertEinst2(bool aIsFormel2) const;
    void SetCalcE_WertEinst2(bool aIsFormel2, double Value);
    double GetCalcE_WertMehrst2(bool aIsFormel2) const;
    void SetCalcE_WertMehrst2(bool aIsFormel2, double Value);
    double GetCalcE_WertOption2(bool aIsFormel2) const;
    void SetCalcE_WertOption2(bool aIsFormel2, double Value);

    // --- section "CalcE", plain keys ---
    double GetCalcE_Bonus() const;
    void SetCalcE_Bonus(double aValue);
    double GetCalcE_Skonto() const;
    void SetCalcE_Skonto(double aValue);
    int GetCalcE_KalkGrundlage() const;
    void SetCalcE_KalkGrundlage(int aValue);
    int GetCalcE_Runden() const;
    void SetCalcE_Runden(int aValue);
    double GetCalcE_PreisschwelleEinstFormel2() const;
    void SetCalcE_PreisschwelleEinstFormel2(double aValue);
    double GetCalcE_PreisschwelleMehrstFormel2() const;
    void SetCalcE_PreisschwelleMehrstFormel2(double aValue);
    double GetCalcE_PreisschwelleOptionFormel2() const;
    void SetCalcE_PreisschwelleOptionFormel2(double aValue);
    int GetCalcE_KalkGrundlageAbwKalk() const;
    void SetCalcE_KalkGrundlageAbwKalk(int aValue);
    int GetCalcE_PlusMinusAbwKalk() const;
    void SetCalcE_PlusMinusAbwKalk(int aValue);
    int GetCalcE_ProzentKonstAbwKalk() const;
    void SetCalcE_ProzentKonstAbwKalk(int aValue);
    double GetCalcE_WertAbwKalk() const;
    void SetCalcE_WertAbwKalk(double aValue);
    // Writes "KalkGrundlage" 1 when it and every value of formula 1 read 0.
    void CalcE_KalkGrundlageKorrektur();

    // --- section "CalcESonderkalk", per product ---
    // The key of a product: "B" for a coating, "F2" for formula 2, the stem
    // and the EDV code. Raises EkvException for a code that cannot stand in
    // a key (CR, LF, "=", "[", "]"); so do the setters, while the getters
    // give the key's default for such a code (no key can hold it).
    static QString CalcE_SonderkalkKey(const QString& aStem, const QString& aGlasEdv,
                                       bool aIsBeschichtung, bool aIsFormel2 = false);
    int GetCalcE_Sonderkalk_KalkGrundlage(const QString& aGlasEdv, bool aIsBeschichtung) const;
    void SetCalcE_Sonderkalk_KalkGrundlage(const QString& aGlasEdv, bool aIsBeschichtung,
                                           int Value);
    double GetCalcE_Sonderkalk_PreisschwelleFormel2(const QString& aGlasEdv,
                                                    bool aIsBeschichtung) const;
    void SetCalcE_Sonderkalk_PreisschwelleFormel2(const QString& aGlasEdv, bool aIsBeschichtung,
                                                  double Value);
    QString GetCalcE_Sonderkalk_Formelname(const QString& aGlasEdv, bool aIsBeschichtung) const;
    void SetCalcE_Sonderkalk_Formelname(const QString& aGlasEdv, bool aIsBeschichtung,
                                        const QString& Value);
    int GetCalcE_Sonderkalk_PlusMinus1(const QString& aGlasEdv, bool aIsBeschichtung,
                                       bool aIsFormel2) const;
    void SetCalcE_Sonderkalk_PlusMinus1(const QString& aGlasEdv, bool aIsBeschichtung,
                                        bool aIsFormel2, int Value);
    int GetCalcE_Sonderkalk_ProzentKonst1(const QString& aGlasEdv, bool aIsBeschichtung,
                                          bool aIsFormel2) const;
    void SetCalcE_Sonderkalk_ProzentKonst1(const QString& aGlasEdv, bool aIsBeschichtung,
                                           bool aIsFormel2, int Value);
    double GetCalcE_Sonderkalk_Wert1(const QString& aGlasEdv, bool aIsBeschichtung,
                                     bool aIsFormel2) const;
    void SetCalcE_Sonderkalk_Wert1(const QString& aGlasEdv, bool aIsBeschichtung, bool aIsFormel2,
                                   double Value);
    int GetCalcE_Sonderkalk_PlusMinus2(const QString& aGlasEdv, bool aIsBeschichtung,
                                       bool aIsFormel2) const;
    void SetCalcE_Sonderkalk_PlusMinus2(const QString& aGlasEdv, bool aIsBeschichtung,
                                        bool aIsFormel2, int Value);
    int GetCalcE_Sonderkalk_ProzentKonst2(const QString& aGlasEdv, bool aIsBeschichtung,
                                          bool aIsFormel2) const;
    void SetCalcE_Sonderkalk_ProzentKonst2(const QString& aGlasEdv, bool aIsBeschichtung,
                                           bool aIsFormel2, int Value);
    double GetCalcE_Sonderkalk_Wert2(const QString& aGlasEdv, bool aIsBeschichtung,
                                     bool aIsFormel2) const;
    void SetCalcE_Sonderkalk_Wert2(const QString& aGlasEdv, bool aIsBeschichtung, bool aIsFormel2,
                                   double Value);
    // Appends the fifteen "key=value" lines of one product.
    static void CalcE_Sonderkalk_WriteValuesToStrings(
        const QString& aGlasEdv, bool aIsBeschichtung, QStringList& aStrings, int aKalkGrundlage,
        double aPreisschwelleFormel2, const QString& aFormelname, int aFormel1PlusMinus1,
        int aFormel1ProzentKonst1, double aFormel1Wert1, int aFormel1PlusMinus2,
        int aFormel1ProzentKonst2, double aFormel1Wert2, int aFormel2PlusMinus1,
        int aFormel2ProzentKonst1, double aFormel2Wert1, int aFormel2PlusMinus2,
        int aFormel2ProzentKonst2, double aFormel2Wert2);
    // Replaces the section by these lines, as the last section of the file,
    // in one write. Raises EkvException, writing nothing, for a line that is
    // no "key=value" line with a key that can stand in the file.
    void CalcE_Sonderkalk_WriteValuesToStringsSave(const QStringList& aStrings);
    void CalcE_Sonderkalk_EraseSection();

    // --- list layouts of the formula tool ---
    QList<int> GetGlasPreisKalkHeaderSize() const;
    void SetGlasPreisKalkHeaderSize(const QList<int>& aValue);
    QList<int> GetBeschichtungsPreisKalkHeaderSize() const;
    void SetBeschichtungsPreisKalkHeaderSize(const QList<int>& aValue);
    QString GetListGlaeserIniHeaderData() const;
    void SetListGlaeserIniHeaderData(const QString& aValue);
    int GetListGlaeserWidth() const;
    void SetListGlaeserWidth(int aValue);
    QString GetListAlleGlaeserIniHeaderData() const;
    void SetListAlleGlaeserIniHeaderData(const QString& aValue);
    int GetListAlleGlaeserWidth() const;
    void SetListAlleGlaeserWidth(int aValue);
    QString GetListOptionsIniHeaderData() const;
    void SetListOptionsIniHeaderData(const QString& aValue);
    int GetListOptionsWidth() const;
    void SetListOptionsWidth(int aValue);

    // --- section "Optiker": customer data ---
    QString GetOptiker_Name() const;
    void SetOptiker_Name(const QString& aValue);
    QString GetOptiker_Strasse() const;
    void SetOptiker_Strasse(const QString& aValue);
    QString GetOptiker_Plz() const;
    void SetOptiker_Plz(const QString& aValue);
    QString GetOptiker_Ort() const;
    void SetOptiker_Ort(const QString& aValue);
    QString GetOptiker_KdNr() const;
    void SetOptiker_KdNr(const QString& aValue);
    QString GetOptiker_Ansprechpartner() const;
    void SetOptiker_Ansprechpartner(const QString& aValue);
    QString GetOptiker_Telefon() const;
    void SetOptiker_Telefon(const QString& aValue);
    QString GetOptiker_Fax() const;
    void SetOptiker_Fax(const QString& aValue);
    QString GetOptiker_EMail() const;
    void SetOptiker_EMail(const QString& aValue);
    QString GetOptiker_UstId() const;
    void SetOptiker_UstId(const QString& aValue);

    // --- section "Optiker": order parameters ---
    QString GetBestellparameterBestelldatum() const;
    void SetBestellparameterBestelldatum(const QString& aValue);
    // Nuvik: "dd/mm/yyyy"; other editions: "dd.mm.yyyy hh:nn".
    void SetBestellparameterBestelldatumToStandardWert();

    int GetBestellparameterTandrelAnzahlDerAusdrucke() const;
    void SetBestellparameterTandrelAnzahlDerAusdrucke(int aValue);
    QString GetBestellparameterTandrelLayout() const;
    void SetBestellparameterTandrelLayout(const QString& aValue);
    QString GetBestellparameterTandrelBemerkung() const;
    void SetBestellparameterTandrelBemerkung(const QString& aValue);
    bool GetBestellparameterTandrelFtpAktiv() const;
    void SetBestellparameterTandrelFtpAktiv(bool aValue);
    bool GetBestellparameterTandrelNurNeuePreisseitenLiefern() const;
    void SetBestellparameterTandrelNurNeuePreisseitenLiefern(bool aValue);

    QString GetBestellparameterWolkrathLieferadresseName() const;
    void SetBestellparameterWolkrathLieferadresseName(const QString& aValue);
    QString GetBestellparameterWolkrathLieferadresseAnsprechpartner() const;
    void SetBestellparameterWolkrathLieferadresseAnsprechpartner(const QString& aValue);
    QString GetBestellparameterWolkrathLieferadresseStrasse() const;
    void SetBestellparameterWolkrathLieferadresseStrasse(const QString& aValue);
    QString GetBestellparameterWolkrathLieferadressePlz() const;
    void SetBestellparameterWolkrathLieferadressePlz(const QString& aValue);
    QString GetBestellparameterWolkrathLieferadresseOrt() const;
    void SetBestellparameterWolkrathLieferadresseOrt(const QString& aValue);
    QString GetBestellparameterWolkrathRechnungsadresseName() const;
    void SetBestellparameterWolkrathRechnungsadresseName(const QString& aValue);
    QString GetBestellparameterWolkrathRechnungsadresseAnsprechpartner() const;
    void SetBestellparameterWolkrathRechnungsadresseAnsprechpartner(const QString& aValue);
    QString GetBestellparameterWolkrathRechnungsadresseStrasse() const;
    void SetBestellparameterWolkrathRechnungsadresseStrasse(const QString& aValue);
    QString GetBestellparameterWolkrathRechnungsadressePlz() const;
    void SetBestellparameterWolkrathRechnungsadressePlz(const QString& aValue);
    QString GetBestellparameterWolkrathRechnungsadresseOrt() const;
    void SetBestellparameterWolkrathRechnungsadresseOrt(const QString& aValue);
    int GetBestellparameterWolkrathAnzahlDerAusdrucke() const;
    void SetBestellparameterWolkrathAnzahlDerAusdrucke(int aValue);
    QString GetBestellparameterWolkrathGutscheincodes() const;
    void SetBestellparameterWolkrathGutscheincodes(const QString& aValue);
    QString GetBestellparameterWolkrathRechnungsbetrag() const;
    void SetBestellparameterWolkrathRechnungsbetrag(const QString& aValue);
    QString GetBestellparameterWolkrathRechnungsbetragAbzGutschrift() const;
    void SetBestellparameterWolkrathRechnungsbetragAbzGutschrift(const QString& aValue);
    int GetBestellparameterWolkrathKapitel() const;
    void SetBestellparameterWolkrathKapitel(int aValue);
    QString BestellparameterWolkrathKapitelStr() const;
    QString GetBestellparameterWolkrathVersion() const;
    void SetBestellparameterWolkrathVersion(const QString& aValue);
    int GetBestellparameterWolkrathChAnzahlDerAusdrucke() const;
    void SetBestellparameterWolkrathChAnzahlDerAusdrucke(int aValue);

    int GetBestellparameterNuvikAnzahlDerAusdrucke() const;
    void SetBestellparameterNuvikAnzahlDerAusdrucke(int aValue);
    QString GetBestellparameterNuvikRechnungsbetrag() const;
    void SetBestellparameterNuvikRechnungsbetrag(const QString& aValue);
    QString GetBestellparameterNuvikRechnungsbetragNetto() const;
    void SetBestellparameterNuvikRechnungsbetragNetto(const QString& aValue);
    QString GetBestellparameterNuvikRechnungsbetragPortoNetto() const;
    void SetBestellparameterNuvikRechnungsbetragPortoNetto(const QString& aValue);
    QString GetBestellparameterNuvikRechnungsbetragMwSt() const;
    void SetBestellparameterNuvikRechnungsbetragMwSt(const QString& aValue);
    QString GetBestellparameterNuvikElvKontoinhaber() const;
    void SetBestellparameterNuvikElvKontoinhaber(const QString& aValue);
    QString GetBestellparameterNuvikElvKontonummer() const;
    void SetBestellparameterNuvikElvKontonummer(const QString& aValue);
    QString GetBestellparameterNuvikElvBankleitzahl() const;
    void SetBestellparameterNuvikElvBankleitzahl(const QString& aValue);
    QString GetBestellparameterNuvikElvKreditinstitut() const;
    void SetBestellparameterNuvikElvKreditinstitut(const QString& aValue);

    int GetBestellparameterSorbelAnzahlDerAusdrucke() const;
    void SetBestellparameterSorbelAnzahlDerAusdrucke(int aValue);
    QString GetBestellparameterSorbelRechnungsbetrag() const;
    void SetBestellparameterSorbelRechnungsbetrag(const QString& aValue);
    QString GetBestellparameterSorbelRechnungsbetragNetto() const;
    void SetBestellparameterSorbelRechnungsbetragNetto(const QString& aValue);
    QString GetBestellparameterSorbelRechnungsbetragMwSt() const;
    void SetBestellparameterSorbelRechnungsbetragMwSt(const QString& aValue);
    QString GetBestellparameterSorbelRechnungsbetragPortoNetto() const;
    void SetBestellparameterSorbelRechnungsbetragPortoNetto(const QString& aValue);
    int GetBestellparameterSorbelPDFBestellung() const;
    void SetBestellparameterSorbelPDFBestellung(int aValue);

    // --- section "Favoriten" ---
    // Loading reads ID000 up to ID500 and stops at the first empty value;
    // saving replaces the section in one write.
    void LoadFavoritenId(QStringList& aStrings) const;
    void SaveFavoritenId(const QStringList& aStrings);

    // --- comparison groups ("GlasVergleichslistenGruppe0001", ...) ---
    // Raises EkvArgumentNilException without a list. The group takes the
    // smallest free section number; a group of the same name (ignoring case)
    // is replaced, in one write.
    void SaveGlasgruppe(const QString& aGruppenName,
                        const TGlaeservergleichslisteBasisDataList* aDataList);
    // Clears the list and fills it from the group (Glas000 up to Glas999,
    // up to the first empty value). Raises EkvArgumentNilException without a
    // list.
    void LoadGlasgruppe(const QString& aGruppenName,
                        TGlaeservergleichslisteBasisDataList* aDataList) const;
    void DeleteGlasgruppe(const QString& aGruppenName);
    // The section of the group, empty when no group has that name.
    QString IniSectionFromGruppenName(const QString& aGruppenName) const;
    void GlasgruppenToStrings(QStringList& aStrings) const;

    // --- edition flags (memory only) ---
    bool IsNuvikPreisliste() const { return FIsNuvikPreisliste; }
    void SetIsNuvikPreisliste(bool aValue) { FIsNuvikPreisliste = aValue; }
    bool IsTandrelDePreisliste() const { return FIsTandrelDePreisliste; }
    void SetIsTandrelDePreisliste(bool aValue) { FIsTandrelDePreisliste = aValue; }
    bool IsWolkrathPreisliste() const { return FIsWolkrathPreisliste; }
    void SetIsWolkrathPreisliste(bool aValue) { FIsWolkrathPreisliste = aValue; }
    bool IsAstrevPreisliste() const { return FIsAstrevPreisliste; }
    void SetIsAstrevPreisliste(bool aValue) { FIsAstrevPreisliste = aValue; }
    bool IsQXPreisliste() const { return FIsQXPreisliste; }
    void SetIsQXPreisliste(bool aValue) { FIsQXPreisliste = aValue; }
    bool IsSorbelPreisliste() const { return FIsSorbelPreisliste; }
    void SetIsSorbelPreisliste(bool aValue) { FIsSorbelPreisliste = aValue; }
    bool IsWolkrathCHPreisliste() const { return FIsWolkrathCHPreisliste; }
    void SetIsWolkrathCHPreisliste(bool aValue) { FIsWolkrathCHPreisliste = aValue; }
    bool IsWolkrathATPreisliste() const { return FIsWolkrathATPreisliste; }
    void SetIsWolkrathATPreisliste(bool aValue) { FIsWolkrathATPreisliste = aValue; }
    bool IsWolkRathDePreisliste() const { return FIsWolkRathDePreisliste; }
    void SetIsWolkRathDePreisliste(bool aValue) { FIsWolkRathDePreisliste = aValue; }
    bool IsTandrelChPreisliste() const { return FIsTandrelChPreisliste; }
    void SetIsTandrelChPreisliste(bool aValue) { FIsTandrelChPreisliste = aValue; }
    bool IsParceloPreisliste() const { return FIsParceloPreisliste; }
    void SetIsParceloPreisliste(bool aValue) { FIsParceloPreisliste = aValue; }
    bool IsTandrelAtPreisliste() const { return FIsTandrelAtPreisliste; }
    void SetIsTandrelAtPreisliste(bool aValue) { FIsTandrelAtPreisliste = aValue; }

    // --- value access (also for the parts that build their keys) ---
    QString ReadText(const QString& aSection, const QString& aKey,
                     const QString& aDefault = QString()) const;
    int ReadInt(const QString& aSection, const QString& aKey,
                const QString& aDefault = QString()) const;
    double ReadFloat(const QString& aSection, const QString& aKey,
                     const QString& aDefault = QString()) const;
    bool ReadBool(const QString& aSection, const QString& aKey,
                  const QString& aDefault = QString()) const;
    // Each returns whether the value reached the file.
    bool WriteText(const QString& aSection, const QString& aKey, const QString& aValue);
    // Several values in one save of the file.
    bool WriteValues(const QList<IniEntry>& aEntries);
    bool WriteInt(const QString& aSection, const QString& aKey, int aValue);
    bool WriteFloat(const QString& aSection, const QString& aKey, double aValue);
    bool WriteBool(const QString& aSection, const QString& aKey, bool aValue);
    bool EraseSection(const QString& aSection);

    // While a WriteBatch lives, the values written are collected and go to
    // the file in one save when the outermost batch ends (every save of the
    // file is a disk flush; the main window's set-up writes several values).
    // Reads see the collected values; the operations on whole sections save
    // the collected values first. A write in a batch answers true; a value
    // the file cannot take is reported when the batch is saved (and only it
    // is lost). Built with LPL_CHECK_CACHES, each read of a collected value
    // saves the batch and compares the value with the file's.
    // Measured on the main window's set-up (BM_ViewerStartupToFirstPage, 3 x 3
    // repetitions taken in turns on the shared build machine): 326 ms
    // without, 286 ms with the batch (-12 %), the saves' disk flushes.
    class WriteBatch {
    public:
        // True in the LPL_CHECK_CACHES build, where reads save the batch.
        static bool ReadsSave();
        explicit WriteBatch(TVyn6ViewerIni& aIni);
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        TVyn6ViewerIni& FIni;
    };

private:
    // Saves the collected values of a batch (nothing when none).
    void SaveBatch() const;
    // aSaved: whether the file was written (false when it held the values).
    void ReportWrite(bool aOk, const QString& aError, bool aSaved);
    bool RewriteSections(const QStringList& aRemove, const QString& aSection,
                         const QStringList& aLines, bool aAtEnd);
    QStringList LoadNumberedList(const QString& aSection, const QString& aPrefix) const;
    void SaveNumberedList(const QString& aSection, const QString& aPrefix,
                          const QStringList& aStrings);
    bool PasswordMatches(const QString& aKey, const QString& aTyped) const;
    QStringList GroupSections() const;

    QString FDataDir;
    int FBatchDepth = 0;
    // The values written in the batch, in order (mutable: readers of whole
    // sections save them first).
    mutable QList<IniEntry> FBatch;
    WriteErrorReport FWriteErrorReport;
    bool FWriteErrorReported = false;
    // The message of a failure only logged, waiting for a report.
    QString FUnreportedWriteError;
    QString FLastWriteError;
    int FWriteFailures = 0;
    Clock FClock;
    QString FLegacyPassphrase;
    int FPasswordIterations;

    bool FIsNuvikPreisliste = false;
    bool FIsTandrelDePreisliste = false;
    bool FIsWolkrathPreisliste = false;
    bool FIsAstrevPreisliste = false;
    bool FIsQXPreisliste = false;
    bool FIsSorbelPreisliste = false;
    bool FIsWolkrathCHPreisliste = false;
    bool FIsWolkrathATPreisliste = false;
    bool FIsWolkRathDePreisliste = false;
    bool FIsTandrelChPreisliste = false;
    bool FIsParceloPreisliste = false;
    bool FIsTandrelAtPreisliste = false;
};

// Preistyp codes: the stored code of a price kind, and the price kind of a
// stored text (dpKalkVK for anything that is not one of the eleven codes).
QString Vyn6DesiPreisToIniCode(Tvyn6DesiPreis aValue);
Tvyn6DesiPreis Vyn6DesiPreisFromIniCode(const QString& aCode);
