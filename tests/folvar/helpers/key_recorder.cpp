// A window titled "Netscape - test" that appends every key it receives to the file named by
// its argument: chords as <ctrl+o>, Enter as <Return>, other keys as their text.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>

class Recorder : public QWidget {
  public:
    explicit Recorder(const QString& path) : m_file(path) {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        setWindowTitle(QStringLiteral("Netscape - test"));
        resize(300, 200);
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Control:
            case Qt::Key_Shift:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
            case Qt::Key_AltGr:
                return;  // only the chords and characters they make count
            default:
                break;
        }
        QByteArray out;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            out = "<Return>";
        else if (e->modifiers() & Qt::ControlModifier)
            out = "<ctrl+" + QKeySequence(e->key()).toString().toLower().toUtf8() + ">";
        else
            out = e->text().toUtf8();
        m_file.write(out);
    }

  private:
    QFile m_file;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Recorder w(QString::fromLocal8Bit(argv[1]));
    w.show();
    return app.exec();
}
