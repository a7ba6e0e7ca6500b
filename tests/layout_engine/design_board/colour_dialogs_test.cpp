// The palette with its settings file and fallback list, and the RGB/CMYK
// input dialog.
#include "base/controls/num_edit.h"
#include "base/settings_access.h"
#include "layout_engine/design_board/colour_dialogs.h"
#include "support/scripted_answerer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Dir is declared first, so it exists when the two paths below are built from it. The files go
// away together with the temporary directory.
struct PaletteFiles {
    QTemporaryDir Dir;
    QString Ini = Dir.filePath(QStringLiteral("farben.ini"));
    QString Fallback = Dir.filePath(QStringLiteral("custom.txt"));
    void Set(const QString& aSection, const QString& aKey, const QString& aValue)
    {
        // The last argument of ReadWriteIniValue selects writing (true) or reading (false).
        ReadWriteIniValue(aSection, aKey, QString(), aValue, Ini, true);
    }
    QString Get(const QString& aSection, const QString& aKey)
    {
        return ReadWriteIniValue(aSection, aKey, QString(), QString(), Ini, false);
    }
    void WriteFallback(const QByteArray& aText)
    {
        QFile f(Fallback);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
    }
};

// Sends only a press at (2, 2), with no release.
void Click(QWidget& w, Qt::MouseButton aButton)
{
    QMouseEvent lEvent(QEvent::MouseButtonPress, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)), aButton,
                       aButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &lEvent);
}

} // namespace

TEST(ColourPalette, SlotsComeFromTheSettingsOrTheFallbackList)
{
    PaletteFiles p;
    // Slot 3 stores "10;20;30" as R;G;B and is expected as 0x1E140A, so red is the low byte (0x0A
    // = 10) and blue the high byte (0x1E = 30). This value wins over "c=123456" in the fallback
    // list.
    p.Set(QStringLiteral("FarbWerte"), QStringLiteral("3"), QStringLiteral("10;20;30"));
    p.Set(QStringLiteral("Farbbezeichnung"), QStringLiteral("3"), QStringLiteral("Blau"));
    p.Set(QStringLiteral("Farbabstufung"), QStringLiteral("1"), QStringLiteral("100"));
    // The fallback lines map onto slots by position. "b=x" cannot be read, so slot 2 stays 0, and
    // a slot with no line at all, such as slot 10, is also 0.
    p.WriteFallback("a=FFFFFF\nb=x\nc=123456\nd=0\nRot=0000FF\n");
    TFormZorFarbAuswahl lForm;
    // The current colour 0x0000FF equals slot 5, so that panel is shown pressed.
    lForm.Setup(p.Ini, p.Fallback, 0x0000FF);
    const auto& s3 = lForm.Slots[2];
    EXPECT_EQ(s3.PanelFarbe->Colour(), 0x1E140Au);
    EXPECT_EQ(s3.LabBezeichnung->text(), QStringLiteral("Blau"));
    const auto& s5 = lForm.Slots[4];
    EXPECT_EQ(s5.PanelFarbe->Colour(), 0x0000FFu);
    EXPECT_TRUE(s5.LabBezeichnung->text().isEmpty());
    EXPECT_EQ(s5.labFarbe->text(), QStringLiteral("(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"));
    EXPECT_TRUE(s5.PanelFarbe->IsPressed()); // the current colour
    EXPECT_EQ(lForm.Slots[1].PanelFarbe->Colour(), 0u);  // unreadable
    EXPECT_EQ(lForm.Slots[9].PanelFarbe->Colour(), 0u);  // no such line
    // Shade 100 keeps the colours (red and black survive the CMYK round trip).
    EXPECT_EQ(s5.PanelFarbeP1->Colour(), 0x0000FFu);
    EXPECT_EQ(lForm.Slots[9].PanelFarbeP1->Colour(), 0u);

    // Shade 0 is written to the settings at once and turns every shaded panel white.
    lForm.EdFarbabstufung->SetValue(0); // stored and shown at once
    EXPECT_EQ(p.Get(QStringLiteral("Farbabstufung"), QStringLiteral("1")), QStringLiteral("0"));
    for (const auto& s : lForm.Slots)
        EXPECT_EQ(s.PanelFarbeP1->Colour(), clZorWhite);
}

TEST(ColourPalette, SlotsChangeThroughTheInputDialog)
{
    PaletteFiles p;
    p.Set(QStringLiteral("FarbWerte"), QStringLiteral("20"), QStringLiteral("1;2;3"));
    p.Set(QStringLiteral("Farbbezeichnung"), QStringLiteral("20"), QStringLiteral("Fast schwarz"));
    ScriptedDialogAnswerer lAnswers;
    lAnswers
        .Then([](QDialog& d) {
            auto& f = static_cast<TFormZorFarbAuswahl2&>(d);
            EXPECT_EQ(f.EdFarbNAme->text(), QString());
            EXPECT_EQ(f.PreviewColour(), 0x00FF00u); // the palette's current colour
            f.EdFarbNAme->setText(QStringLiteral("Grün"));
            return int(QDialog::Accepted);
        })
        .Then([](QDialog& d) {
            auto& f = static_cast<TFormZorFarbAuswahl2&>(d);
            EXPECT_EQ(f.EdFarbNAme->text(), QStringLiteral("Fast schwarz"));
            EXPECT_EQ(f.PreviewColour(), 0x030201u);
            return int(QDialog::Rejected);
        });
    ScopedDialogAnswerer lScope(lAnswers);
    TFormZorFarbAuswahl lForm;
    lForm.Setup(p.Ini, QString(), 0x00FF00);
    // A right click on slot 7 opens the input dialog with the palette's current colour. Accepting
    // it stores the colour as "0;255;0" together with the name.
    Click(*lForm.Slots[6].PanelFarbe, Qt::RightButton);
    EXPECT_EQ(p.Get(QStringLiteral("FarbWerte"), QStringLiteral("7")), QStringLiteral("0;255;0"));
    EXPECT_EQ(p.Get(QStringLiteral("Farbbezeichnung"), QStringLiteral("7")), QStringLiteral("Grün"));
    EXPECT_EQ(lForm.Slots[6].PanelFarbe->Colour(), 0x00FF00u);
    // The button of slot 20 opens the dialog with the stored values. Rejecting it leaves the
    // settings unchanged.
    lForm.Slots[19].BtnFarbeAendern->click();
    EXPECT_EQ(p.Get(QStringLiteral("FarbWerte"), QStringLiteral("20")), QStringLiteral("1;2;3"));
    // No dialogs were opened beyond the two that were scripted.
    EXPECT_EQ(lAnswers.Unexpected(), 0);
}

TEST(ColourPalette, AClickChoosesTheColour)
{
    PaletteFiles p;
    p.Set(QStringLiteral("FarbWerte"), QStringLiteral("2"), QStringLiteral("0;0;255"));
    ScriptedDialogAnswerer lAnswers;
    lAnswers.Then([](QDialog& d) {
        // The left click on slot 2 closes the dialog itself, so Execute reports true even though
        // the scripted answer is Rejected. "0;0;255" arrives as 0xFF0000.
        Click(*static_cast<TFormZorFarbAuswahl&>(d).Slots[1].PanelFarbe, Qt::LeftButton);
        return int(QDialog::Rejected); // closed by the click already
    });
    ScopedDialogAnswerer lScope(lAnswers);
    TColor lColour = 0x123456;
    EXPECT_TRUE(TFormZorFarbAuswahl::Execute(p.Ini, QString(), lColour));
    EXPECT_EQ(lColour, 0xFF0000u);
}

TEST(ColourInput, RgbAndCmykFollowEachOtherWithoutLooping)
{
    TFormZorFarbAuswahl2 f;
    const int lRgbBefore = f.RGBHandled;
    const int lCmykBefore = f.CMYKHandled;
    // R 255 with G and B at 0 gives C 0, M 100, Y 100. The CMYK counter stays put, which shows the
    // update does not bounce back into the CMYK handler.
    f.EdR->SetValue(255);
    EXPECT_EQ(f.CMYKHandled, lCmykBefore); // an RGB change never starts the CMYK handler
    EXPECT_EQ(f.RGBHandled, lRgbBefore + 1);
    EXPECT_DOUBLE_EQ(f.EdM->value(), 100);
    EXPECT_DOUBLE_EQ(f.EdY->value(), 100);
    EXPECT_DOUBLE_EQ(f.EdC->value(), 0);
    EXPECT_EQ(f.PreviewColour(), 0x0000FFu);
    // K 100 gives black, and the RGB fields follow.
    f.EdK->SetValue(100);
    EXPECT_EQ(f.PreviewColour(), 0u);
    EXPECT_DOUBLE_EQ(f.EdR->value(), 0);
    // 263 is 256 + 7, so the preview keeps only 7 in its red byte.
    f.EdR->SetValue(256 + 7); // only the low byte counts for the preview
    EXPECT_EQ(f.PreviewColour() & 0xFF, 7u);
}
