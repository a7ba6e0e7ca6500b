#include "base/string_list.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

bool IsBlankOrControl(QChar aChar)
{
    return aChar.unicode() <= 0x20;
}

} // namespace

TStringList::TStringList(bool aSorted, TDuplicates aDuplicates, bool aCaseSensitive)
    : FSorted(aSorted), FDuplicates(aDuplicates), FCaseSensitive(aCaseSensitive)
{
}

TStringList::TStringList(const QStringList& aTexts)
{
    AddStrings(aTexts);
}

TStringList::TStringList(const TStringList& aOther)
    : FStrings(aOther.FStrings), FObjects(aOther.FObjects)
{
    CopySettings(aOther);
}

TStringList& TStringList::operator=(const TStringList& aOther)
{
    if (this != &aOther) {
        Changing();
        FStrings = aOther.FStrings;
        FObjects = aOther.FObjects;
        CopySettings(aOther);
        Changed();
    }
    return *this;
}

TStringList::TStringList(TStringList&& aOther) noexcept
    : FStrings(std::move(aOther.FStrings)), FObjects(std::move(aOther.FObjects))
{
    CopySettings(aOther);
    aOther.FStrings.clear();
    aOther.FObjects.clear();
}

TStringList& TStringList::operator=(TStringList&& aOther) noexcept
{
    if (this != &aOther) {
        FStrings = std::move(aOther.FStrings);
        FObjects = std::move(aOther.FObjects);
        CopySettings(aOther);
        aOther.FStrings.clear();
        aOther.FObjects.clear();
    }
    return *this;
}

void TStringList::CopySettings(const TStringList& aOther)
{
    FSorted = aOther.FSorted;
    FDuplicates = aOther.FDuplicates;
    FCaseSensitive = aOther.FCaseSensitive;
    FDelimiter = aOther.FDelimiter;
    FQuoteChar = aOther.FQuoteChar;
    FStrictDelimiter = aOther.FStrictDelimiter;
    FNameValueSeparator = aOther.FNameValueSeparator;
    FEncoding = aOther.FEncoding;
}

// --- checks and notifications ----------------------------------------------

void TStringList::CheckIndex(int aIndex, int aMax) const
{
    if (aIndex < 0 || aIndex > aMax)
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
}

void TStringList::CheckNotSorted() const
{
    if (FSorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
}

void TStringList::Changing()
{
    if (FUpdateCount == 0 && OnChanging)
        OnChanging(*this);
}

void TStringList::Changed()
{
    if (FUpdateCount == 0 && OnChange)
        OnChange(*this);
}

void TStringList::BeginUpdate()
{
    if (FUpdateCount == 0)
        Changing();
    ++FUpdateCount;
}

void TStringList::EndUpdate()
{
    if (FUpdateCount <= 0)
        return;
    --FUpdateCount;
    if (FUpdateCount == 0)
        Changed();
}

// --- items -----------------------------------------------------------------

const QString& TStringList::Strings(int aIndex) const
{
    CheckIndex(aIndex, Count() - 1);
    return FStrings.at(aIndex);
}

void TStringList::Put(int aIndex, const QString& aText)
{
    CheckNotSorted();
    CheckIndex(aIndex, Count() - 1);
    Changing();
    FStrings[aIndex] = aText;
    Changed();
}

void* TStringList::Objects(int aIndex) const
{
    CheckIndex(aIndex, Count() - 1);
    return FObjects.at(aIndex);
}

void TStringList::PutObject(int aIndex, void* aObject)
{
    CheckIndex(aIndex, Count() - 1);
    Changing();
    FObjects[aIndex] = aObject;
    Changed();
}

qintptr TStringList::IntegerObjects(int aIndex) const
{
    return reinterpret_cast<qintptr>(Objects(aIndex));
}

void TStringList::PutIntegerObject(int aIndex, qintptr aValue)
{
    PutObject(aIndex, reinterpret_cast<void*>(aValue));
}

int TStringList::Add(const QString& aText)
{
    return AddObject(aText, nullptr);
}

int TStringList::AddObject(const QString& aText, void* aObject)
{
    int index = Count();
    if (FSorted && Find(aText, index)) {
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    }
    InsertItem(index, aText, aObject);
    return index;
}

int TStringList::AddIntegerObject(const QString& aText, qintptr aValue)
{
    return AddObject(aText, reinterpret_cast<void*>(aValue));
}

void TStringList::AddStrings(const TStringList& aSource)
{
    if (&aSource == this) {
        const TStringList copy(aSource);
        AddStrings(copy);
        return;
    }
    BeginUpdate();
    try {
        for (int i = 0; i < aSource.Count(); ++i)
            AddObject(aSource.FStrings.at(i), aSource.FObjects.at(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::AddStrings(const QStringList& aTexts)
{
    BeginUpdate();
    try {
        for (const QString& s : aTexts)
            Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Assign(const TStringList& aSource)
{
    if (&aSource == this)
        return;
    BeginUpdate();
    try {
        Clear();
        AddStrings(aSource);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Assign(const QStringList& aTexts)
{
    BeginUpdate();
    try {
        Clear();
        AddStrings(aTexts);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringList::Insert(int aIndex, const QString& aText)
{
    InsertObject(aIndex, aText, nullptr);
}

void TStringList::InsertObject(int aIndex, const QString& aText, void* aObject)
{
    CheckNotSorted();
    CheckIndex(aIndex, Count());
    InsertItem(aIndex, aText, aObject);
}

void TStringList::InsertItem(int aIndex, const QString& aText, void* aObject)
{
    Changing();
    FStrings.insert(aIndex, aText);
    FObjects.insert(aIndex, aObject);
    Changed();
}

void TStringList::Delete(int aIndex)
{
    CheckIndex(aIndex, Count() - 1);
    Changing();
    FStrings.removeAt(aIndex);
    FObjects.removeAt(aIndex);
    Changed();
}

void TStringList::Clear()
{
    if (FStrings.isEmpty())
        return;
    Changing();
    FStrings.clear();
    FObjects.clear();
    Changed();
}

void TStringList::Exchange(int aIndex1, int aIndex2)
{
    CheckIndex(aIndex1, Count() - 1);
    CheckIndex(aIndex2, Count() - 1);
    Changing();
    FStrings.swapItemsAt(aIndex1, aIndex2);
    FObjects.swapItemsAt(aIndex1, aIndex2);
    Changed();
}

void TStringList::Move(int aCurIndex, int aNewIndex)
{
    if (aCurIndex == aNewIndex)
        return;
    CheckNotSorted();
    CheckIndex(aCurIndex, Count() - 1);
    CheckIndex(aNewIndex, Count() - 1);
    Changing();
    FStrings.move(aCurIndex, aNewIndex);
    FObjects.move(aCurIndex, aNewIndex);
    Changed();
}

// --- searching ---------------------------------------------------------------

int TStringList::CompareStrings(const QString& aA, const QString& aB) const
{
    const int c = CompareTextUnicode(aA, aB);
    if (c != 0 || !FCaseSensitive)
        return c;
    // Same letters: lower case sorts before upper case.
    return -QString::compare(aA, aB, Qt::CaseSensitive);
}

bool TStringList::Find(const QString& aText, int& aIndex) const
{
    bool found = false;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int c = CompareStrings(FStrings.at(mid), aText);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    aIndex = low;
    return found;
}

int TStringList::IndexOf(const QString& aText) const
{
    if (FSorted) {
        int index = -1;
        return Find(aText, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FStrings.at(i), aText) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& s = FStrings.at(i);
        const int p = s.indexOf(FNameValueSeparator);
        if (p >= 0 && CompareStrings(s.left(p), aName) == 0)
            return i;
    }
    return -1;
}

int TStringList::IndexOfObject(const void* aObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (FObjects.at(i) == aObject)
            return i;
    return -1;
}

// --- settings and sorting ----------------------------------------------------

void TStringList::SetSorted(bool aValue)
{
    if (FSorted == aValue)
        return;
    if (aValue)
        Sort();
    FSorted = aValue;
}

void TStringList::SetCaseSensitive(bool aValue)
{
    if (FCaseSensitive == aValue)
        return;
    FCaseSensitive = aValue;
    if (FSorted) {
        FSorted = false;
        Sort();
        FSorted = true;
    }
}

void TStringList::SortItems(const std::function<bool(int, int)>& aLess)
{
    if (Count() < 2)
        return;
    std::vector<int> order(static_cast<size_t>(Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), aLess);
    QStringList strings;
    QList<void*> objects;
    strings.reserve(Count());
    objects.reserve(Count());
    for (int i : order) {
        strings.append(FStrings.at(i));
        objects.append(FObjects.at(i));
    }
    Changing();
    FStrings = std::move(strings);
    FObjects = std::move(objects);
    Changed();
}

void TStringList::Sort()
{
    if (FSorted)
        return; // already in order
    SortItems([this](int a, int b) { return CompareStrings(FStrings.at(a), FStrings.at(b)) < 0; });
}

void TStringList::CustomSort(const TStringListSortCompare& aCompare)
{
    if (!aCompare || FSorted)
        return; // a sorted list keeps the order its searches rely on
    SortItems([this, &aCompare](int a, int b) { return aCompare(*this, a, b) < 0; });
}

// --- texts -------------------------------------------------------------------

QString TStringList::Text() const
{
    QString result;
    for (const QString& s : FStrings) {
        result += s;
        result += LineBreak();
    }
    return result;
}

void TStringList::SetText(const QString& aText)
{
    BeginUpdate();
    try {
        Clear();
        const int n = aText.size();
        int start = 0;
        int i = 0;
        while (i < n) {
            const QChar c = aText.at(i);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                Add(aText.mid(start, i - start));
                if (c == QLatin1Char('\r') && i + 1 < n && aText.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                start = i + 1;
            }
            ++i;
        }
        if (start < n)
            Add(aText.mid(start));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TStringList::DelimitedText() const
{
    if (Count() == 1 && FStrings.at(0).isEmpty())
        return QString(2, FQuoteChar);
    QString result;
    for (int i = 0; i < Count(); ++i) {
        const QString& s = FStrings.at(i);
        bool quote = false;
        for (QChar c : s) {
            if (c == FQuoteChar || c == FDelimiter || (!FStrictDelimiter && IsBlankOrControl(c))) {
                quote = true;
                break;
            }
        }
        if (i > 0)
            result += FDelimiter;
        if (quote) {
            QString q = s;
            q.replace(FQuoteChar, QString(2, FQuoteChar));
            result += FQuoteChar + q + FQuoteChar;
        } else {
            result += s;
        }
    }
    return result;
}

void TStringList::SetDelimitedText(const QString& aText)
{
    const int n = aText.size();
    auto skipBlanks = [&](int& p) {
        if (!FStrictDelimiter)
            while (p < n && IsBlankOrControl(aText.at(p)))
                ++p;
    };
    BeginUpdate();
    try {
        Clear();
        int p = 0;
        skipBlanks(p);
        while (p < n) {
            QString item;
            if (aText.at(p) == FQuoteChar) {
                // Quoted item: a doubled quote stands for one quote.
                ++p;
                while (p < n) {
                    if (aText.at(p) == FQuoteChar) {
                        if (p + 1 < n && aText.at(p + 1) == FQuoteChar) {
                            item += FQuoteChar;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    item += aText.at(p);
                    ++p;
                }
            } else {
                const int start = p;
                while (p < n && aText.at(p) != FDelimiter
                       && (FStrictDelimiter || !IsBlankOrControl(aText.at(p))))
                    ++p;
                item = aText.mid(start, p - start);
            }
            Add(item);
            skipBlanks(p);
            if (p < n && aText.at(p) == FDelimiter) {
                if (p + 1 == n)
                    Add(QString());
                ++p;
                skipBlanks(p);
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TStringList::CommaText() const
{
    TStringList view;
    view.FStrings = FStrings;
    return view.DelimitedText(); // defaults: ',' and '"', not strict
}

void TStringList::SetCommaText(const QString& aText)
{
    const QChar delimiter = FDelimiter;
    const QChar quote = FQuoteChar;
    const bool strict = FStrictDelimiter;
    FDelimiter = QLatin1Char(',');
    FQuoteChar = QLatin1Char('"');
    FStrictDelimiter = false;
    try {
        SetDelimitedText(aText);
    } catch (...) {
        FDelimiter = delimiter;
        FQuoteChar = quote;
        FStrictDelimiter = strict;
        throw;
    }
    FDelimiter = delimiter;
    FQuoteChar = quote;
    FStrictDelimiter = strict;
}

// --- name=value lines --------------------------------------------------------

QString TStringList::Names(int aIndex) const
{
    const QString& s = Strings(aIndex);
    const int p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString TStringList::ValueFromIndex(int aIndex) const
{
    const QString& s = Strings(aIndex);
    const int p = s.indexOf(FNameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

void TStringList::SetValueFromIndex(int aIndex, const QString& aValue)
{
    if (aValue.isEmpty()) {
        Delete(aIndex);
        return;
    }
    Put(aIndex, Names(aIndex) + FNameValueSeparator + aValue);
}

QString TStringList::Values(const QString& aName) const
{
    const int i = IndexOfName(aName);
    return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStringList::SetValues(const QString& aName, const QString& aValue)
{
    const int i = IndexOfName(aName);
    if (aValue.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const QString line = aName + FNameValueSeparator + aValue;
    if (i < 0) {
        Add(line);
    } else if (FSorted) {
        // A sorted list takes the new line at its place in the order.
        BeginUpdate();
        try {
            Delete(i);
            Add(line);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    } else {
        Put(i, line);
    }
}

bool TStringList::Equals(const TStringList& aOther) const
{
    return FStrings == aOther.FStrings;
}

// --- files and streams -------------------------------------------------------

namespace {

const QByteArray kBomUtf8("\xEF\xBB\xBF", 3);
const QByteArray kBomUtf16Le("\xFF\xFE", 2);
const QByteArray kBomUtf16Be("\xFE\xFF", 2);

QString DecodeUtf16(QByteArrayView aBytes, QStringDecoder::Encoding aEncoding)
{
    QStringDecoder decoder(aEncoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(aBytes);
}

} // namespace

void TStringList::LoadFromBytes(const QByteArray& aBytes)
{
    if (aBytes.startsWith(kBomUtf8)) {
        SetText(QString::fromUtf8(QByteArrayView(aBytes).sliced(3)));
        FEncoding = TkvTextEncoding::Utf8;
    } else if (aBytes.startsWith(kBomUtf16Le)) {
        SetText(DecodeUtf16(QByteArrayView(aBytes).sliced(2), QStringDecoder::Utf16LE));
        FEncoding = TkvTextEncoding::Utf16;
    } else if (aBytes.startsWith(kBomUtf16Be)) {
        SetText(DecodeUtf16(QByteArrayView(aBytes).sliced(2), QStringDecoder::Utf16BE));
        FEncoding = TkvTextEncoding::Utf16;
    } else {
        SetText(Cp1252ToString(aBytes));
        FEncoding = TkvTextEncoding::Ansi;
    }
}

void TStringList::LoadFromBytes(const QByteArray& aBytes, TkvTextEncoding aEncoding)
{
    QByteArrayView bytes(aBytes);
    switch (aEncoding) {
    case TkvTextEncoding::Ansi:
        SetText(Cp1252ToString(bytes));
        break;
    case TkvTextEncoding::Utf8:
        SetText(QString::fromUtf8(aBytes.startsWith(kBomUtf8) ? bytes.sliced(3) : bytes));
        break;
    case TkvTextEncoding::Utf16:
        SetText(DecodeUtf16(aBytes.startsWith(kBomUtf16Le) ? bytes.sliced(2) : bytes,
                            QStringDecoder::Utf16LE));
        break;
    }
    FEncoding = aEncoding;
}

void TStringList::LoadFromStream(QIODevice& aStream)
{
    LoadFromBytes(aStream.readAll());
}

static QByteArray ReadWholeFile(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(aFileName, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(aFileName, file.errorString()));
    return bytes;
}

void TStringList::LoadFromFile(const QString& aFileName)
{
    LoadFromBytes(ReadWholeFile(aFileName));
}

void TStringList::LoadFromFile(const QString& aFileName, TkvTextEncoding aEncoding)
{
    LoadFromBytes(ReadWholeFile(aFileName), aEncoding);
}

QByteArray TStringList::ToBytes(TkvTextEncoding aEncoding) const
{
    const QString text = Text();
    switch (aEncoding) {
    case TkvTextEncoding::Utf8:
        return kBomUtf8 + text.toUtf8();
    case TkvTextEncoding::Utf16: {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
        QByteArray bytes = encoder.encode(text);
        return kBomUtf16Le + bytes;
    }
    case TkvTextEncoding::Ansi:
        break;
    }
    return StringToCp1252(text);
}

void TStringList::SaveToStream(QIODevice& aStream) const
{
    const QByteArray bytes = ToBytes(FEncoding);
    if (aStream.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Stream write error. %1").arg(aStream.errorString()));
}

void TStringList::SaveToFile(const QString& aFileName) const
{
    SaveToFile(aFileName, FEncoding);
}

void TStringList::SaveToFile(const QString& aFileName, TkvTextEncoding aEncoding) const
{
    QSaveFile file(aFileName);
    const QByteArray bytes = ToBytes(aEncoding);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(aFileName, file.errorString()));
}
