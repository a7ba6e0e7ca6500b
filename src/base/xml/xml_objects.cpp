/*
 * Gives XML-backed objects loading, saving and copying on top of a callback parser. While a
 * document is scanned, the object that owns the current element receives each part through
 * XmlScanLine. A start tag claimed by a child object or a list item hands the parser's callback to
 * that object, and that object's own end tag hands it back to the object that gave it. Saving
 * writes the XML declaration and then, recursively, each object's tag, content and closing tag.
 * TkvXmlBaseObjectList adds an owned, ordered list of items created from tags. Text conversion
 * goes through line-end normalisation and CP1252 or UTF-8 encoding.
 */
#include "base/xml/xml_objects.h"
#include "base/text_compare.h"

#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/xml/xml_procs.h"
#include "platform/cp1252.h"
#include "platform/safe_save.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>

namespace {

// The lines of a text (split at CR LF, CR or LF), each ended by CR LF.
QString LinesWithCrLf(const QString& aText)
{
    QString result;
    result.reserve(aText.size() + 2);
    qsizetype i = 0;
    const qsizetype n = aText.size();
    // Example: "a\nb\r\nc" becomes "a\r\nb\r\nc\r\n". A final line break adds no extra empty line,
    // but "a\n\n" keeps its empty line as "a\r\n\r\n".
    while (i < n) {
        qsizetype end = i;
        while (end < n && aText[end] != QLatin1Char('\r') && aText[end] != QLatin1Char('\n'))
            ++end;
        result.append(QStringView(aText).mid(i, end - i));
        result.append(QLatin1String("\r\n"));
        // A CR LF pair is consumed as a single break; a lone CR or LF is a break of its own.
        if (end < n && aText[end] == QLatin1Char('\r') && end + 1 < n
            && aText[end + 1] == QLatin1Char('\n'))
            ++end;
        i = end + 1;
    }
    return result;
}

// Whether a document text declares an encoding other than UTF-8.
bool DeclaresOtherEncoding(const QString& aText)
{
    // Only a text that begins exactly with "<?xml" can carry a declaration; anything else is
    // treated as UTF-8 by the caller.
    if (!aText.startsWith(QLatin1String("<?xml")))
        return false;
    const qsizetype close = aText.indexOf(QLatin1String("?>"));
    if (close < 0)
        return false;
    // Only the declaration up to "?>" is examined, with XmlDeclarationNamesOtherEncoding.
    return XmlDeclarationNamesOtherEncoding(aText.left(close));
}

QString BackupStamp(const QDateTime& aNow)
{
    // Stamp inserted into backup file names by SaveToFile.
    return DateTimeToYyyymmddhhnnss(false, QDateTimeToDateTime(aNow));
}

} // namespace

// ---- TkvXmlBaseObject ------------------------------------------------------

void TkvXmlBaseObject::XmlScanLine(TkvXMLParser* Sender, TPartType PartType,
                                   const QString& /*aElementpath*/, const QString& aElement,
                                   const QString& aValue, const QString& AttribName,
                                   const QString& AttribValue)
{
    const QString tag = TagName();
    // An object without a tag name takes no part in scanning.
    if (tag.isEmpty())
        return;
    switch (PartType) {
    case ptContent:
        // Content goes to both hooks; the attribute pair passed along is the one from the last
        // start tag this object itself received.
        SetElementValue(aElement, aValue);
        SetElementValueWithAttrib(aElement, fAttribName, fAttribValue, aValue);
        break;
    case ptStartTag:
        fAttribName = AttribName;
        fAttribValue = AttribValue;
        // A claimed child takes over the parser's callback and remembers this object as its giver,
        // so later parts go to the child until its end tag.
        if (TkvXmlBaseObject* child = ChildObjectFromTag(aElement))
            child->TakeXmlParser(Sender, this);
        break;
    case ptEndTag:
        // Only the end of this object's own tag returns the parser. It is handed back with a null
        // giver, so the giver keeps its own giver, and ElementEnd runs after the hand-back.
        if (SameTextAscii(aElement, tag)) {
            fAttribName.clear();
            fAttribValue.clear();
            if (fkvXMLParserUebergebenVon)
                fkvXMLParserUebergebenVon->TakeXmlParser(Sender, nullptr);
            ElementEnd();
        }
        break;
    default:
        break;
    }
}

void TkvXmlBaseObject::TakeXmlParser(TkvXMLParser* aParser, TkvXmlBaseObject* aGiver)
{
    // A hand-back with no giver to an object without a tag name is ignored.
    if (!aGiver && TagName().isEmpty())
        return;
    // A null giver leaves the previously recorded giver in place.
    if (aGiver)
        fkvXMLParserUebergebenVon = aGiver;
    fkvXMLParser = aParser;
    if (aParser)
        aParser->SetOnScanLine(kvBindScanline(this, &TkvXmlBaseObject::XmlScanLine));
}

// The empty hooks below are meant to be overridden by derived classes; the base object stores
// nothing.
void TkvXmlBaseObject::SetElementValue(const QString&, const QString&) {}

void TkvXmlBaseObject::SetElementValueWithAttrib(const QString&, const QString&, const QString&,
                                                 const QString&)
{
}

void TkvXmlBaseObject::WriteContent(QIODevice&) const {}

TkvXmlBaseObject* TkvXmlBaseObject::ChildObjectFromTag(const QString&)
{
    return nullptr;
}

void TkvXmlBaseObject::ElementEnd() {}

void TkvXmlBaseObject::AfterLoad() {}

void TkvXmlBaseObject::Assign(const TkvXmlBaseObject& aSource)
{
    // Tag names are compared with SameTextAscii; different tags throw before this object is
    // touched.
    if (!SameTextAscii(TagName(), aSource.TagName()))
        throw Exception(QStringLiteral("TkvXmlBaseObject.Assign -> Type nicht kompatibel -> ")
                        + TagName() + QLatin1Char('/') + aSource.TagName());
    // The source is written before this object is cleared, so assigning an
    // object to itself keeps its content.
    LoadFromBytes(aSource.SaveToBytes());
}

void TkvXmlBaseObject::Clear() {}

void TkvXmlBaseObject::SaveToStream(QIODevice& aXmlstream) const
{
    // The declaration comes first; WriteToStream then writes only the element.
    kvXMLStreamWrite(aXmlstream, AddXmlDeclaration(QString()));
    WriteToStream(aXmlstream);
}

void TkvXmlBaseObject::WriteToStream(QIODevice& aStream) const
{
    const QString tag = TagName();
    // The opening tag, the content and the closing tag are written in that order; list items nest
    // inside through WriteContent.
    WriteXmlTag(aStream, tag, false);
    WriteContent(aStream);
    WriteXmlTag(aStream, tag, true);
}

QByteArray TkvXmlBaseObject::SaveToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    buffer.close();
    return bytes;
}

void TkvXmlBaseObject::SaveToFile(const QString& aFilename, bool aCreateBackup,
                                  const QDateTime& aNow) const
{
    // The bytes are built before any file is touched, so a failure while building them leaves both
    // file and backup untouched.
    const QByteArray bytes = SaveToBytes();
    if (aCreateBackup && QFile::exists(aFilename)) {
        const QString stamp = BackupStamp(aNow.isValid() ? aNow : QDateTime::currentDateTime());
        // Example: "data.xml" gives "data.xml.<stamp>.bak"; if that exists, "-2", "-3" and so on
        // are added before ".bak". An invalid aNow uses the current time.
        QString backup = aFilename + QLatin1Char('.') + stamp + QLatin1String(".bak");
        for (int n = 2; QFile::exists(backup); ++n)
            backup = aFilename + QLatin1Char('.') + stamp + QLatin1Char('-') + QString::number(n)
                     + QLatin1String(".bak");
        QFile::copy(aFilename, backup); // a failed backup does not stop the save
    }
    // The failure reason reported by SaveFileSafely is carried into the EInOutError message.
    const SaveFileResult saved = SaveFileSafely(aFilename, bytes);
    if (!saved)
        throw EInOutError(QStringLiteral("TkvXmlBaseObject.SaveToFile -> Datei kann nicht geschrieben werden: ")
                        + aFilename + QLatin1String(" -> ") + saved.Reason);
}

void TkvXmlBaseObject::LoadFromBytes(const QByteArray& aBytes)
{
    TkvXMLParser parser;
    parser.LoadFromBuffer(aBytes);
    // Everything that can fail before the first report is checked first, so
    // that a bad document leaves the object as it was.
    const QString root = parser.RootElementName();
    const QString tag = TagName();
    // The root element must match TagName under SameTextAscii, otherwise this throws before Clear
    // runs.
    if (!SameTextAscii(root, tag))
        throw Exception(QStringLiteral("TkvXmlBaseObject.LoadFromStream -> Falsches Wurzelelement -> ")
                        + root + QLatin1String(" statt ") + tag);
    Clear();
    // The root object is its own giver, so its end tag rebinds the parser to itself.
    TakeXmlParser(&parser, this);
    try {
        // ScanAll drives every XmlScanLine call, and with them the hand-overs between objects.
        parser.ScanAll();
    } catch (...) {
        // The parser is local to this method, so the pointer to it is dropped on failure too;
        // Clear has already run, so a failed scan leaves partial content.
        fkvXMLParser = nullptr;
        throw;
    }
    fkvXMLParser = nullptr;
    // AfterLoad runs only after a complete scan.
    AfterLoad();
}

void TkvXmlBaseObject::LoadFromStream(QIODevice& aStream)
{
    // A seekable stream is read from its start; a sequential one only from its current position.
    if (!aStream.isSequential())
        aStream.seek(0);
    LoadFromBytes(aStream.readAll());
}

void TkvXmlBaseObject::LoadFromFile(const QString& aFilename)
{
    QFile file(aFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("TkvXmlBaseObject.LoadFromFile -> Datei kann nicht geöffnet werden: ")
                        + aFilename + QLatin1String(" -> ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // A read error after a successful open is reported separately from an open failure.
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("TkvXmlBaseObject.LoadFromFile -> Datei kann nicht gelesen werden: ")
                        + aFilename + QLatin1String(" -> ") + file.errorString());
    LoadFromBytes(bytes);
}

void TkvXmlBaseObject::LoadFromXMLString(const QString& astring)
{
    const QString lines = LinesWithCrLf(astring);
    // Line ends become CR LF first. A declaration naming another encoding makes the text encode as
    // CP1252, otherwise as UTF-8.
    LoadFromBytes(DeclaresOtherEncoding(lines) ? StringToCp1252(lines) : lines.toUtf8());
}

QString TkvXmlBaseObject::Text() const
{
    // The saved bytes are decoded as CP1252 and their line ends converted to CR LF.
    return LinesWithCrLf(Cp1252ToString(SaveToBytes()));
}

// ---- TkvXmlBaseObjectList --------------------------------------------------

void TkvXmlBaseObjectList::XmlScanLine(TkvXMLParser* Sender, TPartType PartType,
                                       const QString& aElementpath, const QString& aElement,
                                       const QString& aValue, const QString& AttribName,
                                       const QString& AttribValue)
{
    // The base handles the element's own attributes, child objects and end tag first.
    TkvXmlBaseObject::XmlScanLine(Sender, PartType, aElementpath, aElement, aValue, AttribName,
                                  AttribValue);
    if (PartType != ptStartTag || TagName().isEmpty())
        return;
    // Every start tag is offered to CreateItemFromTag. A created item is appended and takes the
    // parser with this list as its giver.
    if (TkvXmlBaseObject* item = AddItemFromTag(aElement))
        item->TakeXmlParser(Sender, this);
}

void TkvXmlBaseObjectList::WriteContent(QIODevice& aStream) const
{
    // The base content comes before the items, which are written in list order.
    TkvXmlBaseObject::WriteContent(aStream);
    for (const auto& item : fDataList)
        item->WriteToStream(aStream);
}

void TkvXmlBaseObjectList::Clear()
{
    TkvXmlBaseObject::Clear();
    // Items are owned, so clearing the list destroys them.
    fDataList.clear();
}

std::unique_ptr<TkvXmlBaseObject> TkvXmlBaseObjectList::CreateItemFromTag(const QString&)
{
    return nullptr;
}

TkvXmlBaseObject* TkvXmlBaseObjectList::ObjectFromIndex(int aIndex) const
{
    // An out-of-range index gives nullptr instead of raising.
    if (aIndex < 0 || aIndex >= Count())
        return nullptr;
    return fDataList[static_cast<size_t>(aIndex)].get();
}

int TkvXmlBaseObjectList::Add(std::unique_ptr<TkvXmlBaseObject> aObject)
{
    CheckArgumentNotNil(aObject.get(), QStringLiteral("TkvXmlBaseObjectList.Add"),
                        QStringLiteral("aObject"));
    fDataList.push_back(std::move(aObject));
    // The new item is always last, so its index is Count() - 1.
    return Count() - 1;
}

void TkvXmlBaseObjectList::Delete(int aIndex)
{
    // Only 0..Count()-1 is accepted; the erased item is destroyed.
    CheckIndexInRange(aIndex, 0, Count() - 1, QStringLiteral("TkvXmlBaseObjectList.Delete"));
    fDataList.erase(fDataList.begin() + aIndex);
}

void TkvXmlBaseObjectList::DeleteObject(TkvXmlBaseObject* aObject)
{
    // Matches by identity, and only the first match is removed. A pointer the list does not hold
    // is ignored; a removed object is destroyed.
    const auto it = std::find_if(fDataList.begin(), fDataList.end(),
                                 [aObject](const auto& item) { return item.get() == aObject; });
    if (it != fDataList.end())
        fDataList.erase(it);
}

TkvXmlBaseObject* TkvXmlBaseObjectList::AddItemFromTag(const QString& aElement)
{
    std::unique_ptr<TkvXmlBaseObject> item = CreateItemFromTag(aElement);
    // A tag for which CreateItemFromTag creates nothing is ignored by the list.
    if (!item)
        return nullptr;
    TkvXmlBaseObject* result = item.get();
    fDataList.push_back(std::move(item));
    return result;
}

void TkvXmlBaseObjectList::MoveItemsTokvXmlObjectList(TkvXmlBaseObjectList& aKvXmlBaseObjectList)
{
    const QString own = ClassNameOf(*this);
    const QString other = ClassNameOf(aKvXmlBaseObjectList);
    // The runtime class names must match, otherwise this throws; moving a list onto itself passes
    // this check and then does nothing.
    if (!SameTextAscii(own, other))
        throw Exception(QStringLiteral("TkvXmlBaseObjectList.MoveItemsTokvXmlObjectList -> "
                                       "Unterschiedliche Klassen können nicht zugewiesen werden: ")
                        + own + QLatin1String(" - ") + other);
    if (&aKvXmlBaseObjectList == this)
        return;
    // Ownership moves to the end of the target in the current order.
    for (auto& item : fDataList)
        aKvXmlBaseObjectList.fDataList.push_back(std::move(item));
    // The moved-from entries are empty pointers, so the source is cleared instead of keeping them.
    fDataList.clear();
}
