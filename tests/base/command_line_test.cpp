/*
 * Tests command-line parsing for the viewer: plain argument questions on a string list, the
 * parameter object built from the arguments plus an optional parameter file, the working document
 * path, and the lists for the help command. ProgramDir provides a temporary program folder, since
 * the default parameter file is read from beside the program and the working folder falls back to
 * it.
 */
#include "base/command_line.h"

#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::TempDir;
using testsupport::writeAll;

namespace {

// A program folder with the program file name in it (the file itself is not needed).
struct ProgramDir {
    TempDir dir;
    QString program() const { return dir.file("vyn6viewer"); }
    // The program path is put in front so that, as in a real process argument list, the first
    // entry is the program and not an argument.
    std::unique_ptr<Tvyn6ViewerParamStr> params(QStringList aArguments) const
    {
        aArguments.prepend(program());
        return TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(aArguments);
    }
};

} // namespace

TEST(CommandLine, ProcessArgumentQuestions)
{
    // The program at index 0 is not counted, so these four entries give 3. Values come back
    // trimmed, an index past the end gives an empty string, and Exists ignores case ("updateDone"
    // finds "UPDATEDONE").
    const QStringList args = {"/opt/prog", "  Datei.kvg\t", "UPDATEDONE", ""};
    EXPECT_EQ(TkvParamStr::count(args), 3);
    EXPECT_EQ(TkvParamStr::StringFromIndex(args, 1), "Datei.kvg");
    EXPECT_EQ(TkvParamStr::StringFromIndex(args, 9), "");
    EXPECT_TRUE(TkvParamStr::Exists(args, "updateDone"));
    EXPECT_FALSE(TkvParamStr::Exists(args, "/opt/prog")); // the program file is no argument

    // SetProcessArguments sets the process-wide list that count() without arguments reads; the
    // list is emptied again at the end so later tests don't see it.
    SetProcessArguments(args);
    EXPECT_EQ(TkvParamStr::count(), 3);
    SetProcessArguments({});
}

TEST(CommandLine, ValuesAndFlags)
{
    ProgramDir p;
    auto params = p.params({"rm2file=/a/erste.dat", "RM2FILE=/b/zweite.dat", "ShowPageNr=abc",
                            "disablesave", "doUpdateNow", "UpdateDone=1"});
    EXPECT_EQ(params->Rm2File(), "/a/erste.dat");              // first match, case ignored
    EXPECT_EQ(params->FindParam("rm2file="), "RM2FILE=/b/zweite.dat"); // last match
    // "abc" is not a number and gives page 0.
    EXPECT_EQ(params->ShowPageNr(), 0);
    EXPECT_TRUE(params->DisableSave());
    // A flag counts only as the whole argument: "doUpdateNow" must never start
    // the self-install, nor "UpdateDone=1" report an update.
    EXPECT_FALSE(params->DoUpdate());
    EXPECT_FALSE(params->UpdateDone());
    EXPECT_FALSE(params->Rm2FileOnlyPrice());

    EXPECT_EQ(p.params({"ShowPageNr=3"})->ShowPageNr(), 3);
    // A value is cut to 1000 characters.
    EXPECT_EQ(p.params({"rm2file=" + QString(1200, u'x')})->Rm2File().size(), 1000);
    EXPECT_TRUE(p.params({"doUpdate"})->DoUpdate());

    // An undefined prefix, and a second definition of an existing one that differs only in case
    // (DISABLESAVE against DisableSave), both raise with a message naming the method.
    try {
        params->GetParamValue("Unbekannt=", "");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "TkvParamStrBaseObject.GetParamValue -> Nicht definierter Prefix: Unbekannt=");
    }
    try {
        params->AddParamDef("DISABLESAVE");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TkvParamStrBaseObject.AddParamDef -> Doppelter Prefix -> DISABLESAVE");
    }
}

// The file's lines are trimmed: the indented "# DisableSave" has no effect, while "
// Rm2FileOnlyPrice  " counts.
TEST(CommandLine, ParameterFile)
{
    ProgramDir p;
    writeAll(p.dir.file("vyn6ViewerParamFileName.Dat"),
             "  # DisableSave\r\n"
             "ShowPageNr =4\r\n"       // blank before "=": no prefix, ignored
             "rm2file=/datei/aus.dat\r\n"
             "  Rm2FileOnlyPrice  \r\n"
             "rm2file=/zweite/zeile.dat\r\n"
             "Unbekannt\r\n"
             "\r\n");
    // "ParamFile=" names a missing file: the default file is read instead.
    auto params = p.params({"ParamFile=" + p.dir.file("fehlt.dat"), "rm2file=/kommandozeile.dat"});
    EXPECT_EQ(params->ParamFile(), p.dir.file("vyn6ViewerParamFileName.Dat"));
    EXPECT_FALSE(params->DisableSave());
    EXPECT_EQ(params->ShowPageNr(), 0);
    EXPECT_TRUE(params->Rm2FileOnlyPrice());
    EXPECT_EQ(params->Rm2File(), "/kommandozeile.dat"); // the command line wins
    // Of the file's lines only Rm2FileOnlyPrice ends up in the list: both rm2file lines lose to
    // the command line, and neither "Unbekannt" nor the commented line appears.
    EXPECT_EQ(params->ParamStrList(),
              QStringList({"ParamFile=" + p.dir.file("fehlt.dat"), "rm2file=/kommandozeile.dat",
                           "Rm2FileOnlyPrice"}));

    // A named file that exists is read in place of the default one.
    writeAll(p.dir.file("eigene.txt"), "DisableSave\n");
    // The file named by ParamFile= is read instead of the default one, so its DisableSave takes
    // effect and the default file's Rm2FileOnlyPrice does not.
    params = p.params({"ParamFile=" + p.dir.file("eigene.txt")});
    EXPECT_TRUE(params->DisableSave());
    EXPECT_FALSE(params->Rm2FileOnlyPrice());
    EXPECT_FALSE(params->WorkingFileParamExists());

    // A parameter file that cannot be read is an I/O error.
    EXPECT_THROW(params->LoadParamStrFile(p.dir.file("weg.txt")), EInOutError);
}

TEST(CommandLine, WorkingFile)
{
    ProgramDir p;
    const QString doc = p.dir.file("preise.kvg");
    writeAll(doc, "x");
    QDir(p.dir.path()).mkdir("daten");

    // Neither "-debug" nor the defined parameter DisableSave after the document counts as the
    // working file.
    auto params = p.params({"erste.kvg", doc, "-debug", "DisableSave"});
    EXPECT_TRUE(params->WorkingFileParamExists());
    EXPECT_EQ(params->WorkingFileFullPath(), doc); // the last plain argument
    EXPECT_EQ(params->WorkingFileDir(), p.dir.path() + "/");
    Tvyn6ViewerFiles files = ViewerFilesFromParams(*params);
    EXPECT_EQ(files.ViewerFile, doc);
    EXPECT_EQ(files.DataDir, p.dir.path());

    // A folder gives an empty file name with that folder as the directory, and the viewer document
    // falls back to vyn6viewer.kvg.
    params = p.params({p.dir.file("daten")});
    EXPECT_EQ(params->WorkingFileName(), "");
    EXPECT_EQ(params->WorkingFileDir(), p.dir.file("daten") + "/");
    EXPECT_EQ(ViewerFilesFromParams(*params).ViewerFile, "vyn6viewer.kvg");

    // With no plain argument the working path is just the program folder followed by a slash.
    params = p.params({"-x"});
    EXPECT_FALSE(params->WorkingFileParamExists());
    EXPECT_EQ(params->WorkingFileFullPath(), p.dir.path() + "/");
    files = ViewerFilesFromParams(*params);
    EXPECT_EQ(files.ViewerFile, "vyn6viewer.kvg");
    EXPECT_EQ(files.DataDir, p.dir.path());

    // A missing file counts as named, and the document falls back.
    params = p.params({p.dir.file("fehlt.kvg")});
    EXPECT_TRUE(params->WorkingFileParamExists());
    EXPECT_EQ(params->WorkingFileName(), "fehlt.kvg");
    EXPECT_EQ(ViewerFilesFromParams(*params).ViewerFile, "vyn6viewer.kvg");

    // These calls set the process-wide viewer file and data folder that Vyn6ViewerFile and
    // Vyn6DataDir return.
    ResetVyn6ViewerParamStr({p.program(), doc});
    InitViewerFile();
    EXPECT_EQ(Vyn6ViewerFile(), doc);
    EXPECT_EQ(Vyn6DataDir(), p.dir.path());
}

TEST(CommandLine, ListsForTheHelpCommand)
{
    ProgramDir p;
    auto params = p.params({"DisableSave", "rm2file=/x.dat", "  ", "nachLeerem"});
    // Entries are joined with CRLF, one per line including the last; the blank argument is
    // skipped, and so is "nachLeerem".
    EXPECT_EQ(params->ParamStrToStrings(), "DisableSave\r\nrm2file=/x.dat\r\n");
    // The definitions are listed in case-insensitive alphabetical order, with the '=' kept on
    // prefixes that take a value.
    EXPECT_EQ(params->ParamDefToString(),
              "DisableSave\r\ndoUpdate\r\nParamFile=\r\nrm2file=\r\nRm2FileOnlyPrice\r\n"
              "ShowPageNr=\r\nUpdateDone\r\nUseImportedSellingPrice\r\n");
    EXPECT_EQ(params->ValidParamStr(), "DisableSave\r\nrm2file=/x.dat\r\n");
    EXPECT_THROW(params->InValidParamStr(), Exception);
}
