#pragma once
// The root of one manufacturer's price-list data: it owns the object-id
// registry, every top-level list and object of the model, a few free texts
// and the version information of its XML file ("KvVynData", format 1002,
// ZIP member "vyn.xml"). Every data object and list knows it as its root.
//
// Members that other parts of the model define are held as placeholders
// (OpaqueXmlElement) until their classes exist: they keep their XML exactly
// as read. CreateMembers is the one place where each member is made.
//
// Loading reads into a fresh root and takes its members over only when the
// whole document was read, so a failed load leaves the model as it was.
// After a successful load the members are new objects: fetch them from the
// root again.
//
// The model is used on the GUI thread only: nothing in it is guarded against
// calls from other threads (its caches least of all). Work in another thread
// reads into a root of its own, which the GUI thread then adopts.

#include "base/date_tools.h"
#include "base/string_list.h"
#include "catalogue_types/katalog_format.h"
#include "model/core/model_services.h"
#include "model/core/object_dictionary.h"
#include "model/core/vynx_object.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class OpaqueXmlElement;
class Tvyn6DataAdresse;
class Tvyn6DataAdressliste;
class Tvyn6DataBezeichnungsvorgaben;
class Tvyn6DataCodeSubstBeschList;
class Tvyn6DataCodeSubstFarbeList;
class Tvyn6DataCodeSubstGlasList;
class Tvyn6DataGlasliste;
class Tvyn6DataExportgruppenliste;
class Tvyn6DataOrderOptionsNames;
class Tvyn6DataLieferbereichsbezeichnungsliste;
class Tvyn6DataPreisbezeichnungsliste;
class Tvyn6DataBeschichtungsliste;
class Tvyn6DataPrismenCylinder;
class Tvyn6DataProduktgruppenliste;
class Tvyn6DataProtokollliste;
class Tvyn6DataXFDF;
class Tvyn6DataVariableliste;
class Tvyn6DataFormelGruppeListe;
class Tvyn6DataFormelHKKB;
class Tvyn6DataFormelHkkbSimple;
class Tvyn6DataKombinationsListe;
class Tvyn7DataCombinationNodeGroupTemplateList;
class Tvyn7DataCombinationTreeList;
class Tvyn7DataGlasGeometrieListe;
class TvynxWirkungsTemplates;
class TvynxDataCountryGroupList;
class TvynxDataFocalGroupList;
class TvynxDataLensGroupList;
class TvynxDataMaterialEigenschaftliste;
class TvynxDataOptionGroupList;
class TvynxDataOrderOptionData;
class TvynxDataOrderOptionRangeList;
class TVynxDataCombinationHelper;
class TvynxMaterialEigenschaftFocalGroupHelper;
class TvynxMaterialFocalGroupHelper;

enum Tvyn6NotifyType : quint8 { nftDatachanged };

class Tvyn6Dataobject;
using Tvyn6InfoString = std::function<void(Tvyn6Dataobject* Sender, const QString& aInfo)>;
using Tvyn6Notify = std::function<void(Tvyn6Dataobject* Sender, Tvyn6NotifyType avyn6NotifyType)>;
using TFillAllPossibleKombiStatus = std::function<void(
    Tvyn6Dataobject* Sender, const QString& aGlasEdv, int aGlasMoeglichKombinationen,
    int aGlasMoeglichKombinationenIndex, int aGlasLieferbareKombinationen,
    int aGesamtMoeglichKombinationen, int aGesamtMoeglichKombinationenIndex,
    int aGesamtLieferbareKombinationen)>;
// An OK/Cancel question: true for OK. Tests answer from a script.
using TvynxOkCancelQuestion = std::function<bool(const QString& aCaption, const QString& aText)>;

class Tvyn6Dataobject : public ModelXmlNode {
public:
    // The file-format number written into "VYNFileFormat".
    static constexpr int VynFileFormat = 1002;
    // The ZIP member of LoadFromXMLZIPFile / SaveToXMLZIPFile.
    static QString XmlZipMemberName() { return QStringLiteral("vyn.xml"); }

    Tvyn6Dataobject();
    ~Tvyn6Dataobject() override;

    QString xmlTagName() const override { return QStringLiteral("KvVynData"); }

    // Clears everything in the fixed order; with InitData the registry then
    // renumbers all ids. ProgrammVersion, HasWolkrathData and the loaded
    // file's versions are kept.
    void ClearData(bool InitData) override;

    // ---- XML file ----
    void LoadFromXMLStream(QIODevice& aStream);
    void LoadFromXMLFile(const QString& aFilename);
    // Nothing is read when the member "vyn.xml" cannot be extracted.
    void LoadFromXMLZIPFile(const QString& aFilename);
    // Raises "Programmversion wurde nicht gesetzt" for an empty ProgrammVersion.
    void SaveToXmlStream(QIODevice& aStream) const override;
    void SaveToXMLFile(const QString& aFilename) const;
    void SaveToXMLZIPFile(const QString& aFilename) const;
    QByteArray XmlBytes() const;
    // Takes the parser (the giver is not used: the root is the first holder).
    void SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* aGiver = nullptr) override;

    // The after-load steps in their fixed order (Services() carry them out).
    void AfterLoad();
    // That of the lens list.
    void RMOldVersionKorrektur();

    void DoInfoString(const QString& aInfo);
    void DoNotify(Tvyn6NotifyType aType);

    // Every deliverable combination of one lens with up to one
    // anti-reflection coating, one colour and two other coatings at the
    // address; one TAB-separated line each (lens, anti-reflection, colour,
    // other 1, other 2), sorted per lens, lenses in list order.
    void FillAllPossibleKombiToStrings(const QString& aAdresseEdvCodeSubcodeLand,
                                       TStringList& aKombiSl);
    // Clears the strings and fills them with the TJ9 error lines of the
    // country groups, the address, the lenses and coatings valid at the
    // address, the TJ9 geometries used there and the order options. A nil
    // address raises EkvArgumentNilException.
    void FillTj9FehlerinfoToStrings(const Tvyn6DataAdresse* aAdresse, TStringList& aFehlerInfo);

    // Carries a rename of a lens or coating code (code 1) into every
    // deliverability set of the model: addresses, product groups and export
    // groups. An empty new code removes the old code (a lens or coating that
    // is removed). Renames that change only the case are carried too.
    void RenameGlasEdvCodeInLieferbarkeiten(const QString& aAltEdv, const QString& aNeuEdv);
    void RenameBeschEdvCodeInLieferbarkeiten(const QString& aAltEdv, const QString& aNeuEdv);

    // ---- members ----
    Tvyn6DataProtokollliste* ProtokollListe() const { return fProtokollListe.get(); }
    Tvyn6DataAdressliste* Adressliste() const { return fAdressliste.get(); }
    Tvyn6DataPreisbezeichnungsliste* Preisbezeichnungsliste() const { return fPreisbezeichnungsliste.get(); }
    Tvyn6DataGlasliste* Glasliste() const { return fGlasliste.get(); }
    Tvyn6DataBeschichtungsliste* Beschichtungsliste() const { return fBeschichtungsliste.get(); }
    Tvyn6DataKombinationsListe* KombinationsListe() const { return fKombinationsListe.get(); }
    Tvyn6DataVariableliste* Variableliste() const { return fVariableliste.get(); }
    Tvyn6DataPrismenCylinder* PrismenCylinder() const { return fPrismenCylinder.get(); }
    TStringList& Notizen() { return fNotizen; }
    const TStringList& Notizen() const { return fNotizen; }
    TStringList& PricelistChanges() { return fPricelistChanges; }
    const TStringList& PricelistChanges() const { return fPricelistChanges; }
    Tvyn6DataLieferbereichsbezeichnungsliste* LieferbereichsListe() const { return fLieferbereichsListe.get(); }
    Tvyn6DataFormelGruppeListe* FormelListe() const { return fFormelListe.get(); }
    Tvyn6DataFormelHKKB* FormelHKKB() const { return fFormelHKKB.get(); }
    Tvyn6DataBezeichnungsvorgaben* Bezeichnungsvorgaben() const { return fBezeichnungsvorgaben.get(); }
    Tvyn6DataProduktgruppenliste* ProduktgruppenListe() const { return fProduktgruppenListe.get(); }
    Tvyn6DataExportgruppenliste* ExportgruppenListe() const { return fExportgruppenListe.get(); }
    Tvyn6DataCodeSubstGlasList* CodeSubstGlasList() const { return fCodeSubstGlasList.get(); }
    Tvyn6DataCodeSubstBeschList* CodeSubstBeschList() const { return fCodeSubstBeschList.get(); }
    Tvyn6DataCodeSubstFarbeList* CodeSubstFarbeList() const { return fCodeSubstFarbeList.get(); }
    Tvyn6DataOrderOptionsNames* OrderOptionsNames() const { return fOrderOptionsNames.get(); }
    Tvyn6DataFormelHkkbSimple* FormelHkkbSimple() const { return fFormelHkkbSimple.get(); }
    Tvyn6DataXFDF* XFDF() const { return fXFDF.get(); }
    Tvyn7DataCombinationNodeGroupTemplateList* CombinationNodeContainerTemplates() const { return fCombinationNodeContainerTemplates.get(); }
    Tvyn7DataCombinationTreeList* CombinationTreeList() const { return fCombinationTreeList.get(); }
    // Rebuilt after every load; not written.
    TvynxWirkungsTemplates* WirkungsTemplates() const { return fWirkungsTemplates.get(); }
    TvynxDataMaterialEigenschaftliste* MaterialEigenschaftliste() const { return fMaterialEigenschaftliste.get(); }
    TvynxDataCountryGroupList* CountryGroupList() const { return fCountryGroupList.get(); }
    TvynxDataFocalGroupList* FocalGroupList() const { return fFocalGroupList.get(); }
    Tvyn7DataGlasGeometrieListe* GlasGeometrieListeTJ9() const { return fGlasGeometrieListeTJ9.get(); }
    TvynxDataLensGroupList* LensGroupList() const { return fLensGroupList.get(); }
    TvynxDataOptionGroupList* OptionGroupList() const { return fOptionGroupList.get(); }
    TvynxDataOrderOptionData* OrderOptionData() const { return fOrderOptionData.get(); }
    TvynxDataOrderOptionRangeList* OrderOptionRanges() const { return fOrderOptionRanges.get(); }
    TVynxDataCombinationHelper* CombinationHelper() const { return fCombinationHelper.get(); }
    TvynxMaterialEigenschaftFocalGroupHelper* MaterialEigenschaftFocalGroupHelper() const
    {
        return fMaterialEigenschaftFocalGroupHelper.get();
    }
    TvynxMaterialFocalGroupHelper* MaterialFocalGroupHelper() const { return fMaterialFocalGroupHelper.get(); }

    // The members in writing order (each writes its own element).
    std::vector<ModelXmlNode*> XmlMembers() const;

    // ---- services of lists defined elsewhere ----
    ModelServiceSet& Services() { return fServices; }
    const ModelServiceSet& Services() const { return fServices; }

    // ---- price lookups ----
    // The change count of the price lookups (see lookup_changes.h): never 0,
    // and never a value any root had before.
    quint64 LookupChangeCount() const
    {
        fLookupChangeSeen.store(true, std::memory_order_relaxed);
        return fLookupChangeCount;
    }
    // A new count, taken only when the current one has been asked for since
    // it was set: no cache can hold a count nobody read, so the changes in
    // between (a load makes hundreds of thousands) share it.
    void NoteLookupChange();

    // ---- state ----
    TvynxObjectDictionary& ObjectDict() { return *fObjectDict; }
    const TvynxObjectDictionary& ObjectDict() const { return *fObjectDict; }
    // The recursion guard of price computation: rows being computed.
    std::vector<const void*>& RekursionsListe() { return fRekursionsListe; }
    bool IsLoading() const { return fIsLoading; }

    TvynxPreferredKatalogFormatEnum PreferredKatalogFormat() const { return fPreferredKatalogFormat; }
    void SetPreferredKatalogFormat(TvynxPreferredKatalogFormatEnum aValue) { fPreferredKatalogFormat = aValue; }
    const QString& ProgrammVersion() const { return fProgrammVersion; }
    void SetProgrammVersion(const QString& aValue) { fProgrammVersion = aValue; }
    const QString& LoadedVynFileProgrammVersion() const { return fLoadedVynFileProgrammVersion; }
    int LoadedVynFileVersion() const { return fLoadedVynFileVersion; }
    bool DataChanged() const { return fDataChanged; }
    // Stores the flag and notifies (nftDatachanged), whatever the value.
    void SetDataChanged(bool aValue);
    bool HasWolkrathData() const { return fHasWolkrathData; }
    void SetHasWolkrathData(bool aValue) { fHasWolkrathData = aValue; }

    // ---- events and injected dialogs ----
    const Tvyn6InfoString& OnVyn6Infostring() const { return fvyn6InfoString; }
    void SetOnVyn6Infostring(Tvyn6InfoString aEvent) { fvyn6InfoString = std::move(aEvent); }
    const Tvyn6Notify& OnVyn6Notify() const { return fvyn6Notify; }
    void SetOnVyn6Notify(Tvyn6Notify aEvent) { fvyn6Notify = std::move(aEvent); }
    void SetOnFillAllPossibleKombiStatus(TFillAllPossibleKombiStatus aEvent)
    {
        FOnFillAllPossibleKombiStatus = std::move(aEvent);
    }
    // Asked when a file of a newer format was loaded; without one the
    // loaded data are kept.
    void SetNewerFileQuestion(TvynxOkCancelQuestion aQuestion) { fNewerFileQuestion = std::move(aQuestion); }
    // The text of that question for a file written by program version aVersion.
    QString NewerFileQuestionText(const QString& aLoadedVersion) const;

    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;

    // Takes over the members and registry of a root that was filled apart
    // (an import read into a fresh root); aFilled then holds the former
    // content. Keeps what ClearData keeps: ProgrammVersion, HasWolkrathData
    // and the loaded file's versions. Members fetched before are the former
    // ones afterwards: fetch them from the root again.
    void AdoptContent(Tvyn6Dataobject& aFilled);

private:
    void CreateMembers();
    void FreeMembers();
    // The member whose element has this name (without regard to case) and
    // the progress text of its section; nullptr for other names.
    ModelXmlNode* MemberForTag(const QString& aElement, QString& aInfo) const;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue);
    // The load itself (the part of LoadFromXMLStream run on the fresh root).
    void LoadIntoThis(QIODevice& aStream);
    // Takes over the members, registry and file data of the other root.
    void SwapContent(Tvyn6Dataobject& aOther);
    void WriteContent(QIODevice& aStream) const;

    std::unique_ptr<TvynxObjectDictionary> fObjectDict;
    quint64 fLookupChangeCount = 0;
    mutable std::atomic<bool> fLookupChangeSeen{true};
    bool fIsLoading = false;
    std::vector<const void*> fRekursionsListe;
    std::unique_ptr<Tvyn6DataProtokollliste> fProtokollListe;
    std::unique_ptr<Tvyn6DataAdressliste> fAdressliste;
    std::unique_ptr<Tvyn6DataPreisbezeichnungsliste> fPreisbezeichnungsliste;
    std::unique_ptr<Tvyn6DataGlasliste> fGlasliste;
    std::unique_ptr<Tvyn6DataBeschichtungsliste> fBeschichtungsliste;
    std::unique_ptr<Tvyn6DataKombinationsListe> fKombinationsListe;
    std::unique_ptr<Tvyn6DataVariableliste> fVariableliste;
    std::unique_ptr<Tvyn6DataPrismenCylinder> fPrismenCylinder;
    TStringList fNotizen;
    TStringList fPricelistChanges;
    Tvyn6InfoString fvyn6InfoString;
    std::unique_ptr<Tvyn6DataLieferbereichsbezeichnungsliste> fLieferbereichsListe;
    std::unique_ptr<Tvyn6DataFormelGruppeListe> fFormelListe;
    std::unique_ptr<Tvyn6DataFormelHKKB> fFormelHKKB;
    bool fDataChanged = false;
    Tvyn6Notify fvyn6Notify;
    std::unique_ptr<Tvyn6DataBezeichnungsvorgaben> fBezeichnungsvorgaben;
    std::unique_ptr<Tvyn6DataProduktgruppenliste> fProduktgruppenListe;
    std::unique_ptr<Tvyn6DataExportgruppenliste> fExportgruppenListe;
    std::unique_ptr<Tvyn6DataCodeSubstGlasList> fCodeSubstGlasList;
    std::unique_ptr<Tvyn6DataCodeSubstBeschList> fCodeSubstBeschList;
    std::unique_ptr<Tvyn6DataCodeSubstFarbeList> fCodeSubstFarbeList;
    TFillAllPossibleKombiStatus FOnFillAllPossibleKombiStatus;
    bool fHasWolkrathData = false;
    std::unique_ptr<Tvyn6DataOrderOptionsNames> fOrderOptionsNames;
    std::unique_ptr<Tvyn6DataFormelHkkbSimple> fFormelHkkbSimple;
    std::unique_ptr<Tvyn6DataXFDF> fXFDF;
    std::unique_ptr<Tvyn7DataCombinationNodeGroupTemplateList> fCombinationNodeContainerTemplates;
    std::unique_ptr<Tvyn7DataCombinationTreeList> fCombinationTreeList;
    std::unique_ptr<TvynxWirkungsTemplates> fWirkungsTemplates;
    std::unique_ptr<TvynxDataMaterialEigenschaftliste> fMaterialEigenschaftliste;
    std::unique_ptr<TvynxDataCountryGroupList> fCountryGroupList;
    std::unique_ptr<TvynxDataFocalGroupList> fFocalGroupList;
    std::unique_ptr<Tvyn7DataGlasGeometrieListe> fGlasGeometrieListeTJ9;
    std::unique_ptr<TvynxDataLensGroupList> fLensGroupList;
    std::unique_ptr<TvynxDataOptionGroupList> fOptionGroupList;
    std::unique_ptr<TvynxDataOrderOptionData> fOrderOptionData;
    std::unique_ptr<TvynxDataOrderOptionRangeList> fOrderOptionRanges;
    std::unique_ptr<TvynxMaterialEigenschaftFocalGroupHelper> fMaterialEigenschaftFocalGroupHelper;
    std::unique_ptr<TvynxMaterialFocalGroupHelper> fMaterialFocalGroupHelper;
    std::unique_ptr<TVynxDataCombinationHelper> fCombinationHelper;
    TvynxPreferredKatalogFormatEnum fPreferredKatalogFormat = lkfRm2;
    QString fProgrammVersion;
    QString fLoadedVynFileProgrammVersion;
    int fLoadedVynFileVersion = 0;
    // The "LOID" read by the running load.
    qint64 fLoadedLastObjectId = 0;

    ModelServiceSet fServices;
    TvynxOkCancelQuestion fNewerFileQuestion;
};
