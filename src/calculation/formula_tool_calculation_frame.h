#pragma once
// The formula-tool calculation variant (TFrameKalkulationFormelTool): hosts
// the formula tool's main frame, keeps its model in the formula-tool store
// with backups (formula_tool_store.h), applies it to the data model, runs
// the wizard behind the standard-values button, imports the simple
// calculation's formulas (old_formula_import.h) and keeps the formula
// tool's list layouts in the settings file.
//
// The main menu's formula commands call exportFormulas, importFormulas,
// backupNames and importBackup.
//
// Beyond the usual calculation page:
//  - the store is saved through a temporary file and a rename, and the
//    previous store is kept under a backup name no other backup has; a failed
//    save is reported and leaves the old store;
//  - the wizard saves through SaveData, so DisableSave holds for it too, and
//    its formulas reach the data model at once (the pages show the new
//    prices without a second "Änderungen übernehmen");
//  - restoring a backup keeps the store it replaces as a backup, and a
//    backup or formula file that is not a formula document is refused;
//  - an imported formula file marks the calculation as changed, so it can be
//    applied and saved;
//  - in the Sorbel edition the wizard groups lenses by the group table the
//    maker ships in the data folder (sorbel_groups.txt), read at each start.

#include "calculation/calculation_page.h"
#include "calculation/formula_tool/wizard_groups.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <vector>

class FormulaToolPageFactory;
class TFrameFormeltoolMain;

class TFrameKalkulationFormelTool : public TFrameKalkulationTemplate {
    Q_OBJECT
public:
    // aPresets: the document's formula presets (customer types A to F), not owned.
    TFrameKalkulationFormelTool(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue,
                                const std::vector<QByteArray>* aPresets = nullptr, QWidget* aParent = nullptr,
                                FormulaToolPageFactory* aFactory = nullptr);
    ~TFrameKalkulationFormelTool() override;

    void DoCreate() override;
    void SetLanguage() override;
    void LoadData() override;
    bool LoadDataAppliesFormulas() const override { return true; }
    void SetFormelToVyn6Object() override;
    void FormelImportieren() override;

    // The standard-values button: asks, runs the wizard, saves.
    void Wizard();
    void LoadIni();
    void SaveIni();
    TFrameFormeltoolMain* FrameFormeltoolMain() const { return fFrameFormeltoolMain; }

    // ---- commands of the main menu ----
    struct CommandResult {
        bool Ok = false;
        QString Error;  // readable; empty when Ok or when nothing was to be done
        QStringList Notes;  // what the user should be told besides (a loaded file's notes)
    };
    // Writes the formulas to a ".cft" file (nothing while DisableSave).
    CommandResult exportFormulas(const QString& aPath);
    // Loads a ".cft" file into the formula tool.
    CommandResult importFormulas(const QString& aPath);
    // The names of the backups in the backup folder.
    QStringList backupNames() const;
    // Puts the named backup in place of the store; with aIsActiveVariant the
    // formula tool then reloads it.
    CommandResult importBackup(const QString& aBackupName, bool aIsActiveVariant);

    QString StoreFile() const;
    // The time of backup names (the current time unless set).
    void SetClock(std::function<QDateTime()> aClock) { fClock = std::move(aClock); }
    // The last save's outcome (empty when it succeeded).
    QString LastSaveError() const { return fLastSaveError; }

protected:
    void DoSaveData() override;

private:
    QDateTime Now() const { return fClock ? fClock() : QDateTime::currentDateTime(); }
    QString WizardName() const;

    QWidget* PanelFormeltool;
    TFrameFormeltoolMain* fFrameFormeltoolMain;
    std::function<QDateTime()> fClock;
    QString fLastSaveError;
};
