#pragma once
// Metafile drawings are made on worker threads, never on the GUI thread: a
// conversion runs the helper program (up to its time limit) and reads the
// SVG it gives (up to seconds for a large drawing, zor_metafile_converter.h).
//
// A MetafileConversionJob belongs to the metafile picture that asked for it
// and to the copies made of that picture (they share it). The worker gets
// the metafile's bytes and the converter's settings only, never a picture,
// page or document, and hands back the SVG and its parsed drawing (a
// QSvgRenderer that then belongs to the GUI thread). The job's end is
// announced on the GUI thread by MetafileConversionEvents. A job whose
// pictures are all gone (the document was closed or replaced) is cancelled:
// its helper is stopped and its result dropped.
//
// How a paint meets a drawing not made yet:
//  - The screen does not wait: the item shows its placeholder and the view
//    paints again when MetafileConversionEvents says a drawing is ready.
//  - Print, PDF and images wait, so that a printed page shows the real
//    picture. All metafiles of a page are started together when its
//    painting begins, and the painting waits for them for at most
//    PageMetafileWaitLimit in all (beyond that a picture shows as it does
//    when its conversion fails; its conversion goes on for the next paint).
//    Their conversions go ahead of those the screen queued (a viewer paged
//    through quickly may have queued many), so that a printed page waits for
//    its own pictures only.
//
// Jobs are made, started, waited for and read on the GUI thread; only the
// conversion runs on a worker.

#include "layout_engine/zor_metafile_converter.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <memory>

class QSvgRenderer;

// The longest a page's painting waits for its metafiles, all together, in
// milliseconds: twice one conversion's time limit, so that one slow picture
// never costs the rest of a page theirs, and a page of ten slow ones (52 s
// before, one after the other) still prints within ten seconds.
constexpr int cPageMetafileWaitMs = 10000;
void SetPageMetafileWaitLimit(int aMilliseconds); // 0 or less: back to the default
int PageMetafileWaitLimit();

// The drawings worked on at once, each in a worker with its helper process.
constexpr int cMetafileWorkers = 4;

class MetafileConversionJob {
public:
    // The bytes of an enhanced metafile.
    explicit MetafileConversionJob(const QByteArray& aMetafile);
    // Cancels the conversion when it has not ended.
    ~MetafileConversionJob();
    MetafileConversionJob(const MetafileConversionJob&) = delete;
    MetafileConversionJob& operator=(const MetafileConversionJob&) = delete;

    // Queues the conversion on the workers with the converter's current
    // settings, unless it was started before. aAhead (a page being printed
    // waits for it): ahead of the conversions queued without it; one queued
    // before without it moves ahead.
    void Start(bool aAhead = false);
    bool Started() const;
    bool Finished() const;
    // Starts the job (ahead) and waits until it has finished or the
    // deadline has passed; true when finished. A job still queued when a
    // wait without a deadline begins is taken from the queue and run here.
    bool Wait(QDeadlineTimer aDeadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // Once finished: the SVG and its drawing (empty and null when the
    // conversion failed) and why it failed.
    QByteArray Svg() const;
    QSvgRenderer* Renderer() const;
    QString Failure() const;
    // True the first time it is asked after the job failed: the failure is
    // told to the user once.
    bool FailureToReport();

    struct State;

private:
    std::shared_ptr<State> FState;
    bool FFailureReported = false;
};

// Tells the GUI thread that conversions have ended. One object, made on the
// GUI thread with the first job.
class MetafileConversionEvents : public QObject {
    Q_OBJECT

public:
    static MetafileConversionEvents& Instance();
    // Waits until no conversion is queued or running (tests, shut-down).
    static void WaitForAll();
    // Conversions queued or running.
    static int Pending();

Q_SIGNALS:
    // Drawings have been made (or have failed) since the last signal: a view
    // that showed placeholders paints again. Several ends that come close
    // together give one signal.
    void conversionsFinished();

private:
    MetafileConversionEvents();
};
