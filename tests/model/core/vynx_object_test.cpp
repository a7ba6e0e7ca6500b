// Data-object base classes: ids at creation, ids from XML only while the
// root loads, the hand-over of the parser with its case rules, Assign,
// loads from outside that fail, parents, the fast index, the clipboard and
// the child arrays an object keeps.
#include "model/core/vynx_object.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/addresses/addresses.h"
#include "model/core/change_log.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/deliverability/export_groups.h"
#include "support/model_builder.h"
#include "support/test_print.h"
#include "support/test_support.h"

#include "base/xml/xml_parser.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {

void Load(TCustomVynxObject& aObject, const QByteArray& aXml)
{
    QBuffer buffer;
    buffer.setData(aXml);
    buffer.open(QIODevice::ReadOnly);
    aObject.LoadFromXMLStream(buffer);
}

void Load(TCustomVynxObjectList& aList, const QByteArray& aXml)
{
    QBuffer buffer;
    buffer.setData(aXml);
    buffer.open(QIODevice::ReadOnly);
    aList.LoadFromXMLStream(buffer);
}

// An object that shows who handed it the parser.
class ShowsGiver : public Tvyn6DataImage {
public:
    using Tvyn6DataImage::Tvyn6DataImage;
    ModelXmlNode* Giver() const { return kvXMLParserUebergebenVon(); }
    // As at the object's end tag.
    void GiveBack(TkvXMLParser* aParser) { ReturnXmlParser(aParser); }
};

} // namespace

// Creating with the id flag set draws the root dictionary's NextObjectId and registers the object;
// without it the id stays 0 and the object is not registered.
TEST(VynxObject, CreationWithAndWithoutId)
{
    Tvyn6Dataobject root;
    const qint64 next = root.ObjectDict().NextObjectId();
    auto withId = vynxCreate<Tvyn6DataImage>(&root, nullptr, true);
    EXPECT_EQ(withId->ObjectID(), next);
    EXPECT_TRUE(root.ObjectDict().Exists(withId.get()));
    auto withoutId = vynxCreate<Tvyn6DataImage>(&root, nullptr, false);
    EXPECT_EQ(withoutId->ObjectID(), 0);
    EXPECT_FALSE(root.ObjectDict().Exists(withoutId.get()));
    // Asking for an id with no root throws EkvArgumentNilException, since there is no dictionary
    // to take the id from.
    EXPECT_THROW(vynxCreate<Tvyn6DataImage>(nullptr, nullptr, true), EkvArgumentNilException);
    const int registered = root.ObjectDict().Count();
    // Resetting the unique_ptr destroys the object, and the count drops by exactly one, so
    // destruction takes the object out of the root dictionary.
    withId.reset();
    EXPECT_EQ(root.ObjectDict().Count(), registered - 1);
}

// The OID 77 in the XML is ignored when the XFDF object loads on its own, but it is taken and
// registered when the whole root loads.
TEST(VynxObject, ObjectIdFromXmlIsTakenOnlyWhileTheRootLoads)
{
    Tvyn6Dataobject root;
    Tvyn6DataXFDF* xfdf = root.XFDF();
    const qint64 own = xfdf->ObjectID();
    Load(*xfdf, "<XFDF><ED>202401020304</ED><OID>77</OID><PDFFN>a.pdf</PDFFN></XFDF>");
    EXPECT_EQ(xfdf->ObjectID(), own);
    EXPECT_EQ(xfdf->PdfFilename(), u"a.pdf"_s);
    EXPECT_EQ(DateTimeToYyyymmddhhnn(false, xfdf->EditDate()), u"202401020304"_s);

    QBuffer buffer;
    // The ED element is empty here; this part checks only the id.
    buffer.setData("<KvVynData><XFDF><ED></ED><OID>77</OID></XFDF></KvVynData>");
    buffer.open(QIODevice::ReadOnly);
    root.LoadFromXMLStream(buffer);
    // After the root load the dictionary resolves 77 to the same XFDF object, so the loaded id is
    // registered and not just stored.
    EXPECT_EQ(root.XFDF()->ObjectID(), 77);
    EXPECT_EQ(root.ObjectDict().ObjectFromId(77), root.XFDF());
}

// "ED" and "OID" are compared with exact case, every other element name
// without regard to case.
TEST(VynxObject, ElementNameCaseRules)
{
    Tvyn6Dataobject root;
    Tvyn6DataXFDF* xfdf = root.XFDF();
    xfdf->SetEditDate(EncodeDate(2020, 5, 6));
    // The lowercase "ed" is not matched, so the 2020-05-06 date set just before survives, while
    // "pdffn" still fills PdfFilename.
    Load(*xfdf, "<xfdf><ed>202401020304</ed><pdffn>b.pdf</pdffn></xfdf>");
    EXPECT_EQ(DateToYyyymmdd(false, xfdf->EditDate()), u"20200506"_s) << "'ed' is no edit date";
    EXPECT_EQ(xfdf->PdfFilename(), u"b.pdf"_s);

    Tvyn6DataAdressliste* addresses = root.Adressliste();
    // Both "da"/"DA" and "edv"/"EDV" match regardless of case, so two addresses arrive in document
    // order, ES then XY.
    Load(*addresses, "<dal><da><edv>ES</edv></da><DA><EDV>XY</EDV></DA></dal>");
    ASSERT_EQ(addresses->Count(), 2);
    EXPECT_EQ(addresses->Items(0)->HerstellerCode(), u"ES"_s);
    EXPECT_EQ(addresses->Items(1)->HerstellerCode(), u"XY"_s);
}

TEST(VynxObject, AssignCopiesFieldsButNotTheId)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataAdresse* source = build.AddAddress(u"ES"_s, u"A"_s, u"DE"_s, u"Name"_s);
    source->SetEditDate(EncodeDate(2021, 1, 2) + EncodeTime(3, 4, 0));
    source->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(u"X1"_s, false);
    Tvyn6DataAdresse* target = root.Adressliste()->AddAdresse();
    const qint64 targetId = target->ObjectID();
    const qint64 targetSetId = target->LieferbareGlaeserLokal()->NichtLieferbarListe()->ObjectID();
    target->Assign(*source);
    EXPECT_EQ(target->ObjectID(), targetId);
    EXPECT_EQ(target->LieferbareGlaeserLokal()->NichtLieferbarListe()->ObjectID(), targetSetId);
    EXPECT_EQ(target->HerstellerSubCode(), u"A"_s);
    EXPECT_FALSE(target->LieferbareGlaeserLokal()->IsGlasEdvCodeLieferbar(u"X1"_s));
    EXPECT_EQ(target->EditDate(), source->EditDate());

    // An empty source date keeps the target's.
    source->SetEditDate(0);
    // The kept date is 2019-09-09; Assign from a source with date 0 must leave it unchanged.
    const TDateTime kept = EncodeDate(2019, 9, 9);
    target->SetEditDate(kept);
    target->Assign(*source);
    EXPECT_EQ(target->EditDate(), kept);

    // An XFDF object made without an id is used as a target of the wrong type for the address
    // source.
    Tvyn6DataXFDF xfdf(&root, nullptr, false);
    try {
        xfdf.Assign(*source);
        // FAIL is reached only if Assign accepts an incompatible type instead of throwing.
        FAIL();
    } catch (const EkvException& e) {
        // The message must name both class names, the target's first and then the source's.
        EXPECT_TRUE(e.Message().contains(u"Typen nicht kompatibel Self:Tvyn6DataXFDF  Tvyn6DataAdresse"_s))
            << qPrintable(e.Message());
    }
}

TEST(VynxObject, ChildListsOfACopyGetNewIds)
{
    Tvyn6Dataobject root;
    Tvyn6DataInfo info(&root, nullptr, true);
    info.ImageListe()->AddImage()->SetFileName(u"a.png"_s);
    Tvyn6DataInfo copy(&root, nullptr, true);
    copy.Assign(info);
    ASSERT_EQ(copy.ImageListe()->Count(), 1);
    EXPECT_EQ(copy.ImageListe()->Items(0)->FileName(), u"a.png"_s);
    // The copy holds a new image with the same file name but a different id, so Assign creates new
    // children rather than sharing the source's.
    EXPECT_NE(copy.ImageListe()->Items(0)->ObjectID(), info.ImageListe()->Items(0)->ObjectID());
    QString integrity;
    // CheckIntegrity fills the string with details; the test checks only that the dictionary is
    // consistent after the copy.
    EXPECT_TRUE(root.ObjectDict().CheckIntegrity(integrity));
}

// Outside input: an error while reading puts the object back as it was;
// malformed XML changes nothing; another first element leaves it cleared.
TEST(VynxObject, LoadFromOutsideInput)
{
    Tvyn6Dataobject root;
    Tvyn6DataXFDF* xfdf = root.XFDF();
    xfdf->SetPdfFilename(u"keep.pdf"_s);
    const QByteArray before = xfdf->XmlBytes();
    // PDFFN is read before the invalid ED value "2024x" throws, so equal bytes afterwards prove a
    // rollback and not simply a failure to start.
    EXPECT_THROW(Load(*xfdf, "<XFDF><PDFFN>x.pdf</PDFFN><ED>2024x</ED></XFDF>"), EkvException);
    EXPECT_EQ(xfdf->XmlBytes(), before);
    // An unclosed PDFFN element makes the parser throw EInOutError before anything changes.
    EXPECT_THROW(Load(*xfdf, "<XFDF><PDFFN>x.pdf</XFDF>"), EInOutError);
    EXPECT_EQ(xfdf->XmlBytes(), before);

    // A DA root element instead of XFDF throws nothing, but it leaves PdfFilename empty: the
    // object is cleared and none of the foreign element is read.
    Load(*xfdf, "<DA><PDFFN>x.pdf</PDFFN></DA>");
    EXPECT_TRUE(xfdf->PdfFilename().isEmpty());

    Tvyn6DataAdressliste* list = root.Adressliste();
    list->AddAdresse()->SetHerstellerCode(u"KEEP"_s);
    // The bad OID "1x" in the one address makes the list load throw, and the list keeps its single
    // KEEP address.
    EXPECT_THROW(Load(*list, "<DAL><DA><EDV>N</EDV><OID>1x</OID></DA></DAL>"), EkvException);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Items(0)->HerstellerCode(), u"KEEP"_s);
}

TEST(VynxObject, ParentsAndXmlAsString)
{
    Tvyn6Dataobject root;
    Tvyn6DataExportgruppe* group = root.ExportgruppenListe()->AddExportgruppe();
    Tvyn6DataLieferbareGlaeser* lenses = group->LieferbareGlaeser();
    // ParentParent(n) walks n levels up: 1 is the group, 2 the group list, 3 the root, and 4 goes
    // past the root to nullptr; 0 throws.
    EXPECT_EQ(lenses->ParentParent(1), group);
    EXPECT_EQ(lenses->ParentParent(2), root.ExportgruppenListe());
    EXPECT_EQ(lenses->ParentParent(3), &root);
    EXPECT_EQ(lenses->ParentParent(4), nullptr);
    EXPECT_THROW(lenses->ParentParent(0), EkvException);
    // ParentFromClass returns the nearest ancestor of the given class, or nullptr when there is
    // none on the way up.
    EXPECT_EQ(lenses->ParentFromClass<Tvyn6DataExportgruppe>(), group);
    EXPECT_EQ(lenses->ParentFromClass<Tvyn6DataExportgruppenliste>(), root.ExportgruppenListe());
    EXPECT_EQ(lenses->ParentFromClass<Tvyn6DataAdresse>(), nullptr);

    group->SetBezeichnung(u"Nord"_s);
    // XmlAsString gives only the field elements, with no enclosing tag, starting with ED; no DEG
    // element is written for this group.
    const QString fields = group->XmlAsString();
    EXPECT_TRUE(fields.startsWith(u"<ED>"_s));
    EXPECT_TRUE(fields.contains(u"<BEZ>Nord</BEZ>"_s));
    EXPECT_FALSE(fields.contains(u"<DEG>"_s));
}

TEST(VynxObject, FastIndexAfterRemovalAndMove)
{
    Tvyn6Dataobject root;
    Tvyn6DataAdressliste* list = root.Adressliste();
    Tvyn6DataAdresse* a = list->AddAdresse();
    Tvyn6DataAdresse* b = list->AddAdresse();
    Tvyn6DataAdresse* c = list->AddAdresse();
    EXPECT_EQ(list->FastIndexOf(c), 2);
    // Move(2, 0) gives the order c, a, b, so the fast index must follow: c at 0 and a at 1.
    list->Move(2, 0);
    EXPECT_EQ(list->FastIndexOf(c), 0);
    EXPECT_EQ(list->FastIndexOf(a), 1);
    // Remove returns the index the object had (1); b then moves up to 1, and a second Remove of a
    // returns -1.
    EXPECT_EQ(list->Remove(a), 1);
    EXPECT_EQ(list->FastIndexOf(b), 1);
    EXPECT_EQ(list->Remove(a), -1);
    Tvyn6DataAdresse* stale = a;
    // A pointer to an object that is no longer in the list is set to nullptr.
    list->FastSetInValidObjectToNil(stale);
    EXPECT_EQ(stale, nullptr);
    EXPECT_EQ(list->ItemFromObjectId(b->ObjectID()), b);
    EXPECT_EQ(list->IndexFromObjectId(b->ObjectID()), 1);
}

TEST(VynxObject, ChangeLogEntryFromAnObject)
{
    Tvyn6Dataobject root;
    Tvyn6DataAdresse* address = ModelBuilder(root).AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s, u"Nord"_s);
    root.SetDataChanged(false);
    Tvyn6DataProtokoll* entry = address->AddProtokoll(protAendern, u"Telefon"_s, QString(), 0);
    ASSERT_NE(entry, nullptr);
    // The entry points back to the logged object through its ObjectID.
    EXPECT_EQ(entry->ItemObjectId(), address->ObjectID());
    // The description is the class text, the action text, then the address's combined name and
    // codes, followed by the given field text "Telefon".
    EXPECT_EQ(entry->Beschreibung(),
              kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_Adresse) + u" "_s
                  + kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_geaendert)
                  + u": Essilo - Nord (ES    DE) Telefon"_s)
        << qPrintable(entry->Beschreibung());
    EXPECT_EQ(entry->Benutzer(), u"Der Benutzer"_s);
    EXPECT_GT(entry->Datum(), 0);
    EXPECT_TRUE(root.DataChanged());
}

TEST(VynxObject, ClipboardCarriesObjectsAndListsByClass)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    // Umlaut, ampersand and angle brackets must survive the clipboard round trip unchanged.
    build.AddExportGroup(u"Nord"_s)->SetBeschreibung(u"über & <alles>"_s);
    root.ExportgruppenListe()->SaveToClipboard();
    // The format name is a list prefix plus the class name, so a list can be pasted only into a
    // list of the same class.
    EXPECT_EQ(root.ExportgruppenListe()->ClipboardFormatName(),
              u"Vyn6ObjectListClipBrdTvyn6DataExportgruppenliste"_s);

    Tvyn6Dataobject other;
    ASSERT_TRUE(other.ExportgruppenListe()->LoadFromClipboard());
    ASSERT_EQ(other.ExportgruppenListe()->Count(), 1);
    EXPECT_EQ(other.ExportgruppenListe()->Items(0)->Beschreibung(), u"über & <alles>"_s);
    // The address list has another format: nothing to paste.
    EXPECT_FALSE(other.Adressliste()->LoadFromClipboard());

    Tvyn6DataExportgruppe* group = root.ExportgruppenListe()->Items(0);
    group->SaveToClipboard();
    // A single object uses a different prefix from a list, again followed by its class name.
    EXPECT_EQ(group->ClipboardFormatName(), u"Vyn6ObjectClipBrdTvyn6DataExportgruppe"_s);
    Tvyn6DataExportgruppe* pasted = other.ExportgruppenListe()->AddExportgruppe();
    // Pasting into a fresh group fills its fields, Bezeichnung included.
    ASSERT_TRUE(pasted->LoadFromClipboard());
    EXPECT_EQ(pasted->Bezeichnung(), u"Nord"_s);
}

TEST(VynxObject, ListFilesAndZipMembers)
{
    testsupport::TempDir dir;
    Tvyn6Dataobject root;
    ModelBuilder(root).AddExportGroup(u"Nord"_s);
    const QString file = dir.file(u"groups.xml"_s);
    root.ExportgruppenListe()->SaveToXMLFile(file);
    root.ExportgruppenListe()->SaveToXMLZIPFile(dir.file(u"groups.zip"_s), u"groups.xml"_s);

    Tvyn6Dataobject other;
    other.ExportgruppenListe()->LoadFromXMLFile(file);
    EXPECT_EQ(other.ExportgruppenListe()->Count(), 1);
    // A missing zip member neither throws nor changes the list, so the count stays at the 1 left
    // by the file load.
    other.ExportgruppenListe()->LoadFromXMLZIPFile(dir.file(u"groups.zip"_s), u"missing.xml"_s);
    EXPECT_EQ(other.ExportgruppenListe()->Count(), 1) << "nothing read for a missing member";
    other.ExportgruppenListe()->LoadFromXMLZIPFile(dir.file(u"groups.zip"_s), u"groups.xml"_s);
    EXPECT_EQ(other.ExportgruppenListe()->Items(0)->Bezeichnung(), u"Nord"_s);
    // A missing plain file, unlike a missing zip member, throws EInOutError.
    EXPECT_THROW(other.ExportgruppenListe()->LoadFromXMLFile(dir.file(u"none.xml"_s)), EInOutError);
}

// Child objects and child lists share one block with the giver of the
// parser, a single child is held without block: whatever order children
// come and go in, while a giver other than the parent is held and after it
// got the parser back, both stay in the order they were made.
TEST(VynxObject, ChildArraysKeepTheirOrderWhateverComesAndGoes)
{
    // Weights of: add an object, add a list, remove an object, remove a
    // list, give the parser back, hand it over (by another object, then by
    // the parent).
    struct Case {
        // Label shown by SCOPED_TRACE so a failure names its case.
        const char* Name;
        // Six weights, one for each switch branch 0 to 5 below, in the order listed in the comment
        // above.
        std::vector<double> Weights;
    };
    // For {2, 0, 2, 0, 1, 1} the weights sum to 6: adding and removing an object each get 2/6,
    // giving back and handing over 1/6 each, and lists are never touched.
    const std::vector<Case> cases = {
        {"objects only, few at a time", {2, 0, 2, 0, 1, 1}},
        {"lists only, few at a time", {0, 2, 0, 2, 1, 1}},
        {"both, many", {3, 2, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both made without root or id; top is the object's parent and other the outside giver.
        auto top = vynxCreate<Tvyn6DataImage>(nullptr, nullptr, false);
        auto other = vynxCreate<Tvyn6DataImage>(nullptr, nullptr, false);
        // The expected arrays start as copies of whatever children the object already has.
        auto object = vynxCreate<ShowsGiver>(nullptr, top.get(), false);
        std::vector<TCustomVynxObject*> objects(object->VynxObjectChildren().begin(),
                                                object->VynxObjectChildren().end());
        std::vector<TCustomVynxObjectList*> lists(object->VynxObjectListChildren().begin(),
                                                  object->VynxObjectListChildren().end());
        std::vector<std::unique_ptr<Tvyn6DataImage>> madeObjects;
        std::vector<std::unique_ptr<Tvyn6DataImageListe>> madeLists;
        ModelXmlNode* giver = nullptr;
        TkvXMLParser parser;
        // The fixed seed makes the 400 steps the same on every run, so a failing step can be
        // replayed.
        std::mt19937 random(11);
        std::discrete_distribution<int> pick(c.Weights.begin(), c.Weights.end());
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(step);
            switch (pick(random)) {
            case 0:
                madeObjects.push_back(vynxCreate<Tvyn6DataImage>(nullptr, object.get(), false));
                objects.push_back(madeObjects.back().get());
                break;
            case 1:
                madeLists.push_back(std::make_unique<Tvyn6DataImageListe>(nullptr, object.get()));
                lists.push_back(madeLists.back().get());
                break;
            case 2:
                if (!madeObjects.empty()) {
                    // The raw generator draw picks the victim; destroying it must take it out of
                    // the parent's array without disturbing the order of the rest.
                    const size_t at = random() % madeObjects.size();
                    std::erase(objects, madeObjects[at].get());
                    madeObjects.erase(madeObjects.begin() + long(at));
                }
                break;
            case 3:
                if (!madeLists.empty()) {
                    const size_t at = random() % madeLists.size();
                    std::erase(lists, madeLists[at].get());
                    madeLists.erase(madeLists.begin() + long(at));
                }
                break;
            case 4:
                object->GiveBack(&parser);
                giver = nullptr;
                break;
            default:
                // Alternates the giver: from none or top it becomes other, from other it becomes
                // the parent top, so both kinds of hand-over alternate.
                giver = giver == other.get() ? static_cast<ModelXmlNode*>(top.get()) : other.get();
                object->SetXmlparser(&parser, giver);
                break;
            }
            // After every step both arrays must equal the expected ones element by element, and
            // Giver must match the giver tracked here.
            ASSERT_TRUE(std::ranges::equal(object->VynxObjectChildren(), objects));
            ASSERT_TRUE(std::ranges::equal(object->VynxObjectListChildren(), lists));
            ASSERT_EQ(object->Giver(), giver);
        }
        madeObjects.clear();
        madeLists.clear();
        // Destroying every made child must empty both arrays, which also requires the object to
        // have started with none.
        EXPECT_TRUE(object->VynxObjectChildren().empty() && object->VynxObjectListChildren().empty());
    }
}
