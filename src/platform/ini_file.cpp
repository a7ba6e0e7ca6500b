#include "platform/ini_file.h"

#include "platform/cp1252.h"
#include "platform/safe_save.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <vector>

namespace {

// The encodings a settings file can have: Windows-1252 without a mark (the
// default, and the form of every new file), or UTF-8 / UTF-16 with their
// byte-order mark. A file is written back in the encoding it was read in.
enum class FileEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

enum class LineKind { Blank, Comment, Section, Key, Other };

struct IniLine {
    QByteArray content; // without the line end, in the file's encoding
    QByteArray eol;     // the line end in the file's encoding; empty for a last line without one
    LineKind kind = LineKind::Other;
    QString name;  // section name or key, trimmed
    QString value; // value of a key line, trimmed and unquoted
};

struct IniText {
    FileEncoding encoding = FileEncoding::Ansi;
    QByteArray mark; // the byte-order mark the file starts with
    std::vector<IniLine> lines;

    QString Decode(QByteArrayView aBytes) const
    {
        switch (encoding) {
        case FileEncoding::Utf8:
        case FileEncoding::Utf16LE:
        case FileEncoding::Utf16BE: {
            // The file's mark is taken off before: a U+FEFF that starts a
            // line or a name is a character of it, kept as the encoder
            // writes it (else "\uFEFFK" would be taken for the key "K").
            QStringDecoder decoder(encoding == FileEncoding::Utf8      ? QStringDecoder::Utf8
                                   : encoding == FileEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                       : QStringDecoder::Utf16BE,
                                   QStringDecoder::Flag::Stateless
                                       | QStringDecoder::Flag::ConvertInitialBom);
            return decoder.decode(aBytes);
        }
        case FileEncoding::Ansi:
            break;
        }
        return Cp1252ToString(aBytes);
    }

    // A character the encoding cannot hold becomes "?" (Windows-1252 only).
    QByteArray Encode(QStringView aText) const
    {
        switch (encoding) {
        case FileEncoding::Utf8:
            return aText.toUtf8();
        case FileEncoding::Utf16LE:
        case FileEncoding::Utf16BE: {
            QStringEncoder encoder(encoding == FileEncoding::Utf16LE ? QStringEncoder::Utf16LE
                                                                     : QStringEncoder::Utf16BE,
                                   QStringEncoder::Flag::Stateless);
            return encoder.encode(aText);
        }
        case FileEncoding::Ansi:
            break;
        }
        return StringToCp1252(aText);
    }

    // The form a name has once it is written to this file: in Windows-1252
    // "Łódź" becomes "?ód?". Names are looked up in that form, so a name the
    // file cannot hold exactly is still found again (and never added twice).
    QString FileForm(const QString& aName) const { return Decode(Encode(aName)); }

    QByteArray CrLf() const { return Encode(u"\r\n"); }
};

bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QString TrimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

QString Unquote(const QString& s)
{
    if (s.size() >= 2) {
        const QChar first = s.front();
        if ((first == u'"' || first == u'\'') && s.back() == first)
            return s.mid(1, s.size() - 2);
    }
    return s;
}

void Classify(IniLine& aLine, const IniText& aText)
{
    const QString text = TrimBlanks(aText.Decode(aLine.content));
    if (text.isEmpty()) {
        aLine.kind = LineKind::Blank;
    } else if (text.front() == u';') {
        aLine.kind = LineKind::Comment;
    } else if (text.front() == u'[') {
        aLine.kind = LineKind::Section;
        const qsizetype close = text.indexOf(u']');
        aLine.name = TrimBlanks(QStringView(text).mid(1, close < 0 ? -1 : close - 1));
    } else if (const qsizetype eq = text.indexOf(u'='); eq >= 0) {
        aLine.kind = LineKind::Key;
        aLine.name = TrimBlanks(QStringView(text).left(eq));
        aLine.value = Unquote(TrimBlanks(QStringView(text).mid(eq + 1)));
    } else {
        aLine.kind = LineKind::Other;
    }
}

// Splits the file into lines at LF (a CR before it belongs to the line end),
// in units of the encoding: bytes, or 16-bit units for UTF-16.
IniText SplitLines(const QByteArray& aBytes)
{
    IniText text;
    QByteArrayView body(aBytes);
    if (aBytes.startsWith("\xEF\xBB\xBF")) {
        text.encoding = FileEncoding::Utf8;
        text.mark = aBytes.left(3);
    } else if (aBytes.startsWith("\xFF\xFE")) {
        text.encoding = FileEncoding::Utf16LE;
        text.mark = aBytes.left(2);
    } else if (aBytes.startsWith("\xFE\xFF")) {
        text.encoding = FileEncoding::Utf16BE;
        text.mark = aBytes.left(2);
    }
    body = body.sliced(text.mark.size());
    const bool wide =
        text.encoding == FileEncoding::Utf16LE || text.encoding == FileEncoding::Utf16BE;
    const qsizetype unit = wide ? 2 : 1;
    // A damaged UTF-16 file may end in half a unit. It holds no character;
    // kept, it would shift everything a write appends by one byte and make
    // it unreadable. It is not read and not written back.
    if (wide && body.size() % 2 != 0)
        body.chop(1);
    auto isUnit = [&](qsizetype aPos, char aChar) {
        if (!wide)
            return body[aPos] == aChar;
        const char low = text.encoding == FileEncoding::Utf16LE ? body[aPos] : body[aPos + 1];
        const char high = text.encoding == FileEncoding::Utf16LE ? body[aPos + 1] : body[aPos];
        return low == aChar && high == 0;
    };
    qsizetype pos = 0;
    while (pos < body.size()) {
        IniLine line;
        qsizetype nl = pos;
        while (nl + unit <= body.size() && !isUnit(nl, '\n'))
            nl += unit;
        if (nl + unit > body.size()) {
            line.content = body.sliced(pos).toByteArray();
            pos = body.size();
        } else {
            qsizetype end = nl;
            if (end > pos && isUnit(end - unit, '\r'))
                end -= unit;
            line.content = body.sliced(pos, end - pos).toByteArray();
            line.eol = body.sliced(end, nl + unit - end).toByteArray();
            pos = nl + unit;
        }
        Classify(line, text);
        text.lines.push_back(std::move(line));
    }
    return text;
}

QByteArray JoinLines(const IniText& aText)
{
    QByteArray out = aText.mark;
    for (const IniLine& l : aText.lines) {
        out += l.content;
        out += l.eol;
    }
    return out;
}

enum class ReadState { Missing, Read, Failed };

ReadState ReadFileBytes(const QString& aFileName, QByteArray& aBytes, QString* aError)
{
    aBytes.clear();
    QFile file(aFileName);
    if (!file.exists())
        return ReadState::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (aError)
            *aError = file.errorString();
        return ReadState::Failed;
    }
    aBytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (aError)
            *aError = file.errorString();
        return ReadState::Failed;
    }
    return ReadState::Read;
}

bool SaveFileBytes(const QString& aFileName, const QByteArray& aBytes, QString* aError, bool* aSaved)
{
    // A folder that allows no new file but holds a writable settings file:
    // write in place rather than lose the setting.
    SaveFileOptions options;
    options.InPlaceWhenFolderIsLocked = true;
    const SaveFileResult saved = SaveFileSafely(aFileName, aBytes, options);
    if (!saved && aError)
        *aError = saved.Reason;
    if (aSaved)
        *aSaved = saved.Ok;
    return saved.Ok;
}

// Section and key names compare as the system's profile functions compare
// them: without regard to case, for every letter.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first header line of the section (aSection in its file form).
std::optional<size_t> FindSection(const std::vector<IniLine>& aLines, const QString& aSection)
{
    for (size_t i = 0; i < aLines.size(); ++i)
        if (aLines[i].kind == LineKind::Section && SameName(aLines[i].name, aSection))
            return i;
    return std::nullopt;
}

// One past the last line that belongs to the section starting at aHeader.
size_t SectionEnd(const std::vector<IniLine>& aLines, size_t aHeader)
{
    size_t i = aHeader + 1;
    while (i < aLines.size() && aLines[i].kind != LineKind::Section)
        ++i;
    return i;
}

bool HasLineBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

bool Fail(QString* aError, const QString& aText)
{
    if (aError)
        *aError = aText;
    return false;
}

} // namespace

QString IniReadValue(const QString& aFileName, const QString& aSection, const QString& aKey,
                     const QString& aDefault)
{
    QByteArray bytes;
    if (ReadFileBytes(aFileName, bytes, nullptr) != ReadState::Read)
        return aDefault;
    const IniText text = SplitLines(bytes);
    const std::vector<IniLine>& lines = text.lines;
    const QString section = text.FileForm(TrimBlanks(aSection));
    const QString key = text.FileForm(TrimBlanks(aKey));
    const auto header = FindSection(lines, section);
    if (!header)
        return aDefault;
    const size_t end = SectionEnd(lines, *header);
    for (size_t i = *header + 1; i < end; ++i)
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key))
            return lines[i].value;
    return aDefault;
}

namespace {

// The reason a write of the entry is refused; empty when it can be written.
QString WriteRefusal(const QString& aSection, const QString& aKey, const QString& aValue)
{
    const QString section = TrimBlanks(aSection);
    const QString key = TrimBlanks(aKey);
    if (section.isEmpty() || section.contains(u']') || HasLineBreak(section))
        return QStringLiteral("invalid section name");
    if (key.isEmpty() || key.contains(u'=') || key.front() == u';' || key.front() == u'['
        || HasLineBreak(key))
        return QStringLiteral("invalid key");
    if (HasLineBreak(aValue))
        return QStringLiteral("value holds a line break");
    return QString();
}

// Writes one checked entry into the lines of the file.
void ApplyWrite(IniText& text, const QString& aSection, const QString& aKey, const QString& aValue)
{
    const QString section = TrimBlanks(aSection);
    const QString key = TrimBlanks(aKey);
    std::vector<IniLine>& lines = text.lines;
    const QByteArray crLf = text.CrLf();

    IniLine keyLine;
    // A value the reading rules would change (blanks or control characters
    // at an end, a pair of surrounding quotes) is written in a further pair
    // of double quotes, which the reading removes again.
    const QString stored =
        Unquote(TrimBlanks(aValue)) == aValue ? aValue : QString(u'"' + aValue + u'"');
    keyLine.content = text.Encode(QString(key + u'=' + stored));
    keyLine.eol = crLf;
    // Classified as a read line is, so that a later entry finds it.
    Classify(keyLine, text);

    // A line that gets a successor needs a line end of its own.
    auto terminate = [&lines, &crLf](size_t aIndex) {
        if (aIndex < lines.size() && lines[aIndex].eol.isEmpty())
            lines[aIndex].eol = crLf;
    };

    if (const auto header = FindSection(lines, text.FileForm(section))) {
        const size_t end = SectionEnd(lines, *header);
        const QString keyForm = text.FileForm(key);
        std::optional<size_t> found;
        size_t lastUsed = *header;
        for (size_t i = *header + 1; i < end; ++i) {
            if (lines[i].kind == LineKind::Key && !found && SameName(lines[i].name, keyForm))
                found = i;
            if (lines[i].kind != LineKind::Blank)
                lastUsed = i;
        }
        if (found) {
            keyLine.eol = lines[*found].eol; // a last line stays without one
            lines[*found] = keyLine;
        } else {
            terminate(lastUsed);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastUsed + 1), keyLine);
        }
    } else {
        if (!lines.empty())
            terminate(lines.size() - 1);
        IniLine headerLine;
        headerLine.content = text.Encode(QString(u'[' + section + u']'));
        headerLine.eol = crLf;
        Classify(headerLine, text);
        lines.push_back(headerLine);
        lines.push_back(keyLine);
    }
}

} // namespace

bool IniWriteValue(const QString& aFileName, const QString& aSection, const QString& aKey,
                   const QString& aValue, QString* aError, bool* aSaved)
{
    return IniWriteValues(aFileName, {{aSection, aKey, aValue}}, aError, aSaved);
}

bool IniWriteValues(const QString& aFileName, const QList<IniEntry>& aEntries, QString* aError,
                    bool* aSaved)
{
    if (aSaved)
        *aSaved = false;
    for (const IniEntry& e : aEntries)
        if (const QString lRefusal = WriteRefusal(e.Section, e.Key, e.Value); !lRefusal.isEmpty())
            return Fail(aError, lRefusal);

    QByteArray old;
    const ReadState state = ReadFileBytes(aFileName, old, aError);
    if (state == ReadState::Failed)
        return false;
    IniText text = SplitLines(old);
    for (const IniEntry& e : aEntries)
        ApplyWrite(text, e.Section, e.Key, e.Value);

    const QByteArray bytes = JoinLines(text);
    if (state == ReadState::Read && bytes == old)
        return true;
    return SaveFileBytes(aFileName, bytes, aError, aSaved);
}

bool IniEraseSection(const QString& aFileName, const QString& aSection, QString* aError, bool* aSaved)
{
    if (aSaved)
        *aSaved = false;
    QByteArray old;
    const ReadState state = ReadFileBytes(aFileName, old, aError);
    if (state == ReadState::Failed)
        return false;
    if (state == ReadState::Missing)
        return true;
    IniText text = SplitLines(old);
    std::vector<IniLine>& lines = text.lines;
    const auto header = FindSection(lines, text.FileForm(TrimBlanks(aSection)));
    if (!header)
        return true;
    const size_t end = SectionEnd(lines, *header);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*header),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    return SaveFileBytes(aFileName, JoinLines(text), aError, aSaved);
}

QStringList IniSectionNames(const QString& aFileName)
{
    QStringList names;
    QByteArray bytes;
    if (ReadFileBytes(aFileName, bytes, nullptr) != ReadState::Read)
        return names;
    for (const IniLine& l : SplitLines(bytes).lines)
        if (l.kind == LineKind::Section)
            names.append(l.name);
    return names;
}

QList<std::pair<QString, QString>> IniSectionKeys(const QString& aFileName,
                                                  const QString& aSection)
{
    QList<std::pair<QString, QString>> keys;
    QByteArray bytes;
    if (ReadFileBytes(aFileName, bytes, nullptr) != ReadState::Read)
        return keys;
    const IniText text = SplitLines(bytes);
    const auto header = FindSection(text.lines, text.FileForm(TrimBlanks(aSection)));
    if (!header)
        return keys;
    const size_t end = SectionEnd(text.lines, *header);
    for (size_t i = *header + 1; i < end; ++i)
        if (text.lines[i].kind == LineKind::Key)
            keys.append({text.lines[i].name, text.lines[i].value});
    return keys;
}

bool IniRewriteSections(const QString& aFileName, const QStringList& aRemove,
                        const QString& aSection, const QStringList& aLines, bool aAtEnd,
                        QString* aError, bool* aSaved)
{
    if (aSaved)
        *aSaved = false;
    const QString section = TrimBlanks(aSection);
    if (!aSection.isEmpty()
        && (section.isEmpty() || section.contains(u']') || HasLineBreak(section)))
        return Fail(aError, QStringLiteral("invalid section name"));
    for (const QString& line : aLines) {
        if (HasLineBreak(line))
            return Fail(aError, QStringLiteral("line holds a line break"));
        const QString trimmed = TrimBlanks(line);
        if (!trimmed.isEmpty() && trimmed.front() == u'[')
            return Fail(aError, QStringLiteral("line would open a section: ") + line);
    }

    QByteArray old;
    const ReadState state = ReadFileBytes(aFileName, old, aError);
    if (state == ReadState::Failed)
        return false;
    IniText text = SplitLines(old);
    const QByteArray crLf = text.CrLf();

    QStringList removeForms;
    for (const QString& name : aRemove)
        removeForms.append(text.FileForm(TrimBlanks(name)));
    const QString sectionForm = section.isEmpty() ? QString() : text.FileForm(section);
    auto removed = [&](const QString& aName) {
        for (const QString& r : removeForms)
            if (SameName(aName, r))
                return true;
        return false;
    };

    std::vector<IniLine> body;
    for (const QString& line : aLines) {
        IniLine l;
        l.content = text.Encode(line);
        l.eol = crLf;
        Classify(l, text);
        body.push_back(std::move(l));
    }
    IniLine headerLine;
    headerLine.content = text.Encode(QString(u'[' + section + u']'));
    headerLine.eol = crLf;
    headerLine.kind = LineKind::Section;
    headerLine.name = sectionForm;

    std::vector<IniLine> out;
    bool placed = section.isEmpty();
    size_t i = 0;
    // Lines before the first section stay.
    while (i < text.lines.size() && text.lines[i].kind != LineKind::Section)
        out.push_back(text.lines[i++]);
    while (i < text.lines.size()) {
        const size_t end = SectionEnd(text.lines, i);
        const QString& name = text.lines[i].name;
        const bool isTarget = !section.isEmpty() && SameName(name, sectionForm);
        if (isTarget) {
            if (!placed && !aAtEnd) {
                out.push_back(headerLine);
                out.insert(out.end(), body.begin(), body.end());
                placed = true;
            }
        } else if (!removed(name)) {
            for (size_t k = i; k < end; ++k)
                out.push_back(text.lines[k]);
        }
        i = end;
    }
    if (!placed) {
        if (!out.empty() && out.back().eol.isEmpty())
            out.back().eol = crLf;
        out.push_back(headerLine);
        out.insert(out.end(), body.begin(), body.end());
    }
    text.lines = std::move(out);
    const QByteArray bytes = JoinLines(text);
    if (state == ReadState::Read && bytes == old)
        return true;
    return SaveFileBytes(aFileName, bytes, aError, aSaved);
}
