/*
 * Builds the two Info dialogs of the formula tool on one shared layout and runs them modally. Each
 * constructor sets the dialog's object name and passes its text to Build. Build lays out a
 * word-wrapped, selectable label in a resizable scroll area, above a panel that holds only a close
 * button. That button rejects the dialog. The Exec functions create the dialog on the stack and
 * run it through RunDialog, so they return true only if something other than that button accepts
 * it.
 */
#include "calculation/formula_tool/help_dialogs.h"

#include "base/controls/dialog_answerer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// LabInfo in a scroll area, the close button in the bottom panel.
template <class TForm>
void Build(TForm& aForm, const QString& aText)
{
    aForm.setWindowTitle(QStringLiteral("Info"));
    // The layout is installed on the form, so every widget added to it below becomes a child that
    // the form owns and deletes.
    auto* lLayout = new QVBoxLayout(&aForm);
    aForm.LabInfo = new QLabel(aText);
    aForm.LabInfo->setObjectName(QStringLiteral("LabInfo"));
    aForm.LabInfo->setWordWrap(true);
    aForm.LabInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    aForm.LabInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* lScroll = new QScrollArea(&aForm);
    // With a resizable widget the label takes the scroll area's width and wraps there instead of
    // growing sideways, so a long text scrolls vertically.
    lScroll->setWidgetResizable(true);
    lScroll->setWidget(aForm.LabInfo);
    // Stretch factor 1 gives the text all spare height, while the button panel keeps its natural
    // size.
    lLayout->addWidget(lScroll, 1);
    aForm.PanelOkCancel = new QFrame(&aForm);
    auto* lButtons = new QHBoxLayout(aForm.PanelOkCancel);
    // The stretch pushes the close button to the right edge of the panel.
    lButtons->addStretch(1);
    aForm.BtnSchliessen = new QPushButton(
        TFormFormeltoolBase::CommonText(TkvLanguageItems_Standard::kvLng_Schliessen), aForm.PanelOkCancel);
    aForm.BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    lButtons->addWidget(aForm.BtnSchliessen);
    lLayout->addWidget(aForm.PanelOkCancel);
    // Closing means rejecting, so the Exec functions report false when the user leaves through
    // this button.
    QObject::connect(aForm.BtnSchliessen, &QPushButton::clicked, &aForm, &QDialog::reject);
    aForm.resize(560, 480);
}

} // namespace

TFormFormelToolHilfeHkkbFelder::TFormFormelToolHilfeHkkbFelder(QWidget* aParent) : TFormFormeltoolBase(aParent)
{
    // The object name lets tests and scripts find the dialog.
    setObjectName(QStringLiteral("FormFormelToolHilfeHkkbFelder"));
    Build(*this, InfoText());
}

// The paragraphs are joined with CR LF. Each empty string becomes a blank line that separates two
// sections.
QString TFormFormelToolHilfeHkkbFelder::InfoText()
{
    // No download address is known for the spreadsheet of the material
    // overhead, so the text does not offer it.
    const QStringList lLines = {
        QStringLiteral("Bonus:"),
        QStringLiteral("Hier legen Sie fest, welchen Bonus des Glaslieferanten Sie weiter verrechnen wollen. Bedenken Sie, "
                       "dass in den Materialgemeinkosten die Boni berücksichtigt sind und keine Weitergabe des Glasbonus "
                       "zu höheren Verkaufspreisen führt."),
        QString(),
        QStringLiteral("Materialgemeinkosten:"),
        QStringLiteral("Die Materialgemeinkosten können von Ihnen oder von Ihrem Steuerberater ermittelt werden."),
        QString(),
        QStringLiteral("Mehrwertsteuer:"),
        QStringLiteral("Bitte den zur Zeit gültigen MwSt-Satz eingeben."),
        QString(),
        QStringLiteral("Gewinn:"),
        QStringLiteral("Der Gewinn stellt einen \"Sondererlös\" dar, der für Neuinverstitionen benötigt wird.  WICHTIG- "
                       "Der Gewinn hat NICHTS mit dem direkten Einkommen des Betriebsinhabers zu tun. Der "
                       "Unternehmerlohn ist in den kalkulatorischen Personalkosten enthalten und bereits in "
                       "denMaterialgemeinkosten und Stundensätzen verrechnet."),
        QString(),
        QStringLiteral("Risiko Beratung:"),
        QStringLiteral("Hier muss der Unternehmer festlegen, wie oft (wertmäßig am Gesamtumsatz) eine \"Fehlberatung\" "
                       "bei den Brillengläsern stattfindet und die Brillengläser ausgetauscht werden müssen."),
        QString(),
        QStringLiteral("Risiko Werkstatt:"),
        QStringLiteral("Hier muss der Unternehmer festlegen, wie oft (wertmäßig am Gesamtwareneinsatz) ein \"Fehler\" "
                       "beim Verarbeiten der Brillengläser stattfindet und die Brillengläser ausgetauscht werden "
                       "müssen. Zu den Fehlern zählen falsche Festlegung der Zentrierwerte, ungenaues Messen und "
                       "Zentrieren und der Glasbruch."),
        QString(),
        QStringLiteral("Arbeitswerte"),
        QStringLiteral("In der Arbeitswertliste geben Sie die Zeit in Minuten an, die Sie für eine bestimmte Tätigkeit "
                       "benötigen"),
        QStringLiteral("Alle mit >> B << bezeichneten Positionen sind Arbeiten, die im BERATUNGSRAUM (Laden) "
                       "stattfinden."),
        QStringLiteral("Alle mit >> W << bezeichneten Positionen sind Arbeiten, die in der Werkstatt stattfinden."),
        QString(),
        QStringLiteral("Die Gruppen sind wie folgt eingeteilt"),
        QStringLiteral("1 - bis +/- 4dpt"),
        QStringLiteral("2 - bis +/- 8dpt"),
        QStringLiteral("3 - bis +/- 12dpt"),
        QStringLiteral("4 - bis +/- 20dpt"),
        QStringLiteral("5 - über +/- 20dpt"),
    };
    return lLines.join(QStringLiteral("\r\n"));
}

TFormFormelToolHilfeFormelFelder::TFormFormelToolHilfeFormelFelder(QWidget* aParent) : TFormFormeltoolBase(aParent)
{
    setObjectName(QStringLiteral("FormFormelToolHilfeFormelFelder"));
    Build(*this, QStringLiteral("Hier entsteht noch die Hilfe zur Kalkulation"));
}

bool ExecFormFormelToolHilfeHkkbFelder()
{
    // The dialog has no parent and lives on the stack, so it is destroyed when the function
    // returns.
    TFormFormelToolHilfeHkkbFelder lDialog;
    return RunDialog(lDialog) == QDialog::Accepted;
}

bool ExecFormFormelToolHilfeFormelFelder()
{
    TFormFormelToolHilfeFormelFelder lDialog;
    return RunDialog(lDialog) == QDialog::Accepted;
}
