#pragma once
// The configuration dialog ("Konfiguration"): the optician's shop data, the
// two passwords, a few program switches and the order parameters of the
// Tandrel and Wolkrath print orders. Everything it shows is read from the
// settings file when it opens and written back only on OK.
//
// Passwords are never shown: each has a masked field that starts empty, a
// "set" action that takes the typed text as the new password and a "clear"
// action that removes the stored one. Nothing happens to a password unless
// one of the two is used (a text left typed in the field when OK is pressed
// counts as set).
//
// In the Wolkrath and Nuvik editions the address is mandatory: OK stays
// disabled while name, street, town, customer number, postal code, contact
// or telephone is empty, or the customer number has not the edition's length
// (Wolkrath 8 to 10 characters, Nuvik exactly 6).

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TNumEdit;
class TVyn6ViewerIni;

class TFormKonfiguration : public QDialog {
    Q_OBJECT
public:
    TFormKonfiguration(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);

    // Creates the dialog, sets its texts, loads the settings and shows it
    // through the dialog service (RunDialog). On OK saves and returns true
    // when every value reached the file; on Cancel writes nothing and returns
    // false.
    static bool Execute(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);

    void SetLanguage();
    void LoadFromIni();
    void SaveToIni();
    // Validation after every change of an address field, then SetButtons.
    void DataChange();
    void SetButtons();
    bool HasZwangseingabeAdresse() const { return fHasZwangseingabeAdresse; }
    // The seven fields of the mandatory address.
    QList<QWidget*> MandatoryFields() const;

    // OK only while the OK button is enabled.
    void accept() override;

private:
    // The controls (tests find them by their object names).
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QTabWidget* Pagecontrol;
    QWidget* TsStammdaten;
    QWidget* TsBestellparameterTandrel;
    QWidget* TsBestellparameterWolkrath;

    // page "Stammdaten"
    QLabel* LabTPasswortKonfiguration;
    QLineEdit* EdPasswortKonfiguration;
    QPushButton* BtnPasswortKonfigurationSetzen;
    QPushButton* BtnPasswortKonfigurationLoeschen;
    QLabel* LabPasswortKonfigurationStatus;
    QLabel* LabTPasswortKalkulation;
    QLineEdit* EdPasswortKalkulation;
    QPushButton* BtnPasswortKalkulationSetzen;
    QPushButton* BtnPasswortKalkulationLoeschen;
    QLabel* LabPasswortKalkulationStatus;
    QCheckBox* ChkPreisUmschaltungAusblenden;
    QLabel* LabTName;
    QLineEdit* EdOptikerName;
    QLabel* LabTStrasse;
    QLineEdit* EdOptikerStrasse;
    QLabel* LabTPlzOrt;
    QLineEdit* EdOptikerPlz;
    QLineEdit* EdOptikerOrt;
    QLabel* LabTKdNr;
    QLineEdit* EdOptikerKdNr;
    QLabel* LabTAnsprechpartner;
    QLineEdit* EdOptikerAnsprechpartner;
    QLabel* LabTTelefon;
    QLineEdit* EdOptikerTelefon;
    QLabel* LabTFax;
    QLineEdit* EdOptikerFax;
    QLabel* LabTEmail;
    QLineEdit* EdOptikerEMail;
    QLabel* LabTUstId;
    QLineEdit* EdOptikerUstId;
    QCheckBox* ChkAltesKalkulationsmodulVerwenden;
    QCheckBox* ChkHkkbParameterAusblenden;
    QCheckBox* ChkKeinAutoUpdate;

    // page "Bestellparameter Tandrel"
    TNumEdit* EdBestellparameterTandrelAnzahlDerAusdrucke;
    QLineEdit* EdBestellparameterTandrelLayout;
    QLineEdit* EdBestellparameterTandrelBEmerkung;
    QCheckBox* ChkFtpUebertragungAktivieren;

    // page "Bestellparameter Wolkrath"
    QLineEdit* EdBestellparameterWkrLieferadresseName;
    QLineEdit* EdBestellparameterWkrLieferadresseAnsprechpartner;
    QLineEdit* EdBestellparameterWkrLieferadresseStrasse;
    QLineEdit* EdBestellparameterWkrLieferadressePlz;
    QLineEdit* EdBestellparameterWkrLieferadresseOrt;
    QLineEdit* EdBestellparameterWkrRechnungsadresseName;
    QLineEdit* EdBestellparameterWkrRechnungsadresseAnsprechpartner;
    QLineEdit* EdBestellparameterWkrRechnungsadresseStrasse;
    QLineEdit* EdBestellparameterWkrRechnungsadressePlz;
    QLineEdit* EdBestellparameterWkrRechnungsadresseOrt;
    TNumEdit* EdBestellparameterWolkrathAnzahlDerAusdrucke;

    // What OK does to one password.
    struct PasswordChange {
        enum Kind { Keep, Set, Clear } Action = Keep;
        QString Value;
    };
    struct PasswordControls {
        QLineEdit* Edit;
        QPushButton* SetButton;
        QPushButton* ClearButton;
        QLabel* Status;
        PasswordChange Change;
        bool Stored = false; // a password is in the settings
    };

    void FormCreate();
    void SetPasswordButtons(PasswordControls& aControls);
    void PasswordSet(PasswordControls& aControls);
    void PasswordClear(PasswordControls& aControls);
    static PasswordChange ChangeOnOk(const PasswordControls& aControls);

    TVyn6ViewerIni& FIni;
    bool fHasZwangseingabeAdresse = false;
    PasswordControls FKonfig{};
    PasswordControls FKalkulation{};
};

// Shows a failed settings write in a message box (through the dialog
// service), once per run of failures, for the given settings object.
void ReportSettingsWriteErrorsInMessageBox(TVyn6ViewerIni& aIni);
