// The data-model root: its file form, load and save round trips (file, ZIP,
// copy, clipboard), the fixed order of its members, the after-load steps,
// the newer-format question, failed loads and the combination listing.
#include "model/coatings/coating.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "base/zip_file.h"
#include "model/addresses/addresses.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "catalogue_rules/tj9/combination_graph.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/core/change_log.h"
#include "model/core/info_texts.h"
#include "model/coatings/coating_list.h"
#include "model/core/opaque_xml_element.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/lens_list.h"
#include "model/substitutions/code_substitutions.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "pricing/hkkb_full.h"
#include "pricing/hkkb_simple.h"
#include "support/model_builder.h"
#include "support/test_print.h"
#include "support/test_support.h"
#include "support/write_limit.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each byte becomes one character (Latin-1), so two outputs still compare byte for byte, and a
// failed check prints readable text instead of raw bytes.
QString Text(const QByteArray& aBytes)
{
    return QString::fromLatin1(aBytes);
}

// Loads XML bytes into the root the way a file would be read, through an in-memory device.
// Anything the load throws reaches the caller, which the failed-load test relies on.
void LoadText(Tvyn6Dataobject& aRoot, const QByteArray& aXml)
{
    QBuffer buffer;
    buffer.setData(aXml);
    // A QBuffer must be opened for reading before the root can read from it.
    buffer.open(QIODevice::ReadOnly);
    aRoot.LoadFromXMLStream(buffer);
}

// The element names directly below the root element, in order.
QStringList TopLevelTags(const QString& aXml)
{
    QStringList tags;
    // Depth counts the open elements. A start tag is recorded only while exactly the root is open,
    // and then depth rises; an end tag lowers it. For
    // "<KvVynData><LOID>5</LOID><DAL><DA></DA></DAL></KvVynData>" the result is {LOID, DAL}: DA is
    // skipped because it opens at depth 2.
    int depth = 0;
    // Group 1 holds the slash of an end tag and is empty for a start tag; group 2 holds the
    // element name. The expression is static, so it is compiled once.
    static const QRegularExpression tag(u"<(/?)([A-Za-z0-9]+)[^>]*>"_s);
    for (auto it = tag.globalMatch(aXml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            if (depth == 1)
                tags.append(m.captured(2));
            ++depth;
        } else {
            --depth;
        }
    }
    return tags;
}

// Object ids replaced, so that copies with new ids compare.
QString WithoutIds(const QString& aXml)
{
    // Every "<OID>n</OID>", with or without a minus sign, becomes "<OID/>" and all other text
    // stays. Two writes that differ only in the ids of their objects then give equal strings.
    static const QRegularExpression oid(u"<OID>-?[0-9]+</OID>"_s);
    QString result = aXml;
    return result.replace(oid, u"<OID/>"_s);
}

// Records the after-load steps in the order they run.
struct StepLog {
    // Each recording service appends one fixed name per call. After AfterLoad the list shows which
    // steps ran and in what order across all five services.
    QStringList Steps;
};

// Stands in for the order-option services: each override only records its name and does none of
// the real work, so AfterLoad can run on an empty root and its call order can be read back.
class RecordingOrderOptions : public OrderOptionServices {
public:
    // The log is held by reference, so all five recorders write into the one list owned by the
    // test.
    explicit RecordingOrderOptions(StepLog& aLog) : fLog(aLog) {}
    void RemoveUnvalidIdAssignments() override { fLog.Steps << u"RemoveUnvalidIdAssignments"_s; }
    void CheckIdsGroups() override { fLog.Steps << u"OrderOptionGroups.CheckIds"_s; }
    void ReorgRM2DataToTJ9() override { fLog.Steps << u"ReorgRM2DataToTJ9"_s; }
    void CheckOrderOptions() override { fLog.Steps << u"CheckOrderOptions"_s; }
    void CheckIdsRanges() override { fLog.Steps << u"OrderOptionRanges.CheckIds"_s; }

private:
    StepLog& fLog;
};

class RecordingCoatings : public CoatingListServices {
public:
    explicit RecordingCoatings(StepLog& aLog) : fLog(aLog) {}
    // The flag is part of the recorded name, so the expected order also checks which value
    // AfterLoad passes.
    void CreatePrismaCylinder(bool aForce) override
    {
        fLog.Steps << (aForce ? u"CreatePrismaCylinder(true)"_s : u"CreatePrismaCylinder(false)"_s);
    }
    void CheckDoppelteBeschichtungspreise() override { fLog.Steps << u"CheckDoppelteBeschichtungspreise"_s; }
    void ReorgToTJ9OptionPriceGroupMatching() override { fLog.Steps << u"ReorgToTJ9OptionPriceGroupMatching"_s; }

private:
    StepLog& fLog;
};

class RecordingLenses : public LensListServices {
public:
    explicit RecordingLenses(StepLog& aLog) : fLog(aLog) {}
    void ReorgRM2Data() override { fLog.Steps << u"ReorgRM2Data"_s; }
    void RMOldVersionKorrektur() override { fLog.Steps << u"RMOldVersionKorrektur"_s; }

private:
    StepLog& fLog;
};

// Records the catalogue groups' CheckIds calls under names that carry the group prefix, so the
// expected order can show where each one falls.
class RecordingGroups : public CatalogueGroupServices {
public:
    explicit RecordingGroups(StepLog& aLog) : fLog(aLog) {}
    void CheckIdsMaterialProperties() override { fLog.Steps << u"MaterialProperties.CheckIds"_s; }
    void CheckIdsFocalGroups() override { fLog.Steps << u"FocalGroups.CheckIds"_s; }
    void CheckIdsLensGroups() override { fLog.Steps << u"LensGroups.CheckIds"_s; }
    void CheckIdsOptionGroups() override { fLog.Steps << u"OptionGroups.CheckIds"_s; }
    void CheckIdsCountryGroups() override { fLog.Steps << u"CountryGroups.CheckIds"_s; }

private:
    StepLog& fLog;
};

class RecordingTj9 : public Tj9ModelServices {
public:
    explicit RecordingTj9(StepLog& aLog) : fLog(aLog) {}
    // Recorded as "WirkungsTemplates.CreateData", the name the expected order lists.
    void CreateEffectRangeTemplates() override { fLog.Steps << u"WirkungsTemplates.CreateData"_s; }

private:
    StepLog& fLog;
};

} // namespace

// A root with only a program version set still writes every member under its fixed tag: four
// header fields first, then 30 member tags, 34 in all.
TEST(DataObject, FreshRootWritesHeaderAndAllMembersInFixedOrder)
{
    Tvyn6Dataobject root;
    root.SetProgrammVersion(u"6.0.0"_s);
    const QString xml = Text(root.XmlBytes());
    // PROGRAMMVERSION, file format 1002 and preferred format RM2 are written before LOID, with no
    // whitespace between the elements.
    EXPECT_TRUE(xml.startsWith(u"<KvVynData><PROGRAMMVERSION>6.0.0</PROGRAMMVERSION><VYNFileFormat>1002"
                               u"</VYNFileFormat><PREFFORMAT>RM2</PREFFORMAT><LOID>"_s))
        << qPrintable(xml.left(200));
    const QStringList expected = {
        u"PROGRAMMVERSION"_s, u"VYNFileFormat"_s, u"PREFFORMAT"_s, u"LOID"_s,   u"BezVorg"_s, u"DPGL"_s,
        u"DEGL"_s,            u"OOTI"_s,          u"OOO"_s,        u"OORL"_s,   u"DAL"_s,     u"MAEIL"_s,
        u"COCOLI"_s,          u"FOGRL"_s,         u"LEGRL"_s,      u"OPGRL"_s,  u"GG7L"_s,    u"DPBL"_s,
        u"GLL"_s,             u"DBL"_s,           u"KOL"_s,        u"DVL"_s,    u"PC"_s,      u"DFLG"_s,
        u"HKKBD"_s,           u"HKKBSIMPLE"_s,    u"LBBL"_s,       u"PROT"_s,   u"COSUBGL"_s, u"COSUBBL"_s,
        u"COSUBFL"_s,         u"XFDF"_s,          u"CONOGTL"_s,    u"COTRL"_s};
    EXPECT_EQ(TopLevelTags(xml), expected);
    // Writing only reads the model, so the changed flag stays false.
    EXPECT_FALSE(root.DataChanged());
}

TEST(DataObject, SavingWithoutProgramVersionRaisesAfterTheStartTag)
{
    Tvyn6Dataobject root;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        root.SaveToXmlStream(buffer);
        // FAIL() ends the test at once, so reaching it means the save returned normally.
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Programmversion wurde nicht gesetzt"_s));
    }
    // Only the start tag reaches the stream, so the missing version is detected before any member
    // is written.
    EXPECT_EQ(buffer.data(), QByteArray("<KvVynData>"));
}

// The builder's model written as "vyn.xml" into a ZIP, read into a fresh
// root and written again gives the same text.
TEST(DataObject, FullModelRoundTripsThroughZipUnchanged)
{
    testsupport::TempDir dir;
    const QString zip = dir.file(u"model.zip"_s);
    Tvyn6Dataobject source;
    ModelBuilder(source).FillEveryList();
    const QByteArray first = source.XmlBytes();
    // The ZIP holds the XML as an entry named "vyn.xml", which the next check looks for.
    source.SaveToXMLZIPFile(zip);
    EXPECT_TRUE(TkvZipFile::FileExistInZip(u"vyn.xml"_s, zip));

    Tvyn6Dataobject target;
    // The target writes its own program version. It is given the builder's version so that its
    // PROGRAMMVERSION text matches the first write.
    target.SetProgrammVersion(ModelBuilder::ProgramVersion());
    target.LoadFromXMLZIPFile(zip);
    const QByteArray second = target.XmlBytes();
    EXPECT_EQ(Text(first), Text(second));
    // A load is not a change: the flag stays false afterwards.
    EXPECT_FALSE(target.DataChanged());
    // The last id comes from the file, so both roots now hand out new ids from the same point.
    EXPECT_EQ(target.ObjectDict().LastObjectId(), source.ObjectDict().LastObjectId());
    EXPECT_EQ(target.ObjectDict().ErrorInfoCount(), 0);
    EXPECT_EQ(target.LoadedVynFileVersion(), 1002);
    EXPECT_EQ(target.LoadedVynFileProgrammVersion(), u"6.0.0"_s);
    // Loaded objects belong to the loading root.
    EXPECT_EQ(target.Adressliste()->Items(0)->Rootvyn6Dataobject(), &target);
    EXPECT_EQ(target.Adressliste()->Parent(), &target);
    // The ids of loaded objects are those of the file.
    EXPECT_EQ(target.Adressliste()->Items(1)->ObjectID(), source.Adressliste()->Items(1)->ObjectID());
    // New objects after the load get ids above every id in use.
    EXPECT_GT(target.Adressliste()->AddAdresse()->ObjectID(), source.ObjectDict().LastObjectId());
}

// A save on a full disk raises and leaves the previous file as it was: the
// XML file and the ZIP file (written by the archive library).
TEST(DataObject, SaveOnAFullDiskRaisesAndKeepsThePreviousFile)
{
    testsupport::TempDir dir;
    Tvyn6Dataobject root;
    ModelBuilder(root).AddExportGroup(u"Nord"_s);
    root.SetProgrammVersion(ModelBuilder::ProgramVersion());
    const struct {
        const char* name;
        // A pointer to a const member function that takes the path lets both save methods run
        // through the same steps.
        void (Tvyn6Dataobject::*save)(const QString&) const;
    } saves[] = {{"model.xml", &Tvyn6Dataobject::SaveToXMLFile},
                 {"model.zip", &Tvyn6Dataobject::SaveToXMLZIPFile}};
    for (const auto& s : saves) {
        const QString file = dir.file(QString::fromLatin1(s.name));
        (root.*s.save)(file);
        const QByteArray before = testsupport::readAll(file);
        // The file must be larger than the 200-byte limit set below. Otherwise the second save
        // could finish inside the limit and prove nothing.
        ASSERT_GT(before.size(), 300) << s.name;
        // The name is changed so that the second save writes different content. An unchanged file
        // afterwards then shows the old file was kept, not rewritten with equal bytes.
        root.ExportgruppenListe()->Items(0)->SetBezeichnung(u"Süd"_s);
        QString error;
        {
            // The limit lasts only inside this block; the checks below read the file after it has
            // ended.
            testsupport::WriteLimit disk(200);
            ASSERT_TRUE(disk.active());
            try {
                (root.*s.save)(file);
            } catch (const EInOutError& e) {
                error = e.Message();
            }
        }
        // The error message must name the path of the file that could not be written.
        EXPECT_TRUE(error.contains(file)) << s.name << ": " << error.toStdString();
        EXPECT_EQ(testsupport::readAll(file), before) << s.name;
        // The name goes back so that the next pass first saves the same model as this one did.
        root.ExportgruppenListe()->Items(0)->SetBezeichnung(u"Nord"_s);
    }
    // Only the two target files remain, so neither failed save leaves another file in the
    // directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({u"model.xml"_s, u"model.zip"_s}));
}

// The same content through copies of every list and object with XML:
// Assign / AddObjectsFromVyn6ObjectList and the clipboard give the same
// elements with new ids.
TEST(DataObject, CopiesAndClipboardGiveTheSameContent)
{
    Tvyn6Dataobject source;
    ModelBuilder(source).FillEveryList();
    Tvyn6Dataobject copy;
    copy.SetProgrammVersion(ModelBuilder::ProgramVersion());
    Tvyn6Dataobject pasted;
    pasted.SetProgrammVersion(ModelBuilder::ProgramVersion());

    // Appends copies of every object of one list to a list of the same kind in another root.
    auto copyList = [](const TCustomVynxObjectList& aFrom, TCustomVynxObjectList& aTo) {
        aTo.AddObjectsFromVyn6ObjectList(aFrom);
    };
    // Goes through the system clipboard: save from the source list, then load into the target. An
    // ASSERT inside this lambda returns only from the lambda, so a failed paste is reported and
    // the test goes on with the next list.
    auto pasteList = [](const TCustomVynxObjectList& aFrom, TCustomVynxObjectList& aTo) {
        aFrom.SaveToClipboard();
        ASSERT_TRUE(aTo.LoadFromClipboard());
    };
    // The catalogue groups first: designations keep only country groups
    // that exist.
    copyList(*source.MaterialEigenschaftliste(), *copy.MaterialEigenschaftliste());
    copyList(*source.CountryGroupList(), *copy.CountryGroupList());
    copyList(*source.FocalGroupList(), *copy.FocalGroupList());
    copyList(*source.LensGroupList(), *copy.LensGroupList());
    copyList(*source.OptionGroupList(), *copy.OptionGroupList());
    copyList(*source.CombinationNodeContainerTemplates(), *copy.CombinationNodeContainerTemplates());
    // Trees before the lenses: a lens writes only references to trees that exist.
    copyList(*source.CombinationTreeList(), *copy.CombinationTreeList());
    copyList(*source.GlasGeometrieListeTJ9(), *copy.GlasGeometrieListeTJ9());

    pasteList(*source.MaterialEigenschaftliste(), *pasted.MaterialEigenschaftliste());
    pasteList(*source.CountryGroupList(), *pasted.CountryGroupList());
    pasteList(*source.FocalGroupList(), *pasted.FocalGroupList());
    pasteList(*source.LensGroupList(), *pasted.LensGroupList());
    pasteList(*source.OptionGroupList(), *pasted.OptionGroupList());
    pasteList(*source.CombinationNodeContainerTemplates(), *pasted.CombinationNodeContainerTemplates());
    pasteList(*source.CombinationTreeList(), *pasted.CombinationTreeList());
    pasteList(*source.GlasGeometrieListeTJ9(), *pasted.GlasGeometrieListeTJ9());

    // Objects that are not lists are copied with Assign rather than appended.
    copy.OrderOptionsNames()->Assign(*source.OrderOptionsNames());
    copy.OrderOptionData()->Assign(*source.OrderOptionData());
    copyList(*source.OrderOptionRanges(), *copy.OrderOptionRanges());
    // The non-list objects use their own SaveToClipboard and LoadFromClipboard, since pasteList
    // takes lists only.
    source.OrderOptionsNames()->SaveToClipboard();
    ASSERT_TRUE(pasted.OrderOptionsNames()->LoadFromClipboard());
    source.OrderOptionData()->SaveToClipboard();
    ASSERT_TRUE(pasted.OrderOptionData()->LoadFromClipboard());
    pasteList(*source.OrderOptionRanges(), *pasted.OrderOptionRanges());

    copyList(*source.ProduktgruppenListe(), *copy.ProduktgruppenListe());
    copyList(*source.ExportgruppenListe(), *copy.ExportgruppenListe());
    copyList(*source.Adressliste(), *copy.Adressliste());
    copyList(*source.Preisbezeichnungsliste(), *copy.Preisbezeichnungsliste());
    copyList(*source.LieferbereichsListe(), *copy.LieferbereichsListe());
    copyList(*source.Variableliste(), *copy.Variableliste());
    copyList(*source.FormelListe(), *copy.FormelListe());
    copyList(*source.Glasliste(), *copy.Glasliste());
    copyList(*source.KombinationsListe(), *copy.KombinationsListe());
    copyList(*source.CodeSubstGlasList(), *copy.CodeSubstGlasList());
    copyList(*source.CodeSubstBeschList(), *copy.CodeSubstBeschList());
    copyList(*source.CodeSubstFarbeList(), *copy.CodeSubstFarbeList());
    // Copied one by one, each coating would move in front of those with
    // its custom-order id: the order is renumbered once at the end.
    copy.Beschichtungsliste()->SetCustomSortOrderIdCanResort(false);
    copyList(*source.Beschichtungsliste(), *copy.Beschichtungsliste());
    copy.Beschichtungsliste()->SetCustomSortOrderIdCanResort(true);
    copy.Beschichtungsliste()->DoSortCustomSortOrderId();
    copy.PrismenCylinder()->Assign(*source.PrismenCylinder());
    copy.Bezeichnungsvorgaben()->Assign(*source.Bezeichnungsvorgaben());
    copy.XFDF()->Assign(*source.XFDF());
    copy.FormelHKKB()->Assign(*source.FormelHKKB());
    copy.FormelHkkbSimple()->Assign(*source.FormelHkkbSimple());

    pasteList(*source.ProduktgruppenListe(), *pasted.ProduktgruppenListe());
    pasteList(*source.ExportgruppenListe(), *pasted.ExportgruppenListe());
    pasteList(*source.Adressliste(), *pasted.Adressliste());
    pasteList(*source.Preisbezeichnungsliste(), *pasted.Preisbezeichnungsliste());
    pasteList(*source.LieferbereichsListe(), *pasted.LieferbereichsListe());
    pasteList(*source.Glasliste(), *pasted.Glasliste());
    pasteList(*source.KombinationsListe(), *pasted.KombinationsListe());
    pasteList(*source.CodeSubstGlasList(), *pasted.CodeSubstGlasList());
    pasteList(*source.CodeSubstBeschList(), *pasted.CodeSubstBeschList());
    pasteList(*source.CodeSubstFarbeList(), *pasted.CodeSubstFarbeList());
    pasteList(*source.Beschichtungsliste(), *pasted.Beschichtungsliste());
    source.PrismenCylinder()->SaveToClipboard();
    ASSERT_TRUE(pasted.PrismenCylinder()->LoadFromClipboard());
    source.Bezeichnungsvorgaben()->SaveToClipboard();
    ASSERT_TRUE(pasted.Bezeichnungsvorgaben()->LoadFromClipboard());
    source.XFDF()->SaveToClipboard();
    ASSERT_TRUE(pasted.XFDF()->LoadFromClipboard());
    pasteList(*source.Variableliste(), *pasted.Variableliste());
    pasteList(*source.FormelListe(), *pasted.FormelListe());
    source.FormelHKKB()->SaveToClipboard();
    ASSERT_TRUE(pasted.FormelHKKB()->LoadFromClipboard());
    source.FormelHkkbSimple()->SaveToClipboard();
    ASSERT_TRUE(pasted.FormelHkkbSimple()->LoadFromClipboard());

    // Both targets are checked member by member against the source. Pairing by index needs
    // XmlMembers to return the members in the same fixed order for every root.
    for (Tvyn6Dataobject* target : {&copy, &pasted}) {
        const std::vector<ModelXmlNode*> from = source.XmlMembers();
        const std::vector<ModelXmlNode*> to = target->XmlMembers();
        for (size_t i = 0; i < from.size(); ++i) {
            // Placeholder elements and the protocol list are skipped; neither copy path above
            // transfers them.
            if (dynamic_cast<OpaqueXmlElement*>(from[i]) != nullptr || from[i] == source.ProtokollListe())
                continue;
            QBuffer a, b;
            a.open(QIODevice::WriteOnly);
            b.open(QIODevice::WriteOnly);
            from[i]->SaveToXmlStream(a);
            to[i]->SaveToXmlStream(b);
            // Ids are masked because each copy and paste gives its objects new ids. The tag name
            // in the message shows which member differs.
            EXPECT_EQ(WithoutIds(Text(a.data())), WithoutIds(Text(b.data()))) << qPrintable(from[i]->xmlTagName());
        }
        // Copies got ids of their own, all registered without clashes.
        QString info;
        // CheckIntegrity writes a description of any problem into info, which the message prints.
        EXPECT_TRUE(target->ObjectDict().CheckIntegrity(info)) << qPrintable(info);
        EXPECT_NE(target->Adressliste()->Items(0)->ObjectID(), 0);
    }
}

TEST(DataObject, ClearDataWithInitRenumbersAndCreatesTheStandardEntries)
{
    Tvyn6Dataobject root;
    ModelBuilder(root).FillEveryList();
    // With true, the root is emptied and then refilled with its standard entries, which are
    // checked list by list below.
    root.ClearData(true);
    EXPECT_EQ(root.Adressliste()->Count(), 0);
    ASSERT_EQ(root.Preisbezeichnungsliste()->Count(), 2);
    EXPECT_EQ(root.Preisbezeichnungsliste()->Items(0)->Id(), 1);
    EXPECT_EQ(root.Preisbezeichnungsliste()->Items(1)->Preisfeldtyp(), pftEmpfVk);
    ASSERT_EQ(root.LieferbereichsListe()->Count(), 1);
    EXPECT_EQ(root.LieferbereichsListe()->Items(0)->Id(), 0);
    EXPECT_EQ(root.Glasliste()->Count(), 0);
    EXPECT_EQ(root.MaterialEigenschaftliste()->Count(), 4);
    EXPECT_EQ(root.FocalGroupList()->Count(), 6);
    EXPECT_EQ(root.CountryGroupList()->Count(), 0);
    EXPECT_EQ(root.CombinationNodeContainerTemplates()->Count(), 0);
    EXPECT_EQ(root.Notizen().Count(), 0);
    EXPECT_EQ(root.PreferredKatalogFormat(), lkfRm2);
    EXPECT_TRUE(root.HasWolkrathData());  // kept
    // Ids held in reserve for parts not made yet count as taken.
    int n = root.ObjectDict().Count();
    for (TCustomVynxObject* object : root.ObjectDict().RegisteredObjectList())
        object->ForEachReservedObjectId([&n](qint64&) { ++n; });
    for (TCustomVynxObject* object : root.ObjectDict().RegisteredObjectList()) {
        EXPECT_GE(object->ObjectID(), 1000);
        EXPECT_LT(object->ObjectID(), 1000 + n);
    }
    EXPECT_EQ(root.ObjectDict().NextObjectId(), 11001 + n);
}

TEST(DataObject, NewerFileFormatAsksOkCancel)
{
    Tvyn6Dataobject source;
    ModelBuilder(source).FillEveryList();
    // The builder's model is written and its header rewritten to claim a newer format and program
    // version, so loading it raises the question.
    QByteArray xml = source.XmlBytes();
    xml.replace("<VYNFileFormat>1002</VYNFileFormat>", "<VYNFileFormat>1003</VYNFileFormat>");
    xml.replace("<PROGRAMMVERSION>6.0.0</PROGRAMMVERSION>", "<PROGRAMMVERSION>7.1</PROGRAMMVERSION>");

    struct Case {
        bool Answer;
        bool KeepsData;
    };
    // Answering true keeps the loaded data. Answering false cancels the load and leaves the root
    // as ClearData(true) makes it.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Tvyn6Dataobject root;
        root.SetProgrammVersion(u"6.0.0"_s);
        QString asked;
        // The callback gets a title and the question text and returns the choice; only the text is
        // kept for the checks.
        root.SetNewerFileQuestion([&](const QString&, const QString& aText) {
            asked = aText;
            return c.Answer;
        });
        LoadText(root, xml);
        EXPECT_TRUE(asked.contains(u"neueren Editor (7.1) geschrieben"_s));
        EXPECT_TRUE(asked.contains(u"jetzigen Editor (6.0.0) diese"_s));
        EXPECT_TRUE(asked.contains(u"Drücken Sie \"Abbrechen\", um den Ladevorgang abzubrechen"_s));
        // The question offers OK and Cancel, so its text must not mention a "Nein" button.
        EXPECT_FALSE(asked.contains(u"Nein"_s));
        EXPECT_EQ(root.Adressliste()->Count() > 0, c.KeepsData);
        // Neither answer leaves the root marked as changed.
        EXPECT_FALSE(root.DataChanged());
        if (!c.KeepsData) {
            EXPECT_EQ(root.Preisbezeichnungsliste()->Count(), 2);  // ClearData(true)
        }
    }
    // Without a version no empty brackets.
    Tvyn6Dataobject bare;
    // With an empty version the sentence reads "jetzigen Editor diese", with no empty "()" where
    // the version would stand.
    EXPECT_TRUE(bare.NewerFileQuestionText(QString()).contains(u"jetzigen Editor diese"_s));
    EXPECT_FALSE(bare.NewerFileQuestionText(QString()).contains(u"()"_s));
}

TEST(DataObject, RootElementsAreReadWithoutRegardToCase)
{
    Tvyn6Dataobject root;
    // Lower-case tags such as "loid", "prefformat", "dal" and "da" are read like their usual
    // upper-case forms.
    LoadText(root, "<KvVynData><loid>42</loid><prefformat>RM2</prefformat><Woda>0</Woda>"
                   "<note>a&#13;&#10;b</note><dal><da><EDV>ES</EDV></da></dal></KvVynData>");
    // The LOID value raises the last id to at least 42; the loaded address may take a higher id.
    EXPECT_GE(root.ObjectDict().LastObjectId(), 42);
    EXPECT_EQ(root.PreferredKatalogFormat(), lkfRm2);
    EXPECT_FALSE(root.HasWolkrathData());
    // The CR LF character references in the note split it into two lines, so Notizen holds 2
    // entries.
    EXPECT_EQ(root.Notizen().Count(), 2);
    ASSERT_EQ(root.Adressliste()->Count(), 1);
    EXPECT_EQ(root.Adressliste()->Items(0)->HerstellerCode(), u"ES"_s);

    // A second load into the same root replaces the values the first one set.
    LoadText(root, "<KvVynData><PREFFORMAT>rm2</PREFFORMAT><WODA>2</WODA></KvVynData>");
    EXPECT_EQ(root.PreferredKatalogFormat(), lkfTj9);  // the code itself is case-sensitive
    // A WODA value of 2 turns the flag on, where 0 above left it off.
    EXPECT_TRUE(root.HasWolkrathData());
}

// Outside input with a broken id or date gives a clear error and leaves the
// model as it was.
TEST(DataObject, FailedLoadLeavesTheModelAsItWas)
{
    Tvyn6Dataobject root;
    ModelBuilder(root).FillEveryList();
    // The text and last id taken here are the baseline that every failed load is checked against.
    const QByteArray before = root.XmlBytes();
    const qint64 lastId = root.ObjectDict().LastObjectId();
    struct Case {
        const char* Xml;
        const char* Message;
    };
    // Each case pairs broken input with a word its error must contain: a LOID that is not a
    // number, an OID of letters, an ED date in the wrong form, and an element that is never
    // closed.
    const Case cases[] = {
        {"<KvVynData><LOID>12x</LOID></KvVynData>", "LOID"},
        {"<KvVynData><DAL><DA><ED>202401011200</ED><OID>abc</OID></DA></DAL></KvVynData>", "abc"},
        {"<KvVynData><DAL><DA><ED>2024-01-01</ED></DA></DAL></KvVynData>", "ED"},
        {"<KvVynData><DAL><DA></DAL></KvVynData>", "XML"},
    };
    for (const Case& c : cases) {
        try {
            LoadText(root, QByteArray(c.Xml));
            // Reaching this line means the load did not raise, which counts as a failure for every
            // case.
            ADD_FAILURE() << c.Xml;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Message))) << qPrintable(e.Message());
        }
        // After a failure the root has left its loading state and again raises on duplicate ids, a
        // check that is relaxed during a load, as the clash test below shows.
        EXPECT_FALSE(root.IsLoading());
        EXPECT_TRUE(root.ObjectDict().RaiseOnDuplicateObjectId());
        // Neither the last id nor any part of the broken input reached the model: it writes
        // exactly as before.
        EXPECT_EQ(root.ObjectDict().LastObjectId(), lastId);
        EXPECT_EQ(Text(root.XmlBytes()), Text(before));
    }
}

// Taking over the members of a filled root points every object at the
// taking root: those below its members, and a registered object that no
// member holds.
TEST(DataObject, AdoptedContentBelongsToTheAdoptingRoot)
{
    // The target is filled once and reused for both passes, so each adoption replaces content the
    // root already had.
    Tvyn6Dataobject target;
    ModelBuilder(target).FillEveryList();
    for (const bool withLooseObject : {false, true}) {
        Tvyn6Dataobject filled;
        ModelBuilder(filled).FillEveryList();
        std::unique_ptr<Tvyn6DataRm2Kombination> loose;
        if (withLooseObject)
            loose = vynxCreate<Tvyn6DataRm2Kombination>(&filled, nullptr, true);
        const QByteArray content = filled.XmlBytes();
        // Counted before adoption. The target must end with exactly this many registered objects,
        // so nothing from its old content stays registered.
        const int registered = filled.ObjectDict().RegisteredObjects();
        target.AdoptContent(filled);
        // After adoption, the target writes exactly the text the filled root wrote before.
        EXPECT_EQ(Text(target.XmlBytes()), Text(content));
        EXPECT_EQ(target.ObjectDict().RegisteredObjects(), registered);
        for (TCustomVynxObject* object : target.ObjectDict().RegisteredObjectList()) {
            ASSERT_EQ(object->Rootvyn6Dataobject(), &target) << qPrintable(object->xmlTagName());
        }
        // Whatever the filled root still registers after giving its content away keeps pointing at
        // the filled root.
        for (TCustomVynxObject* object : filled.ObjectDict().RegisteredObjectList()) {
            ASSERT_EQ(object->Rootvyn6Dataobject(), &filled) << qPrintable(object->xmlTagName());
        }
        if (loose) {
            EXPECT_EQ(loose->Rootvyn6Dataobject(), &target);
        }
    }
}

TEST(DataObject, ClashingIdsOfAFileAreRenumberedAndRecorded)
{
    Tvyn6Dataobject root;
    // Both addresses carry object id 70 in the same file.
    LoadText(root, "<KvVynData><LOID>100</LOID><DAL>"
                   "<DA><ED></ED><OID>70</OID><EDV>A</EDV></DA>"
                   "<DA><ED></ED><OID>70</OID><EDV>B</EDV></DA></DAL></KvVynData>");
    ASSERT_EQ(root.Adressliste()->Count(), 2);
    // The first object keeps the id from the file; the second gets another id instead of failing
    // the load.
    EXPECT_EQ(root.Adressliste()->Items(0)->ObjectID(), 70);
    EXPECT_NE(root.Adressliste()->Items(1)->ObjectID(), 70);
    // The clash is recorded once, with a message that names the id.
    EXPECT_EQ(root.ObjectDict().ErrorInfoCount(), 1);
    EXPECT_TRUE(root.ObjectDict().ErrorInfoAsStringCR().contains(u"ObjektId 70 gibt es schon"_s));
    // Outside the load a clash raises again.
    EXPECT_THROW(root.Adressliste()->Items(1)->SetObjectId(true, 7), EkvException);
}

TEST(DataObject, AfterLoadRunsItsStepsInTheFixedOrder)
{
    Tvyn6Dataobject root;
    StepLog log;
    QStringList infos;
    // AfterLoad reports its work through this callback and must send "Daten ordnen" exactly once.
    root.SetOnVyn6Infostring([&](Tvyn6Dataobject*, const QString& aInfo) { infos << aInfo; });
    // Each service slot takes ownership of a recorder; all five write into the same log.
    root.Services().OrderOptions = std::make_unique<RecordingOrderOptions>(log);
    root.Services().Coatings = std::make_unique<RecordingCoatings>(log);
    root.Services().Lenses = std::make_unique<RecordingLenses>(log);
    root.Services().CatalogueGroups = std::make_unique<RecordingGroups>(log);
    root.Services().Tj9Model = std::make_unique<RecordingTj9>(log);
    // Called directly, with no file loaded, so only the after-load steps run and are recorded.
    root.AfterLoad();
    EXPECT_EQ(infos, QStringList{u"Daten ordnen"_s});
    // The expected order interleaves the services. Order-option steps open and close the run, the
    // country-group id check comes only after the lens steps, and the last coating steps run
    // before the final order-option steps.
    const QStringList expected = {
        u"RemoveUnvalidIdAssignments"_s,       u"CreatePrismaCylinder(false)"_s,
        u"MaterialProperties.CheckIds"_s,
        u"FocalGroups.CheckIds"_s,             u"LensGroups.CheckIds"_s,
        u"OptionGroups.CheckIds"_s,            u"ReorgRM2Data"_s,
        u"RMOldVersionKorrektur"_s,            u"CountryGroups.CheckIds"_s,
        u"WirkungsTemplates.CreateData"_s,     u"CheckDoppelteBeschichtungspreise"_s,
        u"ReorgToTJ9OptionPriceGroupMatching"_s, u"OrderOptionGroups.CheckIds"_s,
        u"ReorgRM2DataToTJ9"_s,                u"CheckOrderOptions"_s,
        u"OrderOptionRanges.CheckIds"_s};
    EXPECT_EQ(log.Steps, expected);
}

TEST(DataObject, LoadAndSaveReportTheirSections)
{
    Tvyn6Dataobject source;
    ModelBuilder(source).FillEveryList();
    QStringList written;
    // The sender must be the root that writes; each section message is collected in order.
    source.SetOnVyn6Infostring([&](Tvyn6Dataobject* aSender, const QString& aInfo) {
        EXPECT_EQ(aSender, &source);
        written << aInfo;
    });
    const QByteArray xml = source.XmlBytes();
    // The first message announces the designation defaults and the last is the finished text, both
    // taken from the language table.
    EXPECT_EQ(written.first(), kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_BezeichnungsvorgabenWerdenGeschrieben));
    EXPECT_TRUE(written.contains(u"Glasgeometrien werden geschrieben"_s));
    EXPECT_EQ(written.last(), kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_Fertig));

    Tvyn6Dataobject target;
    QStringList read;
    int dataChanged = 0;
    target.SetOnVyn6Infostring([&](Tvyn6Dataobject* aSender, const QString& aInfo) {
        EXPECT_EQ(aSender, &target);
        read << aInfo;
    });
    // Counts notifications of any kind during the load.
    target.SetOnVyn6Notify([&](Tvyn6Dataobject*, Tvyn6NotifyType) { ++dataChanged; });
    LoadText(target, xml);
    EXPECT_TRUE(read.contains(u"Stammdaten laden"_s));
    EXPECT_TRUE(read.contains(u"Laden von XFDF"_s));
    EXPECT_TRUE(read.contains(kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_LadenVonAdressen)));
    EXPECT_TRUE(read.contains(u"Daten ordnen"_s));
    EXPECT_GE(dataChanged, 1);
    // Notifications during the load do not leave the root marked as changed.
    EXPECT_FALSE(target.DataChanged());
}

TEST(DataObject, PlaceholderKeepsAttributesCdataAndNesting)
{
    // The inner XML covers an escaped attribute value, an empty element, CDATA, a non-ASCII letter
    // and a KO nested inside another KO.
    const QString inner =
        u"<KO a=\"x&amp;y\"><B/><T><![CDATA[<roh>]]></T><T>ä &amp; &lt;</T><KO><ED>1</ED></KO></KO>"_s;
    Tvyn6Dataobject root;
    OpaqueXmlElement element(&root, &root, u"KEPT"_s);
    element.SetInnerXml(inner);
    QBuffer once;
    once.open(QIODevice::WriteOnly);
    element.SaveToXmlStream(once);
    // Written back, the text keeps its CDATA and entities as they were; only "ä" becomes the
    // character reference "&#228;".
    EXPECT_EQ(Text(once.data()), u"<KEPT><KO a=\"x&amp;y\"><B/><T><![CDATA[<roh>]]></T><T>&#228; &amp; &lt;</T>"
                                 u"<KO><ED>1</ED></KO></KO></KEPT>"_s);

    // Read back as a holder hands it the parser: at its own start tag.
    OpaqueXmlElement copy(&root, &root, u"KEPT"_s);
    TkvXMLParser parser;
    parser.LoadFromBuffer(once.data());
    // Only start tags hand over the parser; every other scanned part is ignored by this callback.
    parser.SetOnScanLine([&copy](TkvXMLParser* aSender, TPartType aPartType, const QString&, const QString&,
                                 const QString&, const QString&, const QString&) {
        if (aPartType == ptStartTag)
            copy.SetXmlparser(aSender, nullptr);
    });
    parser.ScanAll();
    QBuffer twice;
    twice.open(QIODevice::WriteOnly);
    copy.SaveToXmlStream(twice);
    // The copy that was read back writes the same bytes as the original, so a second round trip
    // changes nothing.
    EXPECT_EQ(Text(twice.data()), Text(once.data()));
    // Inner XML that leaves an element unclosed is rejected with an exception.
    EXPECT_THROW(element.SetInnerXml(u"<open>"_s), Exception);
}

// ---------------------------------------------------------------------------
// All possible combinations

namespace {

// Rules: every coating goes with every lens except the pair of AR2 and the
// colour "F1" on lens "L2"; the coating code "X1" is never deliverable.
class TestRules : public CombinationRuleServices {
public:
    // Every lens gets the same six codes, whatever its code, and the address passed in is kept for
    // the check after the run.
    void LieferbareBeschichtungsEDV(const QString& aGlasEdv, const QString& aAdresse, TStringList& aLieferbar,
                                    TStringList* aNicht, bool, bool) const override
    {
        Q_UNUSED(aGlasEdv);
        LastAddress = aAdresse;
        aLieferbar.Clear();
        for (const QString& code : {u"AR1"_s, u"AR2"_s, u"F1"_s, u"S1"_s, u"S2"_s, u"S3"_s})
            aLieferbar.Add(code);
        if (aNicht != nullptr)
            aNicht->Clear();
    }
    // Returns 1, meaning rejected, only for lens L2 when the codes hold both AR2 and F1; every
    // other set returns 0 and counts as possible.
    int TestKombi(const QString& aGlasEdv, const QString&, const TStringList& aCodes, TStringList*, TStringList*,
                  const QString&, bool& aFarbFehler, TStringList*) const override
    {
        aFarbFehler = false;
        return aGlasEdv == u"L2"_s && aCodes.IndexOf(u"AR2"_s) >= 0 && aCodes.IndexOf(u"F1"_s) >= 0 ? 1 : 0;
    }
    // Mutable because both overrides are const but still record the address.
    mutable QString LastAddress;
};

} // namespace

TEST(DataObject, AllPossibleCombinations)
{
    Tvyn6Dataobject root;
    TStringList result;
    int events = 0;
    // This first callback only counts reports; with no lenses, none may arrive.
    root.SetOnFillAllPossibleKombiStatus([&](Tvyn6Dataobject*, const QString&, int, int, int, int, int, int) {
        ++events;
    });
    root.FillAllPossibleKombiToStrings(u"ES    DE"_s, result);
    EXPECT_EQ(result.Count(), 0);
    EXPECT_EQ(events, 0);  // no lenses, no report

    // Test lists replace the root's lens and coating lists, so the run sees only these two lenses
    // and seven coatings.
    TestLensList& lenses = InstallTestLensList(root);
    lenses.Lenses = {{u"L1"_s, u"Eins"_s}, {u"L2"_s, u"Zwei"_s}};
    TestCoatingList& coatings = InstallTestCoatingList(root);
    // Each coating's type chooses its field in a result line: btEt the second, btFarbe the third,
    // BtSonstiges the fourth and fifth.
    coatings.Coatings = {{u"AR1"_s, QString(), btEt},      {u"AR2"_s, QString(), btEt},      {u"X1"_s, QString(), btEt},
                         {u"F1"_s, QString(), btFarbe},    {u"S1"_s, QString(), BtSonstiges}, {u"S2"_s, QString(), BtSonstiges},
                         {u"S3"_s, QString(), BtSonstiges}};
    auto rules = std::make_unique<TestRules>();
    TestRules& ruleRef = *rules;
    // The root takes ownership of the rules, and ruleRef stays valid for reading the recorded
    // address afterwards.
    root.Services().CombinationRules = std::move(rules);
    int total = -1;
    int lastOverall = -1;
    // A report with an empty lens name carries the total number of combinations to test; the other
    // reports carry the running overall count.
    root.SetOnFillAllPossibleKombiStatus(
        [&](Tvyn6Dataobject*, const QString& aGlas, int, int, int, int aTotal, int aOverall, int) {
            if (aGlas.isEmpty())
                total = aTotal;
            else
                lastOverall = aOverall;
        });
    root.FillAllPossibleKombiToStrings(u"ES    DE"_s, result);
    EXPECT_EQ(ruleRef.LastAddress, u"ES    DE"_s);
    // Per lens: E {"", AR1, AR2} x F {"", F1} x others {none, S1, S2, S3,
    // S1+S2, S1+S3, S2+S3} = 42 lines; L2 loses AR2 with F1 (7 lines).
    EXPECT_EQ(total, 84);
    // The last lens report gives 83, one below the total of 84.
    EXPECT_EQ(lastOverall, 83);
    // Of the 84 combinations tested, the 7 that TestRules rejects for L2 are dropped, leaving 77
    // lines.
    EXPECT_EQ(result.Count(), 84 - 7);
    for (const QString& line : result) {
        // Each line is tab-separated: lens, E coating, colour coating, then up to two other
        // coatings.
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 5) << qPrintable(line);
        EXPECT_FALSE(fields[1] == u"X1"_s);
        if (fields[3].isEmpty()) {
            EXPECT_TRUE(fields[4].isEmpty()) << "a single other coating stands in the fourth field";
        } else if (!fields[4].isEmpty()) {
            // Two other coatings stand in ascending order without regard to case, so S1 with S3 is
            // written "S1\tS3", not reversed.
            EXPECT_LT(fields[3].compare(fields[4], Qt::CaseInsensitive), 0);
        }
    }
    EXPECT_TRUE(result.Contains(u"L1\tAR1\tF1\tS1\tS3"_s));
    // A line with a single other coating keeps an empty fifth field, hence the trailing tab.
    EXPECT_TRUE(result.Contains(u"L2\t\t\tS2\t"_s));
    EXPECT_FALSE(result.Contains(u"L2\tAR2\tF1\t\t"_s));
    // Lines of a lens are sorted; L1's lines come first.
    EXPECT_TRUE(result.Strings(0).startsWith(u"L1\t"_s));
    // L1 alone has 42 lines, so the first 35 lines compared here all belong to it.
    for (int i = 1; i < 35; ++i)
        EXPECT_LE(result.Strings(i - 1).compare(result.Strings(i), Qt::CaseInsensitive), 0);
}

// A cache keeps the count it read; every change after that read must give a
// count it has never seen, however many changes come between two reads and
// on whichever root.
TEST(DataObject, LookupChangeCountMovesAfterEveryReadAndChange)
{
    Tvyn6Dataobject a;
    Tvyn6Dataobject b;
    const quint64 first = LookupChangeCount(&a);
    EXPECT_EQ(LookupChangeCount(&a), first) << "reading alone changes nothing";
    // One change after a read must move the count away from the value that was read.
    NoteLookupChange(&a);
    const quint64 second = LookupChangeCount(&a);
    EXPECT_NE(second, first);
    // Three changes with no read between them still give a count unlike both earlier reads.
    for (int i = 0; i < 3; ++i)
        NoteLookupChange(&a);
    const quint64 third = LookupChangeCount(&a);
    EXPECT_NE(third, second);
    EXPECT_NE(third, first);
    // Changes nobody read in between still end in a count no cache holds.
    NoteLookupChange(&b);
    NoteLookupChange(&b);
    const quint64 other = LookupChangeCount(&b);
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);
    EXPECT_NE(other, third);
    // A change on the first root after the second root's changes again gives a new count, unlike
    // both the first root's last read and the count read from the second.
    NoteLookupChange(&a);
    EXPECT_NE(LookupChangeCount(&a), third);
    EXPECT_NE(LookupChangeCount(&a), other);
}
