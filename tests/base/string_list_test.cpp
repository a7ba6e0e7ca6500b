#include "base/string_list.h"

#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

QStringList ListItems(const TStringList& aList)
{
    return aList.ToQStringList();
}

} // namespace

TEST(StringList, SortedAddFollowsDuplicatesPolicy)
{
    TStringList ignore(true, dupIgnore);
    EXPECT_EQ(ignore.Add("b"), 0);
    EXPECT_EQ(ignore.Add("a"), 0);
    EXPECT_EQ(ignore.Add("c"), 2);
    EXPECT_EQ(ignore.Add("B"), 1); // same text without regard to case
    EXPECT_EQ(ListItems(ignore), QStringList({"a", "b", "c"}));

    TStringList accept(true, dupAccept);
    for (const char* s : {"b", "a", "B", "b"})
        accept.Add(s);
    EXPECT_EQ(accept.Count(), 4);
    EXPECT_EQ(accept[0], "a");
    EXPECT_EQ(accept.IndexOf("b"), 1); // the first of the equal ones

    TStringList error(true, dupError);
    error.Add("x");
    EXPECT_THROW(error.Add("X"), EStringListError);
    EXPECT_EQ(error.Count(), 1);
}

TEST(StringList, CaseRuleDecidesSearchAndOrder)
{
    TStringList list;
    list.AddStrings(QStringList{"Beta", "alpha", "ALPHA"});
    EXPECT_EQ(list.IndexOf("ALPHA"), 1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("ALPHA"), 2);
    EXPECT_EQ(list.IndexOf("beta"), -1);

    list.SetSorted(true);
    EXPECT_EQ(ListItems(list), QStringList({"alpha", "ALPHA", "Beta"}));
    int index = -1;
    EXPECT_FALSE(list.Find("Alpha", index));
    EXPECT_EQ(index, 1); // between "alpha" and "ALPHA"
    list.SetCaseSensitive(false);
    EXPECT_TRUE(list.Find("Alpha", index));
    EXPECT_EQ(index, 0);
}

TEST(StringList, SortedListRefusesPositionalChanges)
{
    TStringList list(true);
    list.Add("a");
    list.Add("b");
    EXPECT_THROW(list.Insert(0, "c"), EStringListError);
    EXPECT_THROW(list.Put(0, "c"), EStringListError);
    EXPECT_THROW(list.Move(0, 1), EStringListError);
    EXPECT_THROW(list.Strings(2), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_EQ(ListItems(list), QStringList({"a", "b"}));
}

TEST(StringList, ObjectsTravelWithTheirTexts)
{
    TStringList list;
    int x = 1;
    int y = 2;
    list.AddObject("y", &y);
    list.AddObject("x", &x);
    list.AddIntegerObject("z", -7);
    list.SetSorted(true);
    EXPECT_EQ(list.ObjectAs<int>(0), &x);
    EXPECT_EQ(list.ObjectAs<int>(1), &y);
    EXPECT_EQ(list.IntegerObjects(2), -7);
    EXPECT_EQ(list.IndexOfObject(&y), 1);
    list.SetSorted(false);
    list.Exchange(0, 2);
    EXPECT_EQ(list[0], "z");
    EXPECT_EQ(list.IntegerObjects(0), -7);
    list.Move(0, 2);
    EXPECT_EQ(ListItems(list), QStringList({"y", "x", "z"}));
    EXPECT_EQ(list.ObjectAs<int>(1), &x);
}

TEST(StringList, TextSplitsAtEveryLineBreakKind)
{
    TStringList list;
    list.SetText("a\r\nb\nc\rd\r\n\r\n");
    EXPECT_EQ(ListItems(list), QStringList({"a", "b", "c", "d", ""}));
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n\r\n");
    list.SetText("");
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Text(), "");
}

TEST(StringList, CommaTextRoundTrips)
{
    struct Case {
        QStringList items;
        QString text;
    };
    const Case cases[] = {
        {{"a", "b"}, "a,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"say \"hi\"", "x,y"}, "\"say \"\"hi\"\"\",\"x,y\""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        TStringList list(c.items);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(ListItems(back), c.items) << c.text.toStdString();
    }
    TStringList list;
    list.SetCommaText(" a b , c,");
    EXPECT_EQ(ListItems(list), QStringList({"a", "b", "c", ""})); // blanks split
    list.SetStrictDelimiter(true);
    list.SetDelimiter(';');
    list.SetDelimitedText(" a b ;c");
    EXPECT_EQ(ListItems(list), QStringList({" a b ", "c"}));
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    list.SetText("Key=1\r\nplain\r\nOther=a=b\r\n");
    EXPECT_EQ(list.Values("KEY"), "1");
    EXPECT_EQ(list.Values("Other"), "a=b");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.ValueFromIndex(1), "");
    EXPECT_EQ(list.Values("plain"), "");
    list.SetValues("key", "2");
    EXPECT_EQ(list[0], "key=2");
    list.SetValues("New", "x");
    EXPECT_EQ(list.Last(), "New=x");
    list.SetValues("Other", "");
    EXPECT_EQ(list.IndexOfName("Other"), -1);

    TStringList sorted(true);
    sorted.Add("a=1");
    sorted.Add("b=2");
    sorted.SetValues("a", "9");
    EXPECT_EQ(ListItems(sorted), QStringList({"a=9", "b=2"}));
}

TEST(StringList, UpdateBracketFiresOneChange)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TStringList&) { ++changes; };
    list.Add("a");
    EXPECT_EQ(changes, 1);
    list.SetText("x\r\ny\r\nz");
    EXPECT_EQ(changes, 2);
    list.BeginUpdate();
    list.Add("1");
    list.Delete(0);
    EXPECT_EQ(changes, 2);
    list.EndUpdate();
    EXPECT_EQ(changes, 3);
}

TEST(StringList, CustomSortIsStable)
{
    TStringList list(QStringList{"b2", "a1", "b1", "a2"});
    list.CustomSort([](const TStringList& l, int a, int b) {
        return int(l[a].at(0).unicode()) - int(l[b].at(0).unicode());
    });
    EXPECT_EQ(ListItems(list), QStringList({"a1", "a2", "b2", "b1"}));
}

TEST(StringList, AssignIntoSortedListAppliesItsPolicy)
{
    TStringList source(QStringList{"c", "a", "C"});
    TStringList target(true, dupIgnore);
    target.Add("zzz");
    target.Assign(source);
    EXPECT_EQ(ListItems(target), QStringList({"a", "c"}));
    target.AddStrings(target); // adding itself is safe
    EXPECT_EQ(target.Count(), 2);

    TStringList copy(target);
    EXPECT_TRUE(copy.Sorted());
    EXPECT_TRUE(copy.Equals(target));
}

TEST(StringList, FilesKeepTheirEncoding)
{
    testsupport::TempDir dir;
    const QString umlauts = QString::fromUtf8("Größe €");

    testsupport::writeAll(dir.file("ansi.txt"), QByteArray("Gr\xF6\xDF" "e \x80\r\nb", 10));
    TStringList list;
    list.LoadFromFile(dir.file("ansi.txt"));
    EXPECT_EQ(ListItems(list), QStringList({umlauts, "b"}));
    EXPECT_EQ(list.Encoding(), TkvTextEncoding::Ansi);
    list.SaveToFile(dir.file("ansi2.txt"));
    EXPECT_EQ(testsupport::readAll(dir.file("ansi2.txt")), QByteArray("Gr\xF6\xDF" "e \x80\r\nb\r\n", 12));

    testsupport::writeAll(dir.file("utf8.txt"), "\xEF\xBB\xBFx\ny");
    list.LoadFromFile(dir.file("utf8.txt"));
    EXPECT_EQ(ListItems(list), QStringList({"x", "y"}));
    EXPECT_EQ(list.Encoding(), TkvTextEncoding::Utf8);

    list.Assign(QStringList{umlauts});
    list.SaveToFile(dir.file("utf16.txt"), TkvTextEncoding::Utf16);
    TStringList back;
    back.LoadFromFile(dir.file("utf16.txt"));
    EXPECT_EQ(back.Encoding(), TkvTextEncoding::Utf16);
    EXPECT_EQ(ListItems(back), QStringList({umlauts}));

    TStringList keep(QStringList{"kept"});
    EXPECT_THROW(keep.LoadFromFile(dir.file("missing.txt")), EInOutError);
    EXPECT_EQ(ListItems(keep), QStringList({"kept"}));
    EXPECT_THROW(keep.SaveToFile(dir.file("no/such/folder/x.txt")), EInOutError);
}

// Windows-1252 bytes load as the lines of their decoded text, whatever the
// line ends, the length of the lines and where bytes of 0x80..0x9F stand
// (most decode beyond U+00FF, the five undefined ones to themselves).
TEST(StringList, Windows1252BytesLoadAsTheLinesOfTheirText)
{
    QByteArray longLines;
    for (int i = 0; i < 40; ++i) {
        longLines += QByteArray(i, 'a') + char(0x80 + i % 32) + QByteArray(17, 'b');
        longLines += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
    }
    const QList<QByteArray> inputs = {
        QByteArray(),
        QByteArray("\r\n"),
        QByteArray("a\r\nb\nc\rd\r\n\r\n"),
        QByteArray("no line end"),
        QByteArray("Gr\xF6\xDF" "e \x80\r\n\x81\x8D\x8F\x90\x9D\r\n\x9F\x8A end"),
        QByteArray("0123456789abcdef0123456789abcdef\x80\r\n0123456789abcdef\x9D\r\n"),
        longLines,
    };
    for (const QByteArray& bytes : inputs) {
        TStringList expected;
        expected.SetText(Cp1252ToString(bytes));
        TStringList list;
        list.AddObject(QStringLiteral("replaced"), &list);
        list.LoadFromBytes(bytes);
        EXPECT_EQ(ListItems(list), ListItems(expected)) << bytes.toHex().toStdString();
        if (list.Count() > 0) {
            EXPECT_EQ(list.Objects(0), nullptr);  // nothing left of the list before
        }
        TStringList explicitAnsi;
        explicitAnsi.LoadFromBytes(bytes, TkvTextEncoding::Ansi);
        EXPECT_TRUE(explicitAnsi.Equals(list));
        EXPECT_EQ(list.ToBytes(TkvTextEncoding::Ansi), StringToCp1252(expected.Text()));
        // Read line by line into one text, which a copy of it does not see.
        QString line = QStringLiteral("held elsewhere");
        const QString held = line;
        for (int i = 0; i < list.Count(); ++i) {
            list.CopyString(i, line);
            EXPECT_EQ(line, expected[i]);
        }
        EXPECT_EQ(held, QStringLiteral("held elsewhere"));
    }
    // Writing Windows-1252: characters without a byte become "?", a
    // surrogate pair one "?", the undefined bytes stand for themselves.
    const TStringList texts(QStringList({QStringLiteral("Gr\u00F6\u00DFe \u20AC"), QStringLiteral("\u0080\u0081\u009D"),
                                         QStringLiteral("\u4E2D \U0001F600 x"), QString(), QStringLiteral("plain")}));
    EXPECT_EQ(texts.ToBytes(TkvTextEncoding::Ansi),
              QByteArray("Gr\xF6\xDF" "e \x80\r\n?\x81\x9D\r\n? ? x\r\n\r\nplain\r\n"));

    // The list keeps the bytes without copying them; changing the list leaves
    // the caller's bytes as they are.
    const QByteArray bytes("b line\r\na line\r\n");
    TStringList list;
    list.LoadFromBytes(bytes);
    list.Add(QStringLiteral("c line"));
    list.Put(0, QStringLiteral("B LINE"));
    list.Sort();
    EXPECT_EQ(ListItems(list), QStringList({"a line", "B LINE", "c line"}));
    EXPECT_EQ(bytes, QByteArray("b line\r\na line\r\n"));
    // Deleting most lines gives their room back without losing the others.
    QByteArray many;
    for (int i = 0; i < 20000; ++i)
        many += "line " + QByteArray::number(i) + (i % 100 == 0 ? " \x80" : "") + "\r\n";
    list.LoadFromBytes(many);
    while (list.Count() > 3)
        list.Delete(1);
    EXPECT_EQ(ListItems(list), QStringList({QStringLiteral("line 0 \u20AC"), "line 19998", "line 19999"}));
    // An explicit Windows-1252 reads a byte-order mark as text.
    list.LoadFromBytes(QByteArray("\xEF\xBB\xBFx"), TkvTextEncoding::Ansi);
    EXPECT_EQ(ListItems(list), QStringList({QString::fromUtf8("\xC3\xAF\xC2\xBB\xC2\xBFx")}));
}

// The compact storage (8-bit and 16-bit blocks, objects only when used,
// space given back after many changes) against a plain list, through a long
// series of edits.
TEST(StringList, CompactStorageKeepsEveryTextAndObjectThroughEdits)
{
    const QStringList texts = {QStringLiteral("PR16AB 0302001001234"), QString::fromUtf8("Größe"),
                               QString::fromUtf8("Preis 9,50 €"), QString(), QString::fromUtf8("中文"),
                               QStringLiteral("name=value"), QString(300, u'x')};
    // Once from an empty list, once from loaded lines (kept where they were
    // loaded) numbered 1, 2, ... (kept as numbers until an edit moves them).
    for (const bool loaded : {false, true}) {
        TStringList list;
        QStringList expected;
        QList<qintptr> objects;
        if (loaded) {
            QByteArray bytes;
            for (int i = 0; i < 300; ++i) {
                const QByteArray line = "loaded " + QByteArray::number(i) + (i % 50 == 7 ? " \x80" : "");
                bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
                expected.append(Cp1252ToString(line));
                objects.append(i + 1);
            }
            list.LoadFromBytes(bytes);
            list.NumberObjects();
        }
        quint32 seed = 12345;
        auto next = [&seed](quint32 aRange) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % aRange;
        };
        for (int step = 0; step < 5000; ++step) {
            const QString text = texts[int(next(quint32(texts.size())))] + QString::number(step % 7);
            const int count = list.Count();
            switch (next(6)) {
            case 0:
            case 1: {
                const int at = int(next(quint32(count + 1)));
                list.InsertObject(at, text, reinterpret_cast<void*>(qintptr(step % 3 == 0 ? step : 0)));
                expected.insert(at, text);
                objects.insert(at, step % 3 == 0 ? step : 0);
                break;
            }
            case 2:
                if (count > 0) {
                    const int at = int(next(quint32(count)));
                    list.Put(at, text);
                    expected[at] = text;
                }
                break;
            case 3:
                if (count > 0) {
                    const int at = int(next(quint32(count)));
                    list.Delete(at);
                    expected.removeAt(at);
                    objects.removeAt(at);
                }
                break;
            case 4:
                if (count > 1) {
                    const int a = int(next(quint32(count)));
                    const int b = int(next(quint32(count)));
                    list.Move(a, b);
                    expected.move(a, b);
                    objects.move(a, b);
                }
                break;
            default:
                if (count > 1) {
                    const int a = int(next(quint32(count)));
                    const int b = int(next(quint32(count)));
                    list.Exchange(a, b);
                    expected.swapItemsAt(a, b);
                    objects.swapItemsAt(a, b);
                }
            }
            ASSERT_EQ(list.Count(), expected.size()) << step;
        }
        EXPECT_EQ(list.ToQStringList(), expected);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.IntegerObjects(i), objects[i]) << i;
        // Searching and comparing across both blocks.
        ASSERT_GE(expected.indexOf(QString::fromUtf8("Größe0")), 0);
        EXPECT_EQ(list.IndexOf(QString::fromUtf8("GRÖßE0")), expected.indexOf(QString::fromUtf8("Größe0")));
        EXPECT_EQ(list.IndexOf(QString::fromUtf8("preis 9,50 €3")), expected.indexOf(QString::fromUtf8("Preis 9,50 €3")));
        TStringList copy(list);
        EXPECT_TRUE(copy.Equals(list));
        copy.Put(0, copy[0] + QStringLiteral("!"));
        EXPECT_FALSE(copy.Equals(list));
        // Sorting moves every object with its text, small integers and
        // pointers alike (the first pointer widens the objects' column).
        int anchor = 0;
        const int middle = list.Count() / 2;
        list.PutObject(middle, &anchor);
        objects[middle] = reinterpret_cast<qintptr>(&anchor);
        list.Sort();
        QList<QPair<QString, qintptr>> sorted;
        for (int i = 0; i < expected.size(); ++i)
            sorted.append({expected[i], objects[i]});
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        ASSERT_EQ(list.Count(), sorted.size());
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list[i], sorted[i].first) << i;
            EXPECT_EQ(list.IntegerObjects(i), sorted[i].second) << i;
        }
    }
}

// Texts whose stored length takes more than one byte (8 bits) or character
// (16 bits), next to short ones, through a copy and a compaction.
TEST(StringList, LongTextsKeepTheirLength)
{
    const QStringList texts = {QString(127, u'a'), QString(128, u'b'), QString(20000, u'c'),
                               QString(0x7FFF, u'\u20AC'), QString(0x8000, u'\u4E2D') + u'z', QString(),
                               QString(40000, u'\u00FF')};
    TStringList list;
    list.LoadFromBytes("first\r\nsecond");
    for (const QString& text : texts)
        list.Add(text);
    const TStringList copy(list);
    while (list.Count() > 4)
        list.Delete(0);  // enough given back to compact the blocks
    EXPECT_EQ(ListItems(copy), QStringList({"first", "second"}) + texts);
    EXPECT_EQ(ListItems(list), texts.mid(texts.size() - 4));
}

TEST(StringList, NumberedObjectsFollowTheirItems)
{
    TStringList list;
    list.LoadFromBytes("c\r\na\r\nb\r\nd");
    list.NumberObjects();
    // Appending the next number keeps the numbering; anything else stores it.
    list.AddIntegerObject(QStringLiteral("e"), 5);
    list.AddObject(QStringLiteral("f"), nullptr);
    list.Delete(5);
    list.Exchange(0, 1);
    list.Insert(2, QStringLiteral("new"));
    const QList<qintptr> expected = {2, 1, 0, 3, 4, 5};
    ASSERT_EQ(list.Count(), expected.size());
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.IntegerObjects(i), expected[i]) << i;
    // Sorting a numbered list carries each number with its line; of equal
    // lines the first stays.
    TStringList lines;
    lines.LoadFromBytes("b\r\na\r\nB\r\nc\r\nA");
    lines.NumberObjects();
    lines.MakeSorted();
    EXPECT_EQ(ListItems(lines), QStringList({"a", "b", "c"}));
    EXPECT_EQ(lines.IntegerObjects(0), 2);
    EXPECT_EQ(lines.IntegerObjects(1), 1);
    EXPECT_EQ(lines.IntegerObjects(2), 4);
}

TEST(StringList, MakeSortedEqualsAddingOneByOneToASortedList)
{
    const QStringList texts{"b", "A", "c", "B", "a", "d"};
    for (const TDuplicates policy : {dupIgnore, dupAccept}) {
        TStringList expected(true, policy);
        for (const QString& t : texts)
            expected.Add(t);
        TStringList list(texts);
        list.SetDuplicates(policy);
        for (int i = 0; i < list.Count(); ++i)
            list.PutIntegerObject(i, i + 1);
        list.MakeSorted();
        EXPECT_TRUE(list.Sorted());
        EXPECT_EQ(ListItems(list), ListItems(expected)) << int(policy);
        // Objects travel with their texts; of equal texts the first stays.
        if (policy == dupIgnore) {
            EXPECT_EQ(list.IntegerObjects(0), 2);  // "A" came before "a"
        }
    }
    TStringList refused(QStringList{"x", "X"});
    refused.SetDuplicates(dupError);
    EXPECT_THROW(refused.MakeSorted(), EStringListError);

    TStringList ordered(QStringList{"a", "b"});
    ordered.MakeSorted();
    EXPECT_EQ(ordered.Add("ab"), 1);
}

TEST(StringList, LoadedLinesWithLongSharedStartsSortByTheListsRule)
{
    // Neighbouring lines that share 7, 8, 9 and 17 bytes before they differ
    // (in case only, or in a letter), over more than one 16-byte stretch.
    const struct {
        QByteArray Bytes;
        QStringList Sorted;
        int Count;
    } cases[] = {
        // Equal but for case behind 7 shared bytes: the first one stays.
        {"ABCDEFGa\r\nabcdefgA\r\nABCDEFGHc\r\n", {"ABCDEFGa", "ABCDEFGHc"}, 2},
        // Out of order behind 8 shared bytes.
        {"ABCDEFGHz\r\nABCDEFGHa\r\n", {"ABCDEFGHa", "ABCDEFGHz"}, 2},
        // Behind 17 shared bytes, one line the start of the other.
        {"0123456789ABCDEFGz\r\n0123456789abcdefg\r\n0123456789ABCDEFG\r\n",
         {"0123456789abcdefg", "0123456789ABCDEFGz"}, 2},
        // "_" lies between the upper and the lower case letters: ignoring
        // case it comes before "A"; digits and blanks by their codes.
        {"KEY12345Ax\nKEY12345_x\nKEY12345 9\nKEY123450\n",
         {"KEY12345 9", "KEY123450", "KEY12345_x", "KEY12345Ax"}, 4},
        // Equal but for case behind 9 shared bytes: the first one stays.
        {"123456789xYz\n123456789XyZ\n123456789a\n", {"123456789a", "123456789xYz"}, 2},
    };
    for (const auto& c : cases) {
        TStringList lines;
        lines.LoadFromBytes(c.Bytes);
        lines.SetDuplicates(dupIgnore);
        lines.MakeSorted();
        EXPECT_EQ(ListItems(lines), c.Sorted) << c.Bytes.constData();
        EXPECT_EQ(lines.Count(), c.Count);
    }
    // Many lines (more than 4 kB: counted in stretches) are all kept.
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += QByteArray::number(1000 + i) + (i % 3 == 0 ? "\n" : "\r\n");
    TStringList numbers;
    numbers.LoadFromBytes(many);
    ASSERT_EQ(numbers.Count(), 1000);
    EXPECT_EQ(numbers[999], QStringLiteral("1999"));
}
