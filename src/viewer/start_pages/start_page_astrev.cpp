/*
 * Builds the Astrev/QX start page on the command-button base page. The edition name (QX when the
 * QX switch is set, else Astrev) is put into the three page texts and the logo caption. A row
 * holding the don't-show check box and its two labels is appended to the general-information page.
 * The check box shows the inverse of the ini's start-page setting when it is built, and writes
 * that inverse back on every click.
 */
#include "viewer/start_pages/start_page_astrev.h"

#include "settings/viewer_ini.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFrameUebersichtAstrev::TFrameUebersichtAstrev(TVyn6ViewerIni& aIni,
                                               const EditionSwitches& aSwitches, QWidget* aParent)
    : CommandButtonStartPage(aIni, aSwitches, aParent)
{
    setObjectName(QStringLiteral("FrameUebersichtAstrev"));
    // This one name feeds every caption below, so the QX edition never shows "Astrev".
    const QString lName = aSwitches.QX ? QStringLiteral("QX") : QStringLiteral("Astrev");
    BuildCommandPages(
        QStringLiteral(
            "Willkommen zur elektronischen %1 Preisliste. Hier finden Sie alle Gläser und "
            "Beschichtungen mit ihren Preisen.")
            .arg(lName),
        QStringLiteral(
            "In der Kalkulation legen Sie fest, wie aus den Einkaufspreisen der %1 Preisliste "
            "Ihre Verkaufspreise werden.")
            .arg(lName),
        QStringLiteral("Wählen Sie die Seiten der %1 Preisliste, die Sie drucken möchten.")
            .arg(lName),
        nullptr);
    // ImageLogo may be null, in which case no logo caption is set.
    if (ImageLogo != nullptr)
        ImageLogo->setText(lName);

    // "Diese Seite bei erneutem Start der" / "Elektronischen ... Preisliste" /
    // "nicht mehr anzeigen" on one line.
    auto* lRow = new QWidget(TsUebersichtAllgemeineInfos);
    // Zero margins keep the row's left edge in line with the page's other content.
    auto* lLayout = new QHBoxLayout(lRow);
    lLayout->setContentsMargins(0, 0, 0, 0);
    ChkUebersichtDieseSeiteBeiStartNichtZeigen =
        new QCheckBox(QStringLiteral("Diese Seite bei erneutem Start der"), lRow);
    ChkUebersichtDieseSeiteBeiStartNichtZeigen->setObjectName(
        QStringLiteral("ChkUebersichtDieseSeiteBeiStartNichtZeigen"));
    LabElektronischeAstrevPreislisteAnzeigen =
        new QLabel(QStringLiteral("Elektronischen %1 Preisliste").arg(lName), lRow);
    LabElektronischeAstrevPreislisteAnzeigen->setObjectName(
        QStringLiteral("LabElektronischeAstrevPreislisteAnzeigen"));
    LabNichtMehrAnzeigen = new QLabel(QStringLiteral("nicht mehr anzeigen"), lRow);
    lLayout->addWidget(ChkUebersichtDieseSeiteBeiStartNichtZeigen);
    lLayout->addWidget(LabElektronischeAstrevPreislisteAnzeigen);
    lLayout->addWidget(LabNichtMehrAnzeigen);
    lLayout->addStretch(1);
    PageLayout(TsUebersichtAllgemeineInfos)->addWidget(lRow);

    // Checked means the overview is not the start page. setChecked does not emit clicked, so
    // loading the state writes nothing back to the ini.
    ChkUebersichtDieseSeiteBeiStartNichtZeigen->setChecked(
        !fIni.GetVorgabe_UebersichtIstStartseite());
    connect(ChkUebersichtDieseSeiteBeiStartNichtZeigen, &QCheckBox::clicked, this,
            &TFrameUebersichtAstrev::ChkUebersichtDieseSeiteBeiStartNichtZeigenClick);
}

void TFrameUebersichtAstrev::ChkUebersichtDieseSeiteBeiStartNichtZeigenClick()
{
    // Each click writes the setting at once; unchecking makes the overview the start page again.
    fIni.SetVorgabe_UebersichtIstStartseite(
        !ChkUebersichtDieseSeiteBeiStartNichtZeigen->isChecked());
}
