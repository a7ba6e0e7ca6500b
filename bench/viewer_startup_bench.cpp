// The viewer's start-up and page turn on a document of 3,000 lenses and 200
// pages, offscreen.
//
// Start-up as the user meets it (the main-road figure): the program started
// as a fresh process on a copy of the document in a folder of its own (with
// a settings file, as after the first start), timed from the launch to its
// first page painted (the program prints a marker then, asked by the
// environment variable LPL_BENCH_FIRST_PAINT). Its peer: a minimal Qt
// program started the same way that opens one window and paints it once,
// plus opening the document and painting its first page in this process.
//
// Start-up: the program's start-up (settings, splash window, the document
// opened through the application layer, the main window with its frames and
// menus) up to the first page painted on the screen (the window grabbed).
// Its peer, in the same run: opening the same document and painting the same
// page with its prices into an image of the page viewer's size.
//
// On a shared machine single runs of the pair scatter widely; compare them
// interleaved and repeated, each in a process of its own:
//   --benchmark_filter='BM_ViewerStartupToFirstPage|BM_OpenAndPaintFirstPage'
//   --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true
//
// Page turn: the page viewer shows the next page of the register list (its
// price items and page variables refreshed, the board's image drawn, the
// board painted). Its peer: the static paint of the same page (the page's
// items drawn at the same scale into an image of the board's size).
#include "bench_compare.h"

#include "base/command_line.h"
#include "base/texts/language_types.h"
#include "demo_document/demo_document.h"
#include "document/app/page_renderer.h"
#include "document/app/price_list_document.h"
#include "document/pages/desi_container.h"
#include "document/records/registers.h"
#include "document/root/designer_base_object.h"
#include "layout_engine/design_board/design_board.h"
#include "layout_engine/paint_canvas.h"
#include "viewer/main_window/main_window.h"
#include "viewer/page_viewer.h"
#include "settings/viewer_ini.h"
#include "viewer/startup_controller.h"
#include "viewer/splash_window.h"
#include "viewer/startup_ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kStartupLenses = 3000;
constexpr int kStartupPages = 200;

// The document, built once per run as "vyn6viewer.kvg" in its own folder.
const QString& StartupDocument()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        DemoDocumentOptions options;
        options.Lenses = kStartupLenses;
        options.Coatings = 300;
        options.Pages = kStartupPages;
        options.PricePages = 2;
        options.Seed = 7;
        const QString name = dir.filePath(QStringLiteral("vyn6viewer.kvg"));
        BuildDemoDocument(options, name);
        return name;
    }();
    return file;
}

class NoUpdate : public ProgramUpdater {
public:
    bool InstallProgramUpdate() override { return false; }
};

class Windows : public MainWindowFactory {
public:
    Windows(TVyn6ViewerIni& aIni, PriceListDocument& aDocument) : FIni(aIni), FDocument(aDocument)
    {
    }
    void CreateMainWindow(const StartupState& aState) override
    {
        MainWindowContext c;
        c.Ini = &FIni;
        c.Document = &FDocument;
        c.State = aState;
        c.StartUpdateTimer = false;
        Window = std::make_unique<TFormVyn6ViewerHf>(c);
        Window->resize(1280, 800);
    }
    std::unique_ptr<TFormVyn6ViewerHf> Window;

private:
    TVyn6ViewerIni& FIni;
    PriceListDocument& FDocument;
};

// The size of the page viewer's board in the main window of 1280 x 800.
QSize BoardSize()
{
    static const QSize size = [] {
        QTemporaryDir dir;
        TVyn6ViewerIni ini(dir.path());
        PriceListDocument doc;
        doc.open(StartupDocument());
        MainWindowContext c;
        c.Ini = &ini;
        c.Document = &doc;
        c.StartUpdateTimer = false;
        TFormVyn6ViewerHf w(c);
        w.resize(1280, 800);
        w.show();
        QApplication::processEvents();
        return w.FramePreislistenseiten->fZORDesignBoard->size();
    }();
    return size;
}

void BM_ViewerStartupToFirstPage(benchmark::State& state)
{
    const QString file = StartupDocument();
    BoardSize();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        const QString docFile = dir->filePath(QStringLiteral("vyn6viewer.kvg"));
        QFile::copy(file, docFile);
        const auto params = TkvParamStrBaseObject::Create<Tvyn6ViewerParamStr>(
            {dir->filePath(QStringLiteral("lens-price-list")), docFile});
        state.ResumeTiming();

        TVyn6ViewerIni ini(dir->path());
        PriceListDocument doc;
        StartupFileSystem files;
        WidgetStartupUi ui;
        NoUpdate updater;
        Windows windows(ini, doc);
        StartupController startup(ini, doc, *params, files, ui, updater, windows);
        if (startup.Run() != StartupOutcome::RunMessageLoop || !windows.Window) {
            state.SkipWithError("start-up failed");
            break;
        }
        windows.Window->show();
        const QPixmap shown = windows.Window->grab();
        benchmark::DoNotOptimize(shown.cacheKey());

        state.PauseTiming();
        windows.Window.reset();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewerStartupToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenAndPaintFirstPage(benchmark::State& state)
{
    const QString file = StartupDocument();
    const QSize size = BoardSize();
    for (auto _ : state) {
        PriceListDocument doc;
        doc.open(file);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PageRenderOptions options;
        options.PriceKind = dpKalkVK;
        PageRenderer(doc).render(painter, 0, options);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_OpenAndPaintFirstPage)->Unit(benchmark::kMillisecond)->Iterations(10);

LPL_BENCH_COMPARE(
    "Viewer start-up to the first page painted vs opening the document and painting that page "
    "(3,000 lenses, 200 pages)",
    "BM_ViewerStartupToFirstPage/iterations:10", "BM_OpenAndPaintFirstPage/iterations:10", 0);

// Starts the program fresh, offscreen, and returns the nanoseconds from the
// launch to its marker line "first page painted" (0 when it failed).
double FreshProcessToFirstPaint(const QString& aProgram, const QStringList& aArguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LPL_BENCH_FIRST_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(aProgram, aArguments);
    QByteArray out;
    double ns = 0;
    while (process.waitForReadyRead(60000)) {
        out += process.readAllStandardOutput();
        if (out.contains("first page painted")) {
            ns = double(timer.nsecsElapsed());
            break;
        }
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return ns;
}

void BM_ViewerStartupFreshProcess(benchmark::State& state)
{
    const QString file = StartupDocument();
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString docFile = dir.filePath(QStringLiteral("vyn6viewer.kvg"));
        QFile::copy(file, docFile);
        {
            QFile settings(TVyn6ViewerIni(dir.path()).vyn6ViewerIniFile());
            settings.open(QIODevice::WriteOnly);
        }
        const double ns = FreshProcessToFirstPaint(QString::fromUtf8(LPL_BENCH_PROGRAM), {docFile});
        if (ns <= 0) {
            state.SkipWithError("the program did not report its first page");
            return;
        }
        state.SetIterationTime(ns / 1e9);
    }
}
BENCHMARK(BM_ViewerStartupFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_MinimalWindowPlusOpenAndPaint(benchmark::State& state)
{
    const QString file = StartupDocument();
    const QSize size = BoardSize();
    for (auto _ : state) {
        const double ns = FreshProcessToFirstPaint(QString::fromUtf8(LPL_BENCH_MIN_WINDOW), {});
        if (ns <= 0) {
            state.SkipWithError("the minimal window did not paint");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        {
            PriceListDocument doc;
            doc.open(file);
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            PageRenderOptions options;
            options.PriceKind = dpKalkVK;
            PageRenderer(doc).render(painter, 0, options);
            benchmark::DoNotOptimize(image.bits());
            painter.end();
            state.SetIterationTime((ns + double(timer.nsecsElapsed())) / 1e9);
        }
    }
}
BENCHMARK(BM_MinimalWindowPlusOpenAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

LPL_BENCH_COMPARE("Viewer start-up to the first page painted, fresh process / minimal Qt window + open and paint",
                  "BM_ViewerStartupFreshProcess", "BM_MinimalWindowPlusOpenAndPaint", 1.3);

// The page viewer on the document, shown once per run.
struct ViewerSetup {
    QTemporaryDir Dir;
    TVyn6ViewerIni Ini{Dir.path()};
    PriceListDocument Doc;
    std::unique_ptr<TFormVyn6ViewerHf> Window;
    ViewerSetup()
    {
        GlobalActiveLanguage = kvLtDe;
        Doc.open(StartupDocument());
        MainWindowContext c;
        c.Ini = &Ini;
        c.Document = &Doc;
        c.StartUpdateTimer = false;
        Window = std::make_unique<TFormVyn6ViewerHf>(c);
        Window->resize(1280, 800);
        Window->show();
        QApplication::processEvents();
    }
    TFramePreislistenseiten& Frame() { return *Window->FramePreislistenseiten; }
    TVyn6DesiSeite* Page(int aEntry)
    {
        const TVyn6EvynUnterregister* entry = Frame().RegisterModel().Entry(aEntry);
        return Doc.page(entry->DesiSeiteId());
    }
};

// Kept to the end of the process: its widgets must not outlive the
// application object in a static's destructor.
ViewerSetup& Viewer()
{
    static ViewerSetup* setup = new ViewerSetup;
    return *setup;
}

void BM_PageTurn(benchmark::State& state)
{
    ViewerSetup& v = Viewer();
    TFramePreislistenseiten& f = v.Frame();
    const int count = f.RegisterModel().rowCount();
    int i = 0;
    for (auto _ : state) {
        i = (i + 1) % count;
        f.ShowSeite(i);
        f.fZORDesignBoard->repaint();
    }
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond);

void BM_StaticPagePaint(benchmark::State& state)
{
    ViewerSetup& v = Viewer();
    TZORDesignBoard& board = *v.Frame().fZORDesignBoard;
    const int count = v.Frame().RegisterModel().rowCount();
    QImage image(board.size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(board.CacheBmp().dotsPerMeterX());
    image.setDotsPerMeterY(board.CacheBmp().dotsPerMeterY());
    int i = 0;
    for (auto _ : state) {
        i = (i + 1) % count;
        TVyn6DesiSeite* page = v.Page(i);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintCanvas canvas(painter);
        TZorPaintContext context;
        context.Scale = board.Scale();
        page->Draw(canvas, context);
    }
}
BENCHMARK(BM_StaticPagePaint)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("Page viewer: page turn (refresh and paint) vs the static paint of the same page",
                  "BM_PageTurn", "BM_StaticPagePaint", 2.0);

} // namespace
