// The settings file: customer data and order parameters ("Optiker"),
// favourite pages ("Favoriten") and the named lens comparison groups
// ("GlasVergleichslistenGruppe0001", ...).

#include "settings/viewer_ini.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "platform/ini_file.h"
#include "settings/viewer_ini_properties.h"

namespace {

// Maps customer data, order parameters, favourite pages and named lens comparison groups onto the
// viewer's ini file. Plain values go through accessor macros on section "Optiker". Favourites and
// group entries are numbered keys with at least three zero-padded digits; they are read until the
// first empty value and written back as a whole section through RewriteSections. A comparison
// group lives in a section named "GlasVergleichslistenGruppe" plus four digits and is found
// case-insensitively by the name stored under "Gruppenname", not by section name, so each lookup
// scans every group section. Saving a group takes the lowest free section number and removes the
// old section in the same rewrite.
const QString kOptiker = QStringLiteral("Optiker");
const QString kFavoriten = QStringLiteral("Favoriten");
const QString kGruppePrefix = QStringLiteral("GlasVergleichslistenGruppe");
const QString kGruppenname = QStringLiteral("Gruppenname");

// LoadFavoritenId reads at most this many keys, "ID000" to "ID500".
constexpr int kMaxFavoriten = 501;
// LoadGlasgruppe reads at most "Glas000" to "Glas999".
constexpr int kMaxGruppenEintraege = 1000;

QString NumberedKey(const QString& aPrefix, qsizetype aIndex)
{
    // Pads to three digits and never truncates. Example: ("ID", 7) gives "ID007" and ("ID", 1234)
    // gives "ID1234".
    return aPrefix + QString::number(aIndex).rightJustified(3, u'0');
}

bool ContainsName(const QStringList& aNames, const QString& aName)
{
    // Case-insensitive, so a section named "glasvergleichslistengruppe0001" also counts as taken
    // for "GlasVergleichslistenGruppe0001".
    return aNames.contains(aName, Qt::CaseInsensitive);
}

} // namespace

// --- customer data ---

VIEWER_INI_TEXT(Optiker_Name, kOptiker, "Name")
VIEWER_INI_TEXT(Optiker_Strasse, kOptiker, "Strasse")
VIEWER_INI_TEXT(Optiker_Plz, kOptiker, "PLZ")
VIEWER_INI_TEXT(Optiker_Ort, kOptiker, "Ort")
VIEWER_INI_TEXT(Optiker_KdNr, kOptiker, "KdNr")
VIEWER_INI_TEXT(Optiker_Ansprechpartner, kOptiker, "Ansprechpartner")
VIEWER_INI_TEXT(Optiker_Telefon, kOptiker, "Telefon")
VIEWER_INI_TEXT(Optiker_Fax, kOptiker, "Fax")
VIEWER_INI_TEXT(Optiker_EMail, kOptiker, "EMail")
VIEWER_INI_TEXT(Optiker_UstId, kOptiker, "UstId")

// --- order parameters ---

VIEWER_INI_TEXT(BestellparameterBestelldatum, kOptiker, "BestellparameterBestelldatum")

void TVyn6ViewerIni::SetBestellparameterBestelldatumToStandardWert()
{
    // The time comes from the FClock member. For the Nuvik price list the text is day/month/year
    // with slashes and no time; otherwise it is a dotted date followed by hours and minutes.
    const QDateTime lNow = FClock();
    SetBestellparameterBestelldatum(IsNuvikPreisliste()
                                        ? lNow.toString(QStringLiteral("dd/MM/yyyy"))
                                        : lNow.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
}

VIEWER_INI_INT(BestellparameterTandrelAnzahlDerAusdrucke, kOptiker,
               "BestellparameterAnzahlDerAusdrucke", "1")
VIEWER_INI_TEXT(BestellparameterTandrelLayout, kOptiker, "BestellparameterLayout")
VIEWER_INI_TEXT(BestellparameterTandrelBemerkung, kOptiker, "BestellparameterBemerkung")
VIEWER_INI_BOOL(BestellparameterTandrelFtpAktiv, kOptiker, "BestellparameterTandrelFtp", "")
VIEWER_INI_BOOL(BestellparameterTandrelNurNeuePreisseitenLiefern, kOptiker,
                "BestellparameterTandrelNurNeuePreisseitenLiefern", "")

VIEWER_INI_TEXT(BestellparameterWolkrathLieferadresseName, kOptiker,
                "BestellparameterWolkrathLieferadresseName")
VIEWER_INI_TEXT(BestellparameterWolkrathLieferadresseAnsprechpartner, kOptiker,
                "BestellparameterWolkrathLieferadresseAnsprechpartner")
VIEWER_INI_TEXT(BestellparameterWolkrathLieferadresseStrasse, kOptiker,
                "BestellparameterWolkrathLieferadresseStrasse")
VIEWER_INI_TEXT(BestellparameterWolkrathLieferadressePlz, kOptiker,
                "BestellparameterWolkrathLieferadressePlz")
VIEWER_INI_TEXT(BestellparameterWolkrathLieferadresseOrt, kOptiker,
                "BestellparameterWolkrathLieferadresseOrt")
VIEWER_INI_TEXT(BestellparameterWolkrathRechnungsadresseName, kOptiker,
                "BestellparameterWolkrathRechnungsadresseName")
VIEWER_INI_TEXT(BestellparameterWolkrathRechnungsadresseAnsprechpartner, kOptiker,
                "BestellparameterWolkrathRechnungsadresseAnsprechpartner")
VIEWER_INI_TEXT(BestellparameterWolkrathRechnungsadresseStrasse, kOptiker,
                "BestellparameterWolkrathRechnungsadresseStrasse")
VIEWER_INI_TEXT(BestellparameterWolkrathRechnungsadressePlz, kOptiker,
                "BestellparameterWolkrathRechnungsadressePlz")
VIEWER_INI_TEXT(BestellparameterWolkrathRechnungsadresseOrt, kOptiker,
                "BestellparameterWolkrathRechnungsadresseOrt")
VIEWER_INI_INT(BestellparameterWolkrathAnzahlDerAusdrucke, kOptiker,
               "BestellparameterWolkrathAnzahlDerAusdrucke", "1")
VIEWER_INI_TEXT(BestellparameterWolkrathGutscheincodes, kOptiker,
                "BestellparameterWolkrathGutscheincodes")
VIEWER_INI_TEXT(BestellparameterWolkrathRechnungsbetrag, kOptiker,
                "BestellparameterWolkrathRechnungsbetrag")
VIEWER_INI_TEXT(BestellparameterWolkrathRechnungsbetragAbzGutschrift, kOptiker,
                "BestellparameterWolkrathRechnungsbetragAbzGutschrift")
VIEWER_INI_TEXT(BestellparameterWolkrathVersion, kOptiker, "Preislistenversion")
VIEWER_INI_INT(BestellparameterWolkrathChAnzahlDerAusdrucke, kOptiker,
               "BestellparameterWolkrathChAnzahlDerAusdrucke", "1")

int TVyn6ViewerIni::GetBestellparameterWolkrathKapitel() const
{
    const int lValue =
        ReadInt(kOptiker, QStringLiteral("BestellparameterWolkrathKapitel"), QStringLiteral("1"));
    // A stored 0 reads as 1, the same as the default "1" used when the key is missing.
    return lValue == 0 ? 1 : lValue;
}

void TVyn6ViewerIni::SetBestellparameterWolkrathKapitel(int aValue)
{
    WriteInt(kOptiker, QStringLiteral("BestellparameterWolkrathKapitel"), aValue);
}

QString TVyn6ViewerIni::BestellparameterWolkrathKapitelStr() const
{
    // The further product lines of chapters 3 to 5 are named after the
    // manufacturer's partial price-list sets.
    switch (GetBestellparameterWolkrathKapitel()) {
    case 0:
    case 1:
        return QStringLiteral("1=Komplettes Preislisten-Set");
    case 2:
        return QStringLiteral("2=Teilpreislistenset Wolkrath Marke");
    case 3:
        return QStringLiteral("3=Teilpreislistenset Produktlinie 3");
    case 4:
        return QStringLiteral("4=Teilpreislistenset Produktlinie 4");
    case 5:
        return QStringLiteral("5=Teilpreislistenset Produktlinie 5");
    // Any chapter outside 1 to 5, including negative values, gives "Kapitel nicht definiert".
    default:
        return QStringLiteral("Kapitel nicht definiert");
    }
}

VIEWER_INI_INT(BestellparameterNuvikAnzahlDerAusdrucke, kOptiker,
               "BestellparameterNuvikAnzahlDerAusdrucke", "1")
VIEWER_INI_TEXT(BestellparameterNuvikRechnungsbetrag, kOptiker,
                "BestellparameterNuvikRechnungsbetrag")
VIEWER_INI_TEXT(BestellparameterNuvikRechnungsbetragNetto, kOptiker,
                "BestellparameterNuvikRechnungsbetragNetto")
VIEWER_INI_TEXT(BestellparameterNuvikRechnungsbetragPortoNetto, kOptiker,
                "BestellparameterNuvikRechnungsbetragPortoNetto")
VIEWER_INI_TEXT(BestellparameterNuvikRechnungsbetragMwSt, kOptiker,
                "BestellparameterNuvikRechnungsbetragMwSt")
VIEWER_INI_TEXT(BestellparameterNuvikElvKontoinhaber, kOptiker,
                "BestellparameterNuvikElvKontoinhaber")
VIEWER_INI_TEXT(BestellparameterNuvikElvKontonummer, kOptiker,
                "BestellparameterNuvikElvKontonummer")
VIEWER_INI_TEXT(BestellparameterNuvikElvBankleitzahl, kOptiker,
                "BestellparameterNuvikElvBankleitzahl")
VIEWER_INI_TEXT(BestellparameterNuvikElvKreditinstitut, kOptiker,
                "BestellparameterNuvikElvKreditinstitut")

VIEWER_INI_INT(BestellparameterSorbelAnzahlDerAusdrucke, kOptiker,
               "BestellparameterSorbelAnzahlDerAusdrucke", "1")
VIEWER_INI_TEXT(BestellparameterSorbelRechnungsbetrag, kOptiker,
                "BestellparameterSorbelRechnungsbetrag")
VIEWER_INI_TEXT(BestellparameterSorbelRechnungsbetragNetto, kOptiker,
                "BestellparameterSorbelRechnungsbetragNetto")
VIEWER_INI_TEXT(BestellparameterSorbelRechnungsbetragMwSt, kOptiker,
                "BestellparameterSorbelRechnungsbetragMwSt")
VIEWER_INI_TEXT(BestellparameterSorbelRechnungsbetragPortoNetto, kOptiker,
                "BestellparameterSorbelRechnungsbetragPortoNetto")
VIEWER_INI_INT(BestellparameterSorbelPDFBestellung, kOptiker, "BestellparameterSorbelPDFBestellung",
               "")

// --- favourites ---

void TVyn6ViewerIni::LoadFavoritenId(QStringList& aStrings) const
{
    // The list is cleared first. Reading stops at the first empty value, so a gap hides every
    // later entry.
    aStrings.clear();
    for (int i = 0; i < kMaxFavoriten; ++i) {
        const QString lValue = ReadText(kFavoriten, NumberedKey(QStringLiteral("ID"), i));
        if (lValue.isEmpty())
            break;
        aStrings.append(lValue);
    }
}

// Every entry is written, including empty ones. An empty entry therefore cuts the list short at
// that point on the next load.
void TVyn6ViewerIni::SaveFavoritenId(const QStringList& aStrings)
{
    QStringList lLines;
    for (qsizetype i = 0; i < aStrings.size(); ++i)
        lLines.append(NumberedKey(QStringLiteral("ID"), i) + u'=' + aStrings[i]);
    RewriteSections({}, kFavoriten, lLines, false);
}

// --- comparison groups ---

QStringList TVyn6ViewerIni::GroupSections() const
{
    // Keeps, in the order IniSectionNames returns, each section that CompareTextNormalized reports
    // as equal to the group prefix.
    QStringList lGroups;
    SaveBatch();
    for (const QString& lName : IniSectionNames(vyn6ViewerIniFile()))
        if (CompareTextNormalized(kGruppePrefix, lName, true) == 0)
            lGroups.append(lName);
    return lGroups;
}

QString TVyn6ViewerIni::IniSectionFromGruppenName(const QString& aGruppenName) const
{
    // Returns the first group section whose "Gruppenname" equals the name ignoring case, or an
    // empty string when none does. Callers treat the empty result as "no such group".
    for (const QString& lSection : GroupSections())
        if (ReadText(lSection, kGruppenname).compare(aGruppenName, Qt::CaseInsensitive) == 0)
            return lSection;
    return QString();
}

void TVyn6ViewerIni::SaveGlasgruppe(const QString& aGruppenName,
                                    const TGlaeservergleichslisteBasisDataList* aDataList)
{
    // A null list is checked before the file is read; LoadGlasgruppe instead returns quietly on
    // null.
    CheckArgumentNotNil(aDataList, QStringLiteral("TVyn6ViewerIni.SaveGlasgruppe"),
                        QStringLiteral("aDataList"));
    const QString lOld = IniSectionFromGruppenName(aGruppenName);
    SaveBatch();
    // The old section is left out of the taken names so a re-save can reuse its number. Example:
    // with groups 0001 and 0002, re-saving the group in 0002 keeps 0002, a new group gets 0003,
    // and after deleting 0001 a new group gets 0001.
    QStringList lTaken = IniSectionNames(vyn6ViewerIniFile());
    if (!lOld.isEmpty())
        lTaken.removeAll(lOld);
    int n = 1;
    QString lSection;
    do {
        // Example: n = 3 gives "GlasVergleichslistenGruppe0003".
        lSection = kGruppePrefix + QString::number(n++).rightJustified(4, u'0');
    } while (ContainsName(lTaken, lSection));

    // "Gruppenname" comes first, followed by "Glas000", "Glas001", … in list order, each from the
    // entry's ToIniText.
    QStringList lLines{kGruppenname + u'=' + aGruppenName};
    for (qsizetype i = 0; i < aDataList->size(); ++i)
        lLines.append(NumberedKey(QStringLiteral("Glas"), i) + u'=' + aDataList->at(i).ToIniText());
    // Removing the old group and writing the new one is one save: a failed
    // write leaves the old group as it was.
    RewriteSections(lOld.isEmpty() ? QStringList() : QStringList{lOld}, lSection, lLines, false);
}

void TVyn6ViewerIni::LoadGlasgruppe(const QString& aGruppenName,
                                    TGlaeservergleichslisteBasisDataList* aDataList) const
{
    if (!aDataList)
        return;
    const QString lSection = IniSectionFromGruppenName(aGruppenName);
    // The list is cleared before the lookup result is checked, so an unknown group name yields an
    // empty list.
    aDataList->clear();
    if (lSection.isEmpty())
        return;
    // Reading stops at the first empty value or after 1000 entries, whichever comes first.
    for (int i = 0; i < kMaxGruppenEintraege; ++i) {
        const QString lValue = ReadText(lSection, NumberedKey(QStringLiteral("Glas"), i));
        if (lValue.isEmpty())
            break;
        aDataList->append(TGlaeservergleichslisteBasisData::FromIniText(lValue));
    }
}

void TVyn6ViewerIni::DeleteGlasgruppe(const QString& aGruppenName)
{
    const QString lSection = IniSectionFromGruppenName(aGruppenName);
    // An unknown group name does nothing.
    if (!lSection.isEmpty())
        EraseSection(lSection);
}

void TVyn6ViewerIni::GlasgruppenToStrings(QStringList& aStrings) const
{
    // Names come in GroupSections order, one per group section, whether or not two sections store
    // the same name.
    aStrings.clear();
    for (const QString& lSection : GroupSections())
        aStrings.append(ReadText(lSection, kGruppenname));
}
