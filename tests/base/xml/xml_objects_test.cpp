// XML binding base: saving, loading with child hand-over, lists, Assign,
// root check and files with backups.
#include "base/xml/xml_objects.h"

#include "base/conversions.h"
#include "base/date_tools.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Element names compare ignoring case, which lets the lower-case document in
// EachListItemSeesItsOwnAttribute load into these upper-case tags.
bool Is(const QString& aElement, const char* aName)
{
    return aElement.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

// <E k="key">value</E>
class TEntry : public TkvXmlBaseObjectItem {
public:
    QString Key;
    QString Value;
    QString TagName() const override { return QStringLiteral("E"); }
    // Calls the base Clear first, so whatever state the base keeps is reset as well.
    void Clear() override
    {
        TkvXmlBaseObjectItem::Clear();
        Key.clear();
        Value.clear();
    }
    // Called for an element that carries an attribute. The value is stored whatever the attribute
    // is, but only the attribute k sets Key.
    void SetElementValueWithAttrib(const QString& aElement, const QString& aAttribName,
                                   const QString& aAttribValue, const QString& aValue) override
    {
        if (Is(aElement, "E")) {
            Value = aValue;
            if (aAttribName == QLatin1String("k"))
                Key = aAttribValue;
        }
    }
};

class TEntryList : public TkvXmlBaseObjectList {
public:
    QString TagName() const override { return QStringLiteral("EL"); }
    // Factory the base list calls while loading and from AddItemFromTag. Only E creates an item;
    // any other tag gives nullptr, and nothing is added.
    std::unique_ptr<TkvXmlBaseObject> CreateItemFromTag(const QString& aElement) override
    {
        if (Is(aElement, "E"))
            return kvXmlCreate<TEntry>();
        return nullptr;
    }
    void WriteContent(QIODevice& aStream) const override
    {
        // Items written with their key attribute.
        for (int i = 0; i < Count(); ++i) {
            // Both ways this test adds items create a TEntry, which this cast assumes.
            const auto* entry = static_cast<const TEntry*>(ObjectFromIndex(i));
            WriteXmlElementAttr(aStream, QStringLiteral("E"),
                                XmlAttribute(QStringLiteral("k"), entry->Key), entry->Value, true,
                                false);
        }
    }
    TEntry* Entry(int aIndex) const { return static_cast<TEntry*>(ObjectFromIndex(aIndex)); }
    // kvXmlCreate hands back an item that has already been cleared; Add then takes ownership of
    // it.
    void AddEntry(const QString& aKey, const QString& aValue)
    {
        auto entry = kvXmlCreate<TEntry>();
        entry->Key = aKey;
        entry->Value = aValue;
        Add(std::move(entry));
    }
};

// Has the same tag as TEntryList but is a different class, so moving items between the two lists
// shows whether the class or the tag is compared.
class TOtherList : public TkvXmlBaseObjectList {
public:
    QString TagName() const override { return QStringLiteral("EL"); }
};

// Root object of the tests: plain fields, a child list it owns, and counters for the load
// callbacks.
class TBook : public TkvXmlBaseObjectItem {
public:
    QString Title;
    qint64 Pages = 0;
    double Price = 0;
    bool Bound = false;
    QString Remark;
    // Owned by the book and handed to the parser through ChildObjectFromTag while loading.
    std::unique_ptr<TEntryList> Entries = kvXmlCreate<TEntryList>();
    // Counted so the tests can see that one load calls each hook once, and that a failed load does
    // not call AfterLoad.
    int AfterLoads = 0;
    int ElementEnds = 0;

    QString TagName() const override { return QStringLiteral("BOOK"); }
    // The Clear defaults differ from the member initializers, with Pages -1 and Remark "keine".
    // CreateRunsClearOnce sees these, which shows that creation goes through Clear.
    void Clear() override
    {
        TkvXmlBaseObjectItem::Clear();
        Title.clear();
        Pages = -1;
        Price = 0;
        Bound = false;
        Remark = QStringLiteral("keine");
        Entries->Clear();
    }
    // The list is written between the title and the pages. For PAGES and the later elements to
    // reach the book, loading must hand the parser to the list and then take it back.
    void WriteContent(QIODevice& aStream) const override
    {
        WriteXmlElement(aStream, QStringLiteral("TITLE"), Title, true, false);
        Entries->WriteToStream(aStream);
        WriteXmlIntElement(aStream, QStringLiteral("PAGES"), Pages, false);
        WriteXmlFloatElement(aStream, QStringLiteral("PRICE"), Price, true);
        WriteXmlBoolElement(aStream, QStringLiteral("BOUND"), Bound, false, true);
        WriteXmlElement(aStream, QStringLiteral("REMARK"), Remark, true, false);
    }
    // Pages go through the 64-bit parser, so 1234567890123 survives, and the price accepts either
    // decimal separator. Only the exact text "true" sets Bound.
    void SetElementValue(const QString& aElement, const QString& aValue) override
    {
        if (Is(aElement, "TITLE"))
            Title = aValue;
        else if (Is(aElement, "PAGES"))
            Pages = StrToInt64OrZero(aValue);
        else if (Is(aElement, "PRICE"))
            Price = StrToFloatAnySeparator(aValue);
        else if (Is(aElement, "BOUND"))
            Bound = aValue == QLatin1String("true");
        else if (Is(aElement, "REMARK"))
            Remark = aValue;
    }
    // Returns the object that takes over parsing for this element; nullptr keeps the element with
    // the book.
    TkvXmlBaseObject* ChildObjectFromTag(const QString& aElement) override
    {
        return Is(aElement, "EL") ? Entries.get() : nullptr;
    }
    void AfterLoad() override { ++AfterLoads; }
    void ElementEnd() override { ++ElementEnds; }
};

// Same element name, knows only the title.
class TBookDigest : public TkvXmlBaseObjectItem {
public:
    QString Title;
    // A lower-case tag that still matches BOOK, because Assign compares tags ignoring case.
    QString TagName() const override { return QStringLiteral("book"); }
    void Clear() override { Title = QStringLiteral("-"); }
    void WriteContent(QIODevice& aStream) const override
    {
        WriteXmlElement(aStream, QStringLiteral("TITLE"), Title, true, true);
    }
    // Only the title is taken; the other elements of a BOOK pass unused.
    void SetElementValue(const QString& aElement, const QString& aValue) override
    {
        if (Is(aElement, "title"))
            Title = aValue;
    }
};

// An item with a different tag, for the failing Assign.
class TOther : public TkvXmlBaseObjectItem {
public:
    QString TagName() const override { return QStringLiteral("OTHER"); }
};

std::unique_ptr<TBook> SampleBook()
{
    auto book = kvXmlCreate<TBook>();
    // Mixes markup characters, both quote kinds, CR LF, non-Latin-1 letters and a character
    // outside the 16-bit range. Escaping on write and decoding on read are therefore both
    // exercised.
    book->Title = QString::fromUtf8("<Grüße> & 'x' \"y\"\r\n€ łódź 😀");
    // Larger than 32 bits, so a narrower integer path would change it.
    book->Pages = 1234567890123LL;
    book->Price = 19.95;
    book->Bound = true;
    book->Remark.clear(); // written empty, comes back as the Clear default
    book->Entries->AddEntry(QStringLiteral("a"), QStringLiteral("1"));
    // Key and value both hold markup characters, which need escaping in the attribute and in the
    // text.
    book->Entries->AddEntry(QStringLiteral("b&c"), QStringLiteral("<2>"));
    return book;
}

// aLoaded: the book went through XML, so its empty remark came back as the
// Clear default.
void ExpectSameAsSample(const TBook& aBook, bool aLoaded = true)
{
    const auto sample = SampleBook();
    EXPECT_EQ(aBook.Title, sample->Title);
    EXPECT_EQ(aBook.Pages, sample->Pages);
    EXPECT_DOUBLE_EQ(aBook.Price, sample->Price);
    EXPECT_EQ(aBook.Bound, sample->Bound);
    EXPECT_EQ(aBook.Remark, aLoaded ? QStringLiteral("keine") : QString());
    // Stops before Entry reads past the end when the count is wrong.
    ASSERT_EQ(aBook.Entries->Count(), 2);
    EXPECT_EQ(aBook.Entries->Entry(0)->Key, QStringLiteral("a"));
    EXPECT_EQ(aBook.Entries->Entry(0)->Value, QStringLiteral("1"));
    EXPECT_EQ(aBook.Entries->Entry(1)->Key, QStringLiteral("b&c"));
    EXPECT_EQ(aBook.Entries->Entry(1)->Value, QStringLiteral("<2>"));
}

} // namespace

TEST(XmlBinding, CreateRunsClearOnce)
{
    const auto book = kvXmlCreate<TBook>();
    // If creation skipped Clear, Pages would be the initializer's 0 rather than -1.
    EXPECT_EQ(book->Pages, -1);
    EXPECT_EQ(book->Remark, QStringLiteral("keine"));
}

TEST(XmlBinding, RoundTripThroughTextAndStream)
{
    const auto sample = SampleBook();
    const QString text = sample->Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\"?><BOOK><TITLE>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</BOOK>\r\n")));
    // The only CR LF is the final one, so the whole document is on one line.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1); // single-line document
    // Every character is below 128, so all other characters must be written as references.
    for (const QChar c : text)
        ASSERT_LT(c.unicode(), 128) << "escaped values are 7-bit text";

    auto fromText = kvXmlCreate<TBook>();
    fromText->SetText(text);
    ExpectSameAsSample(*fromText);
    // One successful load calls AfterLoad and ElementEnd on the book exactly once each.
    EXPECT_EQ(fromText->AfterLoads, 1);
    EXPECT_EQ(fromText->ElementEnds, 1);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    sample->SaveToStream(buffer);
    auto fromStream = kvXmlCreate<TBook>();
    fromStream->LoadFromStream(buffer);
    ExpectSameAsSample(*fromStream);
    // The loaded child list handed the parser back: elements after it reached
    // the book, and the list remembers its giver.
    EXPECT_EQ(fromStream->Entries->kvXMLParserUebergebenVon(), fromStream.get());
    EXPECT_EQ(fromStream->Entries->Entry(0)->kvXMLParserUebergebenVon(), fromStream->Entries.get());
}

TEST(XmlBinding, EachListItemSeesItsOwnAttribute)
{
    auto book = kvXmlCreate<TBook>();
    // All tags are lower-case, the second E has no attribute, and pages comes after the list, so
    // the list must hand the parser back.
    book->LoadFromXMLString(QStringLiteral(
        "<?xml version=\"1.0\"?><book><el><E k=\"x\">1</E><E>2</E><E k=\"z\">3</E></el><pages>7</pages></book>"));
    ASSERT_EQ(book->Entries->Count(), 3);
    EXPECT_EQ(book->Entries->Entry(0)->Key, QStringLiteral("x"));
    // The item without k has an empty Key, not the "x" of the item before it, so attributes are
    // not carried from one item to the next.
    EXPECT_EQ(book->Entries->Entry(1)->Key, QString());
    EXPECT_EQ(book->Entries->Entry(2)->Key, QStringLiteral("z"));
    EXPECT_EQ(book->Entries->Entry(2)->Value, QStringLiteral("3"));
    EXPECT_EQ(book->Pages, 7);
}

TEST(XmlBinding, LoadingRefusesWrongRootAndMalformedTextWithoutChanges)
{
    // A wrong root, a missing end tag, an undeclared entity and an empty text.
    const std::vector<QString> bad = {
        QStringLiteral("<?xml version=\"1.0\"?><OTHER><TITLE>x</TITLE></OTHER>"),
        QStringLiteral("<?xml version=\"1.0\"?><BOOK><TITLE>x</TITLE>"),
        QStringLiteral("<BOOK><TITLE>x&unknown;</TITLE></BOOK>"),
        QString(),
    };
    for (const QString& text : bad) {
        // A fresh sample for each case, so a change left by one case cannot hide in the next.
        auto book = SampleBook();
        EXPECT_THROW(book->SetText(text), Exception) << text.toStdString();
        // The flag is false because this book never went through XML, so its Remark is still
        // empty; any change made by the failed load would show here.
        ExpectSameAsSample(*book, false);
        EXPECT_EQ(book->AfterLoads, 0);
    }
    try {
        // A new book whose load fails on the wrong root must name the root that was found in the
        // message.
        kvXmlCreate<TBook>()->SetText(bad[0]);
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("OTHER"))) << e.Message().toStdString();
    }
}

TEST(XmlBinding, TextDeclaringWindows1252)
{
    auto book = kvXmlCreate<TBook>();
    // The text is already a QString although its declaration names windows-1252, and the
    // characters still come back exactly as given.
    book->SetText(QString::fromUtf8(
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><BOOK><TITLE>Maß €</TITLE></BOOK>"));
    EXPECT_EQ(book->Title, QString::fromUtf8("Maß €"));
}

TEST(XmlBinding, Assign)
{
    const auto book = SampleBook();
    auto digest = kvXmlCreate<TBookDigest>();
    digest->Assign(*book); // same element name ignoring case, other class
    EXPECT_EQ(digest->Title, book->Title);

    auto target = SampleBook();
    target->Title = QStringLiteral("kept");
    const auto other = kvXmlCreate<TOther>();
    try {
        // TOther has the tag OTHER, so Assign throws, and the title is untouched, which shows the
        // tag check runs before any change.
        target->Assign(*other);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("TkvXmlBaseObject.Assign -> Type nicht kompatibel -> BOOK/OTHER"));
    }
    EXPECT_EQ(target->Title, QStringLiteral("kept"));

    auto self = SampleBook();
    // Assigning an object to itself keeps its content. The default flag expects Remark "keine", so
    // Assign goes through XML, as the empty remark comes back as the Clear default.
    self->Assign(*self);
    ExpectSameAsSample(*self);
}

TEST(XmlBinding, ListOperations)
{
    TEntryList list;
    list.AddEntry(QStringLiteral("a"), QString());
    list.AddEntry(QStringLiteral("b"), QString());
    list.AddEntry(QStringLiteral("c"), QString());
    // Out-of-range indexes give nullptr from ObjectFromIndex, but Delete throws for them.
    EXPECT_EQ(list.ObjectFromIndex(-1), nullptr);
    EXPECT_EQ(list.ObjectFromIndex(list.Count()), nullptr);
    EXPECT_THROW(list.Delete(3), EkvArgumentOutOfRangeException);
    // Delete(0) removes "a", leaving "b" and "c"; index 1 is then "c". Deleting an object that is
    // not in the list changes nothing, so only "b" stays.
    list.Delete(0);
    list.DeleteObject(list.ObjectFromIndex(1));
    TEntry stranger;
    list.DeleteObject(&stranger);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Entry(0)->Key, QStringLiteral("b"));
    // AddItemFromTag goes through CreateItemFromTag, so the lower-case "e" works and "X" adds
    // nothing.
    EXPECT_EQ(list.AddItemFromTag(QStringLiteral("e"))->TagName(), QStringLiteral("E"));
    EXPECT_EQ(list.AddItemFromTag(QStringLiteral("X")), nullptr);
    EXPECT_EQ(list.Count(), 2);

    TEntryList target;
    target.AddEntry(QStringLiteral("t"), QString());
    // The target already holds "t", so the moved "b" must land at index 1 as the same object, not
    // as a copy.
    TkvXmlBaseObject* moved = list.ObjectFromIndex(0);
    list.MoveItemsTokvXmlObjectList(target);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.ObjectFromIndex(1), moved);

    TOtherList other;
    try {
        // Same tag, other class: the move throws before any item changes lists.
        target.MoveItemsTokvXmlObjectList(other);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
            "TkvXmlBaseObjectList.MoveItemsTokvXmlObjectList -> Unterschiedliche Klassen können "
            "nicht zugewiesen werden: ")));
    }
    EXPECT_EQ(target.Count(), 3);
    EXPECT_EQ(other.Count(), 0);
    // Moving a list into itself leaves it as it was.
    target.MoveItemsTokvXmlObjectList(target);
    EXPECT_EQ(target.Count(), 3);
}

TEST(XmlBinding, SaveToFileKeepsEveryBackup)
{
    testsupport::TempDir dir;
    const QString file = dir.file(QStringLiteral("store.xml"));
    testsupport::writeAll(file, "old");
    // A fixed timestamp makes the backup names predictable: year, month, day, hour, minute and
    // second as digits.
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));

    auto first = SampleBook();
    first->Title = QStringLiteral("first");
    // True asks for a backup, so the old content is kept under a name built from the timestamp.
    first->SaveToFile(file, true, now);
    auto second = SampleBook();
    second->Title = QStringLiteral("second");
    // The second backup would get the same name, so it takes the suffix -2 instead of overwriting
    // the first.
    second->SaveToFile(file, true, now); // within the same second

    EXPECT_EQ(testsupport::readAll(file + QStringLiteral(".20260304050607.bak")), "old");
    EXPECT_EQ(testsupport::readAll(file + QStringLiteral(".20260304050607-2.bak")),
              first->SaveToBytes());
    auto loaded = kvXmlCreate<TBook>();
    loaded->LoadFromFile(file);
    EXPECT_EQ(loaded->Title, QStringLiteral("second"));

    // False writes no backup, so the directory holds the file and the two earlier backups.
    second->SaveToFile(file, false);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(XmlBinding, FileErrorsRaise)
{
    testsupport::TempDir dir;
    auto book = SampleBook();
    // The missing file throws, and the book keeps all its values.
    EXPECT_THROW(book->LoadFromFile(dir.file(QStringLiteral("missing.xml"))), Exception);
    ExpectSameAsSample(*book, false);
    // A directory that does not exist makes the save throw.
    EXPECT_THROW(book->SaveToFile(dir.file(QStringLiteral("no/such/dir/x.xml")), true), Exception);
}
