#pragma once
// XML binding base: objects that save themselves as one XML element and load
// themselves back through TkvXMLParser.
//
// Deriving a class:
//   - TagName(): the element name (every concrete class answers it);
//   - Clear(): sets the defaults (call the inherited Clear first); it runs
//     once after construction when the object is made by kvXmlCreate<T>(),
//     and before every load;
//   - WriteContent(stream): the inner XML, through the writer routines of
//     xml_procs.h (call the inherited WriteContent first);
//   - SetElementValue / SetElementValueWithAttrib: a text arrived for an
//     inner element while loading (element names: compare ignoring case);
//   - ChildObjectFromTag(element): the owned child object that takes over the
//     parser at that start tag, or nullptr;
//   - a list (TkvXmlBaseObjectList) answers CreateItemFromTag(element) with a
//     new item for each item element.
//
// Hand-over while loading: the holder whose XmlScanLine meets the start tag of
// a child calls child->TakeXmlParser(parser, this); the child's XmlScanLine
// becomes the parser's callback and receives the remaining attribute reports
// of its start tag, its inner elements and its own end tag, at which it calls
// giver->TakeXmlParser(parser, nullptr) so the holder carries on.

#include "base/xml/xml_parser.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TkvXmlBaseObject {
public:
    TkvXmlBaseObject() = default;
    virtual ~TkvXmlBaseObject() = default;
    TkvXmlBaseObject(const TkvXmlBaseObject&) = delete;
    TkvXmlBaseObject& operator=(const TkvXmlBaseObject&) = delete;

    // ---- virtual operations ----
    // The object's scan-line callback while it holds the parser.
    virtual void XmlScanLine(TkvXMLParser* Sender, TPartType PartType,
                             const QString& aElementpath, const QString& aElement,
                             const QString& aValue, const QString& AttribName,
                             const QString& AttribValue);
    // Makes this object the parser's current callback; a giver given is
    // remembered (a nullptr keeps the one stored).
    virtual void TakeXmlParser(TkvXMLParser* aParser, TkvXmlBaseObject* aGiver);
    virtual void SetElementValue(const QString& aElement, const QString& aValue);
    virtual void SetElementValueWithAttrib(const QString& aElement, const QString& aAttribName,
                                           const QString& aAttribValue, const QString& aValue);
    virtual void WriteContent(QIODevice& aStream) const;
    virtual TkvXmlBaseObject* ChildObjectFromTag(const QString& aElement);
    // After the object's own end tag was handled.
    virtual void ElementEnd();
    virtual void AfterLoad();
    // Copies through XML; raises Exception when the tag names differ.
    virtual void Assign(const TkvXmlBaseObject& aSource);
    virtual void Clear();
    virtual QString TagName() const = 0;

    // Runs Clear once; kvXmlCreate calls it after construction.
    void AfterConstruction() { Clear(); }

    // ---- saving ----
    // "<?xml version="1.0"?>" followed by the element.
    void SaveToStream(QIODevice& aXmlstream) const;
    // Start tag, WriteContent, end tag.
    void WriteToStream(QIODevice& aStream) const;
    // The whole document as bytes.
    QByteArray SaveToBytes() const;
    // Replaces the file through a temporary file. With aCreateBackup an
    // existing file is first copied to <file>.<yyyymmddhhnnss>.bak (taken from
    // aNow, the current time when null); when that name is taken, a free name
    // <file>.<stamp>-2.bak, -3 ... is used, so no backup is ever overwritten.
    // A failed backup copy does not stop the save. Raises EInOutError when the
    // file cannot be written (the old file then stays as it was).
    void SaveToFile(const QString& aFilename, bool aCreateBackup,
                    const QDateTime& aNow = QDateTime()) const;

    // ---- loading ----
    // Checks the document (well-formed, root element = TagName ignoring ASCII
    // case) before anything changes, then Clear, scan, AfterLoad. A malformed
    // document or another root raises and leaves the object unchanged.
    void LoadFromStream(QIODevice& aStream);
    void LoadFromBytes(const QByteArray& aBytes);
    // Raises EInOutError when the file cannot be read.
    void LoadFromFile(const QString& aFilename);
    // The text as CR LF ended lines (UTF-8, or Windows-1252 when the text
    // declares another encoding), loaded by LoadFromStream.
    void LoadFromXMLString(const QString& astring);

    // The document as text: the lines of SaveToStream, each ended by CR LF.
    QString Text() const;
    void SetText(const QString& aText) { LoadFromXMLString(aText); }

    TkvXmlBaseObject* kvXMLParserUebergebenVon() const { return fkvXMLParserUebergebenVon; }
    const QString& AttribName() const { return fAttribName; }
    const QString& AttribValue() const { return fAttribValue; }

protected:
    // The parser this object last took over; valid only while a load runs.
    TkvXMLParser* kvXMLParser() const { return fkvXMLParser; }

private:
    TkvXmlBaseObject* fkvXMLParserUebergebenVon = nullptr;
    TkvXMLParser* fkvXMLParser = nullptr;
    QString fAttribName;
    QString fAttribValue;
};

// Marks objects that serve as list items.
class TkvXmlBaseObjectItem : public TkvXmlBaseObject {
};

// An owning list of XML child objects in document order.
class TkvXmlBaseObjectList : public TkvXmlBaseObject {
public:
    void XmlScanLine(TkvXMLParser* Sender, TPartType PartType, const QString& aElementpath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // The base content, then every child's WriteToStream in list order.
    void WriteContent(QIODevice& aStream) const override;
    // The base Clear, then frees all children.
    void Clear() override;
    // A new child for this start tag, or nullptr (nullptr in the base).
    virtual std::unique_ptr<TkvXmlBaseObject> CreateItemFromTag(const QString& aElement);

    int Count() const { return static_cast<int>(fDataList.size()); }
    // The child, or nullptr outside 0 .. Count - 1.
    TkvXmlBaseObject* ObjectFromIndex(int aIndex) const;
    // Appends the child (the list owns it from then on); returns its index.
    int Add(std::unique_ptr<TkvXmlBaseObject> aObject);
    // Removes and frees the child; an index outside the list raises
    // EkvArgumentOutOfRangeException.
    void Delete(int aIndex);
    // Removes and frees the child when it is in the list.
    void DeleteObject(TkvXmlBaseObject* aObject);
    // CreateItemFromTag; a child it returns is appended and returned.
    TkvXmlBaseObject* AddItemFromTag(const QString& aElement);
    // Appends every child, in order, to the other list and empties this one.
    // Lists of different classes raise Exception and stay unchanged.
    void MoveItemsTokvXmlObjectList(TkvXmlBaseObjectList& aKvXmlBaseObjectList);

private:
    std::vector<std::unique_ptr<TkvXmlBaseObject>> fDataList;
};

// Creates an object and runs its Clear once, so that the defaults of a class
// are those of its Clear.
template <class T, class... TArgs>
std::unique_ptr<T> kvXmlCreate(TArgs&&... aArgs)
{
    auto object = std::make_unique<T>(std::forward<TArgs>(aArgs)...);
    object->AfterConstruction();
    return object;
}
