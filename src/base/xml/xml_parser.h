#pragma once
// TkvXMLParser: walks a whole XML document once and reports every tag,
// attribute and text to one replaceable scan-line callback, together with the
// element path of the report (the open elements from the root down, each
// preceded by "/", as in "/ROOT/CHILD").
//
// Objects that read themselves hand the callback on to their children while
// the scan runs: either by installing the child's handler (SetOnScanLine) and
// taking it back at the child's end tag, or through the stack of callbacks
// (PushScanlineProc at the child's start tag, PopScanlineProc at its end tag).
// A handler installed while a report is handled receives every following
// report, including the remaining attribute reports of the same start tag.
//
// The document is checked before anything is reported: malformed XML (an
// unclosed or mismatched element, an unknown entity, a broken tag, no root
// element, nesting deeper than MaxNestingDepth) raises EkvXmlParseError (an
// EInOutError, base/exceptions.h) with line and column, and no report is made. External entities are never read
// and no entity declared in a DTD is expanded; only the five predefined
// entities and character references are resolved.
//
// Encoding: a document without an encoding declaration, or one declaring
// UTF-8, is read as UTF-8, except that a stretch of text between references
// that is not valid UTF-8 is taken as Windows-1252 (hand-edited files with
// raw umlauts stay readable). A document declaring another encoding is read
// as Windows-1252.

#include "base/exceptions.h"
#include "base/xml/xml_procs.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TkvXMLParser;

// The scan-line callback: Sender, PartType, aElementpath, aElement, aValue,
// AttribName, AttribValue. An empty std::function is the empty callback.
using TkvXMLParserScanline =
    std::function<void(TkvXMLParser* Sender, TPartType PartType, const QString& aElementpath,
                       const QString& aElement, const QString& aValue,
                       const QString& AttribName, const QString& AttribValue)>;

// Binds a member function of the form of TkvXMLParserScanline to an object.
template <class T>
TkvXMLParserScanline kvBindScanline(T* aObject,
                                    void (T::*aMethod)(TkvXMLParser*, TPartType, const QString&,
                                                       const QString&, const QString&,
                                                       const QString&, const QString&))
{
    return [aObject, aMethod](TkvXMLParser* s, TPartType p, const QString& path,
                              const QString& e, const QString& v, const QString& an,
                              const QString& av) { (aObject->*aMethod)(s, p, path, e, v, an, av); };
}

class TkvXMLParser {
public:
    // Deeper nesting than this is refused as malformed.
    static constexpr int MaxNestingDepth = 512;

    TkvXMLParser();
    ~TkvXMLParser();
    TkvXMLParser(const TkvXMLParser&) = delete;
    TkvXMLParser& operator=(const TkvXMLParser&) = delete;

    // The document: exactly these bytes, ending at their end or at a zero byte.
    void LoadFromBuffer(const QByteArray& aDocument);
    // All bytes of the stream from its start.
    void LoadFromStream(QIODevice& aStream);
    const QByteArray& Document() const { return fDocument; }

    const TkvXMLParserScanline& OnScanLine() const;
    void SetOnScanLine(TkvXMLParserScanline aProc);
    // Pushes the current callback (also an empty one), then makes aProc current.
    void PushScanlineProc(TkvXMLParserScanline aProc);
    // Makes the top entry of the stack current; an empty stack raises
    // EkvException and leaves the current callback unchanged.
    void PopScanlineProc();
    int ScanlineProcStackCount() const { return static_cast<int>(fScanlineProcStack.size()); }

    // Scans forward from the current position to the first start tag and
    // compares its name with aTagname ignoring ASCII case. An empty-element
    // root does not count; the end of the document (or malformed XML before
    // the first start tag) gives false. Nothing is reported.
    bool CompareFirstStartTag(const QString& aTagname);

    // Raises EkvXmlParseError when the document is not well-formed.
    void CheckWellFormed();
    // The name of the root element (start or empty tag); raises when the
    // document is malformed.
    QString RootElementName();

    // Checks the document, then scans it from its beginning and reports every
    // part. Returns after the root element's end.
    void ScanAll();

private:
    using Callback = std::shared_ptr<const TkvXMLParserScanline>;
    void Replace(Callback aProc);
    void Report(TPartType aType, const QString& aPath, const QString& aElement,
                const QString& aValue, const QString& aAttribName, const QString& aAttribValue);

    QByteArray fDocument;
    bool fUtf8 = true;
    bool fChecked = false;
    qsizetype fComparePosition = -1; // CompareFirstStartTag's position, -1: start
    Callback FOnScanLine;            // empty: no callback
    std::vector<Callback> fScanlineProcStack;
    int fReporting = 0;             // reports in progress
    std::vector<Callback> fRetired; // replaced while a report ran
};
