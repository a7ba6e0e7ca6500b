// The floor of a start-up, for the start-up benchmark: a fresh Qt process
// that opens one window of the main window's size and paints it once, then
// prints "first page painted" and ends at once (as the program does with
// LPL_BENCH_FIRST_PAINT set).
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(40, 40, QStringLiteral("Seite 1"));
        if (!FDone) {
            FDone = true;
            QTimer::singleShot(0, [] {
                std::printf("first page painted\n");
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
    }

private:
    bool FDone = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
