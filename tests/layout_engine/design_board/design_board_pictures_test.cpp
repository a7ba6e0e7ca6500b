// Picture fields of the selection loaded from a chosen file, and colour
// fields through the platform's colour dialog with its custom-colour file.
#include "board_test_support.h"

#include "base/controls/message_dialog.h"
#include "layout_engine/design_board/colour_dialogs.h"
#include "layout_engine/design_board/file_chooser.h"
#include "layout_engine/zor_di_pdf.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_language.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_pdf.h"
#include "layout_engine/zor_picture_data.h"
#include "support/scripted_answerer.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace boardtest;

namespace {

// Resolves a language item to the field name text used for field lookups.
QString FieldName(TkvLanguageItems_Zor aItem)
{
    return LanguageItemText(aItem);
}

// Answers every file question with a fixed file and records the patterns.
struct FixedFileChooser : FileChooser {
    QString File;
    QStringList Patterns;
    QString ChooseFileToOpen(QWidget*, const QString& aPattern) override
    {
        Patterns.append(aPattern);
        return File;
    }
};

// Creates an item of any draw-item type and keeps its raw pointer before the page takes ownership.
template <class T>
T* AddItem(TZorContainer& aPage, const QString& aName)
{
    auto lItem = std::make_unique<T>();
    T* lRaw = lItem.get();
    aPage.AddDrawItemX(std::move(lItem), aName);
    return lRaw;
}

// Returns the path even when the file could not be opened.
QString WriteFile(const QTemporaryDir& aDir, const QString& aName, const QByteArray& aBytes)
{
    const QString lPath = aDir.filePath(aName);
    QFile f(lPath);
    if (f.open(QIODevice::WriteOnly))
        f.write(aBytes);
    return lPath;
}

// Writes a solid red image of the given size. The format is passed explicitly rather than taken
// from the extension.
QString WriteImage(const QTemporaryDir& aDir, const QString& aName, QSize aSize, const char* aFormat)
{
    QImage lImage(aSize, QImage::Format_RGB32);
    lImage.fill(Qt::red);
    const QString lPath = aDir.filePath(aName);
    lImage.save(lPath, aFormat);
    return lPath;
}

// Collects every notice text while it lives. The destructor resets the notifier so that later
// notices do not reach a destroyed recorder.
struct NoticeRecorder {
    QStringList Texts;
    NoticeRecorder()
    {
        SetZorNotifier([this](TZorNoticeKind, const QString& aText) { Texts.append(aText); });
    }
    ~NoticeRecorder() { SetZorNotifier({}); }
};

} // namespace

TEST(DesignBoardPictures, AChosenFileLoadsIntoEverySelectedItemAndABadFileChangesNothing)
{
    QTemporaryDir lDir;
    BoardFixture f;
    TZorDIBitmap* b1 = AddItem<TZorDIBitmap>(f.Page, QStringLiteral("B1"));
    TZorDIBitmap* b2 = AddItem<TZorDIBitmap>(f.Page, QStringLiteral("B2"));
    // The rectangle has no picture field, so the selection is mixed but the field type is still
    // FtBitmap.
    AddBox(f.Page, QStringLiteral("R"), 0, 0, 1, 1); // no picture field
    SelectAll(f);
    const QString lField = FieldName(TkvLanguageItems_Zor::kvLng_cZorDiBitmap);
    ASSERT_EQ(f.B().GetFieldNameTypeFromSelectedDrawItems(lField), FtBitmap);
    ZorRasterPicture* lLast = nullptr; // the last one answering, in selection order
    for (TZorDrawItem* i : f.B().SelectedDrawItems())
        if (i->BitmapField(lField) != nullptr)
            lLast = i->BitmapField(lField);
    ASSERT_NE(lLast, nullptr);
    // With several items holding the field, the board returns the picture of the last one in
    // selection order.
    EXPECT_EQ(f.B().GetBitmapField(lField), lLast);

    FixedFileChooser lChooser;
    f.B().PictureFileChooser = &lChooser;
    ScriptedDialogAnswerer lAnswers; // no question is expected
    ScopedDialogAnswerer lScope(lAnswers);
    NoticeRecorder lNotices;

    lChooser.File = WriteImage(lDir, QStringLiteral("p.bmp"), QSize(7, 5), "BMP");
    EXPECT_TRUE(f.B().EditFieldOfSelection(lField));
    for (TZorDIBitmap* b : {b1, b2}) {
        EXPECT_EQ(b->BitmapField(lField)->Width(), 7);
        EXPECT_EQ(b->BitmapField(lField)->Height(), 5);
        // An empty string field means the picture was embedded and not linked.
        EXPECT_TRUE(b->GetStringField(lField).isEmpty()); // embedded, not linked
    }
    // The chooser was asked exactly once, with the pattern "*.*".
    EXPECT_EQ(lChooser.Patterns, QStringList{QStringLiteral("*.*")});
    EXPECT_TRUE(lNotices.Texts.isEmpty());

    // Unreadable choices: not a picture, a missing file. Nothing changes.
    const int lChanges = b1->BitmapField(lField)->ChangeCount();
    for (const QString& lBad : {WriteFile(lDir, QStringLiteral("x.bmp"), "no picture"),
                                lDir.filePath(QStringLiteral("missing.bmp"))}) {
        lChooser.File = lBad;
        EXPECT_FALSE(f.B().EditFieldOfSelection(lField)) << lBad.toStdString();
        EXPECT_EQ(b1->BitmapField(lField)->ChangeCount(), lChanges);
        EXPECT_EQ(b2->BitmapField(lField)->Width(), 7);
    }
    // Each bad choice gives one notice, and the first one names the file that could not be read.
    ASSERT_EQ(lNotices.Texts.size(), 2);
    EXPECT_TRUE(lNotices.Texts[0].contains(QStringLiteral("x.bmp")));

    // An empty path is a cancelled choice: false, no change, and no dialog asked.
    lChooser.File.clear(); // cancelled
    EXPECT_FALSE(f.B().EditFieldOfSelection(lField));
    EXPECT_EQ(b1->BitmapField(lField)->ChangeCount(), lChanges);
    EXPECT_EQ(lAnswers.Asked(), 0);
}

TEST(DesignBoardPictures, ALinkedPictureIsOnlyOfferedForRemoval)
{
    QTemporaryDir lDir;
    BoardFixture f;
    TZorDIBitmap* b = AddItem<TZorDIBitmap>(f.Page, QStringLiteral("B1"));
    const QString lField = FieldName(TkvLanguageItems_Zor::kvLng_cZorDiBitmap);
    // The link is set with a full path, yet the field reads back only the file name.
    b->SetStringField(lField, WriteImage(lDir, QStringLiteral("link.bmp"), QSize(3, 3), "BMP"));
    SelectAll(f);
    ASSERT_EQ(f.B().GetStringField(lField), QStringLiteral("link.bmp"));

    FixedFileChooser lChooser; // must not be asked
    f.B().PictureFileChooser = &lChooser;
    ScriptedDialogAnswerer lAnswers;
    // With a linked picture the board asks a yes/no question instead of choosing a file. No keeps
    // the link, and Yes removes it.
    lAnswers.ThenAnswer(kvMrNo).ThenAnswer(kvMrYes);
    ScopedDialogAnswerer lScope(lAnswers);
    EXPECT_FALSE(f.B().EditFieldOfSelection(lField));
    EXPECT_EQ(b->GetStringField(lField), QStringLiteral("link.bmp"));
    EXPECT_TRUE(f.B().EditFieldOfSelection(lField));
    EXPECT_TRUE(b->GetStringField(lField).isEmpty());
    EXPECT_TRUE(lChooser.Patterns.isEmpty());
    EXPECT_TRUE(lAnswers.AllStepsUsed());
}

TEST(DesignBoardPictures, TheFileDialogChoosesAPngAndAPdf)
{
    QTemporaryDir lDir;
    const QString lPng = WriteImage(lDir, QStringLiteral("p.png"), QSize(4, 6), "PNG");
    const QString lPdf = lDir.filePath(QStringLiteral("d.pdf"));
    {
        QPdfWriter lWriter(lPdf);
        QPainter lPainter(&lWriter);
        lPainter.drawText(100, 100, QStringLiteral("x"));
        lWriter.newPage();
    }
    BoardFixture f;
    TZorDIPng* lPngItem = AddItem<TZorDIPng>(f.Page, QStringLiteral("P"));
    TZorDIPdf* lPdfItem = AddItem<TZorDIPdf>(f.Page, QStringLiteral("D"));
    // The real file dialog, answered by choosing the file.
    QStringList lFilters;
    auto lChoose = [&](const QString& aFile) {
        // Selects the file and accepts through QDialog, so the real file dialog checks the choice
        // as it would for a user.
        return [&, aFile](QDialog& d) {
            auto& lDialog = dynamic_cast<QFileDialog&>(d);
            lFilters.append(lDialog.nameFilters().join(QLatin1Char('|')));
            lDialog.selectFile(aFile);
            d.accept(); // through QDialog: the file dialog checks the choice
            return 0;
        };
    };
    ScriptedDialogAnswerer lAnswers;
    // The third answer rejects, which tests that cancelling keeps the loaded PDF.
    lAnswers.Then(lChoose(lPng)).Then(lChoose(lPdf)).ThenAnswer(QDialog::Rejected);
    ScopedDialogAnswerer lScope(lAnswers);

    const QString lPngField = FieldName(TkvLanguageItems_Zor::kvLng_cZorDiPng);
    f.B().SelectDrawItems(TStringList(QStringList{QStringLiteral("P")}));
    EXPECT_TRUE(f.B().EditFieldOfSelection(lPngField));
    EXPECT_EQ(lPngItem->PngObjectField(lPngField)->Height(), 6);

    const QString lPdfField = FieldName(TkvLanguageItems_Zor::kvLng_cZorDiPdf);
    f.B().SelectDrawItems(TStringList(QStringList{QStringLiteral("D")}));
    EXPECT_TRUE(f.B().EditFieldOfSelection(lPdfField));
    EXPECT_EQ(f.B().GetPdfDocumentField(lPdfField), lPdfItem->PdfDocumentField(lPdfField));
    EXPECT_EQ(lPdfItem->PdfDocumentField(lPdfField)->PageCount(), 2);
    EXPECT_FALSE(f.B().EditFieldOfSelection(lPdfField)); // cancelled
    EXPECT_EQ(lPdfItem->PdfDocumentField(lPdfField)->PageCount(), 2);

    ASSERT_EQ(lFilters.size(), 2);
    // The PDF dialog's filters list both the lower and upper case extension.
    EXPECT_TRUE(lFilters[1].contains(QStringLiteral("*.pdf *.PDF")));
    EXPECT_TRUE(lAnswers.AllStepsUsed());
}

TEST(PlatformColourDialog, CustomColoursComeFromTheFileAndGoBackOnOk)
{
    QTemporaryDir lDir;
    // The keys pick the slots, not the line order: A gives slot 0, B is damaged, C is missing,
    // "nonsense" is skipped and D gives slot 3.
    const QString lFile = WriteFile(lDir, QStringLiteral("custom.txt"),
                                    "ColorA=0000FF\r\nColorB=zz\r\nnonsense\r\nColorD=00FF00\r\n");
    BoardFixture f;
    TZorDIRectangle* r = AddBox(f.Page, QStringLiteral("R"), 0, 0, 1, 1, 0x000000);
    SelectAll(f);
    f.B().FarbPaletteListFile = lFile;
    const QString lColour = FieldName(TkvLanguageItems_Zor::kvLng_cZorDiColor);

    QList<QColor> lSeen;
    ScriptedDialogAnswerer lAnswers;
    lAnswers
        .Then([&](QDialog& d) {
            auto& c = dynamic_cast<QColorDialog&>(d);
            for (int i = 0; i < 4; ++i)
                lSeen.append(QColorDialog::customColor(i));
            EXPECT_EQ(c.currentColor(), QColor(Qt::black));
            // Slot 2 is set to blue, which is saved as "ColorC=FF0000" in engine byte order.
            QColorDialog::setCustomColor(2, QColor(0, 0, 255));
            c.setCurrentColor(QColor(0, 128, 0));
            d.done(QDialog::Accepted);
            return 0;
        })
        .ThenAnswer(QDialog::Rejected);
    ScopedDialogAnswerer lScope(lAnswers);
    EXPECT_TRUE(f.B().EditFieldOfSelection(lColour));
    // Green (0, 128, 0) keeps the same value in either byte order, 0x008000.
    EXPECT_EQ(r->GetColorField(lColour), 0x008000u);
    ASSERT_EQ(lSeen.size(), 4);
    EXPECT_EQ(lSeen[0], QColor(255, 0, 0));     // engine colours keep red in the low byte
    EXPECT_EQ(lSeen[1], QColor(Qt::white));     // damaged line: the default
    EXPECT_EQ(lSeen[2], QColor(Qt::white));
    EXPECT_EQ(lSeen[3], QColor(0, 255, 0));

    QFile lSaved(lFile);
    ASSERT_TRUE(lSaved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lLines = lSaved.readAll().split('\n');
    lSaved.close();
    // The file is rewritten with one line per custom colour, from ColorA to ColorP for 16 slots.
    // The damaged B is written back as FFFFFF.
    ASSERT_GE(lLines.size(), QColorDialog::customCount());
    EXPECT_EQ(lLines[0].trimmed(), QByteArray("ColorA=0000FF"));
    EXPECT_EQ(lLines[1].trimmed(), QByteArray("ColorB=FFFFFF"));
    EXPECT_EQ(lLines[2].trimmed(), QByteArray("ColorC=FF0000"));
    EXPECT_EQ(lLines[15].trimmed(), QByteArray("ColorP=FFFFFF"));

    // Cancel keeps the colour and the file.
    const QByteArray lBefore = [&] { QFile g(lFile); g.open(QIODevice::ReadOnly); return g.readAll(); }();
    EXPECT_FALSE(f.B().EditFieldOfSelection(lColour));
    EXPECT_EQ(r->GetColorField(lColour), 0x008000u);
    QFile lAfter(lFile);
    ASSERT_TRUE(lAfter.open(QIODevice::ReadOnly));
    EXPECT_EQ(lAfter.readAll(), lBefore);
}

TEST(PlatformColourDialog, DamagedOrMissingFilesNeverStopTheChoice)
{
    QTemporaryDir lDir;
    // Binary rubbish: every custom colour takes its default.
    QColorDialog::setCustomColor(0, QColor(1, 2, 3));
    PlatformColourDialog::LoadCustomColours(
        WriteFile(lDir, QStringLiteral("bad.txt"), QByteArray("\xff\x00=\x01\n=\n", 7)));
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        EXPECT_EQ(QColorDialog::customColor(i), QColor(Qt::white)) << i;

    // A file in a folder that does not exist: the colour is taken, the
    // failed save is reported.
    NoticeRecorder lNotices;
    ScriptedDialogAnswerer lAnswers;
    lAnswers.Then([](QDialog& d) {
        dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(255, 0, 0));
        d.done(QDialog::Accepted);
        return 0;
    });
    ScopedDialogAnswerer lScope(lAnswers);
    TColor lColour = 0;
    // The folder does not exist, so saving the custom colours fails. The chosen colour is still
    // returned as true.
    EXPECT_TRUE(PlatformColourDialog::Execute(lDir.filePath(QStringLiteral("no/such/custom.txt")), lColour));
    // Red (255, 0, 0) comes back as 0x0000FF, with red in the low byte, and the failed save gives
    // exactly one notice.
    EXPECT_EQ(lColour, 0x0000FFu);
    EXPECT_EQ(lNotices.Texts.size(), 1);
}
