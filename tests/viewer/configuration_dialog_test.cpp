/*
 * Drives the configuration dialog TFormKonfiguration against a settings file in a temporary
 * directory, checking which customer fields it demands per edition, which pages and switches it
 * shows, and what OK and Cancel leave in the file. Each test picks an edition with SetEdition. It
 * then either builds the form directly and calls LoadFromIni, or queues steps on the scripted
 * answerer and calls TFormKonfiguration::Execute. In the second case the next queued step receives
 * the shown dialog, fills fields and clicks buttons. Saved values are read back from the settings
 * object or from a fresh one on the same directory, and the file's bytes are compared where
 * nothing may change.
 */
#include "viewer/configuration_dialog.h"

#include "base/controls/error_color.h"
#include "base/controls/num_edit.h"
#include "support/named_child.h"
#include "support/scoped_settings.h"
#include "support/scripted_answerer.h"
#include "support/test_support.h"
#include "settings/viewer_ini.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::named;
using testsupport::readAll;
using testsupport::TempDir;

namespace {

enum class Edition {
    None,
    TandrelDe,
    TandrelAt,
    TandrelCh,
    Wolkrath,
    WolkrathAt,
    WolkrathCh,
    Nuvik,
    Astrev
};

// Clears every edition flag except the chosen one, so a loop over cases never inherits a flag set
// by the previous case. WolkrathAt and WolkrathCh also set the general Wolkrath flag, and
// Edition::None leaves all of them false.
void SetEdition(TVyn6ViewerIni& aIni, Edition aEdition)
{
    aIni.SetIsTandrelDePreisliste(aEdition == Edition::TandrelDe);
    aIni.SetIsTandrelAtPreisliste(aEdition == Edition::TandrelAt);
    aIni.SetIsTandrelChPreisliste(aEdition == Edition::TandrelCh);
    aIni.SetIsWolkrathPreisliste(aEdition == Edition::Wolkrath || aEdition == Edition::WolkrathAt
                                 || aEdition == Edition::WolkrathCh);
    aIni.SetIsWolkrathATPreisliste(aEdition == Edition::WolkrathAt);
    aIni.SetIsWolkrathCHPreisliste(aEdition == Edition::WolkrathCh);
    aIni.SetIsNuvikPreisliste(aEdition == Edition::Nuvik);
    aIni.SetIsAstrevPreisliste(aEdition == Edition::Astrev);
}

// Members are built in declaration order: the language is German before any form exists, FDir
// exists before ini takes its path, and answerer exists before FScoped is given it. Reordering
// them would hand ini or FScoped an object not yet constructed.
class ConfigurationDialog : public testing::Test {
protected:
    // Sets the ini's password iteration count to 1000 before any test stores or checks a password.
    ConfigurationDialog() { ini.SetPasswordIterations(1000); }

    testsupport::ScopedLanguage FLanguage{kvLtDe};
    TempDir FDir;
    TVyn6ViewerIni ini{FDir.path()};
    ScriptedDialogAnswerer answerer;
    ScopedDialogAnswerer FScoped{answerer};

    // Fills the seven fields that OK depends on, with only the customer number varying; fax is
    // left untouched.
    void FillAddress(TFormKonfiguration& aForm, const QString& aKdNr)
    {
        named<QLineEdit>(aForm, "EdOptikerName")->setText("Optik Meier");
        named<QLineEdit>(aForm, "EdOptikerStrasse")->setText("Hauptstr. 1");
        named<QLineEdit>(aForm, "EdOptikerPlz")->setText("80331");
        named<QLineEdit>(aForm, "EdOptikerOrt")->setText("München");
        named<QLineEdit>(aForm, "EdOptikerAnsprechpartner")->setText("Frau Meier");
        named<QLineEdit>(aForm, "EdOptikerTelefon")->setText("089 123");
        named<QLineEdit>(aForm, "EdOptikerKdNr")->setText(aKdNr);
    }
};

// A reference dynamic_cast throws std::bad_cast if a step is handed some other dialog, such as a
// message box, so a step queued in the wrong order fails loudly rather than touching the wrong
// widgets.
TFormKonfiguration& Form(QDialog& aDialog)
{
    return dynamic_cast<TFormKonfiguration&>(aDialog);
}

} // namespace

TEST_F(ConfigurationDialog, CustomerNumberLengthPerEdition)
{
    struct Case {
        Edition edition;
        int length;
        bool ok;
    };
    // Each row traces one rule: Wolkrath accepts 8 to 10 digits, so 7 and 11 fail; Nuvik accepts
    // exactly 6; an empty number fails in WolkrathAt but passes in TandrelDe; and with no edition
    // 3 digits pass.
    const Case cases[] = {
        {Edition::Wolkrath, 7, false},  {Edition::Wolkrath, 8, true},
        {Edition::Wolkrath, 9, true},   {Edition::Wolkrath, 10, true},
        {Edition::Wolkrath, 11, false}, {Edition::WolkrathAt, 0, false},
        {Edition::Nuvik, 5, false},     {Edition::Nuvik, 6, true},
        {Edition::Nuvik, 7, false},     {Edition::TandrelDe, 0, true},
        {Edition::None, 3, true},
    };
    for (const Case& c : cases) {
        // The edition is set on the shared ini before each form is built, since the form reads the
        // flags when it is constructed and loaded.
        SetEdition(ini, c.edition);
        TFormKonfiguration form(ini);
        form.LoadFromIni();
        // Builds a number of c.length ones, e.g. length 8 gives "11111111", while the other six
        // fields are filled so only the number decides.
        FillAddress(form, QString(c.length, QChar('1')));
        SCOPED_TRACE(testing::Message() << int(c.edition) << " length " << c.length);
        // OK being enabled and the error colour on the customer number are exact opposites in
        // every row.
        EXPECT_EQ(named<QPushButton>(form, "BtnOK")->isEnabled(), c.ok);
        EXPECT_EQ(TkvErrorColor::HasEC(named<QLineEdit>(form, "EdOptikerKdNr")), !c.ok);
    }
    // Another of the seven fields emptied keeps OK off as well.
    SetEdition(ini, Edition::Nuvik);
    TFormKonfiguration form(ini);
    form.LoadFromIni();
    FillAddress(form, "123456");
    EXPECT_TRUE(named<QPushButton>(form, "BtnOK")->isEnabled());
    named<QLineEdit>(form, "EdOptikerTelefon")->clear();
    EXPECT_FALSE(named<QPushButton>(form, "BtnOK")->isEnabled());
    named<QLineEdit>(form, "EdOptikerFax")->clear(); // not mandatory
    // A single character in the telephone field is enough to enable OK again.
    named<QLineEdit>(form, "EdOptikerTelefon")->setText("1");
    EXPECT_TRUE(named<QPushButton>(form, "BtnOK")->isEnabled());
}

TEST_F(ConfigurationDialog, EmptyCustomerDataInWolkrathMarksAllSevenAtOnce)
{
    SetEdition(ini, Edition::Wolkrath);
    TFormKonfiguration form(ini);
    // SetLanguage runs before the labels and the title are compared with the German texts chosen
    // by the fixture.
    form.SetLanguage();
    // With an empty customer record, LoadFromIni marks every field in MandatoryFields at once, not
    // only the first one missing, and leaves fax unmarked.
    form.LoadFromIni();
    for (QWidget* field : form.MandatoryFields())
        EXPECT_TRUE(TkvErrorColor::HasEC(field)) << field->objectName().toStdString();
    EXPECT_FALSE(TkvErrorColor::HasEC(named<QLineEdit>(form, "EdOptikerFax")));
    EXPECT_FALSE(named<QPushButton>(form, "BtnOK")->isEnabled());
    EXPECT_EQ(named<QLabel>(form, "LabTName")->text(), QString::fromUtf8("Geschäftsname"));
    EXPECT_EQ(named<QLabel>(form, "LabTKdNr")->text(), "KdNr");
    EXPECT_EQ(form.windowTitle(), "Konfiguration");

    // A disabled OK cannot be got round.
    form.accept();
    // A result of 0 is QDialog::Rejected: accept() did not change the result while OK was
    // disabled.
    EXPECT_EQ(form.result(), 0);
}

TEST_F(ConfigurationDialog, PagesAndSwitchesPerEdition)
{
    struct Case {
        Edition edition;
        // tabs is whether the page bar is shown at all; the last three are whether
        // ChkHkkbParameterAusblenden, ChkAltesKalkulationsmodulVerwenden and EdOptikerUstId are
        // shown.
        bool tandrelPage, wolkrathPage, tabs, hkkb, altesModul, ustId;
    };
    // TandrelCh and WolkrathCh show neither order page and hide the tab bar, but only TandrelCh
    // also hides EdOptikerUstId. The Hkkb switch appears only for WolkrathAt, and the old-module
    // switch appears for Wolkrath and Astrev.
    const Case cases[] = {
        {Edition::None, false, false, false, false, false, true},
        {Edition::TandrelDe, true, false, true, false, false, true},
        {Edition::TandrelAt, true, false, true, false, false, true},
        {Edition::TandrelCh, false, false, false, false, false, false},
        {Edition::Wolkrath, false, true, true, false, true, true},
        {Edition::WolkrathAt, false, true, true, true, false, true},
        {Edition::WolkrathCh, false, false, false, false, false, true},
        {Edition::Astrev, false, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SetEdition(ini, c.edition);
        TFormKonfiguration form(ini);
        // No LoadFromIni call is made here: page visibility already follows the flags when the
        // form is constructed.
        QTabWidget* pages = named<QTabWidget>(form, "Pagecontrol");
        SCOPED_TRACE(int(c.edition));
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(named<QWidget>(form, "TsBestellparameterTandrel"))),
                  c.tandrelPage);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(named<QWidget>(form, "TsBestellparameterWolkrath"))),
                  c.wolkrathPage);
        // With no order page visible the tab bar is hidden, leaving TsStammdaten alone on screen.
        EXPECT_EQ(!pages->tabBar()->isHidden(), c.tabs);
        // Every edition opens on TsStammdaten, whichever pages are visible.
        EXPECT_EQ(pages->currentWidget(), named<QWidget>(form, "TsStammdaten"));
        EXPECT_EQ(!named<QCheckBox>(form, "ChkHkkbParameterAusblenden")->isHidden(), c.hkkb);
        EXPECT_EQ(!named<QCheckBox>(form, "ChkAltesKalkulationsmodulVerwenden")->isHidden(), c.altesModul);
        EXPECT_EQ(!named<QLineEdit>(form, "EdOptikerUstId")->isHidden(), c.ustId);
    }
}

TEST_F(ConfigurationDialog, OkSavesWhatTheDialogShowsAndCancelWritesNothing)
{
    SetEdition(ini, Edition::Wolkrath);
    ini.SetOptiker_Name("Alt");
    ini.SetOptiker_KdNr("12345678");
    // FtpAktiv starts true so that the OK path can be seen switching it off in this non-Tandrel
    // edition.
    ini.SetBestellparameterTandrelFtpAktiv(true);
    ini.SetBestellparameterWolkrathLieferadresseOrt("Graz");
    ini.SetBestellparameterWolkrathAnzahlDerAusdrucke(3);
    ini.SetVorgabe_KeinAutoUpdate(true);
    // Snapshot of the file's bytes, so that Cancel can be shown to write nothing at all, not even
    // unchanged values.
    const QByteArray before = readAll(ini.vyn6ViewerIniFile());

    // The first queued step checks that the dialog shows the stored values, edits the name and
    // cancels; the edit must not reach the file.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        EXPECT_EQ(named<QLineEdit>(f, "EdOptikerName")->text(), "Alt");
        EXPECT_EQ(named<QLineEdit>(f, "EdBestellparameterWkrLieferadresseOrt")->text(), "Graz");
        EXPECT_EQ(named<TNumEdit>(f, "EdBestellparameterWolkrathAnzahlDerAusdrucke")->intvalue(), 3);
        EXPECT_TRUE(named<QCheckBox>(f, "ChkKeinAutoUpdate")->isChecked());
        named<QLineEdit>(f, "EdOptikerName")->setText("Neu");
        QTest::mouseClick(named<QPushButton>(f, "BtnCancel"), Qt::LeftButton);
        return 0;
    });
    // Execute reports Cancel as false.
    EXPECT_FALSE(TFormKonfiguration::Execute(ini));
    EXPECT_EQ(readAll(ini.vyn6ViewerIniFile()), before);

    // The second step fills a nine-digit number, inside Wolkrath's 8 to 10, so OK is enabled when
    // it is clicked.
    answerer.Then([this](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        FillAddress(f, "123456789");
        named<QLineEdit>(f, "EdBestellparameterWkrRechnungsadresseName")->setText("Zentrale");
        named<TNumEdit>(f, "EdBestellparameterWolkrathAnzahlDerAusdrucke")->SetValue(5);
        named<QCheckBox>(f, "ChkKeinAutoUpdate")->setChecked(false);
        named<QCheckBox>(f, "ChkPreisUmschaltungAusblenden")->setChecked(true);
        QTest::mouseClick(named<QPushButton>(f, "BtnOK"), Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    // AllStepsUsed and an Unexpected() count of 0 confirm that the two Execute calls matched the
    // two queued steps exactly.
    EXPECT_TRUE(answerer.AllStepsUsed());
    EXPECT_EQ(answerer.Unexpected(), 0);

    // A second settings object on the same directory reads what OK wrote to the file, not the
    // in-memory state of ini.
    TVyn6ViewerIni fresh(FDir.path());
    EXPECT_EQ(fresh.GetOptiker_Name(), "Optik Meier");
    EXPECT_EQ(fresh.GetOptiker_KdNr(), "123456789");
    EXPECT_EQ(fresh.GetOptiker_Ort(), QString::fromUtf8("München"));
    EXPECT_EQ(fresh.GetBestellparameterWolkrathRechnungsadresseName(), "Zentrale");
    EXPECT_EQ(fresh.GetBestellparameterWolkrathAnzahlDerAusdrucke(), 5);
    EXPECT_FALSE(fresh.GetVorgabe_KeinAutoUpdate());
    EXPECT_TRUE(fresh.GetVorgabe_PreisumschaltungAusblenden());
    // Not a Tandrel DE/AT edition: professional print is switched off.
    EXPECT_FALSE(fresh.GetBestellparameterTandrelFtpAktiv());
}

TEST_F(ConfigurationDialog, TandrelOrderParameters)
{
    SetEdition(ini, Edition::TandrelAt);
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        // With the ini freshly created and no count stored, the Tandrel print count shows 1.
        EXPECT_EQ(named<TNumEdit>(f, "EdBestellparameterTandrelAnzahlDerAusdrucke")->intvalue(), 1);
        named<TNumEdit>(f, "EdBestellparameterTandrelAnzahlDerAusdrucke")->SetValue(4);
        named<QLineEdit>(f, "EdBestellparameterTandrelLayout")->setText("A5");
        named<QLineEdit>(f, "EdBestellparameterTandrelBEmerkung")->setText("bitte bald");
        named<QCheckBox>(f, "ChkFtpUebertragungAktivieren")->setChecked(true);
        return int(QDialog::Accepted); // answered as OK
    });
    // The step's Accepted result counts as OK, so Execute saves the edited fields without a button
    // click.
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    EXPECT_EQ(ini.GetBestellparameterTandrelAnzahlDerAusdrucke(), 4);
    EXPECT_EQ(ini.GetBestellparameterTandrelLayout(), "A5");
    EXPECT_EQ(ini.GetBestellparameterTandrelBemerkung(), "bitte bald");
    EXPECT_TRUE(ini.GetBestellparameterTandrelFtpAktiv());
    // The Wolkrath keys are not written in another edition.
    EXPECT_EQ(ini.ReadText("Optiker", "BestellparameterWolkrathAnzahlDerAusdrucke", "<none>"),
              "<none>");
}

TEST_F(ConfigurationDialog, PasswordsAreMaskedNeverShownAndChangedOnlyOnPurpose)
{
    // Both passwords are stored before any dialog opens, so the dialog only ever meets them as
    // already set.
    ini.SetVorgabe_PasswortKonfig("Konfig1");
    ini.SetVorgabe_PasswortKalkulation("Kalk1");

    // Opened and left with OK untouched: both stay.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        // Masked fields start empty: a stored password is reported by the status label, never
        // loaded into the field.
        EXPECT_EQ(named<QLineEdit>(f, "EdPasswortKonfiguration")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(named<QLineEdit>(f, "EdPasswortKalkulation")->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(named<QLineEdit>(f, "EdPasswortKonfiguration")->text().isEmpty());
        EXPECT_TRUE(named<QLineEdit>(f, "EdPasswortKalkulation")->text().isEmpty());
        EXPECT_EQ(named<QLabel>(f, "LabPasswortKonfigurationStatus")->text(), "Passwort gesetzt");
        // The set button is disabled while its field is empty; the delete button is enabled
        // because a password is stored.
        EXPECT_FALSE(named<QPushButton>(f, "BtnPasswortKonfigurationSetzen")->isEnabled());
        EXPECT_TRUE(named<QPushButton>(f, "BtnPasswortKonfigurationLoeschen")->isEnabled());
        QTest::mouseClick(named<QPushButton>(f, "BtnOK"), Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("Konfig1"));
    EXPECT_TRUE(ini.Vorgabe_PasswortKalkulationMatches("Kalk1"));

    // A new configuration password set, the calculation password cleared.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        QTest::keyClicks(named<QLineEdit>(f, "EdPasswortKonfiguration"), "Neu2");
        // Setting takes the field's text and empties the field again. Deleting the calculation
        // password only takes effect on OK, as its status label says.
        QTest::mouseClick(named<QPushButton>(f, "BtnPasswortKonfigurationSetzen"), Qt::LeftButton);
        EXPECT_TRUE(named<QLineEdit>(f, "EdPasswortKonfiguration")->text().isEmpty());
        QTest::mouseClick(named<QPushButton>(f, "BtnPasswortKalkulationLoeschen"), Qt::LeftButton);
        EXPECT_EQ(named<QLabel>(f, "LabPasswortKalkulationStatus")->text(), "Passwort wird mit OK entfernt");
        QTest::mouseClick(named<QPushButton>(f, "BtnOK"), Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    // The stored password matches "neu2" here and "Neu2" further down, so these checks do not
    // depend on letter case.
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("neu2"));
    EXPECT_FALSE(ini.HasVorgabe_PasswortKalkulation());

    // A text typed but not set counts on OK; clearing and Cancel change nothing.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        QTest::keyClicks(named<QLineEdit>(f, "EdPasswortKalkulation"), "Typed");
        QTest::mouseClick(named<QPushButton>(f, "BtnOK"), Qt::LeftButton);
        return 0;
    });
    // Two steps are queued up front and consumed in order by the next two Execute calls: the first
    // saves the typed text, the second cancels a pending delete.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        QTest::mouseClick(named<QPushButton>(f, "BtnPasswortKonfigurationLoeschen"), Qt::LeftButton);
        QTest::mouseClick(named<QPushButton>(f, "BtnCancel"), Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    // Cancel returns false and drops the pending delete of the configuration password.
    EXPECT_FALSE(TFormKonfiguration::Execute(ini));
    EXPECT_TRUE(ini.Vorgabe_PasswortKalkulationMatches("typed"));
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("Neu2"));
    // The typed password text itself never appears in the file.
    EXPECT_FALSE(readAll(ini.vyn6ViewerIniFile()).contains("Typed"));
}

TEST_F(ConfigurationDialog, PasswordTheFileCannotHoldIsRefusedWithAMessage)
{
    answerer.Then([this](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        // The file cannot hold a password with these characters, so the first OK shows a message
        // and keeps the dialog open.
        named<QLineEdit>(f, "EdPasswortKonfiguration")->setText(QString::fromUtf8("Łódź"));
        QTest::mouseClick(named<QPushButton>(f, "BtnOK"), Qt::LeftButton); // refused: the message comes first
        // Asked() counts the dialog and the message box that opened from inside this step.
        EXPECT_EQ(answerer.Asked(), 2);
        named<QLineEdit>(f, "EdPasswortKonfiguration")->setText("ok");
        QTest::mouseClick(named<QPushButton>(f, "BtnOK"), Qt::LeftButton);
        return 0;
    });
    // Queued after the dialog step, this answer is taken by the message box that opens during the
    // first click.
    answerer.ThenAnswer(1); // the message box
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    // "ok" was accepted, and it also matches "OK".
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("OK"));
}

TEST_F(ConfigurationDialog, RefusedSaveIsReportedOnceThroughTheDialogService)
{
    // Routes write errors of this ini to a message box, which the answerer sees as a second
    // dialog.
    ReportSettingsWriteErrorsInMessageBox(ini);
    TempDir other;
    // The data directory becomes a subdirectory of another temporary directory that is never
    // created, so saving fails.
    ini.SetDataDir(other.path() + "/gone");
    answerer.Then([](QDialog& d) {
        QTest::mouseClick(named<QPushButton>(d, "BtnOK"), Qt::LeftButton);
        return 0;
    });
    QString message;
    // The second step reads LabInfo if the dialog has one, and returns 1 to close the message.
    answerer.Then([&message](QDialog& d) {
        message =
            d.findChild<QLabel*>("LabInfo") ? d.findChild<QLabel*>("LabInfo")->text() : QString();
        return 1;
    });
    // A failed save makes Execute return false, even though OK was clicked.
    EXPECT_FALSE(TFormKonfiguration::Execute(ini));
    EXPECT_EQ(answerer.Asked(), 2); // the dialog and one message, not one per key
    EXPECT_EQ(answerer.Unexpected(), 0);
    // Index 1 is the second dialog, the message box; value() yields an empty string if it never
    // appeared.
    EXPECT_EQ(answerer.Titles().value(1), "Einstellungen");
    EXPECT_TRUE(message.contains("Vyn6Viewer.Ini")) << message.toStdString();
}
