// The baseline for what an idle Qt Widgets program costs: one fixed-size
// window of the main window's size with a clock label in the same place and
// font, and a 200 ms repeating timer whose tick reads the wall clock as
// HH:MM:SS and sets the label only when the text changed, as the program's
// clock does. Nothing else: no sound output, no other controls. Measured
// beside the idle program by performance.sh.
//
// Usage: bare_timer   (runs until its window is closed or it is killed)
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <ctime>

namespace {

QString TimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return QString::asprintf("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_timer"));
    window.setFixedSize(590, 314);

    QLabel clock(&window);
    clock.setTextFormat(Qt::PlainText);
    clock.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    clock.setWordWrap(true);
    // The program's clock face, with the stand-in it takes where Courier New
    // is missing.
    QFont face;
    face.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    face.setPointSize(24);
    face.setBold(true);
    clock.setFont(face);
    clock.setGeometry(215, 180, 215, 72);
    clock.setText(TimeText());

    QTimer timer;
    timer.setTimerType(Qt::CoarseTimer);
    timer.setInterval(200);
    QObject::connect(&timer, &QTimer::timeout, &clock, [&clock] {
        const QString now = TimeText();
        if (now != clock.text())
            clock.setText(now);
    });
    timer.start();

    window.show();
    return application.exec();
}
