// Fuzz target of the price-list document loader: any bytes given as a
// document file (a ZIP archive of members) must open or end in a clean
// refusal (an Exception), never in a crash, a hang or a leak.
//
// The input is written to a file of the target's own folder and loaded into
// a document that is already open (a marker page, colour and register). Checked on the way:
//  - a refused load leaves that document exactly as it was: the same page
//    object, the marker records, the file name;
//  - a load that succeeds adopts the file (its name) and hands the document
//    to every page.
// Seeds: a small document of the demo builder (fuzz/corpus).
#include "fuzz_check.h"
#include "base/exceptions.h"
#include "document/pages/desi_container.h"
#include "document/records/colours.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace {

const QString kMarker = QStringLiteral("FUZZ-MARKER");

QTemporaryDir* gDir = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication sApp(*argc, *argv);
    gDir = new QTemporaryDir;
    CHECK(gDir->isValid());
    registerDocumentClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    const QString file = gDir->filePath(QStringLiteral("input.kvg"));
    {
        QFile out(file);
        CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        CHECK(out.write(reinterpret_cast<const char*>(aData), qint64(aSize)) == qint64(aSize));
    }

    // The open document: marker records.
    TVyn6DesignerBaseObject doc;
    TVyn6DesiSeite* page = doc.Seitenliste().SeiteEinfuegen(kMarker);
    doc.Farbenliste().FarbeEinfuegen(kMarker);
    doc.EvynHauptregisterListe().NeuesHauptregister()->SetBezeichnung(kvLtDe, kMarker);
    const QString nameBefore = doc.ActualkvgFilename();

    bool loaded = false;
    try {
        loaded = doc.LoadFromFile(file, true) == 0;
    } catch (const Exception&) {
        CHECK(!loaded);
    }
    if (!loaded) {
        CHECK(doc.ActualkvgFilename() == nameBefore);
        CHECK(doc.Seitenliste().Count() == 1);
        CHECK(doc.Seitenliste().DesiSeiteFromIndex(0) == page);
        CHECK(page->RootObject() == &doc);
        CHECK(doc.Farbenliste().Count() == 1 && doc.Farbenliste().FarbeFromIndex(0)->Farbname() == kMarker);
        CHECK(doc.EvynHauptregisterListe().Count() == 1);
        CHECK(doc.EvynHauptregisterListe().HauptregisterObjectByIndex(0)->Bezeichnung(kvLtDe) == kMarker);
        return 0;
    }
    CHECK(doc.ActualkvgFilename() == file);
    for (int i = 0; i < doc.Seitenliste().Count(); ++i)
        CHECK(doc.Seitenliste().DesiSeiteFromIndex(i)->RootObject() == &doc);
    return 0;
}
