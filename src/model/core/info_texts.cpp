/*
 * Keeps the info texts of a lens or coating, the pictures attached to them and the two file names
 * of the XFDF export, and moves them to and from XML. Each data class writes the base fields
 * before its own, and in xmlScanline it lets the base class see every part first. An info maps an
 * upper-cased element name to a designation number 1..10 and one of the 34 kinds through a table
 * built once. It stores texts per kind only after a first write. Rows of a text are set through
 * SetInfotextRow, or through InfotextRowWriter, which keeps one growing text outside the info
 * until Flush. ShareTexts then swaps finished texts for pooled ones.
 */
#include "model/core/info_texts.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "catalogue_types/rm2/rm2_line_layout.h"
#ifdef LPL_CHECK_CACHES
#include "model/core/cache_check.h"
#endif
#include "model/core/record_views.h"

#include <QHash>
#include <cmath>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Tvyn6DataImage

Tvyn6DataImage::Tvyn6DataImage(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                               bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataImage::xmlWriteFields(QIODevice& aStream) const
{
    // Base fields first, then file name and description, the two tags xmlScanline reads back.
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"FN"_s, FFileName, true, true);
    WriteXmlElement(aStream, u"BB"_s, FBildbeschreibung, true, true);
}

void Tvyn6DataImage::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                 const QString& aElement, const QString& aValue,
                                 const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only value parts carry a field's text, so start tags, end tags and attributes stop here
    // after the base class has seen them.
    if (!vynxIsValuePart(PartType))
        return;
    // Any other tag leaves both fields as they are.
    if (vynxSameTag(aElement, "FN"_L1))
        FFileName = aValue;
    else if (vynxSameTag(aElement, "BB"_L1))
        FBildbeschreibung = aValue;
}

QString Tvyn6DataImage::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    Q_UNUSED(aName);
    // aName is dropped for the language text of an image, so the log entries of every image carry
    // the same prefix.
    return TCustomVynxObject::ProtokollPrefix(aKind,
                                              LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_Image));
}

void Tvyn6DataImage::ClearData(bool InitData)
{
    // The base data is cleared first; InitData is only passed on.
    TCustomVynxObject::ClearData(InitData);
    FFileName.clear();
    FBildbeschreibung.clear();
}

Tvyn6DataImageListe::Tvyn6DataImageListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn6DataImage>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn6DataImageListe::AddItem()
{
    // Each new image gets an object id and this list as its parent, and is appended at the end.
    return AppendItem(vynxCreate<Tvyn6DataImage>(Rootvyn6Dataobject(), this, true));
}

Tvyn6DataImage* Tvyn6DataImageListe::DataImageFromFilename(const QString& aFilename) const
{
    // Searching from the end returns the last match when names repeat; names that differ only in
    // case count as equal.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->FileName().compare(aFilename, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

void Tvyn6DataImageListe::DeleteDataImage(int aIndex)
{
    // An index outside the list does nothing, so deleting from an empty list or deleting twice has
    // no effect.
    if (InListRange(aIndex))
        Delete(aIndex);
}

// ---------------------------------------------------------------------------
// Tvyn6DataXFDF

Tvyn6DataXFDF::Tvyn6DataXFDF(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                             bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataXFDF::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Both names are written as they stand, in the order xmlScanline accepts in any order.
    WriteXmlElement(aStream, u"PDFFN"_s, fPdfFilename, true, true);
    WriteXmlElement(aStream, u"XFDFFN"_s, fXfdfFilename, true, true);
}

void Tvyn6DataXFDF::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                const QString& aElement, const QString& aValue,
                                const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // As with images, only value parts set a field.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "PDFFN"_L1))
        fPdfFilename = aValue;
    else if (vynxSameTag(aElement, "XFDFFN"_L1))
        fXfdfFilename = aValue;
}

void Tvyn6DataXFDF::ClearData(bool InitData)
{
    // Base data first, then both names emptied.
    TCustomVynxObject::ClearData(InitData);
    fPdfFilename.clear();
    fXfdfFilename.clear();
}

// ---------------------------------------------------------------------------
// Tvyn6DataInfo

namespace {

bool ValidNr(int aNr)
{
    // The same 1..10 range that the element table and the write loop cover.
    return aNr >= 1 && aNr <= 10;
}

bool ValidType(Tvyn6InformationFieldType aType)
{
    // Only the upper bound is checked; kinds are the values 0..FieldTypeCount-1 that the table and
    // the write loop use.
    return static_cast<int>(aType) < Tvyn6DataInfo::FieldTypeCount;
}

// Element name (upper case) -> designation number and field type.
const QHash<QString, QPair<int, int>>& ElementSlots()
{
    // Built once on first use, with 10 × 34 = 340 entries. Upper-case keys let xmlScanline find a
    // tag in any spelling. If two slots gave the same name, insert would keep the later one.
    static const QHash<QString, QPair<int, int>> table = [] {
        QHash<QString, QPair<int, int>> result;
        for (int nr = 1; nr <= 10; ++nr)
            for (int type = 0; type < Tvyn6DataInfo::FieldTypeCount; ++type)
                result.insert(
                    Tvyn6DataInfo::ElementName(nr, static_cast<Tvyn6InformationFieldType>(type)).toUpper(),
                    qMakePair(nr, type));
        return result;
    }();
    return table;
}

QStringList SplitCrLf(const QString& aText)
{
    // An empty text gives no lines at all, so Line returns empty for every row.
    if (aText.isEmpty())
        return {};
    return aText.split(u"\r\n"_s);
}

QString Line(const QStringList& aLines, int aLine)
{
    // Rows count from 1. A row below 1 or past the end reads as empty, so the missing lines of a
    // short text parse as blanks.
    return aLine >= 1 && aLine <= aLines.size() ? aLines.at(aLine - 1) : QString();
}

// Columns aFrom..aTo (from 1) of a line.
QString Columns(const QString& aLine, int aFrom, int aTo)
{
    // Example: Columns(line, 7, 9) is mid(6, 3), the three characters in columns 7 to 9; a shorter
    // line gives fewer or none.
    return aLine.mid(aFrom - 1, aTo - aFrom + 1);
}

// The line from column aFrom on, at most 250 characters, trailing blanks removed.
QString RestFrom(const QString& aLine, int aFrom)
{
    return TrimRightBlanks(aLine.mid(aFrom - 1, 250));
}

// Padded with blanks to the width (a longer value is cut, so that the
// following columns stay in place).
QString Column(const QString& aValue, int aWidth)
{
    return PadRightBlanks(aValue, aWidth);
}

QString Rest(const QString& aValue)
{
    // Cut at 250 characters, the length RestFrom reads back, so a written rest round-trips.
    return aValue.left(250);
}

TDateTime ReadSlashDate(const QString& aText)
{
    // Dropping the slashes turns the ten columns yyyy/mm/dd into eight digits; ten blanks become
    // an empty text.
    return CompactTextToDateTime(RemoveChar(aText, u'/').trimmed());
}

QString WriteSlashDate(TDateTime aDate)
{
    // A date below 1 (zero or an open bound) is written as ten blanks, so the following columns
    // keep their place; any other date is ten characters wide.
    if (aDate < 1)
        return Blanks(10);
    return FormatDateTimeKv(u"yyyy'/'mm'/'dd"_s, aDate);
}

} // namespace

Tvyn6DataInfo::Tvyn6DataInfo(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                             bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

Tvyn6DataImageListe* Tvyn6DataInfo::ImageListe() const
{
    // The info is never made const: the list becomes its child list.
    if (fImageListe == nullptr)
        fImageListe = std::make_unique<Tvyn6DataImageListe>(Rootvyn6Dataobject(), const_cast<Tvyn6DataInfo*>(this));
    // Later calls return the same list, so the list filled while reading XML is the one callers
    // get.
    return fImageListe.get();
}

QString Tvyn6DataInfo::ElementName(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType)
{
    // Example: designation 10 of a kind whose short tag is "TEC" gives "TEC10".
    QString tag = vyn6InformationFieldTypeKuerzel(aInformationFieldType);
    // The undefined kind has no short tag; a bare number is no valid
    // element name, so its texts are written as "NDEF" + number.
    if (tag.isEmpty())
        tag = u"NDEF"_s;
    return tag + QString::number(aBezeichnungsNr);
}

void Tvyn6DataInfo::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // An info that never had a text writes none. Once any kind exists, all 10 × 34 elements are
    // written, empty ones included. The kinds never written read as empty through Texts.
    if (!fInfotext.empty())
        for (int nr = 1; nr <= 10; ++nr)
            for (int type = 0; type < FieldTypeCount; ++type) {
                const auto kind = static_cast<Tvyn6InformationFieldType>(type);
                WriteXmlElement(aStream, ElementName(nr, kind), Texts(kind).Value[static_cast<size_t>(nr)], true,
                                true);
            }
    // Without a list, empty DIL start and end tags are written by hand, so the output does not
    // depend on whether ImageListe was ever called.
    if (fImageListe != nullptr) {
        fImageListe->SaveToXmlStream(aStream);
    } else {
        // What the empty list writes.
        WriteXmlTag(aStream, u"DIL"_s, false);
        WriteXmlTag(aStream, u"DIL"_s, true);
    }
}

void Tvyn6DataInfo::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                const QString& aElement, const QString& aValue,
                                const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (vynxIsValuePart(PartType)) {
        // A tag outside the table is ignored here. A found slot stores the value under its number,
        // and creates the kind if it is new.
        const auto slot = ElementSlots().constFind(aElement.toUpper());
        if (slot != ElementSlots().cend())
            MutableTexts(static_cast<Tvyn6InformationFieldType>(slot->second))
                .Value.Set(static_cast<size_t>(slot->first), aValue);
    } else if (PartType == ptStartTag && AttribName.isEmpty() && vynxSameTag(aElement, "DIL"_L1)) {
        // The list's start tag, seen without attribute parts, hands the parser to the list, which
        // is created here if needed.
        ImageListe()->SetXmlparser(Sender, this);
    }
}

QString Tvyn6DataInfo::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    using Item = TkvLanguageItems_Vyn6;
    // The owner decides the prefix: a lens gives the info-for-lens text and its first EDV code,
    // and a coating its own text and code. Any other parent keeps aName.
    if (const LensRecordView* lens = ParentGlas())
        return TCustomVynxObject::ProtokollPrefix(aKind, LanguageItemText(Item::vyn6Lng000_InfozumGlas) + u" "_s)
               + lens->GlasEdvCode1();
    if (const CoatingRecordView* coating = ParentBeschichtung())
        return TCustomVynxObject::ProtokollPrefix(aKind,
                                                  LanguageItemText(Item::vyn6Lng000_InfoZurBeschichtung) + u" "_s)
               + coating->BeschichtungEdvCode1();
    return TCustomVynxObject::ProtokollPrefix(aKind, aName);
}

const LensRecordView* Tvyn6DataInfo::ParentGlas() const
{
    // dynamic_cast gives nullptr when the parent is no lens, and for a null parent.
    return dynamic_cast<const LensRecordView*>(Parent());
}

const CoatingRecordView* Tvyn6DataInfo::ParentBeschichtung() const
{
    return dynamic_cast<const CoatingRecordView*>(Parent());
}

void Tvyn6DataInfo::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Assigning a new vector frees the kinds and their capacity, which clear() would keep. The
    // info then writes no texts again.
    fInfotext = std::vector<KindTexts>();
    // The image list is emptied, not deleted, so a pointer to it still points to the same list.
    if (fImageListe != nullptr)
        fImageListe->ClearData(InitData);
}

const TBezeichnungData& Tvyn6DataInfo::Texts(Tvyn6InformationFieldType aInformationFieldType) const
{
    // One shared empty set stands for every kind never written, so reading never adds an entry.
    static const TBezeichnungData kEmpty;
    for (const KindTexts& kind : fInfotext)
        if (kind.Kind == int(aInformationFieldType))
            return kind.Texts;
    return kEmpty;
}

TBezeichnungData& Tvyn6DataInfo::MutableTexts(Tvyn6InformationFieldType aInformationFieldType)
{
    // The reference lasts until the next kind is added: callers use it at once.
    for (KindTexts& kind : fInfotext)
        if (kind.Kind == int(aInformationFieldType))
            return kind.Texts;
    // Grown by one: an info holds a few kinds, and doubling would leave a
    // third of the block unused on average.
    if (fInfotext.size() == fInfotext.capacity())
        fInfotext.reserve(fInfotext.size() + 1);
    // A new kind starts empty and goes at the end, which keeps the order of first writes.
    fInfotext.push_back(KindTexts{int(aInformationFieldType), TBezeichnungData()});
    return fInfotext.back().Texts;
}

QString Tvyn6DataInfo::GetInfotext(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType) const
{
    // An out-of-range number or kind reads as empty and leaves fInfotext untouched.
    if (!ValidNr(aBezeichnungsNr) || !ValidType(aInformationFieldType))
        return QString();
    return Texts(aInformationFieldType).Value[static_cast<size_t>(aBezeichnungsNr)];
}

void Tvyn6DataInfo::SetInfotext(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType,
                                const QString& Value)
{
    if (!ValidNr(aBezeichnungsNr) || !ValidType(aInformationFieldType))
        return;
    // Writing even an empty text creates the kind, and from then on xmlWriteFields writes all
    // kinds.
    MutableTexts(aInformationFieldType).Value.Set(static_cast<size_t>(aBezeichnungsNr), Value);
}

QString Tvyn6DataInfo::InfoText123(int aIndex, TBezeichnung123Order aStufenweiseAbwaerts,
                                   Tvyn6InformationFieldType aInformationFieldType) const
{
    if (!ValidType(aInformationFieldType))
        return QString();
    // Only the kind is checked here; aIndex goes to Value123 as given.
    return Texts(aInformationFieldType).Value123(aIndex, aStufenweiseAbwaerts);
}

QString Tvyn6DataInfo::GetInfotextRow(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType,
                                      int aRow) const
{
    TStringList lines;
    lines.SetText(GetInfotext(aBezeichnungsNr, aInformationFieldType));
    // Rows outside 1..line count read as empty, as do all rows of an invalid number or kind
    // through GetInfotext.
    return aRow >= 1 && aRow <= lines.Count() ? lines.Strings(aRow - 1) : QString();
}

namespace {

// The number of lines of a text whose every line ends with CR LF and holds
// no other line break (so that splitting it into lines and joining them
// again gives the text back); -1 for other texts.
int TerminatedLineCount(const QString& aText)
{
    // Examples: "a\r\nb\r\n" gives 2, "" gives 0, "a\r\nb" gives -1 (no final CR LF) and
    // "a\rb\r\n" gives -1 (lone CR).
    int lines = 0;
    const qsizetype size = aText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = aText[i].unicode();
        if (c == u'\n')
            return -1;
        // A CR must be followed by an LF; the pair counts as one line and the LF is skipped.
        if (c == u'\r') {
            if (i + 1 >= size || aText[i + 1] != u'\n')
                return -1;
            ++lines;
            ++i;
        }
    }
    return size == 0 || aText.endsWith(u"\r\n"_s) ? lines : -1;
}

} // namespace

void Tvyn6DataInfo::SetInfotextRow(int aBezeichnungsNr, Tvyn6InformationFieldType aInformationFieldType,
                                   int aRow, const QString& Value)
{
    // Rows above 999, or an invalid number or kind, are ignored.
    if (aRow < 1 || aRow > 999 || !ValidNr(aBezeichnungsNr) || !ValidType(aInformationFieldType))
        return;
    // Read through Texts, so testing for the fast path adds no kind.
    const QString& text = Texts(aInformationFieldType).Value[static_cast<size_t>(aBezeichnungsNr)];
    // The usual case, a row below the last one: the empty rows and the row
    // are appended in place (the text grows by doubling, so setting a
    // text's rows one by one copies it a few times, not once per row).
    const int count = TerminatedLineCount(text);
    // Example: with "a\r\nb\r\n" (count 2), row 4 and value "d", one empty row and then "d" are
    // appended, giving "a\r\nb\r\n\r\nd\r\n". A value holding a break would add rows, so it takes
    // the slow path.
    if (count >= 0 && aRow > count && !Value.contains(u'\r') && !Value.contains(u'\n')) {
        // Taken only now, and text is not used after it, because adding a kind can move the vector
        // that text may refer to.
        QString& kept = MutableTexts(aInformationFieldType).Value[static_cast<size_t>(aBezeichnungsNr)];
        for (int row = count + 1; row < aRow; ++row)
            kept += u"\r\n"_s;
        kept += Value;
        kept += u"\r\n"_s;
        return;
    }
    // Rows inside the text, texts with other breaks and values holding breaks come here, and the
    // whole text is rebuilt.
    TStringList lines;
    lines.SetText(text);
    while (lines.Count() < aRow)
        lines.Add(QString());
    lines.Put(aRow - 1, Value);
    SetInfotext(aBezeichnungsNr, aInformationFieldType, lines.Text());
}

void Tvyn6DataInfo::ShareTexts(Rm2SharedTexts& aSharedTexts)
{
    for (KindTexts& kind : fInfotext) {
        for (size_t nr = 1; nr <= 10; ++nr) {
            // Number 1 is always looked at; the loop stops after it when HasOthers is false.
            if (nr != 1 && !kind.Texts.Value.HasOthers())
                break;
            QString& text = kind.Texts.Value[nr];
            if (text.isEmpty())
                continue;
            // A text that grew row by row has room to spare; the pool's own
            // texts have none, so squeezing never copies a pooled text.
            if (text.capacity() > text.size())
                text.squeeze();
            // The pool returns its text equal to this one, and that text replaces the one held.
            text = aSharedTexts(text);
        }
    }
}

void InfotextRowWriter::Take(Tvyn6DataInfo& aInfo, int aBezeichnungsNr,
                             Tvyn6InformationFieldType aInformationFieldType)
{
    fInfo = &aInfo;
    fNr = aBezeichnungsNr;
    fKind = aInformationFieldType;
    fText = aInfo.GetInfotext(aBezeichnungsNr, aInformationFieldType);
    // fLines is -1 for a text not in CR LF form, which keeps SetRow off its fast path for it.
    fLines = TerminatedLineCount(fText);
    fChanged = false;
}

void InfotextRowWriter::SetRow(Tvyn6DataInfo& aInfo, int aBezeichnungsNr,
                               Tvyn6InformationFieldType aInformationFieldType, int aRow, const QString& aValue)
{
    if (aRow < 1 || aRow > 999 || !ValidNr(aBezeichnungsNr) || !ValidType(aInformationFieldType))
        return;
    // A row of another info, number or kind first writes back the kept text, then takes the new
    // one from its info.
    if (&aInfo != fInfo || aBezeichnungsNr != fNr || aInformationFieldType != fKind) {
        Flush();
        Take(aInfo, aBezeichnungsNr, aInformationFieldType);
    }
#ifdef LPL_CHECK_CACHES
    // In cache-check builds the kept line count is compared with a fresh count of fText.
    CheckCacheHit("info text rows", fLines, [this] { return TerminatedLineCount(fText); });
#endif
    // SetInfotextRow's usual case, on the text kept here.
    if (fLines >= 0 && aRow > fLines && !aValue.contains(u'\r') && !aValue.contains(u'\n')) {
        for (int row = fLines + 1; row < aRow; ++row)
            fText += u"\r\n"_s;
        fText += aValue;
        fText += u"\r\n"_s;
        // The padding rows and the new row all end with CR LF, so the line count is now aRow.
        // fChanged marks the info's copy as stale until Flush.
        fLines = aRow;
        fChanged = true;
        return;
    }
    // The kept text is written back first so SetInfotextRow works on it, and the result is taken
    // again, so writer and info agree.
    Flush();
    aInfo.SetInfotextRow(aBezeichnungsNr, aInformationFieldType, aRow, aValue);
    Take(aInfo, aBezeichnungsNr, aInformationFieldType);
}

void InfotextRowWriter::Flush()
{
    // Only a changed text is written, so Flush does nothing after a slow-path row or with nothing
    // kept; afterwards the writer holds no info.
    if (fInfo != nullptr && fChanged)
        fInfo->SetInfotext(fNr, fKind, fText);
    fInfo = nullptr;
    fText.clear();
    fLines = -1;
    fChanged = false;
}

void Tvyn6DataInfo::WolkrathInfotextToRec(int aBezeichnungsNr, Tvyn6DataInfoWolkrathValueRec& aRec) const
{
    // The record is reset first, so the fields of missing lines end empty or zero.
    aRec = Tvyn6DataInfoWolkrathValueRec();
    const QStringList l81 = SplitCrLf(GetInfotext(aBezeichnungsNr, iftIntern81));
    QString line = Line(l81, 1);
    aRec.R_81_1_Glascode = Columns(line, 1, 6).trimmed();
    aRec.R_81_1_Oberflaeche = Columns(line, 7, 9).trimmed();
    aRec.R_81_1_Farbe = Columns(line, 10, 12).trimmed();
    aRec.R_81_1_Rest = RestFrom(line, 13);
    line = Line(l81, 2);
    aRec.R_81_2_Farbcode = Columns(line, 1, 3).trimmed();
    aRec.R_81_2_Rest = RestFrom(line, 4);
    line = Line(l81, 3);
    aRec.R_81_3_Oberfaechencode = Columns(line, 1, 3).trimmed();
    aRec.R_81_3_Rest = RestFrom(line, 4);
    line = Line(l81, 4);
    // Four digits of hundredths: "0150" gives 150 / 100.0 = 1.5.
    aRec.R_81_4_OfficeAddition = StrToIntOrZero(Columns(line, 1, 4).trimmed()) / 100.0;
    aRec.R_81_4_Rest = RestFrom(line, 5);
    line = Line(l81, 5);
    aRec.R_81_5_NOTP = Columns(line, 1, 4).trimmed();
    aRec.R_81_5_Rest = RestFrom(line, 5);
    aRec.R_81_6_Rest = RestFrom(Line(l81, 6), 1);
    line = Line(l81, 7);
    aRec.R_81_7_LieferbarAb = ReadSlashDate(Columns(line, 1, 10));
    aRec.R_81_7_Rest = RestFrom(line, 11);
    line = Line(l81, 8);
    aRec.R_81_8_LieferbarBis = ReadSlashDate(Columns(line, 1, 10));
    aRec.R_81_8_Rest = RestFrom(line, 11);
    for (int i = 0; i < 22; ++i)
        aRec.R_81_Rest_9_30[static_cast<size_t>(i)] = RestFrom(Line(l81, 9 + i), 1);

    const QStringList l82 = SplitCrLf(GetInfotext(aBezeichnungsNr, iftIntern82));
    aRec.R_82_1_Fielmanncode = Line(l82, 1);
    aRec.R_82_2_ApolloCode = Line(l82, 2);
    aRec.R_82_3_PearleCode = Line(l82, 3);
    aRec.R_82_4_Instrumentarium = Line(l82, 4);
    for (int i = 0; i < 4; ++i)
        aRec.R_82_Hersteller_5_8[static_cast<size_t>(i)] = Line(l82, 5 + i);
    for (int i = 0; i < 5; ++i)
        aRec.R_82_Rest_9_13[static_cast<size_t>(i)] = Line(l82, 9 + i);
    for (int i = 0; i < 4; ++i)
        aRec.R_82_InputCode_100_103[static_cast<size_t>(i)] = Line(l82, 100 + i);

    const QStringList l83 = SplitCrLf(GetInfotext(aBezeichnungsNr, iftIntern83));
    aRec.R_83_1_BezeichnungTableau = Line(l83, 1);
    aRec.R_83_2_BezeichnungLieferschein = Line(l83, 2);
    aRec.R_83_3_BezeichnungRechnung = Line(l83, 3);
    aRec.R_83_4_BezeichnungGlastuete = Line(l83, 4);
    for (int i = 0; i < 6; ++i)
        aRec.R_83_Rest_5_10[static_cast<size_t>(i)] = Line(l83, 5 + i);

    // Kinds are counted from iftIntern84, 16 of them, each as a whole text.
    for (int i = 0; i < 16; ++i)
        aRec.R_84_99[static_cast<size_t>(i)] =
            GetInfotext(aBezeichnungsNr, static_cast<Tvyn6InformationFieldType>(iftIntern84 + i));
}

void Tvyn6DataInfo::WolkrathRecToInfotext(int aBezeichnungsNr, const Tvyn6DataInfoWolkrathValueRec& aRec)
{
    QStringList l81;
    l81 << Column(aRec.R_81_1_Glascode, 6) + Column(aRec.R_81_1_Oberflaeche, 3)
               + Column(aRec.R_81_1_Farbe, 3) + Rest(aRec.R_81_1_Rest);
    l81 << Column(aRec.R_81_2_Farbcode, 3) + Rest(aRec.R_81_2_Rest);
    l81 << Column(aRec.R_81_3_Oberfaechencode, 3) + Rest(aRec.R_81_3_Rest);
    // Hundredths, rounded half to even.
    const auto hundredths = static_cast<qint64>(std::nearbyint(aRec.R_81_4_OfficeAddition * 100.0));
    // Example: 1.5 gives 150, written as "0150".
    l81 << IntToZeroPaddedText(hundredths, 4) + Rest(aRec.R_81_4_Rest);
    l81 << Column(aRec.R_81_5_NOTP, 4) + Rest(aRec.R_81_5_Rest);
    l81 << Rest(aRec.R_81_6_Rest);
    l81 << WriteSlashDate(aRec.R_81_7_LieferbarAb) + Rest(aRec.R_81_7_Rest);
    l81 << WriteSlashDate(aRec.R_81_8_LieferbarBis) + Rest(aRec.R_81_8_Rest);
    for (const QString& rest : aRec.R_81_Rest_9_30)
        l81 << Rest(rest);
    // Lines are joined with CR LF between them and none after the last.
    SetInfotext(aBezeichnungsNr, iftIntern81, l81.join(u"\r\n"_s));

    QStringList l82;
    l82 << aRec.R_82_1_Fielmanncode << aRec.R_82_2_ApolloCode << aRec.R_82_3_PearleCode
        << aRec.R_82_4_Instrumentarium;
    for (const QString& value : aRec.R_82_Hersteller_5_8)
        l82 << value;
    for (const QString& value : aRec.R_82_Rest_9_13)
        l82 << value;
    while (l82.size() < 99)
        l82 << QString();
    for (const QString& value : aRec.R_82_InputCode_100_103)
        l82 << value;
    SetInfotext(aBezeichnungsNr, iftIntern82, l82.join(u"\r\n"_s));

    QStringList l83;
    l83 << aRec.R_83_1_BezeichnungTableau << aRec.R_83_2_BezeichnungLieferschein
        << aRec.R_83_3_BezeichnungRechnung << aRec.R_83_4_BezeichnungGlastuete;
    for (const QString& value : aRec.R_83_Rest_5_10)
        l83 << value;
    SetInfotext(aBezeichnungsNr, iftIntern83, l83.join(u"\r\n"_s));

    // Each of the kinds 84..99 gets its whole text, so an empty one still creates its kind.
    for (int i = 0; i < 16; ++i)
        SetInfotext(aBezeichnungsNr, static_cast<Tvyn6InformationFieldType>(iftIntern84 + i),
                    aRec.R_84_99[static_cast<size_t>(i)]);
}
