/*
 * Hosts the formula tool's main frame inside a calculation page and connects it to the settings
 * file, the formula store and the data model. The constructor builds the panel and routes formula
 * edits to the changed flag. LoadData reads the store into the main frame's model and copies that
 * model to the data object. DoSaveData writes the model through SaveFormulaToolStore and records
 * the outcome in fLastSaveError. The wizard and the old-formula import each replace the whole
 * model after the user confirms, and the main-menu commands export, import or restore formulas and
 * report back through a CommandResult.
 */
#include "calculation/formula_tool_calculation_frame.h"

#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "calculation/formeltool_texts.h"
#include "calculation/formula_tool/formula_tool_main.h"
#include "calculation/formula_tool_store.h"
#include "calculation/old_formula_import.h"
#include "calculation/simple_calculation.h"
#include "pricing/formel_simple.h"
#include "settings/viewer_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using FT = TkvLanguageItems_Formeltool;

namespace {

// The coating price tables' widths while none are stored.
const QList<int> kDefaultHeaderSize{120, 200, 50, 50, 50, 50, 50, 50, 50};

// Whether widths are stored (a missing key reads as one width 0).
bool HeaderSizeStored(const QList<int>& aStored)
{
    // Any nonzero width counts as stored. For example, {0} from a missing key gives false, {0, 0}
    // gives false, {0, 120} gives true, and an empty list also gives false.
    return std::any_of(aStored.cbegin(), aStored.cend(), [](int aWidth) { return aWidth != 0; });
}

// The stored widths, or the defaults when none are stored.
QList<int> HeaderSizeOrDefault(const QList<int>& aStored)
{
    // The stored list is returned whole, so its count can differ from the nine default widths.
    return HeaderSizeStored(aStored) ? aStored : kDefaultHeaderSize;
}

// Reads a formula document into a scratch model on the data object; the
// reason when it is none.
QString CheckFormulaDocument(const QByteArray& aBytes, Tvyn6Dataobject& aData)
{
    // Only the project's Exception type is caught and turned into a reason. The scratch model is
    // separate from the frame's model, so the loaded formulas stay untouched whatever the bytes
    // hold.
    try {
        auto lScratch = TVyn6FormelSimple::Create();
        lScratch->SetVyn6Dataobject(&aData);
        lScratch->LoadFromBytes(aBytes);
    } catch (const Exception& e) {
        return e.Message();
    }
    // An empty string means the bytes loaded without throwing an Exception.
    return QString();
}

} // namespace

// Two nested zero-margin layouts let the formula tool fill the page's content area: Content()
// holds PanelFormeltool, which holds the main frame.
TFrameKalkulationFormelTool::TFrameKalkulationFormelTool(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue,
                                                         const std::vector<QByteArray>* aPresets, QWidget* aParent,
                                                         FormulaToolPageFactory* aFactory)
    : TFrameKalkulationTemplate(aIni, aCatalogue, aParent)
{
    setObjectName(u"FrameKalkulationFormelTool"_s);
    auto* lContentLayout = new QVBoxLayout(Content());
    lContentLayout->setContentsMargins(0, 0, 0, 0);
    PanelFormeltool = new QWidget(Content());
    PanelFormeltool->setObjectName(u"PanelFormeltool"_s);
    lContentLayout->addWidget(PanelFormeltool);
    auto* lPanelLayout = new QVBoxLayout(PanelFormeltool);
    lPanelLayout->setContentsMargins(0, 0, 0, 0);
    fFrameFormeltoolMain = new TFrameFormeltoolMain(PanelFormeltool, aFactory);
    lPanelLayout->addWidget(fFrameFormeltoolMain);
    // Every formula change reported by the main frame marks the calculation as changed. This is
    // why LoadData, Wizard and importBackup clear the flag again after they replace the model
    // themselves.
    fFrameFormeltoolMain->OnFormelChange = [this](QObject*) { SetIsCalcChanged(true); };
    fFrameFormeltoolMain->SetVyn6Data(&aCatalogue.formulaRoot());
    // aPresets is passed on as it is, a null pointer included.
    fFrameFormeltoolMain->SetFormelvorgabenList(aPresets);
}

TFrameKalkulationFormelTool::~TFrameKalkulationFormelTool() = default;

void TFrameKalkulationFormelTool::DoCreate()
{
    TFrameKalkulationTemplate::DoCreate();
    // Disconnecting with a null slot removes every connection from this button's clicked signal to
    // this object. A click then runs only the wizard, not the base class's action as well.
    disconnect(BtnStandardWerte2, &QPushButton::clicked, this, nullptr);
    connect(BtnStandardWerte2, &QPushButton::clicked, this, [this] { Wizard(); });
    // In this price-list edition the button is hidden, so the wizard cannot be started from it.
    if (Ini().IsTandrelChPreisliste())
        BtnStandardWerte2->hide();
}

// Three price-list editions get the German name; every other edition gets "Wizard". Wizard splices
// the result into its confirmation text.
QString TFrameKalkulationFormelTool::WizardName() const
{
    const TVyn6ViewerIni& i = Ini();
    if (i.IsTandrelDePreisliste() || i.IsTandrelAtPreisliste() || i.IsWolkrathPreisliste())
        return u"Kalkulations-Assistenten"_s;
    return u"Wizard"_s;
}

void TFrameKalkulationFormelTool::SetLanguage()
{
    // The base texts are set first and then overwritten for the buttons this variant relabels. The
    // wizard label uses the same edition test as WizardName.
    TFrameKalkulationTemplate::SetLanguage();
    const TVyn6ViewerIni& i = Ini();
    if (i.IsTandrelDePreisliste() || i.IsTandrelAtPreisliste() || i.IsWolkrathPreisliste())
        BtnStandardWerte2->setText(u"Kalkulations-Assistent"_s);
    else
        BtnStandardWerte2->setText(FormeltoolText(FT::vyn6Ft_100_Wizard));
    BtnFormelImportieren->setText(FormeltoolText(FT::vyn6Ft_100_BtnFormelImportieren));
    BtnEingabeVerwerfen->setText(FormeltoolText(FT::vyn6Ft_100_BtnEingabeVerwerfen));
    BtnEingabeUebernehmen->setText(FormeltoolText(FT::vyn6Ft_100_BtnEingabeUebernehmen));
    fFrameFormeltoolMain->SetLanguageValues();
}

QString TFrameKalkulationFormelTool::StoreFile() const
{
    // The store always lives in the data directory, under the name from FormulaToolStoreName.
    return FormulaToolStoreFile(Ini().DataDir());
}

void TFrameKalkulationFormelTool::LoadData()
{
    TFrameKalkulationTemplate::LoadData();
    try {
        // A failed load is shown to the user but not rethrown. The model keeps whatever LoadFile
        // left in it, and that model is still copied to the data object below.
        fFrameFormeltoolMain->LoadFile(StoreFile());
    } catch (const Exception& e) {
        InfoMessageBox(this, u"Die gespeicherten Formeln konnten nicht geladen werden:\r\n"_s + e.Message());
    }
    // Because of this copy, LoadDataAppliesFormulas returns true: after LoadData the data model
    // already carries the stored formulas.
    SetFormelToVyn6Object();
    // Pages that complete the loaded model (a missing standard formula) are
    // no input of the user.
    SetIsCalcChanged(false);
}

void TFrameKalkulationFormelTool::DoSaveData()
{
    const QString lBackupDir = Ini().FormelBakDir(true);
    const FormulaStoreWriteResult r =
        SaveFormulaToolStore(*fFrameFormeltoolMain->Vyn6FormelSimple(), StoreFile(), lBackupDir, Now());
    // fLastSaveError is cleared on success, so LastSaveError reflects only the latest save. A
    // failed backup is not a failed save; it is only shown to the user.
    fLastSaveError = r.Ok ? QString() : r.Error;
    if (!r.Ok)
        InfoMessageBox(this, r.Error);
    else if (!r.BackupError.isEmpty())
        InfoMessageBox(this, r.BackupError);
}

void TFrameKalkulationFormelTool::SetFormelToVyn6Object()
{
    fFrameFormeltoolMain->Vyn6FormelSimple()->CopyToVyn6Dataobject(false);
}

void TFrameKalkulationFormelTool::Wizard()
{
    // Nothing changes unless the user confirms with OK.
    if (OkCancelMessageBox(this, u"Mit dem "_s + WizardName() + u" werden alle bestehenden Formeln überschieben"_s)
        != kvMrOk)
        return;
    const TVyn6ViewerIni& i = Ini();
    // Both flags are derived from edition checks and passed unchanged to ExecWizzard.
    const bool lEco = i.IsTandrelDePreisliste() || i.IsTandrelAtPreisliste();
    const bool lEcoNicht = i.IsAstrevPreisliste() || i.IsQXPreisliste();
    fFrameFormeltoolMain->SetSorbelEdition(i.IsSorbelPreisliste());
    // Only this edition reads the group table from the data directory. Every other edition passes
    // a default-constructed table.
    fFrameFormeltoolMain->SetSorbelGroups(i.IsSorbelPreisliste() ? ReadSorbelGroupTable(i.DataDir())
                                                                 : SorbelGroupTableRead());
    // If ExecWizzard returns false, the method returns here, so nothing is saved or applied.
    if (!fFrameFormeltoolMain->ExecWizzard(lEco, lEcoNicht))
        return;
    // SaveData goes through the base class's save path, so DisableSave applies. The model is then
    // copied to the data model, and the flag is cleared because the new formulas are both stored
    // and applied.
    SaveData();
    SetFormelToVyn6Object();
    SetIsCalcChanged(false);
}

void TFrameKalkulationFormelTool::FormelImportieren()
{
    if (YesNoMessageBox(this, u"Hiermit importieren Sie die Formeln einer älteren Version der elektronischen "
                              u"Preisliste\r\n\r\nAlle bestehenden Formeln werden gelöscht. Fortfahren?"_s)
        != kvMrYes)
        return;
    // The old settings are read from the settings file. Every message is shown before the refusal
    // check, so the refusal text reaches the user too.
    const OldFormulaImportResult r =
        ImportOldFormulas(*fFrameFormeltoolMain->Vyn6FormelSimple(), SimpleCalcSettings::Load(Ini()));
    for (const QString& lMessage : r.Messages)
        InfoMessageBox(this, lMessage);
    // On refusal the model is untouched, because ImportOldFormulas returns before clearing
    // anything.
    if (r.Refused)
        return;
    // After an import, the base-price master data reloads and the pages are rebuilt from the
    // replaced model and unhidden. The import is not saved here.
    fFrameFormeltoolMain->Framevyn6FormelToolBasispreisStamdaten->LoadData();
    fFrameFormeltoolMain->CreateFormelPages();
    fFrameFormeltoolMain->SetHidePages(false);
    fFrameFormeltoolMain->DoFormelChange();
}

void TFrameKalkulationFormelTool::LoadIni()
{
    const TVyn6ViewerIni& i = Ini();
    // Without stored widths the lens price tables measure their columns.
    if (HeaderSizeStored(i.GetGlasPreisKalkHeaderSize()))
        fFrameFormeltoolMain->FrameFormelGlaspreisPBAuswahl->SetHeaderSize(i.GetGlasPreisKalkHeaderSize());
    fFrameFormeltoolMain->FrameFormelBeschichtungspreisPBAuswahl->SetHeaderSize(
        HeaderSizeOrDefault(i.GetBeschichtungsPreisKalkHeaderSize()));
    // List header data and widths are passed from the settings to the main frame unchanged.
    fFrameFormeltoolMain->SetFormelGlaspreisPBListIniHeaderData(i.GetListGlaeserIniHeaderData());
    fFrameFormeltoolMain->SetFormelGlaspreisPBListWidth(i.GetListGlaeserWidth());
    fFrameFormeltoolMain->SetFormelAlleGlaeserListIniHeaderData(i.GetListAlleGlaeserIniHeaderData());
    fFrameFormeltoolMain->SetFormelAlleGlaeserListWidth(i.GetListAlleGlaeserWidth());
    fFrameFormeltoolMain->SetFormelOptionspreisPBListIniHeaderData(i.GetListOptionsIniHeaderData());
    fFrameFormeltoolMain->SetFormelOptionspreisPBListWidth(i.GetListOptionsWidth());
}

void TFrameKalkulationFormelTool::SaveIni()
{
    TVyn6ViewerIni& i = Ini();
    // SaveIni mirrors LoadIni. Once the coating table has been saved with nonzero default widths,
    // those widths count as stored at the next load.
    i.SetGlasPreisKalkHeaderSize(fFrameFormeltoolMain->FrameFormelGlaspreisPBAuswahl->HeaderSize());
    i.SetBeschichtungsPreisKalkHeaderSize(fFrameFormeltoolMain->FrameFormelBeschichtungspreisPBAuswahl->HeaderSize());
    i.SetListGlaeserIniHeaderData(fFrameFormeltoolMain->FormelGlaspreisPBListIniHeaderData());
    i.SetListGlaeserWidth(fFrameFormeltoolMain->FormelGlaspreisPBListWidth());
    i.SetListAlleGlaeserIniHeaderData(fFrameFormeltoolMain->FormelAlleGlaeserListIniHeaderData());
    i.SetListAlleGlaeserWidth(fFrameFormeltoolMain->FormelAlleGlaeserListWidth());
    i.SetListOptionsIniHeaderData(fFrameFormeltoolMain->FormelOptionspreisPBListIniHeaderData());
    i.SetListOptionsWidth(fFrameFormeltoolMain->FormelOptionspreisPBListWidth());
}

// ---- commands of the main menu ---------------------------------------------

TFrameKalkulationFormelTool::CommandResult TFrameKalkulationFormelTool::exportFormulas(const QString& aPath)
{
    CommandResult r;
    // r starts with Ok false and an empty Error, so under DisableSave the command reports neither
    // success nor a reason.
    if (DisableSave())
        return r;
    try {
        // The in-memory model is exported, not the store, so edits that are not yet saved are
        // included.
        fFrameFormeltoolMain->Vyn6FormelSimple()->SaveToFile(aPath, false);
        r.Ok = true;
    } catch (const Exception& e) {
        r.Error = u"Die Formeln konnten nicht exportiert werden:\r\n"_s + e.Message();
    }
    return r;
}

TFrameKalkulationFormelTool::CommandResult TFrameKalkulationFormelTool::importFormulas(const QString& aPath)
{
    CommandResult r;
    try {
        // A false return from LoadFile is reported as a missing file. An Exception thrown by it
        // becomes the import error.
        if (!fFrameFormeltoolMain->LoadFile(aPath)) {
            r.Error = u"Die Datei \""_s + QDir::toNativeSeparators(aPath) + u"\" ist nicht vorhanden."_s;
            return r;
        }
    } catch (const Exception& e) {
        r.Error = u"Die Formeln konnten nicht importiert werden:\r\n"_s + e.Message();
        return r;
    }
    // Success marks the calculation as changed but does not save it or copy it to the data model.
    // The load's notes go to Notes for the caller to show.
    SetIsCalcChanged(true);
    r.Ok = true;
    r.Notes = fFrameFormeltoolMain->Vyn6FormelSimple()->LadeHinweise();
    return r;
}

QStringList TFrameKalkulationFormelTool::backupNames() const
{
    // FormelBakDir(false) is the same folder in which importBackup looks up names.
    return FormulaToolBackupNames(Ini().FormelBakDir(false));
}

TFrameKalkulationFormelTool::CommandResult TFrameKalkulationFormelTool::importBackup(const QString& aBackupName,
                                                                                     bool aIsActiveVariant)
{
    CommandResult r;
    const QString lBackupDir = Ini().FormelBakDir(false);
    // Only a plain name of a file in the backup folder.
    if (aBackupName.isEmpty() || aBackupName.contains(u'/') || aBackupName.contains(u'\\')
        || aBackupName == u"."_s || aBackupName == u".."_s || !backupNames().contains(aBackupName)) {
        r.Error = u"Die Sicherung \""_s + aBackupName + u"\" ist nicht vorhanden."_s;
        return r;
    }
    // The name reaches this line only if it passed the checks above. For example, "../x.dat" is
    // refused at the '/' test, and "x.txt" is refused because only "*.dat" files are listed.
    QFile lFile(QDir(lBackupDir).filePath(aBackupName));
    if (!lFile.open(QIODevice::ReadOnly)) {
        r.Error = u"Die Sicherung \""_s + aBackupName + u"\" kann nicht gelesen werden: "_s + lFile.errorString();
        return r;
    }
    // At most one byte beyond the limit is read, so the file is never read whole. With a limit of
    // N, N bytes pass and N+1 bytes fail.
    const QByteArray lBytes = lFile.read(TVyn6FormelSimple::MaxFormelDateiBytes + 1);
    if (lBytes.size() > TVyn6FormelSimple::MaxFormelDateiBytes) {
        r.Error = u"Die Sicherung \""_s + aBackupName + u"\" ist zu groß."_s;
        return r;
    }
    // The bytes are test-loaded into a scratch model before anything is written, so a backup that
    // is not a formula document leaves the store unchanged.
    const QString lInvalid = CheckFormulaDocument(lBytes, Catalogue().formulaRoot());
    if (!lInvalid.isEmpty()) {
        r.Error = u"Die Sicherung \""_s + aBackupName + u"\" enthält keine Formeln:\r\n"_s + lInvalid;
        return r;
    }
    // The backup bytes become the store exactly as read. The store they replace is kept as a new
    // backup.
    const FormulaStoreWriteResult w = WriteFormulaToolStore(lBytes, StoreFile(), Ini().FormelBakDir(true), Now());
    if (!w.Ok) {
        r.Error = w.Error;
        return r;
    }
    // Only the active variant reloads. LoadData also copies the restored formulas to the data
    // model.
    if (aIsActiveVariant) {
        LoadData();
        SetIsCalcChanged(false);
    }
    r.Ok = true;
    // Ok with a non-empty Error means the store was replaced but keeping the previous store as a
    // backup failed.
    r.Error = w.BackupError;
    return r;
}
