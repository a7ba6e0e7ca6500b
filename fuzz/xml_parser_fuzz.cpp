// Fuzz target of the XML reader: any bytes must either scan or end in a clean
// exception (Exception and its kin), never in a crash, a hang or a leak.
//
// Checked on the way:
//  - the reports of a scan are consistent: every end tag closes the element
//    opened last, the path of a start tag is its parent's path plus "/name",
//    the path after an end tag is the parent's path, and the stack of
//    scan-line callbacks (pushed at each start tag, popped at its end tag) is
//    empty again at the end;
//  - a document that scans has a root element, and the root name agrees with
//    the first start tag;
//  - the binding base loads the document through the hand-over of the parser
//    between nested objects, and what it saves (bytes or text) loads back to
//    the same bytes.
#include "fuzz_check.h"
#include "base/exceptions.h"
#include "base/xml/xml_objects.h"
#include "base/xml/xml_parser.h"
#include "base/xml/xml_procs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A broken expectation is a finding: it names itself and aborts.
bool IsReserved(const QString& aElement)
{
    for (const char* name : {"DOC", "ITEM", "SUB"})
        if (aElement.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Texts outside an inner element, of an object's own element and texts of
// blanks only do not survive a save; they are not kept.
bool Keeps(const QString& aElement, const QString& aValue)
{
    if (aElement.isEmpty() || IsReserved(aElement) || aValue.trimmed().isEmpty())
        return false;
    return true;
}

// An item keeps the texts of its inner elements in order and owns one nested
// item, made at the first <SUB> start tag.
class TFuzzItem : public TkvXmlBaseObjectItem {
public:
    explicit TFuzzItem(QString aTag) : fTag(std::move(aTag)) {}

    QString TagName() const override { return fTag; }

    void Clear() override
    {
        TkvXmlBaseObjectItem::Clear();
        fValues.clear();
        fSub.reset();
    }

    void SetElementValue(const QString& aElement, const QString& aValue) override
    {
        if (!Keeps(aElement, aValue))
            return;
        fValues.emplace_back(aElement, aValue);
    }

    TkvXmlBaseObject* ChildObjectFromTag(const QString& aElement) override
    {
        if (aElement.compare(QLatin1String("SUB"), Qt::CaseInsensitive) != 0)
            return nullptr;
        if (!fSub)
            fSub = kvXmlCreate<TFuzzItem>(QStringLiteral("SUB"));
        return fSub.get();
    }

    void WriteContent(QIODevice& aStream) const override
    {
        TkvXmlBaseObjectItem::WriteContent(aStream);
        for (const auto& [element, value] : fValues)
            WriteXmlElement(aStream, element, value, true, false);
        if (fSub)
            fSub->WriteToStream(aStream);
    }

private:
    QString fTag;
    std::vector<std::pair<QString, QString>> fValues;
    std::unique_ptr<TFuzzItem> fSub;
};

// The document: a list of <ITEM> children plus values of its own.
class TFuzzDoc : public TkvXmlBaseObjectList {
public:
    QString TagName() const override { return QStringLiteral("DOC"); }

    void Clear() override
    {
        TkvXmlBaseObjectList::Clear();
        fValues.clear();
    }

    void SetElementValue(const QString& aElement, const QString& aValue) override
    {
        if (!Keeps(aElement, aValue))
            return;
        fValues.emplace_back(aElement, aValue);
    }

    std::unique_ptr<TkvXmlBaseObject> CreateItemFromTag(const QString& aElement) override
    {
        if (aElement.compare(QLatin1String("ITEM"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return kvXmlCreate<TFuzzItem>(QStringLiteral("ITEM"));
    }

    void WriteContent(QIODevice& aStream) const override
    {
        for (const auto& [element, value] : fValues)
            WriteXmlElement(aStream, element, value, true, false);
        TkvXmlBaseObjectList::WriteContent(aStream);
    }

private:
    std::vector<std::pair<QString, QString>> fValues;
};

// Scans with a callback that pushes itself at every start tag and pops at
// every end tag, and checks the reports against its own element stack.
void ScanReports(const QByteArray& aInput)
{
    TkvXMLParser parser;
    parser.LoadFromBuffer(aInput);
    QString root;
    try {
        root = parser.RootElementName();
    } catch (const Exception&) {
        // malformed: the scan must refuse it as well, before any report
        int reports = 0;
        parser.SetOnScanLine([&reports](TkvXMLParser*, TPartType, const QString&, const QString&,
                                        const QString&, const QString&, const QString&) {
            ++reports;
        });
        try {
            parser.ScanAll();
            CHECK(false);
        } catch (const Exception&) {
        }
        CHECK(reports == 0);
        return;
    }
    CHECK(!root.isEmpty());

    std::vector<QString> names;
    std::vector<QString> paths{QString()};
    int reports = 0;
    QString tagPath;
    QString tagName;
    bool seenRoot = false;
    bool rootIsStartTag = false;
    TkvXMLParserScanline proc;
    proc = [&](TkvXMLParser* aSender, TPartType aType, const QString& aPath,
               const QString& aElement, const QString&, const QString& aAttribName,
               const QString&) {
        CHECK(aSender == &parser);
        ++reports;
        switch (aType) {
        case ptStartTag:
        case ptEmptyTag:
            if (!aAttribName.isEmpty()) {
                // an attribute of the tag reported last
                CHECK(aPath == tagPath && aElement == tagName);
                break;
            }
            CHECK(aPath == paths.back() + QLatin1Char('/') + aElement);
            tagPath = aPath;
            tagName = aElement;
            if (!seenRoot) {
                seenRoot = true;
                CHECK(aElement == root);
                rootIsStartTag = aType == ptStartTag;
            }
            if (aType == ptStartTag) {
                names.push_back(aElement);
                paths.push_back(aPath);
                aSender->PushScanlineProc(proc);
            }
            break;
        case ptEndTag:
            CHECK(!names.empty());
            CHECK(names.back() == aElement);
            names.pop_back();
            paths.pop_back();
            CHECK(aPath == paths.back());
            aSender->PopScanlineProc();
            break;
        case ptContent:
        case ptCData:
            CHECK(aPath == paths.back());
            break;
        default:
            break;
        }
    };
    parser.SetOnScanLine(proc);
    parser.ScanAll(); // well-formed: must not raise
    CHECK(seenRoot);
    CHECK(names.empty());
    CHECK(parser.ScanlineProcStackCount() == 0);
    // one pop too many raises and keeps the callback
    try {
        parser.PopScanlineProc();
        CHECK(false);
    } catch (const EkvException&) {
    }
    CHECK(static_cast<bool>(parser.OnScanLine()));

    // the first start tag is the root's unless the root is an empty element
    TkvXMLParser fresh;
    fresh.LoadFromBuffer(aInput);
    CHECK(fresh.CompareFirstStartTag(root) == rootIsStartTag);
}

// Loads the document into the binding objects; what they save, as bytes or as
// text, must load back and save to the same bytes.
void LoadObjects(const QByteArray& aInput)
{
    TFuzzDoc doc;
    try {
        doc.LoadFromBytes(aInput);
    } catch (const Exception&) {
        return;
    }
    const QByteArray saved = doc.SaveToBytes();
    TFuzzDoc again;
    try {
        again.LoadFromBytes(saved);
    } catch (const Exception& e) {
        std::fprintf(stderr, "saved:\n%s\ndoes not load: %s\n",
                     saved.toPercentEncoding(" <>/=\"?").constData(),
                     e.Message().toUtf8().constData());
        CHECK(false);
    }
    CHECK(again.Count() == doc.Count());
    const QByteArray savedAgain = again.SaveToBytes();
    if (savedAgain != saved)
        std::fprintf(stderr, "saved:\n%s\nsaved again:\n%s\n",
                     saved.toPercentEncoding(" <>/=\"?").constData(),
                     savedAgain.toPercentEncoding(" <>/=\"?").constData());
    CHECK(savedAgain == saved);

    // the same through the document text
    TFuzzDoc fromText;
    fromText.SetText(doc.Text());
    CHECK(fromText.SaveToBytes() == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    ScanReports(input);
    LoadObjects(input);
    return 0;
}
