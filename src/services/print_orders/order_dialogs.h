#pragma once
// The order dialogs of the print orders, one per edition, and the terms
// window. Each is modal, shown through RunDialog (so tests answer it), and
// stores its order parameters in the settings only when the user confirms.
//
//   Tandrel       TFormTandrelFtpDialog       Exec_FormTandrelFtpDialog
//   Tandrel cloud TFormTandrelFtpDialogCloud  Exec_FormTandrelFtpDialogCloud
//   Wolkrath-CH   TFormWolkrathChFtpDialog    Exec_FormWolkrathChFtpDialog
//   Wolkrath      TFormWolkrathFtpDialog      TFormWolkrathFtpDialog::Execute
//   Nuvik         TFormNuvikFtpDialog         Exec_FormNuvikFtpDialog
//   Sorbel        TFormSorbelFtpDialog        Exec_FormSorbelFtpDialog
//   terms         TFormVynViewerFendrixAgb    Exec_FormFendrixAgb
//
// The Nuvik price table is fetched from the address of the settings
// (section "Internet", key "NuvikServer") + "/nuvik.printprices.dat" in a
// worker; the dialog stays responsive and cannot send until prices are
// known.

#include "services/print_orders/order_prices.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class RadioGroup;
class TVyn6ViewerIni;

// Opens a terms PDF of the data directory with the desktop's program, or
// tells that it is missing ("Die Datei "<path>" ist nicht vorhanden"),
// followed by aWhy (why a download of it failed) when given.
// Returns whether it was opened.
bool OpenTermsPdf(const QString& aPath, QWidget* aOwner, const QString& aWhy = QString());

class TFormTandrelFtpDialog : public QDialog {
    Q_OBJECT
public:
    TFormTandrelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
    void accept() override;
    void UpdatePrice();

private:
    // The controls (tests and scripts find them by their object names).
    QSpinBox* EdBestellmenge;
    QLabel* LabPreis;
    QCheckBox* ChkNurNeuePreisseitenLiefern;
    QPushButton* BtnAgb;
    QCheckBox* ChkAgbBestaetigung;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

    TVyn6ViewerIni& FIni;
};

class TFormTandrelFtpDialogCloud : public QDialog {
    Q_OBJECT
public:
    explicit TFormTandrelFtpDialogCloud(QWidget* aOwner = nullptr);

private:
    // The controls (tests and scripts find them by their object names).
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
};

class TFormWolkrathChFtpDialog : public QDialog {
    Q_OBJECT
public:
    TFormWolkrathChFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
    void accept() override;

private:
    // The controls (tests and scripts find them by their object names).
    RadioGroup* RgVersion;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

    TVyn6ViewerIni& FIni;
};

class TFormVynViewerFendrixAgb : public QDialog {
    Q_OBJECT
public:
    explicit TFormVynViewerFendrixAgb(QWidget* aOwner = nullptr);

private:
    // The controls (tests and scripts find them by their object names).
    QPlainTextEdit* MemoAgb;
};

class TFormWolkrathFtpDialog : public QDialog {
    Q_OBJECT
public:
    TFormWolkrathFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
    // The check of the optician's data, then the dialog; true when sent.
    static bool Execute(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
    void accept() override;
    double Price() const;
    void UpdatePrice();

private:
    // The controls (tests and scripts find them by their object names).
    QSpinBox* EdBestellmenge;
    RadioGroup* RgLand;
    RadioGroup* RgVersion;
    QLabel* LabPreis;
    QCheckBox* ChkAgbBestaetigung;
    QPushButton* BtnAgb;
    QPushButton* BtnSend;
    QPushButton* BtnCancel;

    TVyn6ViewerIni& FIni;
};

class TFormNuvikFtpDialog : public QDialog {
    Q_OBJECT
public:
    TFormNuvikFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
    // Fetches the price table (the dialog keeps processing events).
    bool LoadPrices(const QString& aUrl, const HttpOptions& aOptions = HttpOptions());
    // Takes a table (fills the quantity list, chooses its first entry).
    void SetPrices(const TNuvikPrintPrices& aPrices);
    const TNuvikPrintPrices& Prices() const { return FPrices; }
    void accept() override;
    void UpdatePrice();

private:
    // The controls (tests and scripts find them by their object names).
    QComboBox* CbBestellmenge;
    QLabel* LabPreis;
    QLabel* LabPorto;
    QLabel* LabMwSt;
    QLabel* LabGesamt;
    QLabel* LabLadefehler;
    QCheckBox* ChkAgbBestaetigung;
    QPushButton* BtnAgb;
    QPushButton* BtnSend;
    QPushButton* BtnCancel;

    void UpdateSendButton();
    TVyn6ViewerIni& FIni;
    TNuvikPrintPrices FPrices;
    bool FPricesKnown = false;
};

class TFormSorbelFtpDialog : public QDialog {
    Q_OBJECT
public:
    TFormSorbelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
    void accept() override;
    void UpdatePrice();

private:
    // The controls (tests and scripts find them by their object names).
    QSpinBox* EdBestellmenge;
    RadioGroup* RgPdfDatei;
    QLabel* LabPreis;
    QLabel* LabPorto;
    QLabel* LabMwSt;
    QLabel* LabGesamt;
    QPushButton* BtnSend;
    QPushButton* BtnCancel;

    TVyn6ViewerIni& FIni;
};

bool Exec_FormTandrelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
bool Exec_FormTandrelFtpDialogCloud(QWidget* aOwner = nullptr);
bool Exec_FormWolkrathChFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
bool Exec_FormNuvikFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
bool Exec_FormSorbelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner = nullptr);
void Exec_FormFendrixAgb(QWidget* aOwner = nullptr);

// The address of the Nuvik price file from the settings.
QString NuvikPrintPricesUrl(const TVyn6ViewerIni& aIni);
