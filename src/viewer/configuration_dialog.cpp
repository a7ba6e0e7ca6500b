/*
 * Builds and runs a three-tab dialog that edits settings held in TVyn6ViewerIni: shop master data
 * with two password rows, plus order-parameter tabs shown only for matching price lists. Execute
 * drives the calls in order: construct (which calls FormCreate), SetLanguage, LoadFromIni, run,
 * then SaveToIni only after acceptance. It reports success only if the settings object's
 * write-failure count did not grow while saving. Stored passwords are never loaded into the edits.
 * Each row keeps a PasswordControls state (Stored flag plus pending Change) that the Setzen and
 * Entfernen buttons update and SaveToIni applies. DataChange marks empty or malformed mandatory
 * fields and gates OK, and accept() also refuses passwords that Windows-1252 cannot encode.
 */
#include "viewer/configuration_dialog.h"

#include "base/controls/control_helpers.h"
#include "base/controls/dialog_answerer.h"
#include "base/controls/error_color.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/texts/language_data_standard.h"
#include "platform/cp1252.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using V = TkvLanguageItems_Vyn6Viewer;

// Turns a UTF-16 literal such as u"Straße" into a QString, so captions with umlauts do not depend
// on how narrow literals are encoded; the text is read up to its terminating zero.
QString S(const char16_t* aText)
{
    return QString::fromUtf16(aText);
}

// Each helper creates a widget with a parent, so Qt's object tree owns it and deletes it with the
// dialog; the object name is plain ASCII and is read as Latin-1.
QLineEdit* NewEdit(QWidget* aParent, const char* aName)
{
    auto* lEdit = new QLineEdit(aParent);
    lEdit->setObjectName(QString::fromLatin1(aName));
    return lEdit;
}

// Zero decimals keeps the counts whole, matching the intvalue() read in SaveToIni.
TNumEdit* NewNumEdit(QWidget* aParent, const char* aName)
{
    auto* lEdit = new TNumEdit(aParent);
    lEdit->setObjectName(QString::fromLatin1(aName));
    lEdit->SetDecimals(0);
    return lEdit;
}

QCheckBox* NewCheck(QWidget* aParent, const char* aName, const QString& aCaption)
{
    auto* lCheck = new QCheckBox(aCaption, aParent);
    lCheck->setObjectName(QString::fromLatin1(aName));
    return lCheck;
}

QLabel* NewLabel(QWidget* aParent, const char* aName, const QString& aCaption)
{
    auto* lLabel = new QLabel(aCaption, aParent);
    lLabel->setObjectName(QString::fromLatin1(aName));
    return lLabel;
}

// Whether the settings file can hold the password (Windows-1252 only).
bool PasswordStorable(const QString& aText)
{
    // Each UTF-16 unit is checked on its own, and empty text passes because the loop never runs.
    for (const QChar c : aText)
        if (!Cp1252CanEncode(c))
            return false;
    return true;
}

} // namespace

// FIni is held by reference, so the settings object must outlive the dialog; Execute satisfies
// this by keeping the form local to its own call.
TFormKonfiguration::TFormKonfiguration(TVyn6ViewerIni& aIni, QWidget* aOwner)
    : QDialog(aOwner), FIni(aIni)
{
    setObjectName(QStringLiteral("FormKonfiguration"));
    setWindowTitle(QStringLiteral("Konfiguration"));
    resize(475, 516);

    // The tab widget is parented to the dialog, so every page added to it is owned through it.
    Pagecontrol = new QTabWidget(this);
    Pagecontrol->setObjectName(QStringLiteral("Pagecontrol"));

    // --- page "Stammdaten" ---
    TsStammdaten = new QWidget;
    // The page is created without a parent; addTab reparents it into Pagecontrol, which then owns
    // it.
    TsStammdaten->setObjectName(QStringLiteral("TsStammdaten"));
    // Four columns: caption, edit, Setzen and Entfernen. lRow is captured by reference by both row
    // lambdas, so each call continues where the previous row ended.
    auto* lGrid = new QGridLayout(TsStammdaten);
    int lRow = 0;
    // Builds two grid rows per password: the edit and its buttons, then a status label spanning
    // columns 1 to 3. The slots capture aControls by reference, so it must be a member (FKonfig or
    // FKalkulation) that lives as long as the dialog. autoDefault is off so focusing Setzen or
    // Entfernen does not steal Enter from the default OK button.
    auto lPasswordRow = [&](PasswordControls& aControls, QLabel*& aLabel, const char* aLabelName,
                            const QString& aCaption, const char* aEditName, const char* aSetName,
                            const char* aClearName, const char* aStatusName) {
        aLabel = NewLabel(TsStammdaten, aLabelName, aCaption);
        aControls.Edit = NewEdit(TsStammdaten, aEditName);
        aControls.Edit->setEchoMode(QLineEdit::Password);
        aControls.SetButton = new QPushButton(S(u"Setzen"), TsStammdaten);
        aControls.SetButton->setObjectName(QString::fromLatin1(aSetName));
        aControls.SetButton->setAutoDefault(false);
        aControls.ClearButton = new QPushButton(S(u"Entfernen"), TsStammdaten);
        aControls.ClearButton->setObjectName(QString::fromLatin1(aClearName));
        aControls.ClearButton->setAutoDefault(false);
        aControls.Status = NewLabel(TsStammdaten, aStatusName, QString());
        lGrid->addWidget(aLabel, lRow, 0);
        lGrid->addWidget(aControls.Edit, lRow, 1);
        lGrid->addWidget(aControls.SetButton, lRow, 2);
        lGrid->addWidget(aControls.ClearButton, lRow, 3);
        ++lRow;
        lGrid->addWidget(aControls.Status, lRow++, 1, 1, 3);
        // Keeps Setzen enabled only while text is typed, and refreshes Entfernen and the status
        // line on every keystroke.
        connect(aControls.Edit, &QLineEdit::textChanged, this,
                [this, &aControls] { SetPasswordButtons(aControls); });
        connect(aControls.SetButton, &QPushButton::clicked, this,
                [this, &aControls] { PasswordSet(aControls); });
        connect(aControls.ClearButton, &QPushButton::clicked, this,
                [this, &aControls] { PasswordClear(aControls); });
    };
    lPasswordRow(FKonfig, LabTPasswortKonfiguration, "LabTPasswortKonfiguration",
                 S(u"Passwort Konfiguration"), "EdPasswortKonfiguration",
                 "BtnPasswortKonfigurationSetzen", "BtnPasswortKonfigurationLoeschen",
                 "LabPasswortKonfigurationStatus");
    // The lambda fills only the PasswordControls struct, so the named widget pointers are copied
    // out of it afterwards.
    EdPasswortKonfiguration = FKonfig.Edit;
    BtnPasswortKonfigurationSetzen = FKonfig.SetButton;
    BtnPasswortKonfigurationLoeschen = FKonfig.ClearButton;
    LabPasswortKonfigurationStatus = FKonfig.Status;
    lPasswordRow(FKalkulation, LabTPasswortKalkulation, "LabTPasswortKalkulation",
                 S(u"Passwort Kalkulation"), "EdPasswortKalkulation",
                 "BtnPasswortKalkulationSetzen", "BtnPasswortKalkulationLoeschen",
                 "LabPasswortKalkulationStatus");
    EdPasswortKalkulation = FKalkulation.Edit;
    BtnPasswortKalkulationSetzen = FKalkulation.SetButton;
    BtnPasswortKalkulationLoeschen = FKalkulation.ClearButton;
    LabPasswortKalkulationStatus = FKalkulation.Status;

    ChkPreisUmschaltungAusblenden = NewCheck(TsStammdaten, "ChkPreisUmschaltungAusblenden",
                                             S(u"Preisumschaltung im Menü ausblenden"));
    lGrid->addWidget(ChkPreisUmschaltungAusblenden, lRow++, 1, 1, 3);

    // A caption in column 0 and an edit spanning columns 1 to 3 on one row.
    auto lFieldRow = [&](QLabel*& aLabel, const char* aLabelName, const QString& aCaption,
                         QLineEdit*& aEdit, const char* aEditName) {
        aLabel = NewLabel(TsStammdaten, aLabelName, aCaption);
        aEdit = NewEdit(TsStammdaten, aEditName);
        lGrid->addWidget(aLabel, lRow, 0);
        lGrid->addWidget(aEdit, lRow++, 1, 1, 3);
    };
    lFieldRow(LabTName, "LabTName", S(u"Name"), EdOptikerName, "EdOptikerName");
    lFieldRow(LabTStrasse, "LabTStrasse", S(u"Straße"), EdOptikerStrasse, "EdOptikerStrasse");
    // PLZ and Ort share one row: PLZ takes column 1 and Ort spans columns 2 and 3.
    LabTPlzOrt = NewLabel(TsStammdaten, "LabTPlzOrt", S(u"PLZ/Ort"));
    EdOptikerPlz = NewEdit(TsStammdaten, "EdOptikerPlz");
    EdOptikerOrt = NewEdit(TsStammdaten, "EdOptikerOrt");
    lGrid->addWidget(LabTPlzOrt, lRow, 0);
    lGrid->addWidget(EdOptikerPlz, lRow, 1);
    lGrid->addWidget(EdOptikerOrt, lRow++, 2, 1, 2);
    lFieldRow(LabTKdNr, "LabTKdNr", S(u"Kundennummer"), EdOptikerKdNr, "EdOptikerKdNr");
    lFieldRow(LabTAnsprechpartner, "LabTAnsprechpartner", S(u"Ansprechpartner"),
              EdOptikerAnsprechpartner, "EdOptikerAnsprechpartner");
    lFieldRow(LabTTelefon, "LabTTelefon", S(u"Telefon"), EdOptikerTelefon, "EdOptikerTelefon");
    lFieldRow(LabTFax, "LabTFax", S(u"Fax"), EdOptikerFax, "EdOptikerFax");
    lFieldRow(LabTEmail, "LabTEmail", S(u"E-Mail"), EdOptikerEMail, "EdOptikerEMail");
    lFieldRow(LabTUstId, "LabTUstId", S(u"Ust.-Id"), EdOptikerUstId, "EdOptikerUstId");
    ChkAltesKalkulationsmodulVerwenden =
        NewCheck(TsStammdaten, "ChkAltesKalkulationsmodulVerwenden",
                 S(u"Altes Kalkulationsmodul verwenden (nicht empfohlen)"));
    ChkHkkbParameterAusblenden =
        NewCheck(TsStammdaten, "ChkHkkbParameterAusblenden", S(u"HKKB-Parameter ausblenden"));
    ChkKeinAutoUpdate =
        NewCheck(TsStammdaten, "ChkKeinAutoUpdate", S(u"Kein automatisches Update"));
    // The three options each get their own row below the address block, aligned with the edits in
    // column 1.
    for (QCheckBox* lCheck :
         {ChkAltesKalkulationsmodulVerwenden, ChkHkkbParameterAusblenden, ChkKeinAutoUpdate})
        lGrid->addWidget(lCheck, lRow++, 1, 1, 3);
    // Stretching the row after the last control pushes all rows to the top of the page.
    lGrid->setRowStretch(lRow, 1);
    Pagecontrol->addTab(TsStammdaten, S(u"Stammdaten"));

    // --- page "Bestellparameter Tandrel" ---
    TsBestellparameterTandrel = new QWidget;
    TsBestellparameterTandrel->setObjectName(QStringLiteral("TsBestellparameterTandrel"));
    {
        // Fixed rows 0 to 3, with the stretch on row 4 so the fields stay at the top.
        auto* lTGrid = new QGridLayout(TsBestellparameterTandrel);
        QWidget* p = TsBestellparameterTandrel;
        EdBestellparameterTandrelAnzahlDerAusdrucke =
            NewNumEdit(p, "EdBestellparameterTandrelAnzahlDerAusdrucke");
        EdBestellparameterTandrelLayout = NewEdit(p, "EdBestellparameterTandrelLayout");
        EdBestellparameterTandrelBEmerkung = NewEdit(p, "EdBestellparameterTandrelBEmerkung");
        ChkFtpUebertragungAktivieren =
            NewCheck(p, "ChkFtpUebertragungAktivieren", S(u"prof. Druck aktivieren"));
        lTGrid->addWidget(new QLabel(S(u"Anzahl der Ausdrucke"), p), 0, 0);
        lTGrid->addWidget(EdBestellparameterTandrelAnzahlDerAusdrucke, 0, 1);
        lTGrid->addWidget(new QLabel(S(u"Layout"), p), 1, 0);
        lTGrid->addWidget(EdBestellparameterTandrelLayout, 1, 1);
        lTGrid->addWidget(new QLabel(S(u"Bemerkung"), p), 2, 0);
        lTGrid->addWidget(EdBestellparameterTandrelBEmerkung, 2, 1);
        lTGrid->addWidget(ChkFtpUebertragungAktivieren, 3, 1);
        lTGrid->setRowStretch(4, 1);
    }
    Pagecontrol->addTab(TsBestellparameterTandrel, S(u"Bestellparameter Tandrel"));

    // --- page "Bestellparameter Wolkrath" ---
    TsBestellparameterWolkrath = new QWidget;
    TsBestellparameterWolkrath->setObjectName(QStringLiteral("TsBestellparameterWolkrath"));
    {
        auto* lWLayout = new QVBoxLayout(TsBestellparameterWolkrath);
        // Builds one address group box with four rows; the object names are the prefix plus a
        // suffix, e.g. "EdBestellparameterWkrLieferadresse" + "Name" gives
        // "EdBestellparameterWkrLieferadresseName". The five edit pointers are returned through
        // the reference parameters into the members.
        auto lAddress = [&](const QString& aTitle, const char* aPrefix, QLineEdit*& aName,
                            QLineEdit*& aContact, QLineEdit*& aStreet, QLineEdit*& aPlz,
                            QLineEdit*& aTown) {
            auto* lBox = new QGroupBox(aTitle, TsBestellparameterWolkrath);
            auto* lBoxGrid = new QGridLayout(lBox);
            // The concatenated QByteArray is a temporary, but it lives until the end of each
            // NewEdit call, which copies the name into the widget.
            const QByteArray p(aPrefix);
            aName = NewEdit(lBox, (p + "Name").constData());
            aContact = NewEdit(lBox, (p + "Ansprechpartner").constData());
            aStreet = NewEdit(lBox, (p + "Strasse").constData());
            aPlz = NewEdit(lBox, (p + "Plz").constData());
            aTown = NewEdit(lBox, (p + "Ort").constData());
            lBoxGrid->addWidget(new QLabel(S(u"Geschäftsname"), lBox), 0, 0);
            lBoxGrid->addWidget(aName, 0, 1, 1, 2);
            lBoxGrid->addWidget(new QLabel(S(u"Ansprechpartner"), lBox), 1, 0);
            lBoxGrid->addWidget(aContact, 1, 1, 1, 2);
            lBoxGrid->addWidget(new QLabel(S(u"Strasse"), lBox), 2, 0);
            lBoxGrid->addWidget(aStreet, 2, 1, 1, 2);
            lBoxGrid->addWidget(new QLabel(S(u"PLZ/Ort"), lBox), 3, 0);
            lBoxGrid->addWidget(aPlz, 3, 1);
            lBoxGrid->addWidget(aTown, 3, 2);
            lWLayout->addWidget(lBox);
        };
        lAddress(S(u"Lieferadresse"), "EdBestellparameterWkrLieferadresse",
                 EdBestellparameterWkrLieferadresseName,
                 EdBestellparameterWkrLieferadresseAnsprechpartner,
                 EdBestellparameterWkrLieferadresseStrasse, EdBestellparameterWkrLieferadressePlz,
                 EdBestellparameterWkrLieferadresseOrt);
        lAddress(S(u"Rechnungsadresse"), "EdBestellparameterWkrRechnungsadresse",
                 EdBestellparameterWkrRechnungsadresseName,
                 EdBestellparameterWkrRechnungsadresseAnsprechpartner,
                 EdBestellparameterWkrRechnungsadresseStrasse,
                 EdBestellparameterWkrRechnungsadressePlz,
                 EdBestellparameterWkrRechnungsadresseOrt);
        // Created without a parent; addLayout below adopts it into the page layout.
        auto* lCountRow = new QHBoxLayout;
        lCountRow->addWidget(
            new QLabel(S(u"Anzahl zu bestellender Preislisten-Sets im professionellen Druck"),
                       TsBestellparameterWolkrath));
        EdBestellparameterWolkrathAnzahlDerAusdrucke =
            NewNumEdit(TsBestellparameterWolkrath, "EdBestellparameterWolkrathAnzahlDerAusdrucke");
        lCountRow->addWidget(EdBestellparameterWolkrathAnzahlDerAusdrucke);
        lWLayout->addLayout(lCountRow);
        lWLayout->addStretch(1);
    }
    Pagecontrol->addTab(TsBestellparameterWolkrath, S(u"Bestellparameter Wolkrath"));

    // --- button bar ---
    BtnOK = new QPushButton(S(u"&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    // As the only default button, OK is what Enter triggers, and accept() then applies ChangeOnOk
    // to any password typed but not yet set.
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(S(u"Abbrechen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    // QDialog::accept is virtual, so this reaches the override below and its checks, not the plain
    // close.
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch(1);
    lButtons->addWidget(BtnOK);
    lButtons->addWidget(BtnCancel);
    auto* lMain = new QVBoxLayout(this);
    lMain->addWidget(Pagecontrol);
    lMain->addLayout(lButtons);

    // Only these shop fields trigger DataChange. Editing them recolors the mandatory fields and
    // re-evaluates OK, while the order-parameter edits are never checked.
    for (QLineEdit* lEdit :
         {EdOptikerName, EdOptikerStrasse, EdOptikerOrt, EdOptikerKdNr, EdOptikerPlz,
          EdOptikerAnsprechpartner, EdOptikerTelefon, EdOptikerFax, EdOptikerEMail, EdOptikerUstId})
        connect(lEdit, &QLineEdit::textChanged, this, [this] { DataChange(); });

    // Called last because it touches widgets created above and reads the price-list flags from
    // FIni.
    FormCreate();
}

// Adapts the page to the price list. The Tandrel tab shows for DE or AT, and the Wolkrath tab for
// Wolkrath except CH. For example, Wolkrath CH hides the Wolkrath tab and the old-calculation
// option but still enforces the mandatory address. HideTabsIfOnlyOne runs after both setTabVisible
// calls, so it works on the tab set already reduced for this price list.
void TFormKonfiguration::FormCreate()
{
    const bool lTandrel = FIni.IsTandrelDePreisliste() || FIni.IsTandrelAtPreisliste();
    const bool lWolkrath = FIni.IsWolkrathPreisliste();
    Pagecontrol->setTabVisible(Pagecontrol->indexOf(TsBestellparameterTandrel), lTandrel);
    Pagecontrol->setTabVisible(Pagecontrol->indexOf(TsBestellparameterWolkrath),
                               lWolkrath && !FIni.IsWolkrathCHPreisliste());
    ChkHkkbParameterAusblenden->setVisible(FIni.IsWolkrathATPreisliste());
    // Set once here and read by every DataChange; without it, no field is marked and only the
    // error state from elsewhere decides OK.
    fHasZwangseingabeAdresse = lWolkrath || FIni.IsNuvikPreisliste();
    HideTabsIfOnlyOne(Pagecontrol);
    Pagecontrol->setCurrentWidget(TsStammdaten);
    ChkAltesKalkulationsmodulVerwenden->setVisible((lWolkrath || FIni.IsAstrevPreisliste())
                                                   && !FIni.IsWolkrathCHPreisliste()
                                                   && !FIni.IsWolkrathATPreisliste());
    LabTUstId->setVisible(!FIni.IsTandrelChPreisliste());
    EdOptikerUstId->setVisible(!FIni.IsTandrelChPreisliste());
}

// Replaces the fixed German captions with texts from the language tables. Captions not set here,
// such as those on the order-parameter tabs and the status lines, keep the German texts from the
// constructor.
void TFormKonfiguration::SetLanguage()
{
    auto& lStandard = kvLanguageDataStandard::kvLanguageObject();
    setWindowTitle(ViewerText(V::vyn6Vl_HF_Konfiguration));
    BtnOK->setText(lStandard.LanguageItemValueFromType(TkvLanguageItems_Standard::kvLng_BtnOK));
    BtnCancel->setText(
        lStandard.LanguageItemValueFromType(TkvLanguageItems_Standard::kvLng_BtnAbbrechen));
    LabTPasswortKonfiguration->setText(ViewerText(V::vyn6Vl_KONF_PasswortKonfiguration));
    ChkPreisUmschaltungAusblenden->setText(
        ViewerText(V::vyn6Vl_KONF_PreisumschaltungImMenueAusblenden));
    // For Wolkrath the name caption stays fixed in German to match the business-name label of the
    // Wolkrath address boxes.
    LabTName->setText(FIni.IsWolkrathPreisliste() ? S(u"Geschäftsname")
                                                  : ViewerText(V::vyn6Vl_KONF_Name));
    LabTStrasse->setText(ViewerText(V::vyn6Vl_KONF_Strasse));
    LabTPlzOrt->setText(ViewerText(V::vyn6Vl_KONF_Ort));
    LabTKdNr->setText(ViewerText(V::vyn6Vl_KONF_KdNR));
    LabTPasswortKalkulation->setText(ViewerText(V::vyn6Vl_KONF_LabTPasswordKalkulation));
    LabTAnsprechpartner->setText(ViewerText(V::vyn6Vl_KONF_LabTAnsprechpartner));
    LabTTelefon->setText(ViewerText(V::vyn6Vl_KONF_LabTTelefon));
    LabTFax->setText(ViewerText(V::vyn6Vl_KONF_LabTFax));
    LabTEmail->setText(ViewerText(V::vyn6Vl_KONF_LabTEmail));
    ChkAltesKalkulationsmodulVerwenden->setText(
        ViewerText(V::vyn6Vl_KONF_ChkAltesKalkulationsmodulVerwenden));
    ChkHkkbParameterAusblenden->setText(ViewerText(V::vyn6Vl_KONF_ChkHkkbParameterAusblenden));
}

void TFormKonfiguration::LoadFromIni()
{
    // Only whether a password exists is read, never its value, so the dialog cannot show or echo a
    // stored password.
    FKonfig.Stored = FIni.HasVorgabe_PasswortKonfig();
    FKalkulation.Stored = FIni.HasVorgabe_PasswortKalkulation();
    for (PasswordControls* c : {&FKonfig, &FKalkulation}) {
        c->Change = PasswordChange();
        // clear() emits textChanged only if the edit held text; the explicit SetPasswordButtons
        // call covers the already-empty case, so the status line is always filled.
        c->Edit->clear();
        SetPasswordButtons(*c);
    }
    ChkPreisUmschaltungAusblenden->setChecked(FIni.GetVorgabe_PreisumschaltungAusblenden());
    EdOptikerName->setText(FIni.GetOptiker_Name());
    EdOptikerStrasse->setText(FIni.GetOptiker_Strasse());
    EdOptikerPlz->setText(FIni.GetOptiker_Plz());
    EdOptikerOrt->setText(FIni.GetOptiker_Ort());
    EdOptikerKdNr->setText(FIni.GetOptiker_KdNr());
    EdOptikerAnsprechpartner->setText(FIni.GetOptiker_Ansprechpartner());
    EdOptikerTelefon->setText(FIni.GetOptiker_Telefon());
    EdOptikerFax->setText(FIni.GetOptiker_Fax());
    EdOptikerEMail->setText(FIni.GetOptiker_EMail());
    EdOptikerUstId->setText(FIni.GetOptiker_UstId());
    ChkAltesKalkulationsmodulVerwenden->setChecked(
        FIni.GetVorgabe_AltesKalkulationsmodulVerwenden());
    ChkHkkbParameterAusblenden->setChecked(FIni.GetVorgabe_HkkbParameterAusblenden());
    ChkKeinAutoUpdate->setChecked(FIni.GetVorgabe_KeinAutoUpdate());

    // The count settings are whole numbers shown in the zero-decimal number edits.
    EdBestellparameterTandrelAnzahlDerAusdrucke->SetValue(
        FIni.GetBestellparameterTandrelAnzahlDerAusdrucke());
    EdBestellparameterTandrelLayout->setText(FIni.GetBestellparameterTandrelLayout());
    EdBestellparameterTandrelBEmerkung->setText(FIni.GetBestellparameterTandrelBemerkung());
    ChkFtpUebertragungAktivieren->setChecked(FIni.GetBestellparameterTandrelFtpAktiv());

    EdBestellparameterWkrLieferadresseName->setText(
        FIni.GetBestellparameterWolkrathLieferadresseName());
    EdBestellparameterWkrLieferadresseAnsprechpartner->setText(
        FIni.GetBestellparameterWolkrathLieferadresseAnsprechpartner());
    EdBestellparameterWkrLieferadresseStrasse->setText(
        FIni.GetBestellparameterWolkrathLieferadresseStrasse());
    EdBestellparameterWkrLieferadressePlz->setText(
        FIni.GetBestellparameterWolkrathLieferadressePlz());
    EdBestellparameterWkrLieferadresseOrt->setText(
        FIni.GetBestellparameterWolkrathLieferadresseOrt());
    EdBestellparameterWkrRechnungsadresseName->setText(
        FIni.GetBestellparameterWolkrathRechnungsadresseName());
    EdBestellparameterWkrRechnungsadresseAnsprechpartner->setText(
        FIni.GetBestellparameterWolkrathRechnungsadresseAnsprechpartner());
    EdBestellparameterWkrRechnungsadresseStrasse->setText(
        FIni.GetBestellparameterWolkrathRechnungsadresseStrasse());
    EdBestellparameterWkrRechnungsadressePlz->setText(
        FIni.GetBestellparameterWolkrathRechnungsadressePlz());
    EdBestellparameterWkrRechnungsadresseOrt->setText(
        FIni.GetBestellparameterWolkrathRechnungsadresseOrt());
    EdBestellparameterWolkrathAnzahlDerAusdrucke->SetValue(
        FIni.GetBestellparameterWolkrathAnzahlDerAusdrucke());
    // For example, if the name in the ini is empty, setText on the empty edit changes nothing and
    // emits no signal, so without this call that mandatory field would stay unmarked and OK would
    // keep its initial state.
    DataChange(); // the address fields may have stayed as they were
}

// The typed text wins over any recorded change, even a Clear. For example, pressing Entfernen and
// then typing "abc" without Setzen yields Set "abc".
TFormKonfiguration::PasswordChange TFormKonfiguration::ChangeOnOk(const PasswordControls& aControls)
{
    // A text typed and not yet set is meant as the new password.
    if (!aControls.Edit->text().isEmpty())
        return {PasswordChange::Set, aControls.Edit->text()};
    return aControls.Change;
}

// A password action of Keep leaves the stored entry untouched, while Clear writes an empty
// QString. The shop fields are always written. The order parameters are written only for a
// matching price list, so for Wolkrath CH, whose tab is hidden, the values LoadFromIni placed in
// the fields are written back.
void TFormKonfiguration::SaveToIni()
{
    const PasswordChange lKonfig = ChangeOnOk(FKonfig);
    const PasswordChange lKalkulation = ChangeOnOk(FKalkulation);
    if (lKonfig.Action != PasswordChange::Keep)
        FIni.SetVorgabe_PasswortKonfig(lKonfig.Action == PasswordChange::Set ? lKonfig.Value
                                                                             : QString());
    if (lKalkulation.Action != PasswordChange::Keep)
        FIni.SetVorgabe_PasswortKalkulation(
            lKalkulation.Action == PasswordChange::Set ? lKalkulation.Value : QString());
    FIni.SetVorgabe_PreisumschaltungAusblenden(ChkPreisUmschaltungAusblenden->isChecked());
    FIni.SetOptiker_Name(EdOptikerName->text());
    FIni.SetOptiker_Strasse(EdOptikerStrasse->text());
    FIni.SetOptiker_Plz(EdOptikerPlz->text());
    FIni.SetOptiker_Ort(EdOptikerOrt->text());
    FIni.SetOptiker_KdNr(EdOptikerKdNr->text());
    FIni.SetOptiker_Ansprechpartner(EdOptikerAnsprechpartner->text());
    FIni.SetOptiker_Telefon(EdOptikerTelefon->text());
    FIni.SetOptiker_Fax(EdOptikerFax->text());
    FIni.SetOptiker_EMail(EdOptikerEMail->text());
    FIni.SetOptiker_UstId(EdOptikerUstId->text());
    FIni.SetVorgabe_AltesKalkulationsmodulVerwenden(
        ChkAltesKalkulationsmodulVerwenden->isChecked());
    FIni.SetVorgabe_HkkbParameterAusblenden(ChkHkkbParameterAusblenden->isChecked());
    FIni.SetVorgabe_KeinAutoUpdate(ChkKeinAutoUpdate->isChecked());

    if (FIni.IsTandrelDePreisliste() || FIni.IsTandrelAtPreisliste()) {
        FIni.SetBestellparameterTandrelAnzahlDerAusdrucke(
            EdBestellparameterTandrelAnzahlDerAusdrucke->intvalue());
        FIni.SetBestellparameterTandrelLayout(EdBestellparameterTandrelLayout->text());
        FIni.SetBestellparameterTandrelBemerkung(EdBestellparameterTandrelBEmerkung->text());
        FIni.SetBestellparameterTandrelFtpAktiv(ChkFtpUebertragungAktivieren->isChecked());
    } else {
        // Outside Tandrel DE/AT the FTP flag is forced off, even if an earlier session had
        // switched it on.
        FIni.SetBestellparameterTandrelFtpAktiv(false);
    }

    if (FIni.IsWolkrathPreisliste()) {
        FIni.SetBestellparameterWolkrathLieferadresseName(
            EdBestellparameterWkrLieferadresseName->text());
        FIni.SetBestellparameterWolkrathLieferadresseAnsprechpartner(
            EdBestellparameterWkrLieferadresseAnsprechpartner->text());
        FIni.SetBestellparameterWolkrathLieferadresseStrasse(
            EdBestellparameterWkrLieferadresseStrasse->text());
        FIni.SetBestellparameterWolkrathLieferadressePlz(
            EdBestellparameterWkrLieferadressePlz->text());
        FIni.SetBestellparameterWolkrathLieferadresseOrt(
            EdBestellparameterWkrLieferadresseOrt->text());
        FIni.SetBestellparameterWolkrathRechnungsadresseName(
            EdBestellparameterWkrRechnungsadresseName->text());
        FIni.SetBestellparameterWolkrathRechnungsadresseAnsprechpartner(
            EdBestellparameterWkrRechnungsadresseAnsprechpartner->text());
        FIni.SetBestellparameterWolkrathRechnungsadresseStrasse(
            EdBestellparameterWkrRechnungsadresseStrasse->text());
        FIni.SetBestellparameterWolkrathRechnungsadressePlz(
            EdBestellparameterWkrRechnungsadressePlz->text());
        FIni.SetBestellparameterWolkrathRechnungsadresseOrt(
            EdBestellparameterWkrRechnungsadresseOrt->text());
        FIni.SetBestellparameterWolkrathAnzahlDerAusdrucke(
            EdBestellparameterWolkrathAnzahlDerAusdrucke->intvalue());
    }
}

// Seven shop fields are mandatory; Fax, E-Mail and Ust.-Id are not. The same list is used both to
// mark the fields and to decide whether OK is enabled.
QList<QWidget*> TFormKonfiguration::MandatoryFields() const
{
    return {EdOptikerName, EdOptikerStrasse,         EdOptikerOrt,    EdOptikerKdNr,
            EdOptikerPlz,  EdOptikerAnsprechpartner, EdOptikerTelefon};
}

// For Wolkrath the customer number must have 8 to 10 characters, so "1234567" (7) is marked while
// "12345678" passes; for Nuvik exactly 6 are required. The length counts UTF-16 units. The length
// checks run after SetErrorOnEmptyValue, so their mark is the last one set on that field.
void TFormKonfiguration::DataChange()
{
    if (fHasZwangseingabeAdresse) {
        TkvErrorColor::SetErrorOnEmptyValue(MandatoryFields());
        const qsizetype lLength = EdOptikerKdNr->text().size();
        if (FIni.IsWolkrathPreisliste() && (lLength < 8 || lLength > 10))
            TkvErrorColor::SetEC(EdOptikerKdNr, true, ctError);
        if (FIni.IsNuvikPreisliste() && lLength != 6)
            TkvErrorColor::SetEC(EdOptikerKdNr, true, ctError);
    }
    SetButtons();
}

// OK follows the error marks on the mandatory fields only, so it must be called after DataChange
// has marked them.
void TFormKonfiguration::SetButtons()
{
    BtnOK->setEnabled(!TkvErrorColor::HasEC(MandatoryFields()));
}

// Returns without closing while OK is disabled, so any route to accept() obeys the mandatory-field
// check. It then checks each password as SaveToIni would apply it: a recorded Set was checked by
// PasswordSet, but text typed without Setzen reaches here unchecked.
void TFormKonfiguration::accept()
{
    if (!BtnOK->isEnabled())
        return;
    for (const PasswordControls* c : {&FKonfig, &FKalkulation}) {
        const PasswordChange lChange = ChangeOnOk(*c);
        if (lChange.Action == PasswordChange::Set && !PasswordStorable(lChange.Value)) {
            InfoMessageBox(this, S(u"Das Passwort enthält Zeichen, die in den Einstellungen "
                                   u"nicht gespeichert werden können."));
            // The dialog stays open with focus on the offending edit; nothing has been written
            // yet, because SaveToIni runs only after acceptance.
            c->Edit->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// Entfernen is enabled while a password would exist after OK or text is typed. For example, with
// Stored true and Change Clear, lWillHave is false, so with an empty edit Entfernen is disabled
// and the status reads that the password will be removed with OK.
void TFormKonfiguration::SetPasswordButtons(PasswordControls& aControls)
{
    aControls.SetButton->setEnabled(!aControls.Edit->text().isEmpty());
    const bool lWillHave = aControls.Change.Action == PasswordChange::Set
                           || (aControls.Stored && aControls.Change.Action == PasswordChange::Keep);
    aControls.ClearButton->setEnabled(lWillHave || !aControls.Edit->text().isEmpty());
    QString lStatus;
    switch (aControls.Change.Action) {
    case PasswordChange::Keep:
        lStatus = aControls.Stored ? S(u"Passwort gesetzt") : S(u"kein Passwort");
        break;
    case PasswordChange::Set:
        lStatus = S(u"neues Passwort, wird mit OK gespeichert");
        break;
    case PasswordChange::Clear:
        lStatus = S(u"Passwort wird mit OK entfernt");
        break;
    }
    aControls.Status->setText(lStatus);
}

// Change is assigned before clear(), so the textChanged slot fired by clear() already sees the new
// state. If the text cannot be stored, Change stays as it was and the text stays in the edit,
// where ChangeOnOk still picks it up and accept() refuses it again.
void TFormKonfiguration::PasswordSet(PasswordControls& aControls)
{
    const QString lText = aControls.Edit->text();
    if (lText.isEmpty())
        return;
    if (!PasswordStorable(lText)) {
        InfoMessageBox(this, S(u"Das Passwort enthält Zeichen, die in den Einstellungen nicht "
                               u"gespeichert werden können."));
        return;
    }
    aControls.Change = {PasswordChange::Set, lText};
    aControls.Edit->clear();
    SetPasswordButtons(aControls);
}

// Without a stored password there is nothing to remove, so Clear collapses to Keep. This also
// discards a pending Set: with Stored false and Set "x" pending, nothing is written for this
// password.
void TFormKonfiguration::PasswordClear(PasswordControls& aControls)
{
    aControls.Change = {aControls.Stored ? PasswordChange::Clear : PasswordChange::Keep, {}};
    aControls.Edit->clear();
    SetPasswordButtons(aControls);
}

// Returns false both on cancel and when any write failed during SaveToIni. Counting failures
// before and after ignores earlier failures: for example, 2 before and 2 after returns true, while
// 2 before and 3 after returns false. SetLanguage and LoadFromIni must run before the dialog is
// shown.
bool TFormKonfiguration::Execute(TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    TFormKonfiguration lForm(aIni, aOwner);
    lForm.SetLanguage();
    lForm.LoadFromIni();
    if (RunDialog(lForm) != QDialog::Accepted)
        return false;
    const int lFailuresBefore = aIni.WriteFailures();
    lForm.SaveToIni();
    return aIni.WriteFailures() == lFailuresBefore;
}

// Installs a reporter on the settings object that shows each write-error message in a message box
// with no owner window and the title "Einstellungen".
void ReportSettingsWriteErrorsInMessageBox(TVyn6ViewerIni& aIni)
{
    aIni.SetWriteErrorReport(
        [](const QString& aMessage) { InfoMessageBox(nullptr, aMessage, S(u"Einstellungen")); });
}
