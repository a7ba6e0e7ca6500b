#include "viewer/configuration_dialog.h"

#include "base/controls/error_color.h"
#include "base/controls/num_edit.h"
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

class ConfigurationDialog : public testing::Test {
protected:
    ConfigurationDialog() { ini.SetPasswordIterations(1000); }

    testsupport::ScopedLanguage FLanguage{kvLtDe};
    TempDir FDir;
    TVyn6ViewerIni ini{FDir.path()};
    ScriptedDialogAnswerer answerer;
    ScopedDialogAnswerer FScoped{answerer};

    void FillAddress(TFormKonfiguration& aForm, const QString& aKdNr)
    {
        aForm.EdOptikerName->setText("Optik Meier");
        aForm.EdOptikerStrasse->setText("Hauptstr. 1");
        aForm.EdOptikerPlz->setText("80331");
        aForm.EdOptikerOrt->setText("München");
        aForm.EdOptikerAnsprechpartner->setText("Frau Meier");
        aForm.EdOptikerTelefon->setText("089 123");
        aForm.EdOptikerKdNr->setText(aKdNr);
    }
};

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
    const Case cases[] = {
        {Edition::Wolkrath, 7, false},  {Edition::Wolkrath, 8, true},
        {Edition::Wolkrath, 9, true},   {Edition::Wolkrath, 10, true},
        {Edition::Wolkrath, 11, false}, {Edition::WolkrathAt, 0, false},
        {Edition::Nuvik, 5, false},     {Edition::Nuvik, 6, true},
        {Edition::Nuvik, 7, false},     {Edition::TandrelDe, 0, true},
        {Edition::None, 3, true},
    };
    for (const Case& c : cases) {
        SetEdition(ini, c.edition);
        TFormKonfiguration form(ini);
        form.LoadFromIni();
        FillAddress(form, QString(c.length, QChar('1')));
        SCOPED_TRACE(testing::Message() << int(c.edition) << " length " << c.length);
        EXPECT_EQ(form.BtnOK->isEnabled(), c.ok);
        EXPECT_EQ(TkvErrorColor::HasEC(form.EdOptikerKdNr), !c.ok);
    }
    // Another of the seven fields emptied keeps OK off as well.
    SetEdition(ini, Edition::Nuvik);
    TFormKonfiguration form(ini);
    form.LoadFromIni();
    FillAddress(form, "123456");
    EXPECT_TRUE(form.BtnOK->isEnabled());
    form.EdOptikerTelefon->clear();
    EXPECT_FALSE(form.BtnOK->isEnabled());
    form.EdOptikerFax->clear(); // not mandatory
    form.EdOptikerTelefon->setText("1");
    EXPECT_TRUE(form.BtnOK->isEnabled());
}

TEST_F(ConfigurationDialog, EmptyCustomerDataInWolkrathMarksAllSevenAtOnce)
{
    SetEdition(ini, Edition::Wolkrath);
    TFormKonfiguration form(ini);
    form.SetLanguage();
    form.LoadFromIni();
    for (QWidget* field : form.MandatoryFields())
        EXPECT_TRUE(TkvErrorColor::HasEC(field)) << field->objectName().toStdString();
    EXPECT_FALSE(TkvErrorColor::HasEC(form.EdOptikerFax));
    EXPECT_FALSE(form.BtnOK->isEnabled());
    EXPECT_EQ(form.LabTName->text(), QString::fromUtf8("Geschäftsname"));
    EXPECT_EQ(form.LabTKdNr->text(), "KdNr");
    EXPECT_EQ(form.windowTitle(), "Konfiguration");

    // A disabled OK cannot be got round.
    form.accept();
    EXPECT_EQ(form.result(), 0);
}

TEST_F(ConfigurationDialog, PagesAndSwitchesPerEdition)
{
    struct Case {
        Edition edition;
        bool tandrelPage, wolkrathPage, tabs, hkkb, altesModul, ustId;
    };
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
        QTabWidget* pages = form.Pagecontrol;
        SCOPED_TRACE(int(c.edition));
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(form.TsBestellparameterTandrel)),
                  c.tandrelPage);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(form.TsBestellparameterWolkrath)),
                  c.wolkrathPage);
        EXPECT_EQ(!pages->tabBar()->isHidden(), c.tabs);
        EXPECT_EQ(pages->currentWidget(), form.TsStammdaten);
        EXPECT_EQ(!form.ChkHkkbParameterAusblenden->isHidden(), c.hkkb);
        EXPECT_EQ(!form.ChkAltesKalkulationsmodulVerwenden->isHidden(), c.altesModul);
        EXPECT_EQ(!form.EdOptikerUstId->isHidden(), c.ustId);
    }
}

TEST_F(ConfigurationDialog, OkSavesWhatTheDialogShowsAndCancelWritesNothing)
{
    SetEdition(ini, Edition::Wolkrath);
    ini.SetOptiker_Name("Alt");
    ini.SetOptiker_KdNr("12345678");
    ini.SetBestellparameterTandrelFtpAktiv(true);
    ini.SetBestellparameterWolkrathLieferadresseOrt("Graz");
    ini.SetBestellparameterWolkrathAnzahlDerAusdrucke(3);
    ini.SetVorgabe_KeinAutoUpdate(true);
    const QByteArray before = readAll(ini.vyn6ViewerIniFile());

    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        EXPECT_EQ(f.EdOptikerName->text(), "Alt");
        EXPECT_EQ(f.EdBestellparameterWkrLieferadresseOrt->text(), "Graz");
        EXPECT_EQ(f.EdBestellparameterWolkrathAnzahlDerAusdrucke->intvalue(), 3);
        EXPECT_TRUE(f.ChkKeinAutoUpdate->isChecked());
        f.EdOptikerName->setText("Neu");
        QTest::mouseClick(f.BtnCancel, Qt::LeftButton);
        return 0;
    });
    EXPECT_FALSE(TFormKonfiguration::Execute(ini));
    EXPECT_EQ(readAll(ini.vyn6ViewerIniFile()), before);

    answerer.Then([this](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        FillAddress(f, "123456789");
        f.EdBestellparameterWkrRechnungsadresseName->setText("Zentrale");
        f.EdBestellparameterWolkrathAnzahlDerAusdrucke->SetValue(5);
        f.ChkKeinAutoUpdate->setChecked(false);
        f.ChkPreisUmschaltungAusblenden->setChecked(true);
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    EXPECT_TRUE(answerer.AllStepsUsed());
    EXPECT_EQ(answerer.Unexpected(), 0);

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
        EXPECT_EQ(f.EdBestellparameterTandrelAnzahlDerAusdrucke->intvalue(), 1);
        f.EdBestellparameterTandrelAnzahlDerAusdrucke->SetValue(4);
        f.EdBestellparameterTandrelLayout->setText("A5");
        f.EdBestellparameterTandrelBEmerkung->setText("bitte bald");
        f.ChkFtpUebertragungAktivieren->setChecked(true);
        return int(QDialog::Accepted); // answered as OK
    });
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
    ini.SetVorgabe_PasswortKonfig("Konfig1");
    ini.SetVorgabe_PasswortKalkulation("Kalk1");

    // Opened and left with OK untouched: both stay.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        EXPECT_EQ(f.EdPasswortKonfiguration->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.EdPasswortKalkulation->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f.EdPasswortKonfiguration->text().isEmpty());
        EXPECT_TRUE(f.EdPasswortKalkulation->text().isEmpty());
        EXPECT_EQ(f.LabPasswortKonfigurationStatus->text(), "Passwort gesetzt");
        EXPECT_FALSE(f.BtnPasswortKonfigurationSetzen->isEnabled());
        EXPECT_TRUE(f.BtnPasswortKonfigurationLoeschen->isEnabled());
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("Konfig1"));
    EXPECT_TRUE(ini.Vorgabe_PasswortKalkulationMatches("Kalk1"));

    // A new configuration password set, the calculation password cleared.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        QTest::keyClicks(f.EdPasswortKonfiguration, "Neu2");
        QTest::mouseClick(f.BtnPasswortKonfigurationSetzen, Qt::LeftButton);
        EXPECT_TRUE(f.EdPasswortKonfiguration->text().isEmpty());
        QTest::mouseClick(f.BtnPasswortKalkulationLoeschen, Qt::LeftButton);
        EXPECT_EQ(f.LabPasswortKalkulationStatus->text(), "Passwort wird mit OK entfernt");
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("neu2"));
    EXPECT_FALSE(ini.HasVorgabe_PasswortKalkulation());

    // A text typed but not set counts on OK; clearing and Cancel change nothing.
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        QTest::keyClicks(f.EdPasswortKalkulation, "Typed");
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return 0;
    });
    answerer.Then([](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        QTest::mouseClick(f.BtnPasswortKonfigurationLoeschen, Qt::LeftButton);
        QTest::mouseClick(f.BtnCancel, Qt::LeftButton);
        return 0;
    });
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    EXPECT_FALSE(TFormKonfiguration::Execute(ini));
    EXPECT_TRUE(ini.Vorgabe_PasswortKalkulationMatches("typed"));
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("Neu2"));
    EXPECT_FALSE(readAll(ini.vyn6ViewerIniFile()).contains("Typed"));
}

TEST_F(ConfigurationDialog, PasswordTheFileCannotHoldIsRefusedWithAMessage)
{
    answerer.Then([this](QDialog& d) {
        TFormKonfiguration& f = Form(d);
        f.EdPasswortKonfiguration->setText(QString::fromUtf8("Łódź"));
        QTest::mouseClick(f.BtnOK, Qt::LeftButton); // refused: the message comes first
        EXPECT_EQ(answerer.Asked(), 2);
        f.EdPasswortKonfiguration->setText("ok");
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        return 0;
    });
    answerer.ThenAnswer(1); // the message box
    EXPECT_TRUE(TFormKonfiguration::Execute(ini));
    EXPECT_TRUE(ini.Vorgabe_PasswortKonfigMatches("OK"));
}

TEST_F(ConfigurationDialog, RefusedSaveIsReportedOnceThroughTheDialogService)
{
    ReportSettingsWriteErrorsInMessageBox(ini);
    TempDir other;
    ini.SetDataDir(other.path() + "/gone");
    answerer.Then([](QDialog& d) {
        QTest::mouseClick(Form(d).BtnOK, Qt::LeftButton);
        return 0;
    });
    QString message;
    answerer.Then([&message](QDialog& d) {
        message =
            d.findChild<QLabel*>("LabInfo") ? d.findChild<QLabel*>("LabInfo")->text() : QString();
        return 1;
    });
    EXPECT_FALSE(TFormKonfiguration::Execute(ini));
    EXPECT_EQ(answerer.Asked(), 2); // the dialog and one message, not one per key
    EXPECT_EQ(answerer.Unexpected(), 0);
    EXPECT_EQ(answerer.Titles().value(1), "Einstellungen");
    EXPECT_TRUE(message.contains("Vyn6Viewer.Ini")) << message.toStdString();
}
