// The floor of the toolkit: a window of a hundred push buttons and nothing else, started and measured
// like the program so that the start-up figures show what the toolkit itself costs on this machine.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(990, 830);
    for (int i = 0; i < 100; ++i) {
        auto* button = new QPushButton(QString("Key %1").arg(i), &window);
        button->setGeometry((i % 10) * 99, (i / 10) * 83, 95, 79);
    }
    window.show();
    return app.exec();
}
