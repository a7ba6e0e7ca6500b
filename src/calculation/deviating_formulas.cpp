// Deviating formulas per EDV code: settings entries, text form, loading with
// the take-over of the older section, saving.

#include "calculation/deviating_formulas.h"

#include "catalogue_types/code_tables.h"
#include "settings/viewer_ini.h"

#include <QSet>

namespace {

// The settings section the older-layout check reads directly; every other entry is reached through
// the settings object's accessors.
const QString kSonderkalk = QStringLiteral("CalcESonderkalk");

// Maps the calculation basis index 0 to 3 to the text that opens each formula in Formelstring;
// each text ends with a space so it joins the next word, and any other index gives an empty text.
QString SourceText(int aKalkGrundlage)
{
    switch (aKalkGrundlage) {
    case 0:
        return QStringLiteral("Listen-EK ");
    case 1:
        return QStringLiteral("UVP ");
    case 2:
        return QStringLiteral("Bonus EK ");
    case 3:
        return QStringLiteral("UVP inkl. Vers. ");
    default:
        return QString();
    }
}

// Builds one formula step from the operator word for code 0, 1 or 2, the value in general format,
// and a percent sign when the step is a percentage. Example: plus-minus 2, percent-constant 0,
// value 5 gives the minus word, the formatted 5 and %. Code 1 never gets the sign, and an unknown
// code gives only the value.
QString StepText(int aPlusMinus, int aProzentKonst, double aWert, const NumberFormat& aFormat)
{
    QString lText;
    switch (aPlusMinus) {
    case 0:
        lText = QStringLiteral("plus ");
        break;
    case 1:
        lText = QStringLiteral("mal ");
        break;
    case 2:
        lText = QStringLiteral("minus ");
        break;
    default:
        break;
    }
    lText += aFormat.FormatGeneral(aWert);
    if (aProzentKonst == 0 && aPlusMinus != 1)
        lText += u'%';
    return lText;
}

} // namespace

void TErweiterteKalkulationFormelObject::LoadFromIni(const TVyn6ViewerIni& aIni,
                                                     bool aLegacyCoatingKeys)
{
    // Coatings normally read the entries flagged as coating; lKind may be switched to the lens
    // form below.
    bool lKind = IsBeschichtung;
    // The test looks only at the basis key: an empty coating-flagged basis entry sends every
    // following read to the unflagged entries.
    if (IsBeschichtung && aLegacyCoatingKeys
        && aIni.ReadText(kSonderkalk,
                         TVyn6ViewerIni::CalcE_SonderkalkKey(QStringLiteral("KALGR_"), EdvCode, true))
               .isEmpty())
        lKind = false; // an entry of an earlier version, written without "B"
    KalkGrundlage = aIni.GetCalcE_Sonderkalk_KalkGrundlage(EdvCode, lKind);
    // A negative basis means unused; SaveToIni writes -1 for an unused formula, so the flag
    // survives a save and reload.
    SonderkalkulationVerwenden = KalkGrundlage >= 0;
    Formelbeschreibung = aIni.GetCalcE_Sonderkalk_Formelname(EdvCode, lKind);
    PreisschwelleFormel2 = aIni.GetCalcE_Sonderkalk_PreisschwelleFormel2(EdvCode, lKind);
    // The last argument picks formula 1 (false) or formula 2 (true); each formula has two steps,
    // each with operator, percent-or-constant choice and value.
    Formel1PlusMinus1 = aIni.GetCalcE_Sonderkalk_PlusMinus1(EdvCode, lKind, false);
    Formel1ProzentKonstante1 = aIni.GetCalcE_Sonderkalk_ProzentKonst1(EdvCode, lKind, false);
    Formel1Wert1 = aIni.GetCalcE_Sonderkalk_Wert1(EdvCode, lKind, false);
    Formel1PlusMinus2 = aIni.GetCalcE_Sonderkalk_PlusMinus2(EdvCode, lKind, false);
    Formel1ProzentKonstante2 = aIni.GetCalcE_Sonderkalk_ProzentKonst2(EdvCode, lKind, false);
    Formel1Wert2 = aIni.GetCalcE_Sonderkalk_Wert2(EdvCode, lKind, false);
    Formel2PlusMinus1 = aIni.GetCalcE_Sonderkalk_PlusMinus1(EdvCode, lKind, true);
    Formel2ProzentKonstante1 = aIni.GetCalcE_Sonderkalk_ProzentKonst1(EdvCode, lKind, true);
    Formel2Wert1 = aIni.GetCalcE_Sonderkalk_Wert1(EdvCode, lKind, true);
    Formel2PlusMinus2 = aIni.GetCalcE_Sonderkalk_PlusMinus2(EdvCode, lKind, true);
    Formel2ProzentKonstante2 = aIni.GetCalcE_Sonderkalk_ProzentKonst2(EdvCode, lKind, true);
    Formel2Wert2 = aIni.GetCalcE_Sonderkalk_Wert2(EdvCode, lKind, true);
}

void TErweiterteKalkulationFormelObject::SaveToIni(TVyn6ViewerIni& aIni) const
{
    // Saving always uses the object's own kind, so a coating read from unflagged entries is
    // written back under coating keys from then on.
    const bool b = IsBeschichtung;
    // Storing -1 instead of the basis marks the formula unused, while all its other fields are
    // still written.
    aIni.SetCalcE_Sonderkalk_KalkGrundlage(EdvCode, b, SonderkalkulationVerwenden ? KalkGrundlage : -1);
    aIni.SetCalcE_Sonderkalk_Formelname(EdvCode, b, Formelbeschreibung);
    aIni.SetCalcE_Sonderkalk_PreisschwelleFormel2(EdvCode, b, PreisschwelleFormel2);
    aIni.SetCalcE_Sonderkalk_PlusMinus1(EdvCode, b, false, Formel1PlusMinus1);
    aIni.SetCalcE_Sonderkalk_ProzentKonst1(EdvCode, b, false, Formel1ProzentKonstante1);
    aIni.SetCalcE_Sonderkalk_Wert1(EdvCode, b, false, Formel1Wert1);
    aIni.SetCalcE_Sonderkalk_PlusMinus2(EdvCode, b, false, Formel1PlusMinus2);
    aIni.SetCalcE_Sonderkalk_ProzentKonst2(EdvCode, b, false, Formel1ProzentKonstante2);
    aIni.SetCalcE_Sonderkalk_Wert2(EdvCode, b, false, Formel1Wert2);
    aIni.SetCalcE_Sonderkalk_PlusMinus1(EdvCode, b, true, Formel2PlusMinus1);
    aIni.SetCalcE_Sonderkalk_ProzentKonst1(EdvCode, b, true, Formel2ProzentKonstante1);
    aIni.SetCalcE_Sonderkalk_Wert1(EdvCode, b, true, Formel2Wert1);
    aIni.SetCalcE_Sonderkalk_PlusMinus2(EdvCode, b, true, Formel2PlusMinus2);
    aIni.SetCalcE_Sonderkalk_ProzentKonst2(EdvCode, b, true, Formel2ProzentKonstante2);
    aIni.SetCalcE_Sonderkalk_Wert2(EdvCode, b, true, Formel2Wert2);
}

// Copies only the formula fields; EdvCode, Bezeichnung and IsBeschichtung stay, so the target
// keeps its identity.
void TErweiterteKalkulationFormelObject::AssignFormel(const TErweiterteKalkulationFormelObject& aSource)
{
    SonderkalkulationVerwenden = aSource.SonderkalkulationVerwenden;
    Formelbeschreibung = aSource.Formelbeschreibung;
    KalkGrundlage = aSource.KalkGrundlage;
    PreisschwelleFormel2 = aSource.PreisschwelleFormel2;
    Formel1PlusMinus1 = aSource.Formel1PlusMinus1;
    Formel1ProzentKonstante1 = aSource.Formel1ProzentKonstante1;
    Formel1Wert1 = aSource.Formel1Wert1;
    Formel1PlusMinus2 = aSource.Formel1PlusMinus2;
    Formel1ProzentKonstante2 = aSource.Formel1ProzentKonstante2;
    Formel1Wert2 = aSource.Formel1Wert2;
    Formel2PlusMinus1 = aSource.Formel2PlusMinus1;
    Formel2ProzentKonstante1 = aSource.Formel2ProzentKonstante1;
    Formel2Wert1 = aSource.Formel2Wert1;
    Formel2PlusMinus2 = aSource.Formel2PlusMinus2;
    Formel2ProzentKonstante2 = aSource.Formel2ProzentKonstante2;
    Formel2Wert2 = aSource.Formel2Wert2;
}

void TErweiterteKalkulationFormelObject::SetInactive()
{
    // A default-constructed object supplies the reset value for every formula field except the
    // threshold, which is set to 9999.
    TErweiterteKalkulationFormelObject lEmpty;
    lEmpty.PreisschwelleFormel2 = 9999;
    AssignFormel(lEmpty);
}

QString TErweiterteKalkulationFormelObject::Formelstring(const NumberFormat& aFormat) const
{
    // Unused formulas are described by a fixed text without any of their values.
    if (!SonderkalkulationVerwenden)
        return QStringLiteral("Standardkalkulation");
    const QString lSource = SourceText(KalkGrundlage);
    // Formula 1 covers prices up to the threshold and formula 2 starts one cent above it; for a
    // threshold of 100 the texts show 100 and 100.01, each with two decimals in the given format.
    return Formelbeschreibung + QStringLiteral(" (Formel1: ") + lSource + QStringLiteral("bis ")
           + aFormat.Format(PreisschwelleFormel2, 2) + QStringLiteral(" EUR  ")
           + StepText(Formel1PlusMinus1, Formel1ProzentKonstante1, Formel1Wert1, aFormat) + u' '
           + StepText(Formel1PlusMinus2, Formel1ProzentKonstante2, Formel1Wert2, aFormat)
           + QStringLiteral(") (Formel2: ") + lSource + QStringLiteral("ab ")
           + aFormat.Format(PreisschwelleFormel2 + 0.01, 2) + QStringLiteral(" EUR  ")
           + StepText(Formel2PlusMinus1, Formel2ProzentKonstante1, Formel2Wert1, aFormat) + u' '
           + StepText(Formel2PlusMinus2, Formel2ProzentKonstante2, Formel2Wert2, aFormat) + u')';
}

void LoadErweiterteKalkulation(TVyn6ViewerIni& aIni, const CalculationCatalogue& aCatalogue,
                               TErweiterteKalkulationFormelList& aGlaeser,
                               TErweiterteKalkulationFormelList& aBeschichtungen)
{
    // Both lists are rebuilt from scratch; the previous objects are destroyed as their unique
    // pointers are cleared.
    aGlaeser.clear();
    aBeschichtungen.clear();

    QSet<QString> lLensCodes;
    // One object per catalogue lens, in catalogue order; the codes are also kept upper-cased in
    // lLensCodes for the case-insensitive checks below.
    for (const QString& lCode : aCatalogue.lensCodes()) {
        auto lObject = std::make_unique<TErweiterteKalkulationFormelObject>();
        lObject->EdvCode = lCode;
        lObject->Bezeichnung = aCatalogue.lensName(lCode);
        lObject->LoadFromIni(aIni, false);
        lLensCodes.insert(lCode.toUpper());
        aGlaeser.push_back(std::move(lObject));
    }

    // The older section: one step of formula 1 for a list of lens codes.
    QStringList lOld;
    // Each catalogue lens whose code is listed, compared without case, gets the section's basis
    // and single step as formula 1 step 1 with step 2 zeroed, and is saved at once; formula 2, the
    // threshold and the description keep what was loaded.
    aIni.LoadGlaeserAbwKalkEdvCodes(lOld);
    if (!lOld.isEmpty()) {
        const int lSource = aIni.GetCalcE_KalkGrundlageAbwKalk();
        const int lPlusMinus = aIni.GetCalcE_PlusMinusAbwKalk();
        const int lProzentKonst = aIni.GetCalcE_ProzentKonstAbwKalk();
        const double lWert = aIni.GetCalcE_WertAbwKalk();
        QSet<QString> lOldCodes;
        for (const QString& lCode : lOld)
            lOldCodes.insert(lCode.toUpper());
        for (auto& lObject : aGlaeser) {
            if (!lOldCodes.contains(lObject->EdvCode.toUpper()))
                continue;
            lObject->SonderkalkulationVerwenden = true;
            lObject->KalkGrundlage = lSource;
            lObject->Formel1PlusMinus1 = lPlusMinus;
            lObject->Formel1ProzentKonstante1 = lProzentKonst;
            lObject->Formel1Wert1 = lWert;
            lObject->Formel1PlusMinus2 = 0;
            lObject->Formel1ProzentKonstante2 = 0;
            lObject->Formel1Wert2 = 0;
            lObject->SaveToIni(aIni);
        }
        // Emptying the old list afterwards makes the take-over happen only once; listed codes with
        // no catalogue lens are dropped with it.
        aIni.SaveGlaeserAbwKalkEdvCodes({});
    }

    // Coatings load after the migration, and the older unflagged layout is accepted only for codes
    // no lens has, because for a shared code the unflagged entries are the ones the lens reads.
    for (const QString& lCode : aCatalogue.coatingCodes()) {
        auto lObject = std::make_unique<TErweiterteKalkulationFormelObject>();
        lObject->IsBeschichtung = true;
        lObject->EdvCode = lCode;
        lObject->Bezeichnung = aCatalogue.coatingName(lCode);
        lObject->LoadFromIni(aIni, !lLensCodes.contains(lCode.toUpper()));
        aBeschichtungen.push_back(std::move(lObject));
    }
}

void SaveErweiterteKalkulation(TVyn6ViewerIni& aIni,
                               const TErweiterteKalkulationFormelList& aGlaeser,
                               const TErweiterteKalkulationFormelList& aBeschichtungen)
{
    // Only formulas in use produce lines, lenses first and then coatings, and all lines are handed
    // over in one call at the end.
    QStringList lLines;
    for (const auto* lList : {&aGlaeser, &aBeschichtungen})
        for (const auto& o : *lList)
            if (o->SonderkalkulationVerwenden)
                TVyn6ViewerIni::CalcE_Sonderkalk_WriteValuesToStrings(
                    o->EdvCode, o->IsBeschichtung, lLines, o->KalkGrundlage, o->PreisschwelleFormel2,
                    o->Formelbeschreibung, o->Formel1PlusMinus1, o->Formel1ProzentKonstante1,
                    o->Formel1Wert1, o->Formel1PlusMinus2, o->Formel1ProzentKonstante2, o->Formel1Wert2,
                    o->Formel2PlusMinus1, o->Formel2ProzentKonstante1, o->Formel2Wert1,
                    o->Formel2PlusMinus2, o->Formel2ProzentKonstante2, o->Formel2Wert2);
    aIni.CalcE_Sonderkalk_WriteValuesToStringsSave(lLines);
}
