// Fuzz target of the XFDF fill: any bytes as the form data must be filled or
// left alone, never crash.
//
// The fields are filled from the price model of the tests (lens "PRICE1",
// coating "AR9") and a customer whose values need escaping. Checked on the
// way:
//  - only the text between a "<value>" and the "</value>" after it changes:
//    with those texts cut out, the filled text equals the given one, as text
//    and, for a filled file, byte for byte;
//  - filling the filled text again changes nothing (the values are the same
//    and hold nothing the scan looks for);
//  - the fill of the lines gives the lines of the filled text;
//  - a file is filled exactly when its first line is the UTF-8 XML
//    declaration (case not counted) and the file is UTF-8; a file left alone
//    keeps every byte.
#include "fuzz_check.h"
#include "base/exceptions.h"
#include "document/app/order_form_prices.h"
#include "model/core/data_object.h"
#include "services/print_orders/xfdf_fill.h"
#include "support/model_builder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>

namespace {

// The text with the contents of every "<value>" .. "</value>" pair cut out
// (an opening without a closing after it is kept as it is).
QString Marker(const QString&, const char* aText)
{
    return QString::fromLatin1(aText);
}

QByteArray Marker(const QByteArray&, const char* aText)
{
    return QByteArray(aText);
}

template <typename Text>
Text WithoutValues(const Text& aText)
{
    const Text open = Marker(aText, "<value>");
    const Text close = Marker(aText, "</value>");
    Text out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = aText.indexOf(open, pos);
        if (start < 0)
            break;
        const qsizetype end = aText.indexOf(close, start + open.size());
        if (end < 0)
            break;
        out += aText.mid(pos, start + open.size() - pos);
        pos = end;
    }
    out += aText.mid(pos);
    return out;
}

QByteArray Show(const QByteArray& aBytes)
{
    return aBytes.toPercentEncoding(" <>/=\"'?!");
}

struct Fixture {
    Tvyn6Dataobject Root;
    OrderFormPrices Prices{Root};
    PriceModel Model;
    TXfdfKundeRec Kunde;
    QTemporaryDir Dir;

    Fixture()
    {
        ModelBuilder build(Root);
        Model = build.BuildPriceModel();
        Kunde.Firma = QStringLiteral("Müller & Söhne <GmbH>");
        Kunde.Ansprechpartner = QStringLiteral("Frau \"M\" 'x'");
        Kunde.KdNr = QStringLiteral("4711");
        Kunde.Strasse = QStringLiteral("Weg ]]> 1");
        Kunde.Plz = QStringLiteral("50667");
        Kunde.Ort = QStringLiteral("Köln\n2");
        Kunde.Email = QStringLiteral("a@b.example");
        Kunde.Datum = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    static Fixture f;
    CHECK(f.Dir.isValid());
    const int id = f.Model.Ids.ListenEk;
    const QByteArray bytes(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    const QString text = QString::fromUtf8(bytes);

    QStringList missing;
    const QString filled = FillXfdfText(f.Prices, f.Kunde, id, &missing, text);
    if (WithoutValues(filled) != WithoutValues(text))
        std::fprintf(stderr, "given:\n%s\nfilled:\n%s\n", Show(text.toUtf8()).constData(),
                     Show(filled.toUtf8()).constData());
    CHECK(WithoutValues(filled) == WithoutValues(text));
    CHECK(FillXfdfText(f.Prices, f.Kunde, id, nullptr, filled) == filled);

    QStringList lines = text.split(QLatin1Char('\n'));
    FillXfdfFields(f.Prices, f.Kunde, id, nullptr, lines);
    CHECK(lines == filled.split(QLatin1Char('\n')));

    // The file: filled when its first line is the declaration.
    const QString file = f.Dir.filePath(QStringLiteral("liste.xfdf"));
    {
        QFile out(file);
        CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        CHECK(out.write(bytes) == bytes.size());
    }
    const qsizetype lineEnd = bytes.indexOf('\n');
    QByteArray firstLine = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    if (firstLine.endsWith('\r'))
        firstLine.chop(1);
    const bool declared =
        QString::fromUtf8(firstLine).compare(
            QLatin1String("<?xml version='1.0' encoding='UTF-8'?>"), Qt::CaseInsensitive)
        == 0;
    // The rest must be UTF-8 (after a byte-order mark, which is kept).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded =
        utf8.decode(QByteArrayView(bytes).sliced(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0));
    const bool fills = declared && !utf8.hasError();
    bool written = false;
    try {
        written = FillXfdfFile(f.Prices, f.Kunde, id, nullptr, file);
    } catch (const Exception& e) {
        std::fprintf(stderr, "raised: %s\n", qPrintable(e.Message()));
        CHECK(false);
    }
    CHECK(written == fills);
    QFile in(file);
    CHECK(in.open(QIODevice::ReadOnly));
    const QByteArray after = in.readAll();
    if (!written) {
        CHECK(after == bytes);
    } else {
        if (WithoutValues(after) != WithoutValues(bytes))
            std::fprintf(stderr, "file:\n%s\nfilled:\n%s\n", Show(bytes).constData(),
                         Show(after).constData());
        CHECK(WithoutValues(after) == WithoutValues(bytes));
    }
    QFile::remove(file);
    return 0;
}
