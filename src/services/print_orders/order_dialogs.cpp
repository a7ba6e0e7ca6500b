/*
 * Modal order dialogs of the print services: most collect the order's parameters, show the
 * resulting price and, in accept, write them to the viewer settings through FIni. Entry routines
 * first check that the customer data the service needs are set, showing an info box and returning
 * false otherwise, then run the dialog through RunDialog and return true only for Accepted. Where
 * a terms checkbox exists, the send button follows it, and accept stores nothing while it is
 * unchecked. Prices come from helper functions, or for Nuvik from a price file loaded from the web
 * before the dialog is shown.
 */
#include "services/print_orders/order_dialogs.h"

#include "base/controls/dialog_answerer.h"
#include "base/controls/message_dialog.h"
#include "base/controls/radio_group.h"
#include "platform/process_launcher.h"
#include "services/internet_procs.h"
#include "settings/viewer_ini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Blank line between paragraphs of the info boxes.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// Shared by the Nuvik and Sorbel entry routines; Wolkrath's Execute builds its own, longer text
// that also names the missing field.
QString MissingDataMessage()
{
    return QStringLiteral(
               "Ihre persönlichen Daten wurden in der Konfiguration nicht korrekt eingegeben.")
           + kCrLf2
           + QStringLiteral(
               "Bitte verwenden Sie den Menüpunkt \"Datei -> Konfiguration\" um diese Daten einzugeben");
}

QLabel* Text(const QString& aText, QWidget* aParent)
{
    auto* lLabel = new QLabel(aText, aParent);
    lLabel->setWordWrap(true);
    return lLabel;
}

// The range 0..9999 also bounds a quantity loaded from the settings, since the spin box clamps
// setValue to its range.
QSpinBox* QuantityEdit(int aValue, QWidget* aParent)
{
    auto* lEdit = new QSpinBox(aParent);
    lEdit->setObjectName(QStringLiteral("quantityEdit"));
    lEdit->setRange(0, 9999);
    lEdit->setValue(aValue);
    return lEdit;
}

// The stretch comes first, so the buttons sit at the right edge in the given order; the row has no
// parent until the caller adds it to a layout.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> aButtons)
{
    auto* lRow = new QHBoxLayout;
    lRow->addStretch();
    for (QPushButton* lButton : aButtons)
        lRow->addWidget(lButton);
    return lRow;
}

// Files such as the terms PDFs are looked up by name in the settings' data folder.
QString DataFile(const TVyn6ViewerIni& aIni, const char* aName)
{
    return QDir(aIni.DataDir()).filePath(QLatin1String(aName));
}

// Shown by TFormVynViewerFendrixAgb; the source holds UTF-8, so it is read with QString::fromUtf8
// for the umlauts to survive.
const char* const kTermsText =
    "Allgemeine Geschäftsbedingungen des Druckservice\n\n"
    "1. Geltungsbereich\nDiese Bedingungen gelten für alle Druckaufträge, die über die "
    "elektronische Preisliste erteilt werden.\n\n"
    "2. Auftrag\nDer Auftrag kommt mit der Übertragung der Auftragsdaten zustande. Ein "
    "Korrekturabzug wird nicht erstellt; für den Inhalt der Preisseiten ist der Auftraggeber "
    "verantwortlich.\n\n"
    "3. Preise und Zahlung\nEs gelten die bei der Bestellung angezeigten Preise zuzüglich der "
    "gesetzlichen Mehrwertsteuer. Rechnungen sind innerhalb von 14 Tagen ohne Abzug zahlbar.\n\n"
    "4. Lieferung\nDie Lieferung erfolgt an die angegebene Adresse. Lieferzeiten sind "
    "unverbindlich.\n\n"
    "5. Gewährleistung\nMängel sind innerhalb von 8 Tagen nach Erhalt schriftlich anzuzeigen.\n";

} // namespace

bool OpenTermsPdf(const QString& aPath, QWidget* aOwner, const QString& aWhy)
{
    // The launcher is tried only for an existing file; when the file is absent or the launcher
    // returns false, the same message appears and the result is false.
    if (QFileInfo(aPath).isFile() && CurrentProcessLauncher().OpenUrl(QUrl::fromLocalFile(aPath)))
        return true;
    // The path is shown with native separators, and a non-empty aWhy follows after a blank line.
    InfoMessageBox(aOwner, QStringLiteral("Die Datei") + QLatin1Char(' ') + QLatin1Char('"')
                               + QDir::toNativeSeparators(aPath) + QLatin1Char('"')
                               + QLatin1Char(' ') + QStringLiteral("ist nicht vorhanden")
                               + (aWhy.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + aWhy));
    return false;
}

// --- Tandrel ---

TFormTandrelFtpDialog::TFormTandrelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
    : QDialog(aOwner), FIni(aIni)
{
    setWindowTitle(QStringLiteral("Bestellung"));
    EdBestellmenge = QuantityEdit(1, this);
    LabPreis = new QLabel(this);
    ChkNurNeuePreisseitenLiefern =
        new QCheckBox(QStringLiteral("Nur neue Preisseiten liefern."), this);
    BtnAgb = new QPushButton(QStringLiteral("AGB anschauen"), this);
    ChkAgbBestaetigung = new QCheckBox(
        QStringLiteral("Mit meiner Bestellung bestätige ich die Anerkennung der AGBs."), this);
    BtnOk = new QPushButton(QStringLiteral("Auftrag erteilen"), this);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    LabPreis->setObjectName(QStringLiteral("priceLabel"));
    ChkNurNeuePreisseitenLiefern->setObjectName(QStringLiteral("onlyNewPagesCheck"));
    BtnAgb->setObjectName(QStringLiteral("termsButton"));
    ChkAgbBestaetigung->setObjectName(QStringLiteral("termsAcceptedCheck"));
    BtnOk->setObjectName(QStringLiteral("okButton"));
    BtnCancel->setObjectName(QStringLiteral("cancelButton"));

    auto* lPrice = new QHBoxLayout;
    lPrice->addWidget(new QLabel(QStringLiteral("Anzahl der Ausdrucke:"), this));
    lPrice->addWidget(EdBestellmenge);
    lPrice->addWidget(LabPreis);
    lPrice->addWidget(new QLabel(QStringLiteral("zzgl. ges. MWSt."), this));
    lPrice->addStretch();
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(
        Text(QStringLiteral("Lassen Sie Ihre kalkulierte Preisliste professionell vom "
                            "Druckservice drucken und zu Ihnen liefern."),
             this));
    lLayout->addWidget(
        Text(QStringLiteral("Ein Korrekturabzug wird nicht erstellt: bitte prüfen Sie Ihre "
                            "Preisseiten vor der Bestellung."),
             this));
    lLayout->addLayout(lPrice);
    lLayout->addWidget(
        Text(QStringLiteral("Für Glasspezialisten: mit der folgenden Auswahl erhalten Sie "
                            "nur die seit der letzten Lieferung neuen Preisseiten."),
             this));
    lLayout->addWidget(ChkNurNeuePreisseitenLiefern);
    lLayout->addWidget(BtnAgb, 0, Qt::AlignLeft);
    lLayout->addWidget(ChkAgbBestaetigung);
    lLayout->addLayout(ButtonRow({BtnOk, BtnCancel}));

    // OK stays disabled until the terms checkbox is ticked; the toggled connection below keeps the
    // two in step in both directions.
    BtnOk->setEnabled(false);
    BtnOk->setDefault(true);
    connect(ChkAgbBestaetigung, &QCheckBox::toggled, BtnOk, &QPushButton::setEnabled);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The terms button of this dialog shows the built-in text, not a PDF file.
    connect(BtnAgb, &QPushButton::clicked, this, [this] { Exec_FormFendrixAgb(this); });
    connect(EdBestellmenge, &QSpinBox::valueChanged, this, &TFormTandrelFtpDialog::UpdatePrice);
    connect(ChkNurNeuePreisseitenLiefern, &QCheckBox::toggled, this,
            &TFormTandrelFtpDialog::UpdatePrice);

    // The stored quantity is loaded after the connections are made, and UpdatePrice is called
    // anyway, because a stored value equal to the spin box's 1 emits no valueChanged.
    EdBestellmenge->setValue(FIni.GetBestellparameterTandrelAnzahlDerAusdrucke());
    UpdatePrice();
}

// Recomputed on every change of quantity or of the new-pages option.
void TFormTandrelFtpDialog::UpdatePrice()
{
    LabPreis->setText(
        TandrelPriceText(EdBestellmenge->value(), ChkNurNeuePreisseitenLiefern->isChecked()));
}

void TFormTandrelFtpDialog::accept()
{
    // accept can be reached without the button, e.g. by the Enter key; unchecked terms leave the
    // settings unchanged and the dialog open.
    if (!ChkAgbBestaetigung->isChecked())
        return;
    FIni.SetBestellparameterTandrelAnzahlDerAusdrucke(EdBestellmenge->value());
    FIni.SetBestellparameterTandrelNurNeuePreisseitenLiefern(
        ChkNurNeuePreisseitenLiefern->isChecked());
    QDialog::accept();
}

// A plain confirmation: it reads and writes no settings, and the caller only learns whether OK was
// pressed.
TFormTandrelFtpDialogCloud::TFormTandrelFtpDialogCloud(QWidget* aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Datenexport in Ihre Cloud"));
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnOk->setObjectName(QStringLiteral("okButton"));
    BtnCancel->setObjectName(QStringLiteral("cancelButton"));
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(
        Text(QStringLiteral("Mit OK übertragen Sie Ihre eigenen kalkulierten Preise in "
                            "Ihre persönliche Cloud."),
             this));
    lLayout->addWidget(
        Text(QStringLiteral("Das ist nötig, damit Sie Ihre Preise in der Tablet-App des "
                            "Herstellers verwenden können."),
             this));
    lLayout->addWidget(
        Text(QStringLiteral("Nach einer erfolgreichen Übertragung aktualisiert sich die App "
                            "selbst."),
             this));
    // The cloud symbol is shown as text, at four times the label's point size, in place of a
    // picture.
    auto* lPicture = new QLabel(QStringLiteral("\u2601"), this);
    lPicture->setObjectName(QStringLiteral("ImgCloud"));
    lPicture->setAlignment(Qt::AlignCenter);
    QFont lFont = lPicture->font();
    lFont.setPointSize(lFont.pointSize() * 4);
    lPicture->setFont(lFont);
    lLayout->addWidget(lPicture);
    lLayout->addLayout(ButtonRow({BtnOk, BtnCancel}));
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// --- Wolkrath-CH ---

TFormWolkrathChFtpDialog::TFormWolkrathChFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
    : QDialog(aOwner), FIni(aIni)
{
    setWindowTitle(QStringLiteral("Bestellung"));
    // Two items in two columns; index 0 "Norm" is preselected.
    RgVersion = new RadioGroup(this);
    RgVersion->setTitle(QStringLiteral("Version"));
    RgVersion->SetColumns(2);
    RgVersion->SetItems({QStringLiteral("Norm"), QStringLiteral("Norm / EXACT")});
    RgVersion->SetItemIndex(0);
    BtnOk = new QPushButton(QStringLiteral("Auftrag erteilen"), this);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    RgVersion->setObjectName(QStringLiteral("versionGroup"));
    BtnOk->setObjectName(QStringLiteral("okButton"));
    BtnCancel->setObjectName(QStringLiteral("cancelButton"));
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(
        Text(QStringLiteral("Wir erstellen für Sie eine PDF-Datei Ihrer kalkulierten "
                            "Preisliste Dieser Service ist kostenlos."),
             this));
    lLayout->addWidget(RgVersion);
    lLayout->addLayout(ButtonRow({BtnOk, BtnCancel}));
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormWolkrathChFtpDialog::accept()
{
    // The quantity is always stored as 1, and the version is stored as "Norm-EXACT" for item 1 and
    // "Norm" for any other index.
    FIni.SetBestellparameterWolkrathChAnzahlDerAusdrucke(1);
    FIni.SetBestellparameterWolkrathVersion(
        RgVersion->ItemIndex() == 1 ? QStringLiteral("Norm-EXACT") : QStringLiteral("Norm"));
    QDialog::accept();
}

// A read-only viewer of kTermsText; its only button closes it with accept.
TFormVynViewerFendrixAgb::TFormVynViewerFendrixAgb(QWidget* aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("AGB"));
    MemoAgb = new QPlainTextEdit(QString::fromUtf8(kTermsText), this);
    MemoAgb->setReadOnly(true);
    MemoAgb->setObjectName(QStringLiteral("termsMemo"));
    auto* lClose = new QPushButton(QStringLiteral("Schließen"), this);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(MemoAgb);
    lLayout->addLayout(ButtonRow({lClose}));
    connect(lClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 420);
}

// --- Wolkrath ---

TFormWolkrathFtpDialog::TFormWolkrathFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
    : QDialog(aOwner), FIni(aIni)
{
    setWindowTitle(QStringLiteral("Bestellung professioneller Preisseiten"));
    EdBestellmenge = QuantityEdit(1, this);
    RgLand = new RadioGroup(this);
    RgLand->setTitle(QStringLiteral("Sie bestellen aus:"));
    RgLand->SetItems({QStringLiteral("Deutschland"), QStringLiteral("Luxemburg")});
    RgLand->SetItemIndex(0);
    // The country choice is hidden for the AT price list but still feeds its index 0 into the
    // price.
    RgLand->setVisible(!FIni.IsWolkrathATPreisliste());
    RgVersion = new RadioGroup(this);
    RgVersion->setTitle(QStringLiteral("Version"));
    RgVersion->SetColumns(4);
    RgVersion->SetItems(WolkrathVersionItems());
    RgVersion->SetItemIndex(0);
    LabPreis = new QLabel(this);
    ChkAgbBestaetigung = new QCheckBox(
        QStringLiteral("Mit meiner Bestellung bestätige ich die Anerkennung der AGBs."), this);
    BtnAgb = new QPushButton(QStringLiteral("AGB anschauen"), this);
    BtnSend = new QPushButton(QStringLiteral("Bestellung abschicken"), this);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    RgLand->setObjectName(QStringLiteral("countryGroup"));
    RgVersion->setObjectName(QStringLiteral("versionGroup"));
    LabPreis->setObjectName(QStringLiteral("priceLabel"));
    ChkAgbBestaetigung->setObjectName(QStringLiteral("termsAcceptedCheck"));
    BtnAgb->setObjectName(QStringLiteral("termsButton"));
    BtnSend->setObjectName(QStringLiteral("sendButton"));
    BtnCancel->setObjectName(QStringLiteral("cancelButton"));

    auto* lForm = new QFormLayout;
    lForm->addRow(QStringLiteral("Anzahl der Ausdrucke:"), EdBestellmenge);
    lForm->addRow(QStringLiteral("Preis:"), LabPreis);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(
        Text(QStringLiteral("Bestellen Sie Ihre kalkulierte Preisliste als professionell "
                            "gedruckte Preisseiten."),
             this));
    lLayout->addLayout(lForm);
    lLayout->addWidget(RgLand);
    lLayout->addWidget(RgVersion);
    lLayout->addWidget(BtnAgb, 0, Qt::AlignLeft);
    lLayout->addWidget(ChkAgbBestaetigung);
    lLayout->addLayout(ButtonRow({BtnSend, BtnCancel}));

    // Sending stays disabled until the terms checkbox is ticked.
    BtnSend->setEnabled(false);
    connect(ChkAgbBestaetigung, &QCheckBox::toggled, BtnSend, &QPushButton::setEnabled);
    connect(BtnSend, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The terms here come from "druckereiagb.pdf" in the data folder; a missing file gives
    // OpenTermsPdf's message.
    connect(BtnAgb, &QPushButton::clicked, this,
            [this] { OpenTermsPdf(DataFile(FIni, "druckereiagb.pdf"), this); });
    connect(EdBestellmenge, &QSpinBox::valueChanged, this, &TFormWolkrathFtpDialog::UpdatePrice);
    connect(RgLand, &RadioGroup::ItemIndexChanged, this, &TFormWolkrathFtpDialog::UpdatePrice);
    // Quantity, country and version each recompute the price.
    connect(RgVersion, &RadioGroup::ItemIndexChanged, this, &TFormWolkrathFtpDialog::UpdatePrice);

    EdBestellmenge->setValue(FIni.GetBestellparameterWolkrathAnzahlDerAusdrucke());
    // Called even when setValue changed nothing, so the price label is never left empty.
    UpdatePrice();
}

double TFormWolkrathFtpDialog::Price() const
{
    // The total is the quantity times one unit price, e.g. 3 prints at 12.5 give 37.5; the unit
    // price depends on the price list, the country index and the version index.
    return EdBestellmenge->value()
           * WolkrathUnitPrice(FIni.IsWolkrathATPreisliste(), RgLand->ItemIndex(),
                               RgVersion->ItemIndex());
}

void TFormWolkrathFtpDialog::UpdatePrice()
{
    LabPreis->setText(AmountText(Price(), QStringLiteral("EUR")));
}

// Like Tandrel's accept, unchecked terms keep the dialog open and the settings unchanged.
void TFormWolkrathFtpDialog::accept()
{
    if (!ChkAgbBestaetigung->isChecked())
        return;
    FIni.SetBestellparameterWolkrathVersion(WolkrathVersionValue(RgVersion->ItemIndex()));
    FIni.SetBestellparameterWolkrathAnzahlDerAusdrucke(EdBestellmenge->value());
    const QString lAmount = AmountText(Price(), QStringLiteral("EUR"));
    FIni.SetBestellparameterWolkrathRechnungsbetrag(lAmount);
    // The same formatted amount is stored as the invoice total and as the total after credit; no
    // credit is deducted here.
    FIni.SetBestellparameterWolkrathRechnungsbetragAbzGutschrift(lAmount);
    QDialog::accept();
}

bool TFormWolkrathFtpDialog::Execute(TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    // Only the AT price list requires a VAT ID; without one the dialog is not shown and the result
    // is false.
    if (aIni.IsWolkrathATPreisliste() && aIni.GetOptiker_UstId().isEmpty()) {
        InfoMessageBox(
            aOwner,
            QStringLiteral(
                "Ihre persönlichen Daten wurden in der Konfiguration nicht korrekt eingegeben.")
                + kCrLf2
                + QStringLiteral(
                    "Bitte verwenden Sie den Menüpunkt \"Datei -> Konfiguration\" um diese Daten einzugeben.")
                + kCrLf2 + QStringLiteral("Folgende Daten fehlen oder sind unvollständig:")
                + QStringLiteral("\r\n") + QStringLiteral("Ust.-ID") + QStringLiteral("\r\n"));
        return false;
    }
    // A local dialog: it lives only while RunDialog runs, and only the accepted or rejected result
    // leaves this function.
    TFormWolkrathFtpDialog lDialog(aIni, aOwner);
    return RunDialog(lDialog) == QDialog::Accepted;
}

// --- Nuvik ---

TFormNuvikFtpDialog::TFormNuvikFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
    : QDialog(aOwner), FIni(aIni)
{
    setWindowTitle(QStringLiteral("Nuvik Bestellung"));
    CbBestellmenge = new QComboBox(this);
    LabPreis = new QLabel(this);
    LabPorto = new QLabel(this);
    LabMwSt = new QLabel(this);
    LabGesamt = new QLabel(this);
    LabLadefehler = new QLabel(this);
    LabLadefehler->setWordWrap(true);
    // The load-error label stays hidden until LoadPrices fails.
    LabLadefehler->hide();
    ChkAgbBestaetigung = new QCheckBox(
        QStringLiteral("Mit meiner Bestellung bestätige ich die Anerkennung der AGBs."), this);
    BtnAgb = new QPushButton(QStringLiteral("AGB anschauen"), this);
    BtnSend = new QPushButton(QStringLiteral("Bestellung senden"), this);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    CbBestellmenge->setObjectName(QStringLiteral("quantityCombo"));
    LabPreis->setObjectName(QStringLiteral("priceLabel"));
    LabPorto->setObjectName(QStringLiteral("postageLabel"));
    LabMwSt->setObjectName(QStringLiteral("vatLabel"));
    LabGesamt->setObjectName(QStringLiteral("totalLabel"));
    LabLadefehler->setObjectName(QStringLiteral("loadErrorLabel"));
    ChkAgbBestaetigung->setObjectName(QStringLiteral("termsAcceptedCheck"));
    BtnAgb->setObjectName(QStringLiteral("termsButton"));
    BtnSend->setObjectName(QStringLiteral("sendButton"));
    BtnCancel->setObjectName(QStringLiteral("cancelButton"));

    auto* lForm = new QFormLayout;
    lForm->addRow(QStringLiteral("Bestellmenge:"), CbBestellmenge);
    lForm->addRow(QStringLiteral("Preis netto:"), LabPreis);
    lForm->addRow(QStringLiteral("Versand netto:"), LabPorto);
    lForm->addRow(QStringLiteral("MwSt.:"), LabMwSt);
    lForm->addRow(QStringLiteral("Gesamt:"), LabGesamt);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addWidget(
        Text(QStringLiteral("Ihre Preisliste wird von unserem Druckpartner gedruckt und "
                            "direkt an Sie geliefert."),
             this));
    lLayout->addLayout(lForm);
    lLayout->addWidget(LabLadefehler);
    lLayout->addWidget(BtnAgb, 0, Qt::AlignLeft);
    lLayout->addWidget(ChkAgbBestaetigung);
    lLayout->addLayout(ButtonRow({BtnSend, BtnCancel}));

    // The send button depends on both the terms checkbox and loaded prices, so it is updated
    // through UpdateSendButton rather than connected to the checkbox directly.
    connect(ChkAgbBestaetigung, &QCheckBox::toggled, this, &TFormNuvikFtpDialog::UpdateSendButton);
    connect(BtnSend, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAgb, &QPushButton::clicked, this, [this] {
        const QString lName = QStringLiteral("druckhausagb.pdf");
        // The terms PDF is looked up first in the help folder; if it is missing there, the help
        // data is downloaded and the path looked up again before OpenTermsPdf.
        QString lPath = TFormInternetProcs::HelpFile(FIni.DataDir(), lName);
        QString lWhy;
        if (!QFileInfo(lPath).isFile()) {
            TFormInternetProcs lProcs(&FIni, nullptr);
            if (lProcs.DownloadNuvikHelpData())
                lWhy = lProcs.LastError();
            lPath = TFormInternetProcs::HelpFile(FIni.DataDir(), lName);
        }
        OpenTermsPdf(lPath, this, lWhy);
    });
    connect(CbBestellmenge, &QComboBox::currentIndexChanged, this,
            &TFormNuvikFtpDialog::UpdatePrice);
    // With no prices loaded yet, the combo is empty and the labels show the zero price of an empty
    // FPrices.
    UpdatePrice();
}

bool TFormNuvikFtpDialog::LoadPrices(const QString& aUrl, const HttpOptions& aOptions)
{
    TNuvikPrintPrices lPrices;
    QString lError;
    // The dialog is disabled while the blocking load runs, so no input acts on a half-filled price
    // list.
    setEnabled(false);
    const bool lOk = lPrices.LoadFromInternet(aUrl, aOptions, &lError);
    setEnabled(true);
    // The prices are applied even after a failed load, so the combo shows whatever was read,
    // possibly nothing.
    SetPrices(lPrices);
    // Set after SetPrices, which judged the items alone; here the load must also have succeeded.
    // The error label is shown after SetPrices hid it.
    FPricesKnown = lOk && !lPrices.Items.isEmpty();
    if (!FPricesKnown) {
        LabLadefehler->setText(lError.isEmpty() ? QStringLiteral("Die Preise konnten nicht geladen werden.")
                                                : lError);
        LabLadefehler->show();
    }
    UpdateSendButton();
    return FPricesKnown;
}

void TFormNuvikFtpDialog::SetPrices(const TNuvikPrintPrices& aPrices)
{
    // The order matters: FPricesKnown and the hidden error label are set before the combo is
    // refilled, and LoadPrices can override both afterwards.
    FPrices = aPrices;
    FPricesKnown = !FPrices.Items.isEmpty();
    LabLadefehler->hide();
    // The blocker keeps clear and addItem from calling UpdatePrice on every change; the explicit
    // call below runs once with the final selection.
    const QSignalBlocker lBlock(CbBestellmenge);
    CbBestellmenge->clear();
    for (const auto& lItem : FPrices.Items)
        CbBestellmenge->addItem(QString::number(lItem.Menge));
    // The first quantity is preselected; with no items the combo stays empty.
    if (CbBestellmenge->count() > 0)
        CbBestellmenge->setCurrentIndex(0);
    UpdatePrice();
    UpdateSendButton();
}

void TFormNuvikFtpDialog::UpdateSendButton()
{
    // Both conditions are needed: ticked terms with no prices, or prices with unticked terms,
    // leave sending disabled.
    BtnSend->setEnabled(ChkAgbBestaetigung->isChecked() && FPricesKnown);
}

void TFormNuvikFtpDialog::UpdatePrice()
{
    const QString lEur = QStringLiteral("EUR");
    // The price is looked up by the quantity text of the current combo entry.
    const double lPrice = FPrices.PreisFromBestellmenge(CbBestellmenge->currentText());
    // A price of 0.001 or less counts as no price: the label then shows the not-deliverable text
    // instead of an amount.
    LabPreis->setText(lPrice > 0.001 ? AmountText(lPrice, lEur) : QuantityNotDeliverableText());
    LabPorto->setText(AmountText(FPrices.VersandNetto, lEur));
    // VAT and total are taken on price plus postage, e.g. price 100, postage 10 and mwst 19 give
    // VAT 20.9 and total 130.9; without a price they rest on the postage alone.
    LabMwSt->setText(AmountText((lPrice + FPrices.VersandNetto) * FPrices.mwst / 100, lEur));
    LabGesamt->setText(
        AmountText((lPrice + FPrices.VersandNetto) * (FPrices.mwst + 100) / 100, lEur));
}

void TFormNuvikFtpDialog::accept()
{
    // Guarded by the button's state, so accept without terms or without prices does nothing.
    if (!BtnSend->isEnabled())
        return;
    FIni.SetBestellparameterNuvikAnzahlDerAusdrucke(CbBestellmenge->currentText().toInt());
    // The amounts are stored as the labels' formatted texts, not as numbers; the quantity is the
    // combo text converted to an int.
    FIni.SetBestellparameterNuvikRechnungsbetrag(LabGesamt->text());
    FIni.SetBestellparameterNuvikRechnungsbetragNetto(LabPreis->text());
    FIni.SetBestellparameterNuvikRechnungsbetragPortoNetto(LabPorto->text());
    FIni.SetBestellparameterNuvikRechnungsbetragMwSt(LabMwSt->text());
    QDialog::accept();
}

// --- Sorbel ---

TFormSorbelFtpDialog::TFormSorbelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
    : QDialog(aOwner), FIni(aIni)
{
    setWindowTitle(QStringLiteral("NUVIK-CH Bestellung"));
    EdBestellmenge = QuantityEdit(1, this);
    RgPdfDatei = new RadioGroup(this);
    RgPdfDatei->setTitle(QStringLiteral("Pdf-Datei"));
    RgPdfDatei->SetItems({QStringLiteral("nicht bestellen"), QStringLiteral("bestellen")});
    RgPdfDatei->SetItemIndex(0);
    RgPdfDatei->setObjectName(QStringLiteral("pdfFileGroup"));
    LabPreis = new QLabel(this);
    LabPorto = new QLabel(this);
    LabMwSt = new QLabel(this);
    LabGesamt = new QLabel(this);
    BtnSend = new QPushButton(QStringLiteral("Bestellung senden"), this);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    LabPreis->setObjectName(QStringLiteral("priceLabel"));
    LabPorto->setObjectName(QStringLiteral("postageLabel"));
    LabMwSt->setObjectName(QStringLiteral("vatLabel"));
    LabGesamt->setObjectName(QStringLiteral("totalLabel"));
    BtnSend->setObjectName(QStringLiteral("sendButton"));
    BtnCancel->setObjectName(QStringLiteral("cancelButton"));

    auto* lCustomer = new QFormLayout;
    // Adds one read-only, selectable customer row; the lambda captures lCustomer and this by
    // reference and is used only inside this constructor.
    auto lRow = [&](const char* aCaption, const QString& aValue) {
        auto* lLabel = new QLabel(aValue, this);
        lLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lCustomer->addRow(QString::fromUtf8(aCaption), lLabel);
    };
    lRow("Name:", FIni.GetOptiker_Name());
    lRow("Strasse:", FIni.GetOptiker_Strasse());
    // Postcode and town share one row, separated by a blank.
    lRow("Ort:", FIni.GetOptiker_Plz() + QLatin1Char(' ') + FIni.GetOptiker_Ort());
    lRow("Kundennummer:", FIni.GetOptiker_KdNr());
    lRow("Ansprechpartner:", FIni.GetOptiker_Ansprechpartner());
    lRow("Telefon:", FIni.GetOptiker_Telefon());
    lRow("Fax:", FIni.GetOptiker_Fax());
    lRow("E-Mail:", FIni.GetOptiker_EMail());
    auto* lPrices = new QFormLayout;
    lPrices->addRow(QStringLiteral("Anzahl der Ausdrucke:"), EdBestellmenge);
    lPrices->addRow(QStringLiteral("Preis:"), LabPreis);
    lPrices->addRow(QStringLiteral("Porto:"), LabPorto);
    lPrices->addRow(QStringLiteral("MwSt. 7.6 %:"), LabMwSt);
    lPrices->addRow(QStringLiteral("Gesamt:"), LabGesamt);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->addLayout(lCustomer);
    lLayout->addWidget(
        Text(QStringLiteral("Die Preisseiten werden vom Schweizer Druckservice gedruckt und "
                            "per Post an die obige Adresse geliefert."),
             this));
    lLayout->addLayout(lPrices);
    lLayout->addWidget(
        Text(QStringLiteral("Auf Wunsch erhalten Sie Ihre Preisseiten zusätzlich als "
                            "PDF-Datei."),
             this));
    lLayout->addWidget(RgPdfDatei);
    lLayout->addLayout(ButtonRow({BtnSend, BtnCancel}));
    connect(BtnSend, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdBestellmenge, &QSpinBox::valueChanged, this, &TFormSorbelFtpDialog::UpdatePrice);

    // As in the other dialogs, UpdatePrice is called explicitly in case the stored quantity equals
    // the initial 1.
    EdBestellmenge->setValue(FIni.GetBestellparameterSorbelAnzahlDerAusdrucke());
    UpdatePrice();
}

void TFormSorbelFtpDialog::UpdatePrice()
{
    const QString lChf = QStringLiteral("CHF");
    const SorbelPrices p = SorbelPricesFor(EdBestellmenge->value());
    // At 0.001 or less the quantity counts as not deliverable: the price label shows that text and
    // the postage is cleared, while VAT and total still show SorbelPricesFor's values.
    if (p.Price > 0.001) {
        LabPreis->setText(AmountText(p.Price, lChf));
        LabPorto->setText(AmountText(p.Postage, lChf));
    } else {
        LabPreis->setText(QuantityNotDeliverableText());
        LabPorto->clear();
    }
    LabMwSt->setText(AmountText(p.Vat, lChf));
    LabGesamt->setText(AmountText(p.Total, lChf));
}

// There is no terms checkbox here, so accept always stores the order; the PDF flag is 1 only for
// item 1, "bestellen".
void TFormSorbelFtpDialog::accept()
{
    FIni.SetBestellparameterSorbelAnzahlDerAusdrucke(EdBestellmenge->value());
    // Amounts are stored as the labels' formatted texts.
    FIni.SetBestellparameterSorbelRechnungsbetrag(LabGesamt->text());
    FIni.SetBestellparameterSorbelRechnungsbetragNetto(LabPreis->text());
    FIni.SetBestellparameterSorbelRechnungsbetragMwSt(LabMwSt->text());
    FIni.SetBestellparameterSorbelPDFBestellung(RgPdfDatei->ItemIndex() == 1 ? 1 : 0);
    QDialog::accept();
}

// --- entry routines ---

bool Exec_FormTandrelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    // As with every entry routine here, the dialog is local and only its accepted result is
    // returned.
    TFormTandrelFtpDialog lDialog(aIni, aOwner);
    return RunDialog(lDialog) == QDialog::Accepted;
}

bool Exec_FormTandrelFtpDialogCloud(QWidget* aOwner)
{
    TFormTandrelFtpDialogCloud lDialog(aOwner);
    return RunDialog(lDialog) == QDialog::Accepted;
}

bool Exec_FormWolkrathChFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    TFormWolkrathChFtpDialog lDialog(aIni, aOwner);
    return RunDialog(lDialog) == QDialog::Accepted;
}

// The server comes from key "NuvikServer" in section "Internet"; trailing slashes are stripped so
// that exactly one slash precedes "nuvik.printprices.dat".
QString NuvikPrintPricesUrl(const TVyn6ViewerIni& aIni)
{
    QString lServer = aIni.ReadText(QStringLiteral("Internet"), QStringLiteral("NuvikServer"),
                                    QStringLiteral("https://www.nuvik.example"));
    while (lServer.endsWith(QLatin1Char('/')))
        lServer.chop(1);
    return lServer + QStringLiteral("/nuvik.printprices.dat");
}

bool Exec_FormNuvikFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    // Seven customer fields are required; fax and e-mail are not checked.
    if (aIni.GetOptiker_Name().isEmpty() || aIni.GetOptiker_Strasse().isEmpty()
        || aIni.GetOptiker_Plz().isEmpty() || aIni.GetOptiker_Ort().isEmpty()
        || aIni.GetOptiker_KdNr().isEmpty() || aIni.GetOptiker_Ansprechpartner().isEmpty()
        || aIni.GetOptiker_Telefon().isEmpty()) {
        InfoMessageBox(aOwner, MissingDataMessage());
        return false;
    }
    TFormNuvikFtpDialog lDialog(aIni, aOwner);
    HttpOptions lOptions;
    lOptions.ConnectTimeoutMs = 10000;
    lOptions.TotalTimeoutMs = 30000;
    // The load's result is not checked: after a failure the dialog still opens, showing the error
    // with sending disabled.
    lDialog.LoadPrices(NuvikPrintPricesUrl(aIni), lOptions);
    return RunDialog(lDialog) == QDialog::Accepted;
}

bool Exec_FormSorbelFtpDialog(TVyn6ViewerIni& aIni, QWidget* aOwner)
{
    // Only the customer number is required, although the dialog also shows name, address and
    // contact data.
    if (aIni.GetOptiker_KdNr().isEmpty()) {
        InfoMessageBox(aOwner, MissingDataMessage());
        return false;
    }
    TFormSorbelFtpDialog lDialog(aIni, aOwner);
    return RunDialog(lDialog) == QDialog::Accepted;
}

void Exec_FormFendrixAgb(QWidget* aOwner)
{
    TFormVynViewerFendrixAgb lDialog(aOwner);
    // The result is ignored; the viewer has no choice to report.
    RunDialog(lDialog);
}
