#include "platform/ini_file.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace {

const QByteArray kCrLf("\r\n");

enum class LineKind { Blank, Comment, Section, Key, Other };

struct IniLine {
    QByteArray content; // without the line end
    QByteArray eol;     // "\r\n", "\n" or empty for a last line without one
    LineKind kind = LineKind::Other;
    QString name;  // section name or key, trimmed
    QString value; // value of a key line, trimmed and unquoted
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

void Classify(IniLine& aLine)
{
    const QString text = TrimBlanks(Cp1252ToString(aLine.content));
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

std::vector<IniLine> SplitLines(const QByteArray& aBytes)
{
    std::vector<IniLine> lines;
    qsizetype pos = 0;
    while (pos < aBytes.size()) {
        IniLine line;
        const qsizetype nl = aBytes.indexOf('\n', pos);
        if (nl < 0) {
            line.content = aBytes.mid(pos);
            pos = aBytes.size();
        } else {
            qsizetype end = nl;
            if (end > pos && aBytes[end - 1] == '\r')
                --end;
            line.content = aBytes.mid(pos, end - pos);
            line.eol = aBytes.mid(end, nl + 1 - end);
            pos = nl + 1;
        }
        Classify(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

QByteArray JoinLines(const std::vector<IniLine>& aLines)
{
    QByteArray out;
    for (const IniLine& l : aLines) {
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

bool SaveFileBytes(const QString& aFileName, const QByteArray& aBytes, QString* aError)
{
    QSaveFile file(aFileName);
    // A folder that allows no new file but holds a writable settings file:
    // write in place rather than lose the setting.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size()
        || !file.commit()) {
        if (aError)
            *aError = file.errorString();
        return false;
    }
    return true;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first header line of the section, if any.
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
    const std::vector<IniLine> lines = SplitLines(bytes);
    const QString section = TrimBlanks(aSection);
    const QString key = TrimBlanks(aKey);
    const auto header = FindSection(lines, section);
    if (!header)
        return aDefault;
    const size_t end = SectionEnd(lines, *header);
    for (size_t i = *header + 1; i < end; ++i)
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key))
            return lines[i].value;
    return aDefault;
}

bool IniWriteValue(const QString& aFileName, const QString& aSection, const QString& aKey,
                   const QString& aValue, QString* aError)
{
    const QString section = TrimBlanks(aSection);
    const QString key = TrimBlanks(aKey);
    if (section.isEmpty() || section.contains(u']') || HasLineBreak(section))
        return Fail(aError, QStringLiteral("invalid section name"));
    if (key.isEmpty() || key.contains(u'=') || key.front() == u';' || key.front() == u'['
        || HasLineBreak(key))
        return Fail(aError, QStringLiteral("invalid key"));
    if (HasLineBreak(aValue))
        return Fail(aError, QStringLiteral("value holds a line break"));

    QByteArray old;
    const ReadState state = ReadFileBytes(aFileName, old, aError);
    if (state == ReadState::Failed)
        return false;
    std::vector<IniLine> lines = SplitLines(old);

    IniLine keyLine;
    keyLine.content = StringToCp1252(key) + '=' + StringToCp1252(aValue);
    keyLine.eol = kCrLf;
    keyLine.kind = LineKind::Key;

    // A line that gets a successor needs a line end of its own.
    auto terminate = [&lines](size_t aIndex) {
        if (aIndex < lines.size() && lines[aIndex].eol.isEmpty())
            lines[aIndex].eol = kCrLf;
    };

    if (const auto header = FindSection(lines, section)) {
        const size_t end = SectionEnd(lines, *header);
        std::optional<size_t> found;
        size_t lastUsed = *header;
        for (size_t i = *header + 1; i < end; ++i) {
            if (lines[i].kind == LineKind::Key && !found && SameName(lines[i].name, key))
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
        headerLine.content = '[' + StringToCp1252(section) + ']';
        headerLine.eol = kCrLf;
        lines.push_back(headerLine);
        lines.push_back(keyLine);
    }

    const QByteArray bytes = JoinLines(lines);
    if (state == ReadState::Read && bytes == old)
        return true;
    return SaveFileBytes(aFileName, bytes, aError);
}

bool IniEraseSection(const QString& aFileName, const QString& aSection, QString* aError)
{
    QByteArray old;
    const ReadState state = ReadFileBytes(aFileName, old, aError);
    if (state == ReadState::Failed)
        return false;
    if (state == ReadState::Missing)
        return true;
    std::vector<IniLine> lines = SplitLines(old);
    const auto header = FindSection(lines, TrimBlanks(aSection));
    if (!header)
        return true;
    const size_t end = SectionEnd(lines, *header);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*header),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    return SaveFileBytes(aFileName, JoinLines(lines), aError);
}

QStringList IniSectionNames(const QString& aFileName)
{
    QStringList names;
    QByteArray bytes;
    if (ReadFileBytes(aFileName, bytes, nullptr) != ReadState::Read)
        return names;
    for (const IniLine& l : SplitLines(bytes))
        if (l.kind == LineKind::Section)
            names.append(l.name);
    return names;
}
