/*
 * Owns every member list of a catalogue document and moves the document between XML, zip files and
 * memory. CreateMembers builds the members. XmlMembers gives the order in which sections are
 * written and in which start tags are matched on reading, and SectionTexts supplies the progress
 * texts of each section. Loading fills a fresh root through the parser, tidies it in AfterLoad and
 * swaps its content into this root; ReRoot then points every object at its new owner. A lookup
 * change count per root, drawn from one shared clock, lets caches tell stale entries apart. The
 * file ends with listing every lens and coating combination that tests without error.
 */
#include "model/core/data_object.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "base/zip_file.h"
#include "catalogue_rules/rm2/combination_rules.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/order_option_services.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/tj9/catalogue_group_services.h"
#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/combination_graph.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/effect_range_templates.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "catalogue_rules/tj9/tj9_model_services.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/addresses/addresses.h"
#include "model/core/change_log.h"
#include "model/core/info_texts.h"
#include "model/core/lookup_changes.h"
#include "model/core/opaque_xml_element.h"
#include "model/deliverability/export_groups.h"
#include "model/deliverability/product_groups.h"
#include "model/coatings/coating_list.h"
#include "model/combinations/combination_helpers.h"
#include "model/lenses/lens_list.h"
#include "model/lenses/material_focal_names.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"
#include "model/substitutions/code_substitutions.h"
#include "platform/safe_save.h"
#include "platform/screen_cursor.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "pricing/hkkb_full.h"
#include "pricing/hkkb_simple.h"

#include <QBuffer>
#include <atomic>
#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Item = TkvLanguageItems_Vyn6;

// Looks up the text of a language item in the Vyn6 language data.
QString Text(Item aItem)
{
    return kvLanguageDataVyn6::Text(aItem);
}

// The hour-glass for the length of a scope.
class HourGlassScope {
public:
    // Pushes the hour-glass on construction and pops it on destruction, so it goes away even when
    // the scope is left by an exception. Copying is deleted, so each push gets exactly one pop.
    HourGlassScope() { PushHourGlass(); }
    ~HourGlassScope() { PopScreenCursor(); }
    HourGlassScope(const HourGlassScope&) = delete;
    HourGlassScope& operator=(const HourGlassScope&) = delete;
};

// One member of the root with the progress texts of its section.
struct MemberEntry {
    ModelXmlNode* Node;
    QString WriteInfo;  // empty: no text before the section
    QString ReadInfo;
};

// The line break used between the paragraphs of the newer-file question.
const QString kCrLf = u"\r\n"_s;

} // namespace

namespace {

// The clock of the lookup change counts of every root.
std::atomic<quint64> gLookupChangeClock{0};

} // namespace

// The count moves only while the seen flag is set. The flag is then cleared and the count takes
// the next value of the clock shared by all roots, so no two moves, of this root or any other,
// give the same count. For example, with the clock at 7 the root gets count 8. A second call
// before the flag is set again leaves the count at 8.
void Tvyn6Dataobject::NoteLookupChange()
{
    if (!fLookupChangeSeen.load(std::memory_order_relaxed))
        return;
    fLookupChangeSeen.store(false, std::memory_order_relaxed);
    fLookupChangeCount = ++gLookupChangeClock;
}

// A free form for callers holding a root that may be null; with a null root nothing is noted.
void NoteLookupChange(Tvyn6Dataobject* aRoot)
{
    if (aRoot != nullptr)
        aRoot->NoteLookupChange();
}

quint64 LookupChangeCount(const Tvyn6Dataobject* aRoot)
{
    // A null root reads as count 0.
    return aRoot != nullptr ? aRoot->LookupChangeCount() : 0;
}

// The object dictionary is made in the initializer, before the services and the members.
Tvyn6Dataobject::Tvyn6Dataobject() : fObjectDict(std::make_unique<TvynxObjectDictionary>())
{
    NoteLookupChange();
    // The services take this root and are made before CreateMembers. FreeMembers does not touch
    // them, and SwapContent does not exchange them.
    fServices.Lenses = std::make_unique<LensListOfRoot>(this);
    fServices.Coatings = std::make_unique<CoatingListOfRoot>(this);
    fServices.Pricing = std::make_unique<PricingLookupOfRoot>(this);
    fServices.CombinationRules = std::make_unique<KombinationsListeOfRoot>(this);
    fServices.Tj9Model = std::make_unique<Tj9ModelOfRoot>(this);
    CreateMembers();
}

Tvyn6Dataobject::~Tvyn6Dataobject()
{
    FreeMembers();
}

// The one place where the members are made, in their fixed order. A member
// that another part of the model defines is an OpaqueXmlElement until that
// part replaces it here with its own class.
void Tvyn6Dataobject::CreateMembers()
{
    // Only the loading flag and the WODA flag are reset here; every other member is made new.
    fIsLoading = false;
    fBezeichnungsvorgaben = vynxCreate<Tvyn6DataBezeichnungsvorgaben>(this, this, true);
    fProduktgruppenListe = std::make_unique<Tvyn6DataProduktgruppenliste>(this, this);
    fExportgruppenListe = std::make_unique<Tvyn6DataExportgruppenliste>(this, this);
    fAdressliste = std::make_unique<Tvyn6DataAdressliste>(this, this);
    fPreisbezeichnungsliste = std::make_unique<Tvyn6DataPreisbezeichnungsliste>(this, this);
    fGlasliste = std::make_unique<Tvyn6DataGlasliste>(this, this);
    fGlasGeometrieListeTJ9 = std::make_unique<Tvyn7DataGlasGeometrieListe>(this, this);
    fBeschichtungsliste = std::make_unique<Tvyn6DataBeschichtungsliste>(this, this);
    fKombinationsListe = std::make_unique<Tvyn6DataKombinationsListe>(this, this);
    fVariableliste = std::make_unique<Tvyn6DataVariableliste>(this, this);
    fPrismenCylinder = vynxCreate<Tvyn6DataPrismenCylinder>(this, this, true);
    fLieferbereichsListe = std::make_unique<Tvyn6DataLieferbereichsbezeichnungsliste>(this, this);
    fFormelListe = std::make_unique<Tvyn6DataFormelGruppeListe>(this, this);
    fFormelHKKB = vynxCreate<Tvyn6DataFormelHKKB>(this, this, true);
    fProtokollListe = std::make_unique<Tvyn6DataProtokollliste>(this, this);
    fCodeSubstGlasList = std::make_unique<Tvyn6DataCodeSubstGlasList>(this, this);
    fCodeSubstBeschList = std::make_unique<Tvyn6DataCodeSubstBeschList>(this, this);
    fCodeSubstFarbeList = std::make_unique<Tvyn6DataCodeSubstFarbeList>(this, this);
    fOrderOptionsNames = vynxCreate<Tvyn6DataOrderOptionsNames>(this, this, true);
    fCombinationNodeContainerTemplates = std::make_unique<Tvyn7DataCombinationNodeGroupTemplateList>(this, this);
    fCombinationTreeList = std::make_unique<Tvyn7DataCombinationTreeList>(this, this);
    // Notes and price-list changes are text lists that are emptied rather than made.
    fNotizen.Clear();
    fPricelistChanges.Clear();
    fFormelHkkbSimple = vynxCreate<Tvyn6DataFormelHkkbSimple>(this, this, true);
    fXFDF = vynxCreate<Tvyn6DataXFDF>(this, this, true);
    // Not written to XML.
    fWirkungsTemplates = vynxCreate<TvynxWirkungsTemplates>(this, this, false);
    fHasWolkrathData = false;
    fMaterialEigenschaftliste = std::make_unique<TvynxDataMaterialEigenschaftliste>(this, this);
    fCountryGroupList = std::make_unique<TvynxDataCountryGroupList>(this, this);
    fFocalGroupList = std::make_unique<TvynxDataFocalGroupList>(this, this);
    fLensGroupList = std::make_unique<TvynxDataLensGroupList>(this, this);
    fOptionGroupList = std::make_unique<TvynxDataOptionGroupList>(this, this);
    fOrderOptionData = vynxCreate<TvynxDataOrderOptionData>(this, this, true);
    fOrderOptionRanges = std::make_unique<TvynxDataOrderOptionRangeList>(this, this);
    // The material/focal-group and combination helpers come with the lens model.
    // The catalogue-group services are answered by the root's own lists.
    fServices.CatalogueGroups = std::make_unique<CatalogueGroupLists>(*this);
    fMaterialEigenschaftFocalGroupHelper = std::make_unique<TvynxMaterialEigenschaftFocalGroupHelper>(this);
    fMaterialFocalGroupHelper = std::make_unique<TvynxMaterialFocalGroupHelper>(this);
    fCombinationHelper = std::make_unique<TVynxDataCombinationHelper>(this);
    fServices.OrderOptions = std::make_unique<OrderOptionLists>(*this);
}

void Tvyn6Dataobject::FreeMembers()
{
    // The helpers are freed before the lists.
    fCombinationHelper.reset();
    fMaterialFocalGroupHelper.reset();
    fMaterialEigenschaftFocalGroupHelper.reset();
    fXFDF.reset();
    fFocalGroupList.reset();
    fLensGroupList.reset();
    fOptionGroupList.reset();
    fCountryGroupList.reset();
    fMaterialEigenschaftliste.reset();
    fWirkungsTemplates.reset();
    fFormelHkkbSimple.reset();
    fCombinationTreeList.reset();
    fCombinationNodeContainerTemplates.reset();
    fOrderOptionsNames.reset();
    fCodeSubstFarbeList.reset();
    fCodeSubstGlasList.reset();
    fCodeSubstBeschList.reset();
    fVariableliste.reset();
    fGlasGeometrieListeTJ9.reset();
    fGlasliste.reset();
    fAdressliste.reset();
    fPreisbezeichnungsliste.reset();
    fBeschichtungsliste.reset();
    fKombinationsListe.reset();
    fPrismenCylinder.reset();
    fNotizen.Clear();
    fPricelistChanges.Clear();
    fLieferbereichsListe.reset();
    fFormelListe.reset();
    fFormelHKKB.reset();
    fProtokollListe.reset();
    fProduktgruppenListe.reset();
    fExportgruppenListe.reset();
    fBezeichnungsvorgaben.reset();
    fOrderOptionData.reset();
    fOrderOptionRanges.reset();
    fRekursionsListe.clear();
    // Last: its destructor reports objects that were not freed.
    fObjectDict.reset();
}

// Empties every member, passing InitData on to each.
void Tvyn6Dataobject::ClearData(bool InitData)
{
    // The hour-glass shows for the whole clear, even if a member throws.
    HourGlassScope hourGlass;
    // Every clear sets the preferred format back to RM2.
    fPreferredKatalogFormat = lkfRm2;
    fOrderOptionRanges->ClearData(InitData);
    fAdressliste->ClearData(InitData);
    fPreisbezeichnungsliste->ClearData(InitData);
    fGlasliste->ClearData(InitData);
    fGlasGeometrieListeTJ9->ClearData(InitData);
    fBeschichtungsliste->ClearData(InitData);
    fKombinationsListe->ClearData(InitData);
    fVariableliste->ClearData(InitData);
    fPrismenCylinder->ClearData(InitData);
    fLieferbereichsListe->ClearData(InitData);
    fFormelListe->ClearData(InitData);
    fFormelHKKB->ClearData(InitData);
    fProtokollListe->ClearData(InitData);
    fBezeichnungsvorgaben->ClearData(InitData);
    fProduktgruppenListe->ClearData(InitData);
    fExportgruppenListe->ClearData(InitData);
    fCodeSubstGlasList->ClearData(InitData);
    fCodeSubstBeschList->ClearData(InitData);
    fCodeSubstFarbeList->ClearData(InitData);
    fOrderOptionsNames->ClearData(InitData);
    fCombinationTreeList->ClearData(InitData);
    fCombinationNodeContainerTemplates->ClearData(InitData);
    fFormelHkkbSimple->ClearData(InitData);
    fXFDF->ClearData(InitData);
    fNotizen.Clear();
    fPricelistChanges.Clear();
    fWirkungsTemplates->ClearData(InitData);
    fMaterialEigenschaftliste->ClearData(InitData);
    fCountryGroupList->ClearData(InitData);
    fFocalGroupList->ClearData(InitData);
    fLensGroupList->ClearData(InitData);
    fOptionGroupList->ClearData(InitData);
    fOrderOptionData->ClearData(InitData);
    // Only a clear with InitData renumbers the object ids. LoadIntoThis clears with false before
    // reading; the clear after a refused newer file passes true.
    if (InitData)
        fObjectDict->ReNumObjectIds();
}

std::vector<ModelXmlNode*> Tvyn6Dataobject::XmlMembers() const
{
    // This order is the order of the sections in a written file and the order in which
    // MemberForTag searches. fWirkungsTemplates, the helpers and the services are not in it, so
    // they are neither written here nor picked on reading.
    return {fBezeichnungsvorgaben.get(), fProduktgruppenListe.get(), fExportgruppenListe.get(),
            fOrderOptionsNames.get(), fOrderOptionData.get(), fOrderOptionRanges.get(),
            fAdressliste.get(), fMaterialEigenschaftliste.get(), fCountryGroupList.get(),
            fFocalGroupList.get(), fLensGroupList.get(), fOptionGroupList.get(),
            fGlasGeometrieListeTJ9.get(), fPreisbezeichnungsliste.get(), fGlasliste.get(),
            fBeschichtungsliste.get(), fKombinationsListe.get(), fVariableliste.get(),
            fPrismenCylinder.get(), fFormelListe.get(), fFormelHKKB.get(), fFormelHkkbSimple.get(),
            fLieferbereichsListe.get(), fProtokollListe.get(), fCodeSubstGlasList.get(),
            fCodeSubstBeschList.get(), fCodeSubstFarbeList.get(), fXFDF.get(),
            fCombinationNodeContainerTemplates.get(), fCombinationTreeList.get()};
}

namespace {

// The progress texts of each member's section, by element name.
void SectionTexts(const QString& aTag, QString& aWriteInfo, QString& aReadInfo)
{
    // Each row gives, for writing and for reading, either a fixed text or a language item. The
    // fixed text wins when it is set.
    struct Row {
        const char16_t* Tag;
        Item WriteItem;
        const char16_t* WriteFixed;
        Item ReadItem;
        const char16_t* ReadFixed;
    };
    // Used as a marker for "no language item". A row side that has neither a fixed text nor
    // another item gives an empty string, and WriteContent then shows no text.
    constexpr Item none = Item::vyn6Lng999_998A_ErsterEintrag;
    static const Row rows[] = {
        {u"BezVorg", Item::vyn6Lng000_BezeichnungsvorgabenWerdenGeschrieben, nullptr,
         Item::vyn6Lng000_LadenVonBezeichnungsvorgaben, nullptr},
        {u"DPGL", Item::vyn6Lng000_ProduktgruppenWerdenGeschrieben, nullptr,
         Item::vyn6Lng000_LadenVonProduktgruppen, nullptr},
        {u"DEGL", Item::vyn6Lng000_ExportgruppenWerdenGeschrieben, nullptr,
         Item::vyn6Lng000_LadenVonExportgruppen, nullptr},
        {u"OOTI", none, u"OrderOptionNmes", none, u"Laden Orderoptions-Titel"},
        {u"OOO", none, u"OrderOptionData", none, u"Laden Orderoptions"},
        {u"OORL", none, u"OrderOptionRanges", none, u"Laden OrderoptionRanges"},
        {u"DAL", Item::vyn6Lng000_AdressenwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonAdressen, nullptr},
        {u"MAEIL", none, u"Materialeigenschaften werden geschrieben", none,
         u"Laden von Materialeigenschaften"},
        {u"COCOLI", none, u"Ländergruppen werden geschrieben", none, u"Laden von Ländergruppen"},
        {u"FOGRL", none, u"Focalgroups werden geschrieben", none, u"Laden von Focalgroups"},
        {u"LEGRL", none, u"Lensgroups werden geschrieben", none, u"Laden von Lensgroups"},
        {u"OPGRL", none, u"OptionGroups werden geschrieben", none, u"Laden von OptionGroups"},
        {u"GG7L", none, u"Glasgeometrien werden geschrieben", none, u"Laden von Glasgeometrien"},
        {u"DPBL", Item::vyn6Lng000_PreisbezeichnungenwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonPreisbezeichnungen, nullptr},
        {u"GLL", Item::vyn6Lng000_GlasdatenwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonGlaesern, nullptr},
        {u"DBL", Item::vyn6Lng000_BeschichtungenwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonBeschichtungen, nullptr},
        {u"KOL", Item::vyn6Lng000_KombinationenwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonkombinationen, nullptr},
        {u"DVL", Item::vyn6Lng000_VariablenwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonVariablen, nullptr},
        {u"PC", Item::vyn6Lng000_PriZylwerdenGEschrieben, nullptr, Item::vyn6Lng000_LadenVonPrizyl,
         nullptr},
        {u"DFLG", Item::vyn6Lng000_FormelnwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonFormeln, nullptr},
        {u"HKKBD", none, nullptr, Item::vyn6Lng000_LadenVonFormeln, nullptr},
        {u"HKKBSIMPLE", none, nullptr, Item::vyn6Lng000_LadenVonFormeln, nullptr},
        {u"LBBL", Item::vyn6Lng000_LieferbereichewerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonLieferbereichen, nullptr},
        {u"PROT", Item::vyn6Lng000_ProtokollwerdenGEschrieben, nullptr,
         Item::vyn6Lng000_LadenVonProtokoll, nullptr},
        {u"COSUBGL", Item::vyn6Lng000_CodersubstSchreiben, nullptr,
         Item::vyn6Lng000_LadenVonCodeSubstGlas, nullptr},
        {u"COSUBBL", none, nullptr, Item::vyn6Lng000_LadenVonCodeSubstBesch, nullptr},
        {u"COSUBFL", none, nullptr, none, u"Laden von CodesSubstFarbe"},
        {u"XFDF", none, nullptr, none, u"Laden von XFDF"},
        {u"CONOGTL", none, nullptr, none, u"Laden Combination-Templates"},
        {u"COTRL", none, nullptr, none, u"Laden Combination-Trees"},
    };
    // Both texts are emptied first, so a tag without a row gives two empty texts.
    aWriteInfo.clear();
    aReadInfo.clear();
    for (const Row& row : rows) {
        // Tags are compared without regard to case, and the first matching row wins. For example,
        // "hkkbd" matches "HKKBD", which gives an empty write text and the formula read text.
        if (aTag.compare(QStringView(row.Tag), Qt::CaseInsensitive) != 0)
            continue;
        if (row.WriteFixed != nullptr)
            aWriteInfo = QString::fromUtf16(row.WriteFixed);
        else if (row.WriteItem != none)
            aWriteInfo = Text(row.WriteItem);
        if (row.ReadFixed != nullptr)
            aReadInfo = QString::fromUtf16(row.ReadFixed);
        else if (row.ReadItem != none)
            aReadInfo = Text(row.ReadItem);
        return;
    }
}

} // namespace

// Matches the element against each member's own tag name, in XmlMembers order. It returns the
// first match together with its read text in aInfo; the write text is discarded. For any other
// element it returns nullptr and leaves aInfo as it was.
ModelXmlNode* Tvyn6Dataobject::MemberForTag(const QString& aElement, QString& aInfo) const
{
    for (ModelXmlNode* member : XmlMembers()) {
        if (vynxSameTag(aElement, member->xmlTagName())) {
            QString writeInfo;
            SectionTexts(member->xmlTagName(), writeInfo, aInfo);
            return member;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Writing

void Tvyn6Dataobject::SaveToXmlStream(QIODevice& aStream) const
{
    // Saving needs the program version. Without one, RaiseKvException is raised after the opening
    // tag has been written.
    WriteXmlTag(aStream, xmlTagName(), false);
    if (fProgrammVersion.isEmpty())
        RaiseKvException(u"Tvyn6Dataobject.SaveToXmlStream"_s, u"Programmversion wurde nicht gesetzt"_s);
    WriteContent(aStream);
    WriteXmlTag(aStream, xmlTagName(), true);
    // A completed write counts as a save: the changed flag is cleared and the notify handler
    // fires, which is why the const cast is needed.
    const_cast<Tvyn6Dataobject*>(this)->SetDataChanged(false);
}

void Tvyn6Dataobject::WriteContent(QIODevice& aStream) const
{
    // DoInfoString is not const, so progress texts go through this pointer.
    auto* self = const_cast<Tvyn6Dataobject*>(this);
    WriteXmlElement(aStream, u"PROGRAMMVERSION"_s, fProgrammVersion, true, true);
    // The format number written is this build's VynFileFormat. On reading, LoadFromXMLStream
    // compares the loaded number against it.
    WriteXmlIntElement(aStream, u"VYNFileFormat"_s, VynFileFormat, false);
    WriteXmlElement(aStream, u"PREFFORMAT"_s,
                    TvynxPreferredKatalogFormatHelper::XMLStringFromType(fPreferredKatalogFormat),
                    true, true);
    // xmlScanline reads LOID back into the dictionary and into the highest LOID seen.
    WriteXmlIntElement(aStream, u"LOID"_s, fObjectDict->LastObjectId(), false);
    // An empty list is written as an empty element.
    WriteXmlElement(aStream, u"NOTE"_s, fNotizen.Count() > 0 ? fNotizen.Text() : QString(), true, true);
    WriteXmlElement(aStream, u"PLCH"_s,
                    fPricelistChanges.Count() > 0 ? fPricelistChanges.Text() : QString(), true, true);
    // WODA is written only when its flag is set, and then as 1.
    if (fHasWolkrathData)
        WriteXmlElement(aStream, u"WODA"_s, u"1"_s, true, false);
    // Each member writes its own section in XmlMembers order. The section is preceded by its write
    // text when that text is not empty.
    for (const ModelXmlNode* member : XmlMembers()) {
        QString writeInfo;
        QString readInfo;
        SectionTexts(member->xmlTagName(), writeInfo, readInfo);
        if (!writeInfo.isEmpty())
            self->DoInfoString(writeInfo);
        member->SaveToXmlStream(aStream);
    }
    // One last progress text follows all the sections.
    self->DoInfoString(Text(Item::vyn6Lng000_Fertig));
}

// The whole document is built in memory first, and both file forms below take these bytes.
QByteArray Tvyn6Dataobject::XmlBytes() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToXmlStream(buffer);
    return buffer.data();
}

void Tvyn6Dataobject::SaveToXMLFile(const QString& aFilename) const
{
    // A failing save raises EInOutError with the reason SaveFileSafely reports.
    const SaveFileResult saved = SaveFileSafely(aFilename, XmlBytes());
    if (!saved)
        throw EInOutError(u"Datei "_s + aFilename + u" kann nicht geschrieben werden: "_s
                          + saved.Reason);
}

void Tvyn6Dataobject::SaveToXMLZIPFile(const QString& aFilename) const
{
    // The XML is added to the zip as the member XmlZipMemberName(); a failing add raises
    // EInOutError.
    QByteArray bytes = XmlBytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!TkvZipFile::AddFile(aFilename, buffer, XmlZipMemberName()))
        throw EInOutError(u"Datei "_s + XmlZipMemberName() + u" konnte nicht zu "_s + aFilename
                          + u" hinzugefügt werden"_s);
}

// ---------------------------------------------------------------------------
// Reading

void Tvyn6Dataobject::SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* aGiver)
{
    Q_UNUSED(aGiver);
    // The root takes every scan line itself until a member's start tag hands the parser to that
    // member.
    akvXMLParser->SetOnScanLine(kvBindScanline(this, &Tvyn6Dataobject::xmlScanline));
}

void Tvyn6Dataobject::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                  const QString& aElementPath, const QString& aElement,
                                  const QString& aValue, const QString& AttribName,
                                  const QString& AttribValue)
{
    Q_UNUSED(aElementPath);
    Q_UNUSED(AttribValue);
    // Value parts of the root's own elements set the header fields. A start tag with no attribute
    // name may select a member.
    if (vynxIsValuePart(PartType)) {
        // This progress text is sent for each value part the root handles.
        DoInfoString(u"Stammdaten laden"_s);
        // A LOID that is not an integer stops the load with an exception. The highest LOID seen is
        // kept for compacting provisional ids after the load. For example, " 120 " reads as 120
        // after trimming.
        if (vynxSameTag(aElement, "LOID"_L1)) {
            bool ok = false;
            const qint64 loid = aValue.trimmed().toLongLong(&ok);
            if (!ok)
                RaiseKvException(u"Tvyn6Dataobject.xmlScanline"_s,
                                 u"Ungültige letzte Objekt-ID \"%1\" im Element LOID"_s.arg(aValue));
            fLoadedLastObjectId = std::max(fLoadedLastObjectId, loid);
            fObjectDict->SetLastObjectId(loid);
        } else if (vynxSameTag(aElement, "NOTE"_L1)) {
            fNotizen.SetText(aValue);
        } else if (vynxSameTag(aElement, "PLCH"_L1)) {
            fPricelistChanges.SetText(aValue);
        } else if (vynxSameTag(aElement, "PROGRAMMVERSION"_L1)) {
            fLoadedVynFileProgrammVersion = aValue;
        } else if (vynxSameTag(aElement, "VYNFileFormat"_L1)) {
            fLoadedVynFileVersion = StrToIntOrZero(aValue);
        } else if (vynxSameTag(aElement, "PREFFORMAT"_L1)) {
            fPreferredKatalogFormat = TvynxPreferredKatalogFormatHelper::TypeFromXMLString(aValue);
        } else if (vynxSameTag(aElement, "WODA"_L1)) {
            // WODA counts as set for any integer above 0. Text that is not a number gives 0, so
            // the flag stays unset.
            fHasWolkrathData = StrToIntOrZero(aValue) > 0;
        }
    } else if (PartType == ptStartTag && AttribName.isEmpty()) {
        QString info;
        if (ModelXmlNode* member = MemberForTag(aElement, info)) {
            // The focal groups are set up, if there are none yet, just before the lens list's
            // section is handed on.
            if (member == fGlasliste.get())
                fServices.CatalogueGroups->InitFocalGroupsIfEmpty();
            DoInfoString(info);
            // From here the member's own scanline handles the parser, with the root passed as the
            // giver.
            member->SetXmlparser(Sender, this);
        }
    }
}

void Tvyn6Dataobject::LoadIntoThis(QIODevice& aStream)
{
    // Reset at the end, also after an error.
    struct LoadingScope {
        Tvyn6Dataobject& Root;
        explicit LoadingScope(Tvyn6Dataobject& aRoot) : Root(aRoot)
        {
            // While loading, the dictionary does not raise on a duplicate object id; the
            // destructor below turns that back on.
            Root.fIsLoading = true;
            Root.fObjectDict->SetRaiseOnDuplicateObjectId(false);
        }
        ~LoadingScope()
        {
            Root.fObjectDict->SetRaiseOnDuplicateObjectId(true);
            Root.fIsLoading = false;
        }
    } scope(*this);
    // This is reset before parsing, so only the LOIDs of this stream count for the compaction.
    fLoadedLastObjectId = 0;
    TkvXMLParser parser;
    // The whole stream is parsed and checked for being well-formed before anything is cleared, so
    // a malformed stream raises before any member changes.
    parser.LoadFromStream(aStream);
    parser.CheckWellFormed();
    // Clearing with false leaves the ids without renumbering.
    ClearData(false);
    SetXmlparser(&parser);
    parser.ScanAll();
    // AfterLoad runs once the whole stream is read. The provisional ids are compacted after it,
    // using the highest LOID read.
    AfterLoad();
    fObjectDict->CompactProvisionalIds(fLoadedLastObjectId);
}

void Tvyn6Dataobject::LoadFromXMLStream(QIODevice& aStream)
{
    // The stream is read into a fresh root that passes its progress texts on to this root's
    // handler. Only a load that finishes is swapped in, so an exception leaves this root's content
    // as it was.
    auto fresh = std::make_unique<Tvyn6Dataobject>();
    fresh->SetOnVyn6Infostring([this](Tvyn6Dataobject*, const QString& aInfo) { DoInfoString(aInfo); });
    fresh->LoadIntoThis(aStream);
    // After the swap, this root holds the content just read and fresh holds the former content.
    SwapContent(*fresh);
    fresh.reset();  // frees the former content
    // A file whose format number is above VynFileFormat asks the question; without a question
    // handler the content is kept. Answering no clears the root with renumbered ids.
    if (fLoadedVynFileVersion > VynFileFormat) {
        const bool keep = !fNewerFileQuestion
                          || fNewerFileQuestion(u"Achtung"_s,
                                                NewerFileQuestionText(fLoadedVynFileProgrammVersion));
        if (!keep)
            ClearData(true);
    }
    // Neither the swap nor that clear counts as a change, and the handler is notified.
    SetDataChanged(false);
}

// The loaded version and this editor's version each appear in brackets, or are left out when
// empty.
QString Tvyn6Dataobject::NewerFileQuestionText(const QString& aLoadedVersion) const
{
    auto inBrackets = [](const QString& aVersion) {
        return aVersion.isEmpty() ? QString() : u" ("_s + aVersion + u")"_s;
    };
    return u"Sie haben eine VYN-Datei geöffnet, die mit einem neueren Editor"_s
           + inBrackets(aLoadedVersion) + u" geschrieben wurde."_s + kCrLf + kCrLf
           + u"Wenn Sie mit Ihrem jetzigen Editor"_s + inBrackets(fProgrammVersion)
           + u" diese Datei weiter bearbeiten droht Datenverlust!"_s + kCrLf + kCrLf
           + u"  * Drücken Sie \"OK\", damit der Ladevorgang zuende geführt wird."_s + kCrLf
           + u"  * Drücken Sie \"Abbrechen\", um den Ladevorgang abzubrechen."_s;
}

void Tvyn6Dataobject::LoadFromXMLFile(const QString& aFilename)
{
    QFile file(aFilename);
    // A file that cannot be opened raises EInOutError with Qt's error text.
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(u"Datei "_s + aFilename + u" kann nicht gelesen werden: "_s + file.errorString());
    LoadFromXMLStream(file);
}

void Tvyn6Dataobject::LoadFromXMLZIPFile(const QString& aFilename)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The zip member is extracted into memory, and it is loaded only when ExtractFile reports
    // success.
    if (TkvZipFile::ExtractFile(aFilename, XmlZipMemberName(), buffer))
        LoadFromXMLStream(buffer);
}

void Tvyn6Dataobject::SwapContent(Tvyn6Dataobject& aOther)
{
    // Swaps the owning pointers of the members, the notes, the preferred format and the
    // loaded-file fields. The object dictionary is swapped as well, so objects stay with the
    // dictionary they are registered in. The services, the helpers, the program version and the
    // changed flag are not swapped.
    std::swap(fObjectDict, aOther.fObjectDict);
    std::swap(fProtokollListe, aOther.fProtokollListe);
    std::swap(fAdressliste, aOther.fAdressliste);
    std::swap(fPreisbezeichnungsliste, aOther.fPreisbezeichnungsliste);
    std::swap(fGlasliste, aOther.fGlasliste);
    std::swap(fBeschichtungsliste, aOther.fBeschichtungsliste);
    std::swap(fKombinationsListe, aOther.fKombinationsListe);
    std::swap(fVariableliste, aOther.fVariableliste);
    std::swap(fPrismenCylinder, aOther.fPrismenCylinder);
    std::swap(fNotizen, aOther.fNotizen);
    std::swap(fPricelistChanges, aOther.fPricelistChanges);
    std::swap(fLieferbereichsListe, aOther.fLieferbereichsListe);
    std::swap(fFormelListe, aOther.fFormelListe);
    std::swap(fFormelHKKB, aOther.fFormelHKKB);
    std::swap(fBezeichnungsvorgaben, aOther.fBezeichnungsvorgaben);
    std::swap(fProduktgruppenListe, aOther.fProduktgruppenListe);
    std::swap(fExportgruppenListe, aOther.fExportgruppenListe);
    std::swap(fCodeSubstGlasList, aOther.fCodeSubstGlasList);
    std::swap(fCodeSubstBeschList, aOther.fCodeSubstBeschList);
    std::swap(fCodeSubstFarbeList, aOther.fCodeSubstFarbeList);
    std::swap(fHasWolkrathData, aOther.fHasWolkrathData);
    std::swap(fOrderOptionsNames, aOther.fOrderOptionsNames);
    std::swap(fFormelHkkbSimple, aOther.fFormelHkkbSimple);
    std::swap(fXFDF, aOther.fXFDF);
    std::swap(fCombinationNodeContainerTemplates, aOther.fCombinationNodeContainerTemplates);
    std::swap(fCombinationTreeList, aOther.fCombinationTreeList);
    std::swap(fWirkungsTemplates, aOther.fWirkungsTemplates);
    std::swap(fMaterialEigenschaftliste, aOther.fMaterialEigenschaftliste);
    std::swap(fCountryGroupList, aOther.fCountryGroupList);
    std::swap(fFocalGroupList, aOther.fFocalGroupList);
    std::swap(fGlasGeometrieListeTJ9, aOther.fGlasGeometrieListeTJ9);
    std::swap(fLensGroupList, aOther.fLensGroupList);
    std::swap(fOptionGroupList, aOther.fOptionGroupList);
    std::swap(fOrderOptionData, aOther.fOrderOptionData);
    std::swap(fOrderOptionRanges, aOther.fOrderOptionRanges);
    std::swap(fPreferredKatalogFormat, aOther.fPreferredKatalogFormat);
    std::swap(fLoadedVynFileProgrammVersion, aOther.fLoadedVynFileProgrammVersion);
    std::swap(fLoadedVynFileVersion, aOther.fLoadedVynFileVersion);
    // After the swap, each root's members still point at the other root. Both are re-rooted: this
    // root's new content from aOther to this, and the reverse.
    ReRoot(this, &aOther);
    aOther.ReRoot(&aOther, this);
}

void Tvyn6Dataobject::AdoptContent(Tvyn6Dataobject& aFilled)
{
    // Takes the content of a filled root but keeps this root's WODA flag and loaded-file fields,
    // which SwapContent would otherwise exchange.
    const bool wolkrath = fHasWolkrathData;
    const QString loadedProgrammVersion = fLoadedVynFileProgrammVersion;
    const int loadedVersion = fLoadedVynFileVersion;
    SwapContent(aFilled);
    fHasWolkrathData = wolkrath;
    fLoadedVynFileProgrammVersion = loadedProgrammVersion;
    fLoadedVynFileVersion = loadedVersion;
}

void Tvyn6Dataobject::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    // The shared counter is reset, so after the walk it tells how many objects the walk over the
    // members moved. At the end, a lookup change is noted on the new root.
    TCustomVynxObject::ResetReRootedCount();
    for (ModelXmlNode* member : XmlMembers())
        member->ReRoot(aNewRoot, aOldRoot);
    // fWirkungsTemplates is not in XmlMembers, so it is re-rooted on its own.
    fWirkungsTemplates->ReRoot(aNewRoot, aOldRoot);
    // Every registered object belongs to this root now, also one that the
    // walk over the members did not reach: when the walk did not move as
    // many registered objects as the registry holds, the registry's objects
    // are looked at one by one.
    if (TCustomVynxObject::ReRootedCount() != fObjectDict->RegisteredObjects())
        for (TCustomVynxObject* object : fObjectDict->RegisteredObjectList())
            if (object->Rootvyn6Dataobject() != aNewRoot)
                object->ReRoot(aNewRoot, aOldRoot);
    ::NoteLookupChange(aNewRoot);
}

// ---------------------------------------------------------------------------

void Tvyn6Dataobject::AfterLoad()
{
    // Runs the services' checks and reorganisations once, in a fixed sequence. The order-option id
    // assignments and the prism/cylinder coating come first, then the group id checks and the RM2
    // lens work with the old-version correction. Country groups, effect-range templates and
    // coating prices follow. The order options' reorganisation and checks come last.
    DoInfoString(u"Daten ordnen"_s);
    fServices.OrderOptions->RemoveUnvalidIdAssignments();
    fServices.Coatings->CreatePrismaCylinder(false);
    fServices.CatalogueGroups->CheckIdsMaterialProperties();
    fServices.CatalogueGroups->CheckIdsFocalGroups();
    fServices.CatalogueGroups->CheckIdsLensGroups();
    fServices.CatalogueGroups->CheckIdsOptionGroups();
    fServices.Lenses->ReorgRM2Data();
    RMOldVersionKorrektur();
    fServices.CatalogueGroups->CheckIdsCountryGroups();
    fServices.Tj9Model->CreateEffectRangeTemplates();
    fServices.Coatings->CheckDoppelteBeschichtungspreise();
    fServices.Coatings->ReorgToTJ9OptionPriceGroupMatching();
    fServices.OrderOptions->CheckIdsGroups();
    fServices.OrderOptions->ReorgRM2DataToTJ9();
    fServices.OrderOptions->CheckOrderOptions();
    fServices.OrderOptions->CheckIdsRanges();
}

void Tvyn6Dataobject::RMOldVersionKorrektur()
{
    // The root's correction only passes on to the lens service.
    fServices.Lenses->RMOldVersionKorrektur();
}

void Tvyn6Dataobject::DoInfoString(const QString& aInfo)
{
    // Without a handler, progress texts are dropped.
    if (fvyn6InfoString)
        fvyn6InfoString(this, aInfo);
}

void Tvyn6Dataobject::DoNotify(Tvyn6NotifyType aType)
{
    if (fvyn6Notify)
        fvyn6Notify(this, aType);
}

void Tvyn6Dataobject::SetDataChanged(bool aValue)
{
    // Every call notifies nftDatachanged, even one that sets the same value.
    fDataChanged = aValue;
    DoNotify(nftDatachanged);
}

// ---------------------------------------------------------------------------
// Renames of codes in the deliverability sets

void Tvyn6Dataobject::RenameGlasEdvCodeInLieferbarkeiten(const QString& aAltEdv, const QString& aNeuEdv)
{
    // A renamed lens code is carried into addresses, product groups and export groups alike;
    // renamed coating codes take the same three lists below.
    fAdressliste->ChangeGlasEDVCode(aAltEdv, aNeuEdv);
    fProduktgruppenListe->ChangeGlasEDVCode(aAltEdv, aNeuEdv);
    fExportgruppenListe->ChangeGlasEDVCode(aAltEdv, aNeuEdv);
}

void Tvyn6Dataobject::RenameBeschEdvCodeInLieferbarkeiten(const QString& aAltEdv, const QString& aNeuEdv)
{
    fAdressliste->ChangeBeschEDVCode(aAltEdv, aNeuEdv);
    fProduktgruppenListe->ChangeBeschEDVCode(aAltEdv, aNeuEdv);
    fExportgruppenListe->ChangeBeschEDVCode(aAltEdv, aNeuEdv);
}

// ---------------------------------------------------------------------------
// TJ9 errors

void Tvyn6Dataobject::FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse* aAdresse,
                                                 TStringList& aFehlerInfo)
{
    // A null address raises before the list is touched. The list is then cleared and filled under
    // one update guard, in this order: country groups, the address itself, lenses, coatings,
    // geometry and order options.
    CheckArgumentNotNil(aAdresse, u"Tvyn6Dataobject.FillTj9FehlerinfoToStrings"_s, u"aAdresse"_s);
    StringListUpdateGuard guard(aFehlerInfo);
    aFehlerInfo.Clear();
    fServices.CatalogueGroups->CountryGroupListFillTj9FehlerinfoToStrings(aFehlerInfo);
    aAdresse->FillTj9FehlerinfoToStrings(aFehlerInfo);
    fServices.Lenses->FillTj9FehlerinfoToStrings(*aAdresse, aFehlerInfo);
    fServices.Coatings->FillTj9FehlerinfoToStrings(*aAdresse, aFehlerInfo);
    fServices.Tj9Model->GeometryFillTj9FehlerinfoToStrings(*aAdresse, aFehlerInfo);
    fServices.OrderOptions->FillTj9FehlerinfoToStrings(aFehlerInfo);
}

// ---------------------------------------------------------------------------
// All possible combinations

namespace {

// Removes duplicates (without regard to case, the first one stays).
QStringList UniqueIgnoringCase(const QStringList& aCodes)
{
    QStringList result;
    QSet<QString> seen;
    // For example, ["AB", "ab", "Cd"] gives ["AB", "Cd"].
    for (const QString& code : aCodes)
        if (!seen.contains(code.toCaseFolded())) {
            seen.insert(code.toCaseFolded());
            result.append(code);
        }
    return result;
}

// The entries of aCodes that are in aAllowed (without regard to case); the
// empty entry always stays.
QStringList KeepAllowed(const TStringList& aCodes, const QSet<QString>& aAllowed)
{
    QStringList result;
    for (const QString& code : aCodes)
        if (code.isEmpty() || aAllowed.contains(code.toCaseFolded()))
            result.append(code);
    return UniqueIgnoringCase(result);
}

// The candidate lists of one lens.
struct LensCombinationSets {
    // E, F and S hold the allowed codes of the types btEt, btFarbe and BtSonstiges.
    QString GlasEdv;
    QStringList E, F, S;

    // Distinct lines: every e, f and every set of up to two entries of S
    // (without empty ones).
    qint64 LineCount() const
    {
        // For example, 2 entries in E, 3 in F and S = ["", "X", "Y", "Z"] give m = 3 and sets = 1
        // + 3 + 3 = 7, so 2 * 3 * 7 = 42. The count feeds the progress total.
        qint64 m = 0;
        for (const QString& s : S)
            if (!s.isEmpty())
                ++m;
        const qint64 sets = 1 + m + m * (m - 1) / 2;
        return qint64(E.size()) * qint64(F.size()) * sets;
    }

    // The lines, sorted by the rules of a sorted string list without
    // duplicates.
    QStringList Lines() const
    {
        const QString tab = u"\t"_s;
        QStringList others;  // "o1 TAB o2" for each distinct set
        // The pairs i <= j of S include each entry paired with itself, which gives the
        // single-entry sets. An empty entry drops out, and so does a second entry equal to the
        // first without regard to case. The set is padded to two fields, so ("", "") becomes one
        // tab.
        for (qsizetype i = 0; i < S.size(); ++i) {
            for (qsizetype j = i; j < S.size(); ++j) {
                QStringList set;
                if (!S[i].isEmpty())
                    set.append(S[i]);
                if (!S[j].isEmpty() && (set.isEmpty() || S[j].compare(set.first(), Qt::CaseInsensitive) != 0))
                    set.append(S[j]);
                // Sorting makes ("Y", "X") and ("X", "Y") both give "X TAB Y", so neighbours in
                // the sorted lines can be compared.
                std::sort(set.begin(), set.end(), [](const QString& a, const QString& b) {
                    return a.compare(b, Qt::CaseInsensitive) < 0;
                });
                while (set.size() < 2)
                    set.append(QString());
                others.append(set.join(tab));
            }
        }
        QStringList lines;
        lines.reserve(E.size() * F.size() * others.size());
        for (const QString& e : E)
            for (const QString& f : F)
                for (const QString& o : others)
                    lines.append(GlasEdv + tab + e + tab + f + tab + o);
        // A stable sort without regard to case is followed by dropping neighbours that are equal
        // without regard to case, so the first spelling stays. For example, "X" paired with itself
        // and "X" paired with an empty entry both give "X TAB", which is kept once.
        std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QStringList unique;
        for (const QString& line : lines)
            if (unique.isEmpty() || unique.last().compare(line, Qt::CaseInsensitive) != 0)
                unique.append(line);
        return unique;
    }
};

int ClampToInt(qint64 aValue)
{
    // Counts above INT_MAX reach the status callback as INT_MAX.
    return static_cast<int>(std::min<qint64>(aValue, std::numeric_limits<int>::max()));
}

} // namespace

void Tvyn6Dataobject::FillAllPossibleKombiToStrings(const QString& aAdresseEdvCodeSubcodeLand,
                                                    TStringList& aKombiSl)
{
    // Works in two passes. The first collects the allowed candidates of every lens and the total
    // line count. The second tests each line with TestKombi and adds only the lines without errors
    // to aKombiSl.
    aKombiSl.Clear();
    TStringList glasCodes;
    fServices.Lenses->AlleGlasEdvCodesToStrings(glasCodes);

    // The candidates of each coating type are taken for the four materials listed, one type at a
    // time.
    const Tvyn6MaterialSet materials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
    auto codesOfType = [&](Tvyn6BeschichtungsTyp aTyp) {
        TStringList codes;
        fServices.Coatings->AlleBeschichtungsEdvCodesToStrings(
            codes, true, kfTj9Rm2, materials, Tvyn6BeschichtungsTypSet{aTyp}, 0, QString());
        return codes;
    };
    const TStringList allE = codesOfType(btEt);
    const TStringList allF = codesOfType(btFarbe);
    const TStringList allS = codesOfType(BtSonstiges);

    // First pass: the candidates and the number of lines of every lens.
    std::vector<LensCombinationSets> lenses;
    lenses.reserve(static_cast<size_t>(glasCodes.Count()));
    qint64 total = 0;
    for (const QString& glasEdv : glasCodes) {
        TStringList deliverable;
        // The coating codes deliverable for the lens at the address are folded into the allowed
        // set.
        fServices.CombinationRules->LieferbareBeschichtungsEDV(glasEdv, aAdresseEdvCodeSubcodeLand,
                                                               deliverable, nullptr, false, false);
        QSet<QString> allowed;
        for (const QString& code : deliverable)
            allowed.insert(code.toCaseFolded());
        LensCombinationSets sets;
        sets.GlasEdv = glasEdv;
        sets.E = KeepAllowed(allE, allowed);
        sets.F = KeepAllowed(allF, allowed);
        sets.S = KeepAllowed(allS, allowed);
        total += sets.LineCount();
        lenses.push_back(std::move(sets));
        // During the first pass the status carries only the running total.
        if (FOnFillAllPossibleKombiStatus)
            FOnFillAllPossibleKombiStatus(this, QString(), 0, 0, 0, ClampToInt(total), 0, 0);
    }

    // Second pass: test every line.
    StringListUpdateGuard guard(aKombiSl);
    qint64 overallIndex = 0;
    qint64 overallDeliverable = 0;
    for (const LensCombinationSets& sets : lenses) {
        const QStringList lines = sets.Lines();
        const int lineCount = static_cast<int>(lines.size());
        int deliverable = 0;
        for (int i = 0; i < lineCount; ++i) {
            // report sends the lens, its line count, the index, its deliverable count and the
            // overall figures. It runs before each test and again after a deliverable line, so the
            // new count shows at once.
            auto report = [&] {
                if (FOnFillAllPossibleKombiStatus)
                    FOnFillAllPossibleKombiStatus(this, sets.GlasEdv, lineCount, i, deliverable,
                                                  ClampToInt(total), ClampToInt(overallIndex),
                                                  ClampToInt(overallDeliverable));
            };
            report();
            // Field 0 is the lens code, and the fields after it are coatings, each taken once and
            // with empty fields dropped. For example, "L1 TAB E1 TAB TAB X TAB" tests the coatings
            // E1 and X.
            const QStringList fields = lines[i].split(u'\t');
            TStringList coatings;
            for (qsizetype f = 1; f < fields.size(); ++f)
                if (!fields[f].isEmpty() && coatings.IndexOf(fields[f]) < 0)
                    coatings.Add(fields[f]);
            bool colourError = false;
            // TestKombi returns the number of errors, and a line is kept only when that number is
            // 0.
            const int errors = fServices.CombinationRules->TestKombi(
                sets.GlasEdv, aAdresseEdvCodeSubcodeLand, coatings, nullptr, nullptr, QString(),
                colourError, nullptr);
            if (errors == 0) {
                aKombiSl.Add(lines[i]);
                ++deliverable;
                ++overallDeliverable;
                report();
            }
            // overallIndex counts every tested line, kept or not.
            ++overallIndex;
        }
    }
}
