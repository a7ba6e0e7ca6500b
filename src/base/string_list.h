#pragma once
// The program's string list: an ordered list of texts, each with an attached
// object pointer (or integer), optionally kept sorted, with a duplicates policy
// and a case rule for comparing and searching.
//
//  - Sorted lists insert new texts at their place (binary search) and refuse
//    Insert/Put/Move ("Operation not allowed on sorted list").
//  - Duplicates (dupIgnore, dupAccept, dupError) applies to sorted lists only:
//    Add of a text the list holds returns the existing index (dupIgnore),
//    inserts it before the equal ones (dupAccept) or raises (dupError).
//  - Comparisons ignore the case of every letter unless CaseSensitive is set
//    (the Ansi… rule of base/text_compare.h); the order is the case-folded
//    code-point order, ties broken with lower case first.
//  - Text joins the lines with CR LF (each line followed by one), SetText splits
//    at CR LF, LF or CR. CommaText/DelimitedText quote items that hold blanks,
//    the delimiter or the quote character.
//  - Names/Values work on "name=value" lines (separator NameValueSeparator).
//  - BeginUpdate/EndUpdate bracket changes; OnChanging/OnChange fire once per
//    change outside a bracket and once at the closing EndUpdate.
//  - The texts are kept compactly: one block of 8-bit characters for the
//    texts that hold nothing beyond U+00FF (RM2 and settings lines), one block
//    of 16-bit characters for the others, and 4 bytes per item, so a file's
//    lines take little more memory than the file (whose bytes the list keeps
//    as they were loaded). A text is handed out as a new QString (Strings,
//    operator[], iteration); objects take room only once an item has one,
//    4 bytes an item while every object is an integer of 32 bits, none for
//    line numbers that still follow the items' order. Clear gives all the
//    room back.

#include "base/exceptions.h"
#include "base/text_compare.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <iterator>
#include <vector>

class QIODevice;

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Encodings of text files: the ANSI code page (Windows-1252, no byte-order
// mark), UTF-8 and UTF-16 little endian (both written with their mark).
enum class TkvTextEncoding { Ansi, Utf8, Utf16 };

// Errors of the list itself (index out of bounds, duplicates, sorted list).
class EStringListError : public EkvException {
public:
    using EkvException::EkvException;
};

class TStringList {
public:
    // Compares the items at two indexes: < 0, 0, > 0 (for CustomSort).
    using TStringListSortCompare = std::function<int(const TStringList&, int, int)>;
    using TNotifyEvent = std::function<void(TStringList&)>;

    TStringList() = default;
    explicit TStringList(bool aSorted, TDuplicates aDuplicates = dupIgnore,
                         bool aCaseSensitive = false);
    explicit TStringList(const QStringList& aTexts);
    // Copies texts, objects and settings; never the event handlers.
    TStringList(const TStringList& aOther);
    TStringList& operator=(const TStringList& aOther);
    TStringList(TStringList&& aOther) noexcept;
    TStringList& operator=(TStringList&& aOther) noexcept;
    virtual ~TStringList() = default;

    // --- items ----------------------------------------------------------
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    QString Strings(int aIndex) const;
    QString operator[](int aIndex) const { return Strings(aIndex); }
    // The text of item aIndex into aText, whose room is used again when it is
    // not shared: reading a long list line by line allocates once.
    void CopyString(int aIndex, QString& aText) const;
    // The text of item aIndex as its 8-bit (Latin-1) characters, without a
    // copy, when the list keeps it in 8 bits; false (aText untouched) for a
    // text with characters beyond U+00FF. The view is valid until the list
    // changes.
    bool Latin1View(int aIndex, QLatin1StringView& aText) const;
    QString First() const { return Strings(0); }
    QString Last() const { return Strings(Count() - 1); }
    void Put(int aIndex, const QString& aText); // raises on a sorted list

    void* Objects(int aIndex) const;
    template <class T>
    T* ObjectAs(int aIndex) const { return static_cast<T*>(Objects(aIndex)); }
    void PutObject(int aIndex, void* aObject);
    // The object slot used as an integer (the runtime's Integer(Objects[i])).
    qintptr IntegerObjects(int aIndex) const;
    void PutIntegerObject(int aIndex, qintptr aValue);
    // Gives every item its position plus one (1, 2, ...) as its integer
    // object: the line numbers of a list just loaded. The numbers take no
    // room while the items keep their places and objects; a change of order
    // (a sort that moves an item, an insertion before the end) stores them.
    void NumberObjects();

    int Add(const QString& aText);
    int AddObject(const QString& aText, void* aObject);
    int AddIntegerObject(const QString& aText, qintptr aValue);
    void Append(const QString& aText) { Add(aText); }
    void AddStrings(const TStringList& aSource); // texts with their objects
    void AddStrings(const QStringList& aTexts);
    // Clear and AddStrings (a sorted target applies its own order and policy).
    void Assign(const TStringList& aSource);
    void Assign(const QStringList& aTexts);

    void Insert(int aIndex, const QString& aText); // raises on a sorted list
    void InsertObject(int aIndex, const QString& aText, void* aObject);
    void Delete(int aIndex);
    void Clear();
    void Exchange(int aIndex1, int aIndex2);
    void Move(int aCurIndex, int aNewIndex); // raises on a sorted list

    // --- searching ------------------------------------------------------
    // Binary search (meaningful on a sorted list): true when found; aIndex is
    // the first equal item or the place where the text belongs.
    bool Find(const QString& aText, int& aIndex) const;
    int IndexOf(const QString& aText) const; // -1 when missing
    bool Contains(const QString& aText) const { return IndexOf(aText) >= 0; }
    int IndexOfName(const QString& aName) const;
    int IndexOfObject(const void* aObject) const;
    // < 0, 0, > 0 by the list's case rule.
    int CompareStrings(const QString& aA, const QString& aB) const;

    // --- settings -------------------------------------------------------
    bool Sorted() const { return FSorted; }
    void SetSorted(bool aValue); // switching on sorts the list
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates aValue) { FDuplicates = aValue; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool aValue); // a sorted list is sorted again

    // Both sort an unsorted list (stable) and leave a sorted list as it is.
    void Sort();
    // Makes an unsorted list sorted as if its items had been added one by one
    // to a sorted list: a stable sort, then the later of equal texts are
    // dropped under dupIgnore (dupError raises, dupAccept keeps them, the
    // latest first), objects travel with their texts. A list already in strictly ascending order
    // costs one comparison per item. A sorted list is left as it is.
    void MakeSorted();
    void CustomSort(const TStringListSortCompare& aCompare);

    // --- texts ----------------------------------------------------------
    static QString LineBreak() { return QStringLiteral("\r\n"); }
    QString Text() const;
    void SetText(const QString& aText);
    QString CommaText() const;
    void SetCommaText(const QString& aText);
    QString DelimitedText() const;
    void SetDelimitedText(const QString& aText);
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar aValue) { FDelimiter = aValue; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar aValue) { FQuoteChar = aValue; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool aValue) { FStrictDelimiter = aValue; }

    // --- files and streams ----------------------------------------------
    // Loading detects a UTF-8 or UTF-16 (LE/BE) byte-order mark, else reads
    // Windows-1252, and remembers the encoding for saving. An explicit
    // encoding is used as given (a matching mark is skipped). A file that
    // cannot be read raises EInOutError "Cannot open file ..." and leaves the
    // list unchanged.
    void LoadFromFile(const QString& aFileName);
    void LoadFromFile(const QString& aFileName, TkvTextEncoding aEncoding);
    void LoadFromStream(QIODevice& aStream);
    void LoadFromBytes(const QByteArray& aBytes);
    void LoadFromBytes(const QByteArray& aBytes, TkvTextEncoding aEncoding);
    // Writes Text in Encoding() (through a temporary file and a rename); a
    // failure raises EInOutError "Cannot create file ..." (a stream that
    // refuses the bytes: "Stream write error ...").
    void SaveToFile(const QString& aFileName) const;
    void SaveToFile(const QString& aFileName, TkvTextEncoding aEncoding) const;
    void SaveToStream(QIODevice& aStream) const;
    QByteArray ToBytes(TkvTextEncoding aEncoding) const;
    TkvTextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TkvTextEncoding aValue) { FEncoding = aValue; }

    // --- name=value lines -----------------------------------------------
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar aValue) { FNameValueSeparator = aValue; }
    QString Names(int aIndex) const;          // "" when the line has no separator
    QString ValueFromIndex(int aIndex) const; // "" when the line has no separator
    void SetValueFromIndex(int aIndex, const QString& aValue);
    QString Values(const QString& aName) const;
    // Sets the value of the line with that name (adds one when missing); an
    // empty value deletes the line.
    void SetValues(const QString& aName, const QString& aValue);

    // --- updates and events ---------------------------------------------
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

    // --- conversions ----------------------------------------------------
    QStringList ToQStringList() const;
    // Same count and texts, compared exactly (case-sensitive).
    bool Equals(const TStringList& aOther) const;

    // Iteration hands out each text as a new QString.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QString;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = QString;

        const_iterator() = default;
        const_iterator(const TStringList* aList, int aIndex) : FList(aList), FIndex(aIndex) {}
        QString operator*() const { return FList->Strings(FIndex); }
        const_iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++FIndex;
            return old;
        }
        bool operator==(const const_iterator& aOther) const { return FIndex == aOther.FIndex; }
        bool operator!=(const const_iterator& aOther) const { return FIndex != aOther.FIndex; }

    private:
        const TStringList* FList = nullptr;
        int FIndex = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Count()); }

protected:
    virtual void Changing();
    virtual void Changed();

private:
    // Where an item's text lies, in 4 bytes: bit 31 names the block (set:
    // the 16-bit one), the rest is the offset in it. A text stored in a block
    // starts with its length (Store); a line of loaded bytes (an offset in
    // the 8-bit block below FLoadedEnd) runs up to its line end, so a list
    // loaded from a file needs nothing beyond the file and 4 bytes a line.
    struct Item {
        quint32 Ref = 0;
    };
    static constexpr quint32 kWide = 0x80000000u;
    // The most a block may hold (the offsets must fit in 31 bits).
    static constexpr qsizetype kBlockLimit = qsizetype(kWide) - 1;
    // A view of an item's text without a copy.
    struct TextRef {
        const char* Narrow = nullptr;
        const QChar* Wide = nullptr;
        qsizetype Size = 0;
    };

    void CheckIndex(int aIndex, int aMax) const;
    void CheckNotSorted() const;
    void InsertItem(int aIndex, QStringView aText, void* aObject);
    void SortItems(const std::function<bool(int, int)>& aLess);
    void CopySettings(const TStringList& aOther);
    Item Store(QStringView aText);
    // The bytes the item's text takes in its block.
    qint64 Footprint(const Item& aItem) const;
    void Release(const Item& aItem);
    void Compact();
    void ClearItems();
    TextRef Ref(const Item& aItem) const;
    QString TextOf(const Item& aItem) const;
    int CompareRefs(const TextRef& aA, const TextRef& aB) const;
    int CompareItem(int aIndex, QStringView aText) const;
    void EnsureObjects();
    // Lines of a text (CR LF, LF or CR ended), stored directly.
    void AppendLines(QStringView aText);

    std::vector<Item> FItems;
    QByteArray FNarrow;          // the texts that fit in 8 bits
    QString FWide;               // the others
    qint64 FReleased = 0;        // bytes of the blocks no item uses any more
    quint32 FLoadedEnd = 0;      // FNarrow up to here: lines as loaded
    // The items' objects: empty while no item has one; 32 bits an item while
    // each object is an integer that fits, pointers from the first that
    // does not. Objects that are the items' positions plus one (line
    // numbers, NumberObjects) take no room until the order changes.
    class ObjectColumn {
    public:
        bool empty() const { return FMode != kNumbered && FWords.empty(); }
        size_t size() const
        {
            return FMode == kNumbered ? size_t(FNumbered) : FMode == kWideWords ? FWords.size() / 2 : FWords.size();
        }
        // Empty, with the room given back.
        void clear();
        // aCount empty objects.
        void assignNull(size_t aCount);
        // aCount objects: 1, 2, 3, ... as integers.
        void assignNumbers(size_t aCount);
        void* get(size_t aIndex) const
        {
            if (FMode == kNumbered)
                return reinterpret_cast<void*>(quintptr(aIndex + 1));
            if (FMode == kWords)
                return reinterpret_cast<void*>(quintptr(FWords[aIndex]));
            return reinterpret_cast<void*>(quintptr(FWords[2 * aIndex])
                                           | quintptr(quint64(FWords[2 * aIndex + 1]) << 32));
        }
        void set(size_t aIndex, void* aObject);
        void insert(size_t aIndex, void* aObject);
        void push_back(void* aObject) { insert(size(), aObject); }
        void erase(size_t aIndex);
        void resize(size_t aCount);
        void swap(size_t aIndex1, size_t aIndex2);
        void reverse(size_t aBegin, size_t aEnd);

    private:
        static bool Fits(void* aObject) { return quintptr(aObject) <= quintptr(0xFFFFFFFFu); }
        static bool IsNumber(size_t aIndex, void* aObject) { return quintptr(aObject) == quintptr(aIndex + 1); }
        // Words per object: 1 while every object fits in 32 bits, 2 after.
        size_t Width() const { return FMode == kWideWords ? 2 : 1; }
        void Widen();
        // The numbers written out as words, before a change they can't show.
        void Materialize();
        enum : quint8 { kWords, kWideWords, kNumbered };
        // One word an object, or, once an object did not fit, two (low word
        // first): a single vector keeps the list small. No words while the
        // objects are numbers.
        std::vector<quint32> FWords;
        quint8 FMode = kWords;
        quint32 FNumbered = 0;  // the count of numbered objects
    };
    ObjectColumn FObjects;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
    QChar FDelimiter = QLatin1Char(',');
    QChar FQuoteChar = QLatin1Char('"');
    bool FStrictDelimiter = false;
    QChar FNameValueSeparator = QLatin1Char('=');
    TkvTextEncoding FEncoding = TkvTextEncoding::Ansi;
    int FUpdateCount = 0;
};

// BeginUpdate on construction, EndUpdate on destruction (also when unwinding).
class StringListUpdateGuard {
public:
    explicit StringListUpdateGuard(TStringList& aList) : FList(aList) { FList.BeginUpdate(); }
    ~StringListUpdateGuard() { FList.EndUpdate(); }
    StringListUpdateGuard(const StringListUpdateGuard&) = delete;
    StringListUpdateGuard& operator=(const StringListUpdateGuard&) = delete;

private:
    TStringList& FList;
};
