#pragma once
// What the lens selection shows and what the user chose in it, as one line
// of text each (std::string, so that a failed comparison prints it), for
// tests that compare it before, during and after a change of the
// document's data. Include only from test programs that link the
// viewer.
#include "base/number_format.h"
#include "support/named_child.h"
#include "viewer/lens_selection/comparison_list_frame.h"
#include "viewer/lens_selection/lens_selection_frame.h"
#include "viewer/lens_selection/lens_selection_model.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <string>

namespace testsupport {

// On the demo document: the lens EK5001 with the coatings A00006
// (Vergütung), F00001 (Farbe) and L00001 (Option 1), chosen under its lens
// type for a prescription of both eyes, the left eye's second diameter and
// the price field aPreisfeld (1..); both comparison lists get the selection.
inline void ChooseDemoLensSelection(TFrameGlasauswahl& aFrame, int aPreisfeld)
{
    const QString lLens = QStringLiteral("EK5001");
    LensSelectionModel& m = aFrame.Model();
    m.SetRefraktion(lsRechts, -2, -1, 0);
    m.SetRefraktion(lsLinks, 1.5, 0, 0);
    m.SetGlasEdv(lLens);
    const QString lLensName = m.GlasName();
    for (const QString& lTyp : m.TypNamen()) {
        if (lTyp.isEmpty())
            continue;
        m.SetTyp(lTyp);
        if (m.GlasNamen().contains(lLensName))
            break;
    }
    m.SetGlasName(lLensName);
    m.SetCoatingCode(lsVerguetung, QStringLiteral("A00006"));
    m.SetCoatingCode(lsFarbe, QStringLiteral("F00001"));
    m.SetCoatingCode(lsOption1, QStringLiteral("L00001"));
    m.SetDurchmesserIndex(lsLinks, 1);
    m.SetPreisfeld(m.PreisfeldNamen().value(aPreisfeld - 1));
    aFrame.SbGlasKopierenZurListeClick(1);
    aFrame.SbGlasKopierenZurListeClick(2);
}

// The model's prices per side (the lens, then the five coatings) and its
// sums, two decimals as shown.
inline std::string LensSelectionFigures(const LensSelectionModel& aModel)
{
    const auto lMoney = [](double aValue) { return NumberFormat::Display().Format(aValue, 2); };
    QStringList lParts;
    for (const LensSelectionSide lSide : {lsRechts, lsLinks}) {
        QStringList lPrices;
        for (const double lPrice : aModel.Side(lSide).Preise)
            lPrices << lMoney(lPrice);
        lParts << lPrices.join(QLatin1Char(' '));
    }
    lParts << lMoney(aModel.SummeRechts()) + QLatin1Char(' ') + lMoney(aModel.SummeLinks()) + QLatin1Char(' ')
                  + lMoney(aModel.SummeRL()) + QLatin1Char(' ') + lMoney(aModel.SummeGesamt());
    return lParts.join(QStringLiteral(" | ")).toStdString();
}

// The model's figures, the frame's price edits and sum labels, and the lens
// and surcharge prices of each comparison list's first row.
inline std::string LensSelectionFrameFigures(TFrameGlasauswahl& aFrame)
{
    QStringList lParts{QString::fromStdString(LensSelectionFigures(aFrame.Model()))};
    QStringList lShown;
    for (const char* lSide : {"right", "left"})
        for (const char* lSlot : {"LensPriceEdit", "CoatingPriceEdit", "TintPriceEdit", "Option1PriceEdit",
                                  "Option2PriceEdit", "Option3PriceEdit"})
            lShown << named<QLineEdit>(aFrame, (QByteArray(lSide) + lSlot).constData())->text();
    for (const char* lLabel : {"rightPriceLabel", "leftPriceLabel", "bothLensesPriceLabel", "totalPriceLabel"})
        lShown << named<QLabel>(aFrame, lLabel)->text();
    lParts << lShown.join(QLatin1Char(' '));
    for (const int lList : {1, 2}) {
        TFrameGlaeservergleichsliste* l = aFrame.FrameGlaeservergleichsliste(lList);
        if (l->Count() == 0) {
            lParts << QStringLiteral("list %1 empty").arg(lList);
            continue;
        }
        const TGlaeservergleichslisteListenDataObject& r = l->GetItemData(0);
        QStringList lRow;
        for (const TRechtsLinks lSide : {RlRechts, RLLinks})
            lRow << NumberFormat::Display().Format(r.GetGlasPreis(lSide, gvlpaPreisTypEk), 2)
                 << NumberFormat::Display().Format(r.GetZuschlagPreis(lSide, gvlpaPreisTypEk), 2);
        lParts << QStringLiteral("list %1: ").arg(lList) + lRow.join(QLatin1Char(' '));
    }
    return lParts.join(QStringLiteral(" | ")).toStdString();
}

// The user's choices: type, lens, coatings, diameters and price field, in
// the model and in the frame's boxes and code edits.
inline std::string LensSelectionChoices(TFrameGlasauswahl& aFrame)
{
    const LensSelectionModel& m = aFrame.Model();
    QStringList lModel{m.Typ(), m.GlasEdv(), m.GlasName()};
    for (int i = 0; i < LensSelectionCoatingCount; ++i)
        lModel << m.Coating(LensSelectionCoating(i)).Code + QLatin1Char('=') + m.Coating(LensSelectionCoating(i)).Name;
    lModel << m.Side(lsRechts).DurchmesserText() << m.Side(lsLinks).DurchmesserText() << m.Preisfeld();
    QStringList lShown{named<QComboBox>(aFrame, "CbTyp")->currentText(),
                       named<QLineEdit>(aFrame, "EdGlasEDV")->text(),
                       named<QComboBox>(aFrame, "CbGlas")->currentText()};
    for (const char* lSlot : {"coating", "tint", "option1", "option2", "option3"})
        lShown << named<QLineEdit>(aFrame, (QByteArray(lSlot) + "CodeEdit").constData())->text() + QLatin1Char('=')
                      + named<QComboBox>(aFrame, (QByteArray(lSlot) + "Combo").constData())->currentText();
    lShown << named<QComboBox>(aFrame, "CbDMR")->currentText() << named<QComboBox>(aFrame, "CbDML")->currentText()
           << named<QComboBox>(aFrame, "CbPreisZuordnungsname")->currentText();
    return (lModel.join(QLatin1Char('/')) + QStringLiteral(" | ") + lShown.join(QLatin1Char('/'))).toStdString();
}

} // namespace testsupport
