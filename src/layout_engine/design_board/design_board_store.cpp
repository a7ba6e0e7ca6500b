// The design board's position undo, the exchange of items through the
// clipboard, copying between pages and the board record.

#include "layout_engine/design_board/design_board.h"

#include "base/clipboard.h"
#include "base/controls/message_dialog.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/system_helpers.h"
#include "layout_engine/design_board/design_board_hooks.h"
#include "layout_engine/zor_classes.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QFileInfo>
#include <cmath>

// The clipboard format name under which the board's item bytes are stored; the board record's
// scope is also named with it.
const QString cZORDesignBoardItemsFormat = QStringLiteral("TZORDesignBoardItems");
// Header string written first in every clipboard payload; a paste whose first string differs is
// ignored.
const QString cZORDesignerClipboard = QStringLiteral("ZORDesignerClipboard");
// Marker between the page's container data and the board's own part of the record.
const QString cZORDesignBoardBegin = QStringLiteral("ZORDesignBoardBegin");

namespace {

const QString cClipboardContainerName = QStringLiteral("clipboardContainer");

// Any of the four string value tags counts, so readers peek with NextValue before calling
// ReadString on data that may not start with a string.
bool IsStringValue(TValueType aType)
{
    return aType == vaString || aType == vaLString || aType == vaWString || aType == vaUTF8String;
}

bool SameTextCI(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// --- undo -----------------------------------------------------------------------

TZORDesignBoard::UndoPageKey TZORDesignBoard::CurrentUndoPageKey() const
{
    const TZorContainer& lPage = Page();
    // An undo entry belongs to a page only when the page object, its GUID and its name all match.
    return {&lPage, lPage.ContainerGUID(), lPage.ContainerName()};
}

void TZORDesignBoard::AddMarkerToUndoList()
{
    // An empty line marks the start of a group; FUndoPages is kept index for index beside
    // FUndoList, so every add and delete touches both.
    FUndoList->Add(QString());
    FUndoPages.push_back(CurrentUndoPageKey());
}

void TZORDesignBoard::DrawitemposToUndoList(TZorDrawItem* aDrawItem)
{
    try {
        if (aDrawItem == nullptr)
            return;
        // Positions are kept as integer thousandths: a Left of 2.3456 becomes 2345.6, rounds to
        // 2346 and is restored by Undo as 2.346.
        const qint64 lLeft = std::llround(std::nearbyint(aDrawItem->Left().GetSimpleValue() * 1000));
        const qint64 lTop = std::llround(std::nearbyint(aDrawItem->Top().GetSimpleValue() * 1000));
        const QString lLine = aDrawItem->Name() + QLatin1Char('\t') + QString::number(lLeft)
                              + QLatin1Char('\t') + QString::number(lTop);
        FUndoList->Add(lLine);
        FUndoPages.push_back(CurrentUndoPageKey());
    } catch (...) {
        // On an exception the item gets no line and the capacity trim below is skipped.
        return; // no entry
    }
    // The oldest entries go first, from both lists together, until no more than UndoListCapacity
    // remain.
    while (FUndoList->Count() > UndoListCapacity) {
        FUndoList->Delete(0);
        FUndoPages.erase(FUndoPages.begin());
    }
}

void TZORDesignBoard::AllSelectedDrawitemposToUndoList()
{
    // With nothing selected no marker is added, so no empty group is left behind.
    if (SelectedCount() == 0)
        return;
    AddMarkerToUndoList();
    for (TZorDrawItem* lItem : SelectedDrawItems())
        DrawitemposToUndoList(lItem);
}

// The newest group recorded on the page the board shows is restored; groups
// of other pages stay for when their page is shown again.
void TZORDesignBoard::Undo()
{
    const UndoPageKey lKey = CurrentUndoPageKey();
    int lLast = FUndoList->Count() - 1;
    // Walks back past markers and lines of other pages to the newest line recorded for the page on
    // show.
    while (lLast >= 0 && (FUndoList->Strings(lLast).isEmpty() || !(FUndoPages[size_t(lLast)] == lKey)))
        --lLast;
    int lEnd = lLast; // the group's lines end here
    if (lLast >= 0) {
        int i = lLast;
        // Every line of the run back to its marker is deleted, but only lines of this page are
        // applied; lines of other pages inside the run go without being applied.
        while (i >= 0 && !FUndoList->Strings(i).isEmpty()) {
            if (FUndoPages[size_t(i)] == lKey) {
                const QString lLine = FUndoList->Strings(i);
                // Fields are tab-separated as name, left and top; an item renamed or removed since
                // the line was recorded is not found and is skipped.
                TZorDrawItem* lItem = Page().DrawItemByName(GetToken(lLine, QStringLiteral("\t"), 1));
                if (lItem != nullptr) {
                    // Divides by 1000.0 to undo the scaling applied in DrawitemposToUndoList.
                    lItem->Left().SetSimpleValue(GetToken(lLine, QStringLiteral("\t"), 2).toLongLong() / 1000.0);
                    lItem->Top().SetSimpleValue(GetToken(lLine, QStringLiteral("\t"), 3).toLongLong() / 1000.0);
                }
            }
            FUndoList->Delete(i);
            FUndoPages.erase(FUndoPages.begin() + i);
            --i;
        }
        lEnd = i; // the group's marker (or -1)
    } else {
        // No line of this page is left: lEnd starts at the last entry so trailing empty markers
        // are still removed.
        lEnd = FUndoList->Count() - 1;
    }
    // The marker and any empty markers before it.
    while (lEnd >= 0 && lEnd < FUndoList->Count() && FUndoList->Strings(lEnd).isEmpty()) {
        FUndoList->Delete(lEnd);
        FUndoPages.erase(FUndoPages.begin() + lEnd);
        --lEnd;
    }
    // Names and the cached picture are refreshed after positions change.
    NotifyDrawItemFieldNamesChanged();
    RefreshCacheBmp();
}

// --- clipboard ------------------------------------------------------------------

QByteArray TZORDesignBoard::SelectedItemsToClipboardBytes()
{
    // Payload layout: the header string, then a list with one record per selected item in
    // item-list order; PasteClipboardBytes reads each record as a class name followed by that
    // item's data.
    QBuffer lBuffer;
    lBuffer.open(QIODevice::ReadWrite);
    TZorWriter lWriter(lBuffer, ClipboardBufferSize);
    lWriter.WriteString(cZORDesignerClipboard);
    lWriter.WriteListBegin();
    for (TZorDrawItem* lItem : SelectedDrawItemsOrderByItemList())
        lItem->WriteData(lWriter);
    lWriter.WriteListEnd();
    lWriter.Close();
    return lBuffer.data();
}

void TZORDesignBoard::SaveToClipboard()
{
    QBuffer lBuffer;
    lBuffer.setData(SelectedItemsToClipboardBytes());
    lBuffer.open(QIODevice::ReadOnly);
    // The bytes are stored under the board's own format name, next to whatever else the clipboard
    // holds.
    CopyStreamToClipboard(cZORDesignBoardItemsFormat, lBuffer);
}

void TZORDesignBoard::LoadFromClipboard()
{
    QBuffer lBuffer;
    lBuffer.open(QIODevice::ReadWrite);
    // When the clipboard has nothing in this format the buffer stays empty and the paste returns
    // at its first check.
    CopyStreamFromClipboard(cZORDesignBoardItemsFormat, lBuffer);
    PasteClipboardBytes(lBuffer.data());
}

void TZORDesignBoard::PasteClipboardBytes(const QByteArray& aBytes)
{
    // Items are read into a temporary container flagged as loading, so the page is touched only
    // after the whole stream has been read.
    TZorContainer lTemp;
    lTemp.SetContainerName(cClipboardContainerName);
    lTemp.SetIsLoading(true);
    // The UId change dictionary is cleared here and on every exit path, so id changes from one
    // paste never reach the next.
    TZorDrawItem::ClearUIdChangeDict();
    // The drag frame and the first selected item are reset because the selection is replaced by
    // the pasted items.
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;

    // Collects the names the pasted items get in the temporary container, for renaming against the
    // page further on.
    TStringList lNoted(true, dupAccept, false);
    try {
        QBuffer lBuffer;
        lBuffer.setData(aBytes);
        lBuffer.open(QIODevice::ReadOnly);
        TZorReader lReader(lBuffer, ClipboardBufferSize);
        // Empty bytes, a first value that is not a string or a different header all mean foreign
        // content: nothing is pasted and no message is shown.
        if (lReader.BytesRemaining() == 0 || !IsStringValue(lReader.NextValue())
            || !SameTextCI(lReader.ReadString(), cZORDesignerClipboard)) {
            TZorDrawItem::ClearUIdChangeDict();
            update();
            return; // not our content: nothing pasted
        }
        TZorRecordScope lScope(lReader, cZORDesignBoardItemsFormat);
        lReader.ReadListBegin();
        // Four screen pixels in centimetres, the step used to shift a pasted item off an occupied
        // spot.
        const double lStepX = PixelToCmX(4);
        const double lStepY = PixelToCmY(4);
        while (!lReader.EndOfList()) {
            const QString lClassName = lReader.ReadString();
            const TZorClass* lClass = GetClass(lClassName);
            // An unknown, abstract or non-draw-item class stops the paste with a message; items
            // already read stay in the temporary container and are never placed.
            if (lClass == nullptr || lClass->IsAbstract()
                || !lClass->InheritsFrom(TZorDrawItem::StaticClass())) {
                TZorDrawItem::ClearUIdChangeDict();
                LanguageMessageBox(this, QStringLiteral("Warnung"),
                                   lClassName + QStringLiteral(" wurde nicht registriert.\n")
                                       + QStringLiteral("Das Laden der Datei wurde unterbrochen"),
                                   kvMbOk);
                update();
                return;
            }
            // The static_cast rests on the InheritsFrom check above.
            std::unique_ptr<TZorDrawItem> lItem(
                static_cast<TZorDrawItem*>(lClass->CreateInstance().release()));
            lItem->ReadData(lReader);
            lItem->SetFixedOnDesignboard(false);
            // Beside a copy at the same place, 4 pixels further each time.
            const bool lH = lItem->HasHorizontalAnchor();
            const bool lV = lItem->HasVerticalAnchor();
            // An item anchored on both axes is never shifted, and the loop runs only when a free
            // axis has a positive step, since otherwise the position could not change and the loop
            // would not end; an item with only a horizontal anchor moves down by lStepY until its
            // spot is free.
            const bool lCanMove = !(lH && lV) && ((!lH && lStepX > 0) || (!lV && lStepY > 0));
            while (lCanMove
                   && DrawitemExistsAtPos(lItem->Left().GetSimpleValue(), lItem->Top().GetSimpleValue(), true)) {
                if (!lH)
                    lItem->Left().SetSimpleValue(lItem->Left().GetSimpleValue() + lStepX);
                if (!lV)
                    lItem->Top().SetSimpleValue(lItem->Top().GetSimpleValue() + lStepY);
            }
            const QString lName = lItem->Name();
            // AddDrawItemX returns the name the item holds in the temporary container, which is
            // noted for the renaming pass.
            lNoted.Add(lTemp.AddDrawItemX(std::move(lItem), lName));
        }
        lReader.ReadListEnd();
    } catch (const Exception& e) {
        // Bytes from another program: a damaged stream pastes nothing.
        TZorDrawItem::ClearUIdChangeDict();
        DesignBoardHooks::ReportWarning(e.Message());
        update();
        return;
    }

    // Ids changed during reading are applied to the pasted items before the hook drops connections
    // to items outside the pasted set.
    TZorDrawItemSimpleList lPasted = lTemp.Itemlist();
    lPasted.UpdateUidFromChangeDict();
    DesignBoardHooks::RemoveConnectionsNotIn(lTemp, lPasted);
    TZorDrawItem::ClearUIdChangeDict();
    // Each pasted item takes the next name free on the page, so it never collides with an item
    // already there.
    for (int i = 0; i < lNoted.Count(); ++i)
        lTemp.ChangeDrawItemName(lNoted[i], Page().GetNextFreeDrawItemName(lNoted[i]));
    // The loading flag is cleared before ConvertConnectData runs.
    lTemp.SetIsLoading(false);
    lTemp.ConvertConnectData();
    TStringList lInserted;
    // CopyItemsFromContainer reports the names of the inserted items, which become the new
    // selection.
    Page().CopyItemsFromContainer(lTemp, &lInserted);
    SelectDrawItems(lInserted);
    RefreshCacheBmp();
}

// Each clipboard line becomes one text item via PasteTextLines.
void TZORDesignBoard::AblageTextAlsTextelementEinfuegen()
{
    TStringList lLines;
    PasteStringsFromClipboard(lLines);
    QStringList lTexts;
    for (int i = 0; i < lLines.Count(); ++i)
        lTexts.append(lLines[i]);
    PasteTextLines(lTexts);
}

void TZORDesignBoard::PasteTextLines(const QStringList& aLines)
{
    TStringList lNames;
    // Top for the next text: items stack at left 0, each directly under the last, so with a first
    // item of height 0.5 the second starts at 0.5.
    double t = 0;
    for (const QString& lLine : aLines) {
        auto lText = std::make_unique<TZorDIText>();
        lText->Left().SetSimpleValue(0);
        lText->Top().SetSimpleValue(t);
        lText->SetText(lLine);
        TZorDrawItem* lItem = AddDrawItem(std::move(lText));
        lNames.Add(lItem->Name());
        // Reads back the added item's top and height, so any adjustment AddDrawItem makes carries
        // into the stacking.
        t = lItem->Top().GetSimpleValue() + lItem->Height().GetSimpleValue();
    }
    SelectDrawItems(lNames);
    RefreshCacheBmp();
}

void TZORDesignBoard::AblageBitmapEinfuegen()
{
    const QClipboard* lClipboard = QGuiApplication::clipboard();
    const QMimeData* lData = lClipboard ? lClipboard->mimeData() : nullptr;
    // Only clipboard content that offers an image is pasted.
    if (lData != nullptr && lData->hasImage())
        PasteBitmap(lClipboard->image());
}

TZorDrawItem* TZORDesignBoard::PasteBitmap(const QImage& aImage)
{
    // A null image adds nothing and returns nullptr.
    if (aImage.isNull())
        return nullptr;
    auto lBitmap = std::make_unique<TZorDIBitmap>();
    lBitmap->LocalBitmap().SetImage(aImage);
    lBitmap->Left().SetSimpleValue(0);
    lBitmap->Top().SetSimpleValue(0);
    // Pixels are taken at 96 per inch and turned into centimetres: 960 pixels give 10 inches, i.e.
    // 25.4 cm.
    lBitmap->Width().SetSimpleValue(aImage.width() / 96.0 * 2.54);
    lBitmap->Height().SetSimpleValue(aImage.height() / 96.0 * 2.54);
    TZorDrawItem* lItem = AddDrawItem(std::move(lBitmap));
    SelectDrawItem(lItem->Name(), true, false, false);
    RefreshCacheBmp();
    return lItem;
}

void TZORDesignBoard::CopyFromContainer(TZorContainer& aZorContainer)
{
    TStringList lInserted;
    Page().CopyItemsFromContainer(aZorContainer, &lInserted);
    SelectDrawItems(lInserted);
}

void TZORDesignBoard::CopySelectedDrawitemsToContainer(TZorContainer& aZorContainer)
{
    // Copies come from each item's class through CreateInstance and Assign, so the selected items
    // stay on the board; the temporary container gives CopyItemsFromContainer its usual input.
    TZorContainer lTemp;
    for (TZorDrawItem* lItem : SelectedDrawItemsOrderByItemList()) {
        std::unique_ptr<TZorDrawItem> lCopy(
            static_cast<TZorDrawItem*>(lItem->ClassType().CreateInstance().release()));
        lCopy->Assign(*lItem);
        lTemp.AddDrawItemX(std::move(lCopy), lItem->Name());
    }
    aZorContainer.CopyItemsFromContainer(lTemp, nullptr);
}

// --- board record ---------------------------------------------------------------

void TZORDesignBoard::WriteContainerData(TZorWriter& aWriter)
{
    Page().WriteContainerData(aWriter);
}

void TZORDesignBoard::ReadContainerData(TZorReader& aReader)
{
    Page().ReadContainerData(aReader);
}

// Record layout: container data, the board marker, BoardRecordVersion, then one list holding the
// horizontal and vertical guide lists, width, height, background text, auto-height flag and added
// value, and a landscape flag; ReadData expects this order.
void TZORDesignBoard::WriteData(TZorWriter& aWriter)
{
    WriteContainerData(aWriter);
    aWriter.WriteString(cZORDesignBoardBegin);
    aWriter.WriteInteger(BoardRecordVersion);
    aWriter.WriteListBegin();
    aWriter.WriteListBegin();
    for (double lValue : fHilfslinienHorList)
        aWriter.WriteFloat(lValue);
    aWriter.WriteListEnd();
    aWriter.WriteListBegin();
    for (double lValue : fHilfslinienVerList)
        aWriter.WriteFloat(lValue);
    aWriter.WriteListEnd();
    aWriter.WriteFloat(DrawDrawWidth());
    aWriter.WriteFloat(DrawDrawHeight());
    aWriter.WriteString(fDesignBoardBackgroundIndexString);
    aWriter.WriteBoolean(FAutoHeight);
    aWriter.WriteFloat(FAutoHeightAddValue);
    aWriter.WriteBoolean(FPrinterOrientation == TPrinterOrientation::poLandscape);
    aWriter.WriteListEnd();
}

void TZORDesignBoard::ReadData(TZorReader& aReader)
{
    // The destructor of Always runs on every exit, early returns and exceptions included, and
    // swallows its own exceptions so the original error still propagates.
    DesignBoardRefreshBracket lBracket(*this, true);
    struct Always {
        TZORDesignBoard& B;
        ~Always()
        {
            try {
                B.ClearItemsAtMousePos();
                B.NotifyDrawItemNamesChanged();
                B.UpdatePositionAnchorSelection(false);
            } catch (...) {
            }
        }
    } lAlways{*this};

    // A record that does not begin with cZorContainerBegin is not read at all.
    if (!SameTextCI(aReader.ReadString(), cZorContainerBegin))
        return;
    ReadContainerData(aReader);
    // A record with container data but no board part still loads the page and leaves the board's
    // settings as they were.
    if (aReader.BytesRemaining() == 0 || !IsStringValue(aReader.NextValue())
        || !SameTextCI(aReader.ReadString(), cZORDesignBoardBegin))
        return;

    // The board's part is read whole before anything changes.
    TZorRecordScope lScope(aReader, QStringLiteral("TZORDesignBoard"));
    // Version decides which trailing fields exist: 2 has background and auto-height optionally,
    // detected by peeking the value type; 3 and above have both; 4 and above add the orientation.
    const int lVersion = aReader.ReadInteger();
    aReader.ReadListBegin();
    auto lReadLines = [&aReader]() {
        QList<double> lLines;
        aReader.ReadListBegin();
        while (!aReader.EndOfList())
            lLines.append(aReader.ReadFloat());
        aReader.ReadListEnd();
        return lLines;
    };
    const QList<double> lHor = lReadLines();
    const QList<double> lVer = lReadLines();
    const double lWidth = aReader.ReadFloat();
    const double lHeight = aReader.ReadFloat();
    QString lBackground;
    // Below version 2 the auto-height values stay as they are and the background is left untouched
    // further on.
    bool lAutoHeight = FAutoHeight;
    double lAutoHeightAdd = FAutoHeightAddValue;
    if (lVersion == 2) {
        if (IsStringValue(aReader.NextValue()))
            lBackground = aReader.ReadString();
        if (aReader.NextValue() == vaFalse || aReader.NextValue() == vaTrue) {
            lAutoHeight = aReader.ReadBoolean();
            lAutoHeightAdd = aReader.ReadFloat();
        }
    } else if (lVersion >= 3) {
        lBackground = aReader.ReadString();
        lAutoHeight = aReader.ReadBoolean();
        lAutoHeightAdd = aReader.ReadFloat();
    }
    TPrinterOrientation lOrientation = TPrinterOrientation::poPortrait;
    // The short-circuit keeps the boolean from being read for versions below 4, which then load as
    // portrait.
    if (lVersion >= 4 && aReader.ReadBoolean())
        lOrientation = TPrinterOrientation::poLandscape;
    aReader.ReadListEnd();

    // Guide lines are replaced, not merged, and each goes through addHilfsLinie.
    fHilfslinienHorList.clear();
    fHilfslinienVerList.clear();
    for (double lValue : lHor)
        addHilfsLinie(true, lValue);
    for (double lValue : lVer)
        addHilfsLinie(false, lValue);
    Page().SetDrawDrawWidth(lWidth);
    Page().SetDrawDrawHeight(lHeight);
    if (lVersion >= 2)
        SetDesignBoardBackgroundIndexString(lBackground);
    FAutoHeight = lAutoHeight;
    FAutoHeightAddValue = lAutoHeightAdd;
    FPrinterOrientation = lOrientation;
    // The loaded board is shown from its origin at scale 1.
    FDrawOffsetX = 0;
    FDrawOffsetY = 0;
    SetScale(1);
}

void TZORDesignBoard::SaveToStream(QIODevice& aStream)
{
    // Writing always starts at the beginning of the stream.
    aStream.seek(0);
    TZorWriter lWriter(aStream, ClipboardBufferSize);
    WriteData(lWriter);
    lWriter.Close();
}

void TZORDesignBoard::LoadFromStream(QIODevice& aStream)
{
    // Reading always starts at the beginning, which lets Assign read back a buffer whose position
    // was left at its end by SaveToStream.
    aStream.seek(0);
    TZorReader lReader(aStream, ClipboardBufferSize);
    ReadData(lReader);
}

void TZORDesignBoard::Assign(TZORDesignBoard& aSource)
{
    QBuffer lBuffer;
    lBuffer.open(QIODevice::ReadWrite);
    // Copies through a full write and read of the record, so the source's page, guides and
    // settings all arrive as ReadData rebuilds them.
    aSource.SaveToStream(lBuffer);
    LoadFromStream(lBuffer);
}

void TZORDesignBoard::SaveToFile(const QString& aFilename, const QString& DateiBezeichnung)
{
    // Goes through the page alone; the board part that WriteData adds is not part of the file.
    Page().SaveToFile(aFilename, DateiBezeichnung);
}

int TZORDesignBoard::LoadFromFile(const QString& aFilename, QString& DateiBezeichnung)
{
    // Selection state is reset before the page's items are replaced; the page's result is returned
    // unchanged.
    DragFrameDrawitemlist.Clear();
    fFirstSelectedDrawitem = nullptr;
    const int lResult = Page().LoadFromFile(aFilename, DateiBezeichnung);
    ClearItemsAtMousePos();
    NotifyDrawItemNamesChanged();
    RefreshCacheBmp();
    return lResult;
}
